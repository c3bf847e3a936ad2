#pragma once
/// The player's shop as a place in the town: a room with an open front behind a rolling shutter,
/// three shelf units whose boards are "Shop" surfaces, a counter with the till and the ordering
/// laptop, the hire board, the spot where a customer waits and where the agent stands, the zone
/// inside, the offer at the door while it is for sale, and the delivery point outside.
///
/// Named objects: "Shop" (before the counter, where the player sells), "Shop Counter", "Till",
/// "Laptop", "Hire Board", "Shop Shutter", "Delivery Point", "Shop Door", "Shop Front", "Shop Floor Spot",
/// and the shelf boards "Shop Shelf 1" to "Shop Shelf 12" (four to a unit, from the bottom up).
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/scene.hpp"

class ShopSimulator;
class Laptop;
class Shutter;
class CheckPoint;
class ShopManager;
class ShopSimulatorTable;

namespace content {

class TownKit;

struct ShopPlace {
    ShopSimulator* shop = nullptr;
    Laptop* laptop = nullptr;
    Shutter* shutter = nullptr;
    /// The offer zone at the door (shown while not owned) and the zone inside.
    CheckPoint* forSale = nullptr;
    ShopManager* zone = nullptr;
    /// Used with the interact button: the till empties into the wallet, the board opens the hire
    /// panel, the laptop opens the laptop (bound by the scene).
    engine::GameObject* till = nullptr;
    engine::GameObject* hireBoard = nullptr;
    engine::GameObject* delivery = nullptr;
    /// Where the laptop's close-up camera looks from.
    engine::GameObject* laptopView = nullptr;
    /// Where free starter boxes stand on a new game.
    std::vector<engine::Vec3> starterSpots;
    /// The middle of the floor, and the room's outline in the world, for the minimap.
    engine::Vec3 inside{0};
    engine::Bounds footprint;
};

/// Builds the shop with its front (the shutter) facing -z from `at`, turned `yaw` about y.
ShopPlace buildShopPlace(TownKit& kit, engine::Vec3 at, float yaw);

/// A home to furnish: a room with a door, a floor that takes furniture ("Buildable") and a
/// wardrobe. Named "Home" at the door; returns the middle of the floor.
engine::Vec3 buildHomePlace(TownKit& kit, engine::Vec3 at, float yaw);

}  // namespace content
