/*
 * Lays out the wholesale market and the street sellers in world space from a position and a yaw
 * for each place. Scenery is merged into the town kit, plain solids block the way, and separate
 * scene objects carry the parts a player deals with. Points are written in a place's own space,
 * where the front is -z, and carried to the world by its matrix. The returned structs hold bare
 * pointers to components that belong to those scene objects, so they are of use only while the
 * objects live.
 */
#include "content/templates/trade/trade_places.hpp"

#include "content/art/goods/goods_model.hpp"
#include "content/art/town/props.hpp"
#include "content/templates/goods/goods_catalogue.hpp"
#include "content/templates/room_shell.hpp"
#include "content/templates/town_kit.hpp"
#include "content/templates/trade/trade_people.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/outline.hpp"
#include "engine/scene/game_object.hpp"
#include "facilities/popups/popup.hpp"
#include "fmt/format.h"
#include "game/city/trade/street_trade.hpp"
#include "game/city/trade/wholesale.hpp"

namespace content {

using namespace engine;

namespace {

// The 1 in the fourth place makes the matrix's translation count, so this suits positions and not
// directions.
Vec3 point(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1)); }

/// The stand's wares on its table: a short stack of its boxes with a few loose goods in front.
/// They are children of the stand, so its outline goes round them.
void wares(TownKit& kit, GameObject& stand, const std::string& key) {
    const auto kind = art::goodsKindForKey(key);
    const art::GoodsModel box = art::goodsModel(art::GoodsKind::BoxClosed);
    // A key with no goods model of its own shows closed boxes as its loose goods too.
    const art::GoodsModel item = art::goodsModel(kind ? *kind : art::GoodsKind::BoxClosed);
    const MaterialPtr& paint = kit.materials().goods;
    auto piece = [&](const char* name, const MeshPtr& mesh, Vec3 at, float yaw) {
        GameObject& o = kit.scene().create(name, &stand.transform());
        o.transform().setLocalPosition(at);
        o.transform().setLocalRotation(euler(0, yaw, 0));
        o.add<MeshRenderer>(mesh, paint);
    };
    piece("Stand Box", box.mesh, {-0.55f, 0, 0.12f}, 8);
    piece("Stand Box", box.mesh, {-0.05f, 0, 0.1f}, -6);
    // Raised by one box height, so it rests across the two boxes below.
    piece("Stand Box", box.mesh, {-0.32f, box.size.y, 0.1f}, 15);
    // Wide goods get a single piece. Narrower ones get three, at x 0.45, 0.59 and 0.73, turned by
    // -20, 0 and 20 degrees.
    const int n = item.size.x > 0.25f ? 1 : 3;
    for (int i = 0; i < n; ++i)
        piece("Stand Goods", item.mesh, {0.45f + 0.14f * static_cast<float>(i), 0, -0.12f}, 20.0f * i - 20);
}

// Takes a world position and yaw, and returns the object so the caller can add components to it.
// The same seed gives the same person.
GameObject& seller(TownKit& kit, Vec3 at, float yaw, std::uint32_t seed, const char* name = "Seller") {
    GameObject& p = kit.scene().create(name);
    p.transform().setPosition(at);
    p.transform().setRotation(euler(0, yaw, 0));
    dressSeller(p, seed);
    return p;
}

}  // namespace

