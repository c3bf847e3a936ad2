// yard-showroom: buy a vehicle at the desk (E), get in (F or the enter button), drive it round
// the markers, get out, and find it still owned after a relaunch.
#include "yards/showroom/showroom_yard.hpp"

#include <cmath>

#include "engine/render/art/shapes.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "yards/showroom/yard_town.hpp"

namespace yards {

using namespace engine;

namespace {

/// The delivery carport: two long walls so close to a parked car that neither door opens.
void buildCarport(Scene& s, Vec3 centre) {
    for (float side : {-1.0f, 1.0f})
        yardBlock(s, "Carport Wall", {1.0f, 2.2f, 7.0f}, Color::hex(0x9a8a78),
                  centre + Vec3(side * 2.35f, 1.1f, 0));
    yardBlock(s, "Carport Roof", {5.7f, 0.2f, 7.0f}, Color::hex(0x6f3b2a), centre + Vec3(0, 2.3f, 0));
}

void buildLot(Scene& s) {
    const struct {
        const char* name;
        Vec3 at;
    } marks[] = {{"Carport Mouth", {0, 0, 4}}, {"Lap East", {30, 0, 8}},     {"Lap South", {20, 0, -25}},
                 {"Open Lot", {-18, 0, -20}},  {"Bike Park", {-10, 0, -28}}, {"Car Park", {-26, 0, -28}}};
    for (const auto& m : marks) s.create(m.name).transform().setPosition(m.at);
    // Cones round the lap, so a drive has something to go round.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) / 8 * kPi * 2;
        yardBlock(s, "Cone", {0.4f, 0.7f, 0.4f}, Color::hex(0xe86a1a),
                  {10 + std::cos(a) * 9, 0.35f, -12 + std::sin(a) * 9});
    }
}

}  // namespace

void buildShowroomYard(Scene& s) {
    buildYardLight(s, false);
    buildYardGround(s, 220);
    // The showroom faces south onto the yard; its deliveries stand in the carport at its door.
    YardTown town = buildYardTown(s, {-6, 0.05f, 8}, 0, 8000);
    buildShowroom(s, town, {0, 0, 20}, 0);
    buildCarport(s, {0, 0, -4});
    if (GameObject* delivery = s.find("Showroom Delivery")) delivery->transform().setPosition({0, 0.05f, -4});
    buildLot(s);
}

}  // namespace yards
