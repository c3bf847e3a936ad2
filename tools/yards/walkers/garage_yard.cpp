/*
 * Builds a yard that tries out two vehicle parts: a van with a hinged tail gate, and a spawner
 * that brings a motorbike or a rickshaw. The code places the objects and wires three buttons to
 * ToggleTail and VehicleSpawn; the moving is left to those components. Clicks and readout run
 * after the build has returned, so they hold Refs and look them up at the time of use. The readout
 * polls isOpened, so it shows the gate's state whoever changed it.
 */
#include <memory>

#include <fmt/format.h>

#include "content/templates/vehicles/player_vehicles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/theme.hpp"
#include "game/player/interaction/vehicle_back_door.hpp"
#include "game/player/vehicles/player_vehicle_spawner.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/walkers/walker_yards.hpp"

namespace yards {

using namespace engine;
namespace theme = engine::ui::theme;

namespace {

/// A delivery van's box body with its tail board hinged at the bottom of the back.
VehicleBackDoor& van(Scene& s, Vec3 at) {
    const MaterialPtr paint = makeMaterial(Color::hex(0x3f6b4a));
    const MaterialPtr dark = makeMaterial(Color::hex(0x2b2b2b));
    GameObject& body = s.create("Delivery Van");
    body.transform().setPosition(at);
    // Places a part by its centre, relative to its parent.
    auto box = [&](const char* name, Vec3 size, Vec3 local, const MaterialPtr& m,
                   Transform* parent) -> GameObject& {
        GameObject& o = s.create(name, parent);
        o.transform().setLocalPosition(local);
        o.add<MeshRenderer>(std::make_shared<Mesh>(art::roundedBox(size, 0.05f, 2)), m);
        return o;
    };
    box("Van Cab", {1.8f, 1.5f, 1.4f}, {0, 1.15f, 1.5f}, paint, &body.transform());
    box("Van Load Bed", {1.8f, 0.2f, 2.6f}, {0, 0.6f, -0.5f}, dark, &body.transform());
    // The bed's top is at 0.6 + 0.1 = 0.7, and the sides, 0.7 high round 1.05, stand exactly on
    // it.
    for (float x : {-0.88f, 0.88f})
        box("Van Side", {0.06f, 0.7f, 2.6f}, {x, 1.05f, -0.5f}, paint, &body.transform());
    for (Vec3 w : {Vec3(-0.8f, 0.35f, 1.4f), Vec3(0.8f, 0.35f, 1.4f), Vec3(-0.8f, 0.35f, -1.2f),
                   Vec3(0.8f, 0.35f, -1.2f)}) {
        GameObject& wheel = s.create("Van Wheel", &body.transform());
        wheel.transform().setLocalPosition(w);
        // The quarter turn about z lays the cylinder along the axle. Its centre is as high as its
        // radius, 0.35, so the wheel touches the ground.
        wheel.transform().setLocalEulerAngles({0, 0, 90});
        wheel.add<MeshRenderer>(std::make_shared<Mesh>(art::cylinder(0.35f, 0.25f, 16)), dark);
    }
    auto& c = body.add<BoxCollider>();
    // One box covers cab and bed: along z it runs from 0.2 - 2 = -1.8, the bed's back edge, to
    // 2.2, the cab's front.
    c.size = {1.8f, 1.9f, 4};
    c.center = {0, 0.95f, 0.2f};
    // The hinge sits on the back edge of the bed; the board stands up from it when shut.
    GameObject& hinge = s.create("Tail Gate", &body.transform());
    hinge.transform().setLocalPosition({0, 0.7f, -1.8f});
    box("Tail Board", {1.8f, 0.7f, 0.06f}, {0, 0.35f, 0}, paint, &hinge.transform());
    auto& door = hinge.add<VehicleBackDoor>();
    // From upright, -95 about x takes the board out behind the van and five degrees below level.
    door._openRotaion = {-95, 0, 0};
    return door;
}

// The position is measured from the canvas's lower right corner, so a negative x moves left.
// Buttons 250 wide at -28, -298 and -568 are 270 apart, which leaves gaps of 20.
ui::Button& bigButton(GameObject& canvas, const char* name, const char* text, const char* icon, Vec2 at) {
    auto& b = theme::button(canvas, name, text, theme::ButtonKind::Secondary, icon, {250, 64});
    ui::rectOf(b.gameObject()).place({1, 0}, {250, 64}, at);
    return b;
}

}  // namespace

void buildGarageYard(Scene& s) {
    walkerCourtyard(s);
    VehicleBackDoor& gate = van(s, {-4.2f, 0, 5.5f});
    // Turned so its back, where the gate is, faces the camera.
    gate.transform().parent()->setEulerAngles({0, 25, 0});

    // The owned vehicles' spawner with a bay for each.
    auto& spawner = s.create("Vehicle Spawner").add<PlayerVehicleSpawner>();
    // The order matters: the buttons pass 0 for the motorbike and 1 for the rickshaw, and the bays
    // are added in the same order.
    spawner.vehicles = {&content::templates::motorbikeTemplate(), &content::templates::rickshawTemplate()};
    // The rickshaw's bay stands clear of the crates in the far corner.
    for (Vec3 at : {Vec3(1.5f, 0, 7), Vec3(4.4f, 0, 6.4f)}) {
        GameObject& bay = s.create("Bay");
        bay.transform().setPosition(at);
        spawner.Locations.emplace_back(&bay);
    }

    GameObject& eye = walkerEye(s, {0, 3.2f, -3});
    eye.transform().setRotation(euler(14, 0, 0));
    GameObject& canvas = walkerCanvas(s);
    Ref<VehicleBackDoor> g = &gate;
    Ref<PlayerVehicleSpawner> sp = &spawner;
    auto& tail = bigButton(canvas, "Tail Gate Button", "Tail gate", "local_shipping", {-28, 28});
    tail.onClick.subscribe(
        [g] {
            if (auto* x = g.get()) x->ToggleTail();
        },
        &tail);
    auto& bike = bigButton(canvas, "Bring Motorbike", "Motorbike", "two_wheeler", {-298, 28});
    bike.onClick.subscribe(
        [sp] {
            if (auto* x = sp.get()) x->VehicleSpawn(0);
        },
        &bike);
    auto& rick = bigButton(canvas, "Bring Rickshaw", "Rickshaw", "electric_rickshaw", {-568, 28});
    rick.onClick.subscribe(
        [sp] {
            if (auto* x = sp.get()) x->VehicleSpawn(1);
        },
        &rick);
    walkerReadout(canvas, "Garage", [g]() -> std::string {
        VehicleBackDoor* d = g.get();
        // A gate that has gone reads as shut.
        return fmt::format("tail gate {}", d && d->isOpened ? "open" : "shut");
    });
}

}  // namespace yards