MarketPlace buildWholesaleMarket(TownKit& kit, Vec3 at, float yaw, const std::vector<std::string>& goods) {
    MarketPlace market;
    const Mat4 m = placeAt(at, yaw);
    const float spacing = 3.6f, lane = 2.6f;
    const art::Goods looks[] = {art::Goods::Crates, art::Goods::Sacks, art::Goods::Produce,
                                art::Goods::Cloth};
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const bool left = i % 2 == 0;
        // Goods fill the lane in pairs, even ones left and odd ones right: indices 0 and 1 stand
        // at z 2, indices 2 and 3 at 5.6.
        const float z = spacing * static_cast<float>(i / 2) + 2;
        // A stall faces -z: turned to face the lane from either side.
        const float stallYaw = yaw + (left ? -90.0f : 90.0f);
        const Vec3 where = point(m, {left ? -lane : lane, 0, z});
        // The stall's dressing goes by index, not by the goods key, and repeats after four stalls.
        const art::Model stall = art::propMarketStall(static_cast<std::uint32_t>(11 + i), looks[i % 4]);
        kit.merge(stall, placeAt(where, stallYaw), Detail::Prop);
        const Mat4 s = placeAt(where, stallYaw);
        const art::Anchor* top = stall.anchor("goods");
        // The table's top in the stall's space; a stall without a "goods" anchor is taken to have
        // it 0.85 up.
        const Vec3 table = top ? top->position : Vec3(0, 0.85f, 0);
        // Centred at half the table's height and just as tall, so it fills the space from the
        // ground to the top.
        kit.solid("Stall Table", point(s, {0, table.y * 0.5f, table.z}), {2.2f, table.y, 0.9f}, stallYaw);

        GameObject& stand = kit.scene().create(goods[i] + " Stand Table");
        // The object's origin lies on the table top, so the collider and the wares below are
        // measured from there.
        stand.transform().setPosition(point(s, table));
        stand.transform().setRotation(euler(0, stallYaw, 0));
        auto& reach = stand.add<BoxCollider>();
        reach.size = {1.8f, 0.7f, 0.8f};
        // Reaches from 0.05 below the table top to 0.65 above it, taking in the wares.
        reach.center = {0, 0.3f, 0};
        auto& offer = stand.add<WholeSellProduct>();
        offer.products = boxedGoods(goods[i]);
        stand.add<Outline>().setEnabled(false);
        wares(kit, stand, goods[i]);
        // Pushed once per key, so the stands keep the order of `goods`.
        market.stands.push_back(&offer);
        // Where a buyer stands, in the lane before the table.
        kit.spot(goods[i] + " Stand", point(s, {0, 0, -0.9f}), stallYaw + 180);
        const art::Anchor* vendor = stall.anchor("vendor");
        seller(kit, point(s, vendor ? vendor->position : Vec3(0, 0, 0.9f)), stallYaw + 180,
               static_cast<std::uint32_t>(i));
        // The price reads 0$ when the key has no boxed goods.
        kit.sign(
            {"", goods[i], fmt::format("{}$ a box", boxedGoods(goods[i]) ? boxedGoods(goods[i])->Price : 0)},
            {1.5f, 0.45f}, placeAt(point(s, {0, 2.25f, -0.55f}), stallYaw),
            static_cast<std::uint32_t>(31 + i));
        market.footprint.encapsulate(where);
    }
    // An odd count still takes up a whole row: five goods make three rows, so 3.6 * 3 + 2 = 12.8.
    // With no goods the length is 2 and the gate is still built.
    const float length = spacing * static_cast<float>((goods.size() + 1) / 2) + 2;
    kit.sign({"পাইকারি বাজার", "WHOLESALE MARKET", "boxes for your shop"}, {4.0f, 0.9f},
             placeAt(point(m, {0, 3.4f, 0.3f}), yaw), 90, true);
    for (float side : {-1.0f, 1.0f})
        kit.solid("Market Gate Post", point(m, {side * 2.4f, 1.8f, 0.3f}), {0.25f, 3.6f, 0.25f}, yaw);
    kit.spot("Wholesale Market", point(m, {0, 0, 4.0f}), yaw);
    // The loop took in only the stalls' middles; these two corners add 1.5 beyond them on either
    // side, the height and the full length.
    market.footprint.encapsulate(point(m, {-lane - 1.5f, 0, 0}));
    market.footprint.encapsulate(point(m, {lane + 1.5f, 3, length}));
    return market;
}

