/*
 * Links the goods catalogue to the game: it fills the hub's prefabs and pictures, and on a new
 * game places and records the first boxes.
 */
#include "content/templates/shop/shop_goods.hpp"

#include "content/templates/goods/goods_catalogue.hpp"
#include "content/templates/goods/goods_pictures.hpp"
#include "content/templates/trade/trade_people.hpp"
#include "engine/scene/game_object.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/world/prefab_data_manager.hpp"

namespace content {

// The catalogue must know all three keys, as the lookups are used unchecked. The icons are read
// after renderGoodsPictures has run.
void fillGoodsAssets(engine::Scene& scene, GameAssets& assets) {
    assets.PaperBoxPrefab = &deliveryBoxTemplate();
    assets.deliveryBoy_Prefab = &deliveryManTemplate();
    assets.kethcupPrefab = looseGoods("Ketchup")->ProductPrefab;
    assets.laptobPrefab = looseGoods("Laptop")->ProductPrefab;
    assets.SodaPrefab = looseGoods("Soda")->ProductPrefab;
    renderGoodsPictures(scene);
    assets._Soda_sprite = looseGoods("Soda")->Icon;
    assets._kethcup_sprite = looseGoods("Ketchup")->Icon;
    assets._Laptop_sprite = looseGoods("Laptop")->Icon;
}

void StarterBoxes::onStart() {
    auto* store = PrefabDataManager::Instance.get();
    if (!fresh || !store) return;
    // A key without boxed goods is skipped.
    for (const auto& [key, at] : boxes)
        if (auto goods = boxedGoods(key)) {
            engine::GameObject& box = gameObject().scene().instantiate(*goods->ProductPrefab, at);
            store->AddItem(box, goods->ProductKey, false);
        }
    // Saved once, after all the boxes are recorded.
    store->SavePrefab();
}

}  // namespace content
