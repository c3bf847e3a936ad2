// Shop Street: the player's shop with its shelves, counter, till, laptop and shutter, the delivery
// point outside it, the hardware shop across the street and the houses between.
#include "content/art/goods/goods_model.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"
#include "content/templates/room_shell.hpp"
#include "engine/physics/collider.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr std::string_view kStreet = "Shop Street";
constexpr float kShopX = -24, kShopWidth = 12, kShopDepth = 9;
constexpr float kHardwareX = -3;

void rows(CityBuilder& city) {
    const RowPlan plan[] = {
        {kStreet, Side::North, -66, kShopX - kShopWidth / 2 - 0.5f, 301, art::Frontage::Shop, 10},
        {kStreet, Side::North, kShopX + kShopWidth / 2 + 0.5f, 17, 302, art::Frontage::Shop, 10},
        {kStreet, Side::South, -66, kHardwareX - 5.5f, 303, art::Frontage::Home, 12},
        {kStreet, Side::South, kHardwareX + 5.5f, 17, 304, art::Frontage::Shop, 12},
    };
    for (const RowPlan& r : plan) city.row(r);
}

// A steel shelf unit whose boards are the surfaces goods are set on.
constexpr float kBackPanel = 0.04f;

void shelf(CityBuilder& city, Vec3 at, float yaw, std::uint32_t seed) {
    const art::Model m = art::propShelf(seed, false);
    auto& unit = city.fixture("Shelf", m, at, yaw);
    // The unit's boards run from its open front (z 0) to the back panel, a board's depth behind.
    float depth = 0.45f;
    for (const art::Anchor* a : m.anchorsNamed("goods")) {
        depth = a->size.y;
        auto& board = city.kit.scene().create("Shelf Board", &unit.transform());
        board.tag = "Shop";
        board.isStatic = true;
        // The board's box covers the board that is seen, front to back panel, and no more: a box
        // standing out in front would take goods in the air, and the part of the board it left
        // bare would send the ray on to the back, which takes none.
        const float deep = a->size.y - kBackPanel;
        board.transform().setLocalPosition(Vec3(a->position.x, a->position.y - 0.02f, deep / 2));
        board.add<engine::BoxCollider>().size = Vec3(a->size.x, 0.04f, deep);
        city.plan.shop.shelves.push_back(board.ref());
    }
    // The back panel stops a walker, where it is seen; the boards stand open at the front.
    auto& back = unit.add<engine::BoxCollider>();
    back.size = Vec3(2, 2, kBackPanel);
    back.center = Vec3(0, 1, depth - kBackPanel / 2);
}

