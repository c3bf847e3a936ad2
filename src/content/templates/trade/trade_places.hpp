#pragma once
/// The places of street trade: the wholesale market's stands, each selling boxes of one goods at
/// a price that drifts day by day; the food cart; the crowbar seller; the hardware shop that
/// keeps hours and sells furniture.
///
/// Named objects: "Wholesale Market", "<goods> Stand" (where a buyer stands before it) and
/// "<goods> Stand Table" (its goods: look at them and press interact), "Food Cart", "Crowbar
/// Seller", "Hardware Shop".
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/scene.hpp"

class WholeSellProduct;
class Food_Cart;
class Sellerzt;
class HardwareShop;

namespace content {

class TownKit;

struct MarketPlace {
    std::vector<WholeSellProduct*> stands;
    engine::Bounds footprint;
};

/// Two rows of stalls facing each other across a lane that runs along +z from `at`, one stall
/// per goods key, with a seller at each and a sign over the lane.
MarketPlace buildWholesaleMarket(TownKit& kit, engine::Vec3 at, float yaw,
                                 const std::vector<std::string>& goods);

struct StreetTrade {
    Food_Cart* foodCart = nullptr;
    HardwareShop* foodZone = nullptr;
    Sellerzt* crowbar = nullptr;
    HardwareShop* hardware = nullptr;
};

/// The food cart at `cart`, the crowbar seller at `crowbar` and the hardware shop's counter at
/// `hardware`, each facing -z turned by its yaw.
StreetTrade buildStreetTrade(TownKit& kit, engine::Vec3 cart, float cartYaw, engine::Vec3 crowbar,
                             float crowbarYaw, engine::Vec3 hardware, float hardwareYaw);

}  // namespace content
