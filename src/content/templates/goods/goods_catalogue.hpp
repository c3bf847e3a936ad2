#pragma once
/// The goods the town trades, as the game's goods records and the templates of their objects:
/// each kind loose (what a shelf holds and a customer buys) and boxed (what a wholesale stand
/// sells and the hands carry), the laptop's delivery box, and the furniture placed from the
/// inventory. Every template is registered under its key with the object-template registry.
///
/// Prices leave a fair profit: a box costs about six tenths of what its items fetch on a shelf.
#include <string>
#include <string_view>
#include <vector>

#include "content/art/goods/goods_model.hpp"
#include "game/city/carrying/products.hpp"
#include "game/core/world/prefab_save_data.hpp"

namespace engine {
class Physics;
}

namespace content {

/// One kind of goods.
struct GoodsKindEntry {
    /// The loose goods' key; the box's is the key followed by " Box".
    const char* key;
    art::GoodsKind kind;
    /// Shelf price of one item.
    int price;
    /// Items in a box.
    int perBox;
};

/// Every kind the stands and the shop deal in, in stand order.
const std::vector<GoodsKindEntry>& goodsKinds();

/// The loose goods of that key, or null.
ProductsPtr looseGoods(std::string_view key);
/// The box of that loose key (its key is the loose key and " Box"), or null.
ProductsPtr boxedGoods(std::string_view key);
/// The wholesale price of a box: six tenths of what its items fetch, in whole units.
int boxPrice(const GoodsKindEntry& e);

/// The box the delivery man leaves: a closed box recorded as "Paper_Box" whose goods and count
/// the order gives. Using it opens it at the hand, the way the hub unpacks a delivery.
const engine::Template& deliveryBoxTemplate();
/// Furniture placed from the inventory: the bed ("Bed"), the crate ("Woodencrate") and the
/// vending machine ("Vending Machine").
const engine::Template& furnitureTemplate(std::string_view key);

/// The registry entries of every template above, under the keys the placed-object store, the
/// placement mode and the hub ask for ("Sodacan" and "Tablet" too, the hub's own names).
std::vector<PrefabItem> goodsRegistry();

/// Registers the inventory items of the furniture (with their placing action) in the
/// inventory catalogue: "Bed", "Woodencrate", "Vending Machine".
void registerFurnitureItems();

/// Small goods carry a box a little larger than themselves on this layer, which meets nothing:
/// it is what the look ray and the interaction ray find, so that a can is not a pin to point at.
inline constexpr int kGoodsReachLayer = 14;
/// Keeps the reach layer out of every contact and trigger.
void separateGoodsReach(engine::Physics& world);

/// The name of the object under a goods template's root that carries its overlap check.
inline constexpr const char* kGoodsCheck = "Placement Check";

}  // namespace content