void shop(CityBuilder& city) {
    const Frontline f = CityBuilder::frontline(kStreet, Side::North, kShopX);
    RoomDesign plan;
    plan.seed = 4;
    plan.width = kShopWidth;
    plan.depth = kShopDepth;
    plan.height = 3.6f;
    plan.openingWidth = 7;
    plan.openingHeight = 2.8f;
    plan.outside = engine::Color::hex(0xd98c6a);
    plan.windows = true;
    const RoomShell room = buildRoomShell(plan);
    const Vec3 front = f.point;
    city.kit.merge(room.model, placeAt(front));
    for (const engine::Bounds& w : room.walls) city.kit.solid("Shop Wall", front + w.center(), w.size());
    city.plan.buildings.push_back(
        {Vec2(front.x, front.z + kShopDepth / 2), Vec2(kShopWidth, kShopDepth), 0, 4});
    city.signboard({"সুপার মার্কেট", "Super Market", "Daily needs - Cold drinks"}, {5.2f, 1.1f},
                   front + Vec3(0, 3.45f, -0.14f), 0, 5);

    ShopInterior& s = city.plan.shop;
    s.floorMin = front + room.floor.min;
    s.floorMax = front + room.floor.max;
    auto& floor = city.kit.scene().create("Shop Floor", &city.kit.root());
    floor.isStatic = true;
    floor.transform().setPosition(front + room.floor.center() - Vec3(0, 0.06f, 0));
    floor.add<engine::BoxCollider>().size = room.floor.size() + Vec3(0, 0.12f, 0);

    // Shelves along the back wall and down the left side, their back panels against the walls'
    // inner faces (a unit stands a board's depth out from where it is placed).
    const float walls = 0.2f, unitDepth = 0.45f;
    const float back = kShopDepth - walls - unitDepth;
    for (int i = 0; i < 3; ++i) shelf(city, front + Vec3(-3.6f + 2.3f * i, 0.02f, back), 0, 60 + i);
    for (int i = 0; i < 2; ++i)
        shelf(city, front + Vec3(-kShopWidth / 2 + walls + unitDepth, 0.02f, 3.2f + 2.3f * i), -90, 70 + i);

    // The counter by the door on the right, its till, and the shopkeeper's place behind it.
    const Vec3 counterAt = front + Vec3(3.6f, 0.02f, 3.4f);
    const art::Model counter = art::propCounter(3);
    const art::Anchor* vendor = counter.anchor("vendor");
    const Vec3 behind = counterAt + (vendor ? vendor->position : Vec3(0, 0, 0.8f));
    auto& counterSpot = city.place("Shop Counter", Vec3(behind.x, counterAt.y, behind.z), 180, MapIcon::Shop);
    auto& c = city.fixture("Counter", counter, counterAt, 0, Vec3(2.2f, 1.05f, 0.7f));
    c.transform().setParent(&counterSpot.transform());
    s.counter = c.ref();
    auto& till = city.fixture("Till", art::propTill(3), counterAt + Vec3(0.5f, 1.0f, 0.1f), 180,
                              Vec3(0.4f, 0.3f, 0.35f));
    till.transform().setParent(&c.transform());
    s.till = till.ref();
    s.tillSpot = {Vec3(behind.x + 0.5f, counterAt.y, behind.z), 180};

    // The laptop on a desk in the back corner.
    const Vec3 deskAt = front + Vec3(kShopWidth / 2 - 1.1f, 0.02f, kShopDepth - 1.6f);
    auto& laptopSpot = city.place("Laptop", deskAt + Vec3(-1.0f, 0, 0), 90, MapIcon::Shop);
    auto& desk = city.fixture("Desk", art::propCounter(9), deskAt, -90, Vec3(2.2f, 1.05f, 0.7f));
    desk.transform().setParent(&laptopSpot.transform());
    {
        const art::GoodsModel lap = art::goodsModel(art::GoodsKind::Laptop);
        auto& l = city.kit.piece("Laptop Model", lap.mesh, city.kit.materials().goods,
                                 placeAt(deskAt + Vec3(-0.1f, 1.02f, 0), -90), &laptopSpot.transform());
        auto& box = l.add<engine::BoxCollider>();
        box.size = lap.size + Vec3(0.05f);
        box.center = Vec3(0, lap.size.y / 2, 0);
        s.laptop = l.ref();
    }

    s.hireBoard = city.fixture("Hire Board", art::propNoticeBoard(5),
                               front + Vec3(-kShopWidth / 2 + 1.0f, 0.02f, 1.2f), 30, Vec3(1.0f, 1.8f, 0.3f))
                      .ref();
    s.starterBoxes = front + Vec3(-3.0f, 0.02f, 1.6f);

    // The shutter is down until the shop is bought; its open twin waits inactive beneath it.
    auto& shutter =
        city.fixture("Shutter", art::propShutter(plan.openingWidth, plan.openingHeight, false),
                     front + Vec3(0, 0, 0.1f), 0, Vec3(plan.openingWidth, plan.openingHeight, 0.12f), false);
    auto& open = city.fixture("Open", art::propShutter(plan.openingWidth, plan.openingHeight, true),
                              front + Vec3(0, 0, 0.1f), 0, Vec3(0), false);
    open.transform().setParent(&shutter.transform());
    open.setActive(false);
    s.shutter = shutter.ref();

    s.deliveryPoint = CityBuilder::pavement(kStreet, Side::North, kShopX + 4.6f, 0.55f);
    city.place("Shop", CityBuilder::pavement(kStreet, Side::North, kShopX, 0.7f), 0, MapIcon::Shop);
    city.nightLight(front + Vec3(0, 3.0f, -0.8f), engine::Color(1.0f, 0.85f, 0.6f, 1), 8, 1.4f);
}

void hardwareShop(CityBuilder& city) {
    const Frontline f = CityBuilder::frontline(kStreet, Side::South, kHardwareX);
    art::BuildingDesign plan;
    plan.seed = 808;
    plan.width = 10;
    plan.depth = 11;
    plan.storeys = 3;
    plan.frontage = art::Frontage::Shop;
    plan.colorIndex = 3;
    plan.leftExposed = plan.rightExposed = true;
    city.house(plan, f.point, f.yaw, "hardware");
    city.place("Hardware Shop", CityBuilder::pavement(kStreet, Side::South, kHardwareX, 0.75f), 180,
               MapIcon::Hardware);
    // Sheets and pipes stacked out front, as such shops do.
    city.prop(art::propMarketStall(812, art::Goods::Hardware),
              CityBuilder::pavement(kStreet, Side::South, kHardwareX + 3.2f, 0.55f), 180,
              Vec3(2.2f, 1, 1.2f));
}

}  // namespace

void buildShopStreet(CityBuilder& city) {
    shop(city);
    hardwareShop(city);
    rows(city);
    city.place("Stop Shop Street", CityBuilder::pavement(kStreet, Side::North, -52, 0.4f), 180,
               MapIcon::Stop);
    city.plan.cashSpots.push_back(Vec3(-18.4f, art::kKerbHeight, 11.5f));
}

}  // namespace content::city
