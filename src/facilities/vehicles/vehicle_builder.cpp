/*
 * Turns a design's meshes, pivots and settings into a live object tree and fills the vehicle
 * component with pointers to the parts it later moves, lights or sounds. Physics and the engine
 * sound go on the root, while everything seen hangs under one leaning child, so a tilt carries
 * shell, wheels, lamps and seat together and leaves the collider alone. The vehicle component is
 * added before those parts because each step writes into it, and the distance levels come after
 * them because they gather what has been built. The engine clips and the lens mesh are shared
 * between vehicles; the glass materials are made anew for each one.
 */
#include "facilities/vehicles/vehicle_builder.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/music.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"

namespace facilities {

using namespace engine;

namespace {

/// One engine loop per firing rate, made once and shared by every vehicle that sounds alike.
const AudioClip& engineClip(float firingHz) {
    static std::mutex mutex;
    static std::map<int, AudioClip> clips;
    // Rates are told apart in tenths of a hertz: 28 and 28.04 both give key 280 and share a loop,
    // while 28.06 gives 281 and gets its own.
    const int key = static_cast<int>(std::lround(firingHz * 10));
    // Held over both the search and the insertion, so two threads cannot make the same loop twice.
    // The reference returned stays good after the unlock, because a std::map does not move its
    // elements and nothing here erases one.
    std::lock_guard lock(mutex);
    auto it = clips.find(key);
    if (it == clips.end()) {
        const auto name = "engine-" + std::to_string(key / 10);
        it = clips.emplace(key, synth::toClip(name, synth::engineLoop(firingHz, 1.0f, 7))).first;
    }
    return it->second;
}

// Copies the vehicle's material and then changes the copy, so a lens can be tinted and lit without
// touching the bodywork. A null source starts from a default material.
MaterialPtr glass(const MaterialPtr& like, Color tint) {
    auto m = std::make_shared<Material>();
    if (like) *m = *like;
    // With the texture and the vertex colours off, the tint alone gives the lens its base colour.
    m->texture = nullptr;
    m->vertexColors = false;
    m->color = tint;
    m->specular = 0.6f;
    m->doubleSided = true;  // a flat lens, seen from either side
    // Emission is enabled but black, so the lens does not glow until someone raises the emission
    // colour.
    m->enableKeyword(Keyword::Emission);
    m->emission = Color(0, 0, 0, 1);
    return m;
}

GameObject& child(GameObject& parent, const std::string& name, const Vec3& at = Vec3(0)) {
    GameObject& o = parent.scene().create(name, &parent.transform());
    o.transform().setLocalPosition(at);
    return o;
}

// A null mesh leaves the object without a renderer, so callers that fetch the renderer straight
// afterwards must pass a real mesh.
void draw(GameObject& o, const MeshPtr& mesh, const MaterialPtr& material) {
    if (!mesh) return;
    o.add<MeshRenderer>(mesh, material);
}

/// A small round lens, so a lamp reads as a lamp from outside whatever the model paints there.
MeshPtr lensMesh() {
    // Built on the first call and then shared by every lamp, so nobody may edit the mesh for one
    // vehicle.
    static MeshPtr lens = [] {
        auto m = std::make_shared<Mesh>();
        const int sides = 10;
        const float r = 0.07f;
        m->positions.push_back(Vec3(0));
        for (int i = 0; i < sides; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / sides;
            m->positions.push_back(Vec3(std::cos(a) * r, std::sin(a) * r, 0));
        }
        // Vertex 0 is the centre, so rim vertices start at 1. The first triangle is 0, 2, 1; in
        // the last, i = 9 and the modulo wraps to 0, 1, 10, which closes the disc.
        for (int i = 0; i < sides; ++i) {
            m->indices.push_back(0);
            m->indices.push_back(static_cast<std::uint32_t>(1 + (i + 1) % sides));
            m->indices.push_back(static_cast<std::uint32_t>(1 + i));
        }
        m->normals.assign(m->positions.size(), Vec3(0, 0, 1));
        return m;
    }();
    return lens;
}

}  // namespace

Vehicle& buildVehicle(GameObject& root, const VehicleDesign& d) {
    root.name = d.name;
    auto& body = root.add<Rigidbody>();
    body.mass = d.handling.mass;
    body.centerOfMass = d.handling.centerOfMass;

    // The body's box stands clear of the road, so kerbs meet the wheels and not the floor pan.
    Vec3 boxMin = d.colliderCenter - d.colliderSize * 0.5f;
    const Vec3 boxMax = d.colliderCenter + d.colliderSize * 0.5f;
    // Stays infinite when the design has no wheels, and the box then keeps its full height.
    float lowestHub = INFINITY;
    for (auto& w : d.wheels) lowestHub = std::min(lowestHub, w.piece.pivot.y);
    // With the default box, y runs from 0.2 to 1.4, and a hub at 0.3 lifts the floor to 0.3. The
    // cap of 0.2 below the top stops very high hubs from flattening the box: a hub at 1.5 lifts
    // the floor only to 1.2.
    if (std::isfinite(lowestHub)) boxMin.y = std::max(boxMin.y, std::min(lowestHub, boxMax.y - 0.2f));
    auto& box = root.add<BoxCollider>();
    box.center = (boxMin + boxMax) * 0.5f;
    box.size = boxMax - boxMin;
    box.material.friction = 0.3f;

    auto& vehicle = root.add<Vehicle>();
    vehicle.handling = d.handling;
    // These bounds keep the design's whole box, not the one with the raised floor.
    vehicle.localBounds =
        Bounds{d.colliderCenter - d.colliderSize * 0.5f, d.colliderCenter + d.colliderSize * 0.5f};

    GameObject& lean = child(root, "Lean");
    vehicle.leanRoot = &lean;
    GameObject& shell = child(lean, "Body");
    draw(shell, d.body, d.material);
    if (d.windows) {
        // Tinted glass: the sky's streak still shows, and so does whoever is at the wheel.
        auto pane = std::make_shared<Material>(d.material ? *d.material : Material{});
        // The changes go to a copy, so the shell and wheels drawn with the design's material keep
        // their own blending and colour.
        pane->blend = BlendMode::Alpha;
        pane->color = Color(1, 1, 1, 0.42f);
        pane->specular = 0.7f;
        pane->shininess = 64;
        pane->queueOffset = 1;
        GameObject& windows = child(lean, "Windows");
        draw(windows, d.windows, pane);
        // See-through panes should not throw a solid shadow. The renderer is sure to exist, since
        // the mesh was tested above.
        windows.get<MeshRenderer>()->castShadows = false;
    }

    for (std::size_t i = 0; i < d.wheels.size(); ++i) {
        const auto& w = d.wheels[i];
        // The hub stands at the pivot and the tyre at the hub's origin, so a turn of either goes
        // about the wheel's own centre.
        GameObject& hub = child(lean, "Wheel " + std::to_string(i + 1), w.piece.pivot);
        GameObject& tyre = child(hub, "Tyre");
        draw(tyre, w.piece.mesh, d.material);
        WheelSettings ws;
        ws.hub = w.piece.pivot;
        ws.radius = w.radius;
        ws.steers = w.steers;
        ws.driven = w.driven;
        ws.visual = &hub;
        vehicle.wheels.push_back(ws);
    }
    if (d.steering.mesh) {
        GameObject& steer = child(lean, "Steering", d.steering.pivot);
        draw(steer, d.steering.mesh, d.material);
        vehicle.steeringWheel = &steer;
        vehicle.steeringAxis = normalizeSafe(d.steeringAxis);
    }

    GameObject& seat = child(lean, "Seat", d.seat);
    vehicle.seat = &seat;
    if (d.driver) {
        GameObject& figure = child(seat, "Driver");
        draw(figure, d.driver, d.driverMaterial ? d.driverMaterial : d.material);
        // Built hidden; whoever puts someone at the wheel shows it through driverFigure.
        figure.setActive(false);
        vehicle.driverFigure = &figure;
    }

    // One glass for all headlights and one for all tail lights, so a single change of emission
    // lights the whole set on this vehicle and on no other.
    vehicle.lamps.headGlass = glass(d.material, Color(1, 0.97f, 0.85f, 1));
    vehicle.lamps.tailGlass = glass(d.material, Color(0.55f, 0.05f, 0.04f, 1));
    for (std::size_t i = 0; i < d.headlights.size(); ++i) {
        const auto& p = d.headlights[i];
        GameObject& lamp = child(lean, "Headlight " + std::to_string(i + 1), p.position);
        lamp.transform().setLocalRotation(p.rotation);
        GameObject& lens = child(lamp, "Lens", Vec3(0, 0, 0.01f));
        draw(lens, lensMesh(), vehicle.lamps.headGlass);
        lens.get<MeshRenderer>()->castShadows = false;
        auto& light = lamp.add<Light>();
        light.type = LightType::Spot;
        light.color = vehicle.lamps.headColor;
        light.intensity = 2.2f;
        light.range = 22;
        light.spotAngle = 60;
        light.innerSpotAngle = 35;
        light.shadows = ShadowMode::None;
        // Lamps start switched off and are reached later through the vehicle's list.
        light.setEnabled(false);
        // The tilt is multiplied on the right, so it turns about the lamp's own sideways axis
        // whichever way the design points it. The lens is a child and tilts along.
        lamp.transform().setLocalRotation(p.rotation * angleAxis(8, kRight));  // aimed at the road
        vehicle.lamps.head.emplace_back(&light);
    }
    for (std::size_t i = 0; i < d.tailLights.size(); ++i) {
        const auto& p = d.tailLights[i];
        GameObject& lamp = child(lean, "Tail Light " + std::to_string(i + 1), p.position);
        lamp.transform().setLocalRotation(p.rotation);
        GameObject& lens = child(lamp, "Lens", Vec3(0, 0, 0.01f));
        draw(lens, lensMesh(), vehicle.lamps.tailGlass);
        lens.get<MeshRenderer>()->castShadows = false;
        auto& light = lamp.add<Light>();
        light.type = LightType::Point;
        light.color = vehicle.lamps.tailColor;
        light.intensity = 0.6f;
        light.range = 3.5f;
        light.shadows = ShadowMode::None;
        light.setEnabled(false);
        vehicle.lamps.tail.emplace_back(&light);
    }

    if (d.far) {
        GameObject& far = child(lean, "Far");
        draw(far, d.far, d.material);
        auto& lod = root.add<LodGroup>();
        // The near level takes every child of the leaning object except the far mesh, so all parts
        // must exist by now. One added later would be in neither level.
        std::vector<GameObject*> near{&shell};
        for (Transform* t : lean.transform().children())
            if (&t->gameObject() != &far && &t->gameObject() != &shell) near.push_back(&t->gameObject());
        lod.addLevel(d.farDistance, near);
        lod.addLevel(600, {&far});
    }

    auto& sound = root.add<AudioSource>();
    sound.setClip(engineClip(d.engineFiringHz));
    sound.loop = true;
    sound.spatialBlend = 1;
    sound.minDistance = 3;
    sound.maxDistance = 80;
    sound.volume = vehicle.idleVolume;
    vehicle.engineSound = &sound;
    return vehicle;
}

Template vehicleTemplate(VehicleDesign design) {
    // The design is captured by value, so the template does not depend on the caller's copy.
    // Vehicles made from it share the design's meshes and materials.
    return Template(design.name, [design](GameObject& root) { buildVehicle(root, design); });
}

}  // namespace facilities