StreetTrade buildStreetTrade(TownKit& kit, Vec3 cart, float cartYaw, Vec3 crowbar, float crowbarYaw,
                             Vec3 hardware, float hardwareYaw) {
    Scene& s = kit.scene();
    StreetTrade out;

    // The food cart: a cart with a cook behind it; walking up to it shows its card.
    kit.merge(art::propFruitCart(6), placeAt(cart, cartYaw), Detail::Prop);
    // The offset is straight up, so it needs no turning by the cart's yaw.
    kit.solid("Food Cart Body", cart + Vec3(0, 0.5f, 0), {1.8f, 1.0f, 0.9f}, cartYaw);
    seller(kit, point(placeAt(cart, cartYaw), {0, 0, 0.9f}), cartYaw + 180, 7, "Cook");
    GameObject& cartZone = s.create("Food Cart");
    // The zone lies before the cart, from 0.6 to 2.2 out, and so begins just clear of the solid
    // body, which ends at 0.45.
    cartZone.transform().setPosition(point(placeAt(cart, cartYaw), {0, 1, -1.4f}));
    cartZone.transform().setRotation(euler(0, cartYaw, 0));
    auto& cz = cartZone.add<BoxCollider>();
    cz.isTrigger = true;
    cz.size = {2.4f, 2, 1.6f};
    cartZone.add<facilities::popups::NotificationHelper>().setStyle("SideNotification");
    out.foodCart = &cartZone.add<Food_Cart>();
    out.foodZone = &cartZone.add<HardwareShop>();
    // The hardware shop below uses the same component but leaves this flag at its default.
    out.foodZone->_24Service = true;

    // The crowbar seller: a man by a heap of scrap, a crowbar on his shoulder.
    kit.merge(art::propJunkPile(5), placeAt(point(placeAt(crowbar, crowbarYaw), {1.4f, 0, 0.6f}), crowbarYaw),
              Detail::Prop);
    GameObject& man = seller(kit, crowbar, crowbarYaw, 9, "Crowbar Seller");
    // Comes on top of the capsule that person() gave him and is wider: 0.7 across against 0.56.
    auto& body = man.add<BoxCollider>();
    body.size = {0.7f, 1.8f, 0.7f};
    body.center = {0, 0.9f, 0};
    auto& say = man.add<facilities::popups::NotificationHelper>();
    say.setStyle("SideNotification");
    say.setStyleVariation(1);
    // The price is fixed text and does not follow a change made elsewhere.
    say.setTexts("Sorry", "A crowbar costs 40$.");
    out.crowbar = &man.add<Sellerzt>();
    man.add<Outline>().setEnabled(false);

    // The hardware shop: a narrow room with its counter, open by the hour.
    const Mat4 h = placeAt(hardware, hardwareYaw);
    RoomDesign plan;
    plan.seed = 45;
    plan.width = 5;
    plan.depth = 4.5f;
    plan.openingWidth = 3.2f;
    plan.openingHeight = 2.5f;
    plan.outside = Color::hex(0x8fb3d9);
    const RoomShell shell = buildRoomShell(plan);
    kit.merge(shell.model, h);
    // Wall bounds are in the room's own space: the centre goes through the matrix, while the size
    // stays as it is and the yaw is handed on separately.
    for (const Bounds& w : shell.walls)
        kit.solid("Hardware Wall", point(h, w.center()), w.size(), hardwareYaw);
    kit.merge(art::propCounter(8), placeAt(point(h, {0, 0, 2.4f}), hardwareYaw), Detail::Prop);
    kit.solid("Hardware Counter", point(h, {0, 0.48f, 2.7f}), {1.9f, 0.96f, 0.62f}, hardwareYaw);
    kit.merge(art::propMarketStall(5, art::Goods::Hardware),
              placeAt(point(h, {0, 0, 3.9f}), hardwareYaw + 180), Detail::Prop);
    seller(kit, point(h, {0, 0, 3.3f}), hardwareYaw + 180, 10, "Hardware Seller");
    // The hours are only lettering; nothing here passes them to the shop component. The sign hangs
    // by the plan's default height, which is not set above.
    kit.sign({"হার্ডওয়্যার", "HARDWARE & FURNITURE", "open 6 to 23"}, {3.6f, 0.7f},
             placeAt(point(h, {0, plan.height + 0.4f, -0.12f}), hardwareYaw), 46);
    GameObject& zone = s.create("Hardware Shop");
    // Spans 0.6 to 2.2 into the room, ending just short of the solid counter, which begins at
    // 2.39.
    zone.transform().setPosition(point(h, {0, 1, 1.4f}));
    zone.transform().setRotation(euler(0, hardwareYaw, 0));
    auto& hz = zone.add<BoxCollider>();
    hz.isTrigger = true;
    hz.size = {3.0f, 2, 1.6f};
    out.hardware = &zone.add<HardwareShop>();
    return out;
}

}  // namespace content
