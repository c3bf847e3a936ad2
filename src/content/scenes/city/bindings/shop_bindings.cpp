/*
 * Builds the shop side of the town from the city plan and wires it to the hubs, the player and the
 * screens. bindShop is the entry: it gives the player hands, builds the owned shop, sets up the
 * missions, fills in the hubs, then builds the screens, the street traders and the wholesale
 * stands. Later steps use the pointers that earlier ones return, so the order matters. The small
 * components here then run each frame: they follow the shutter, the shop's name, the camera's
 * distance and the start of placing, and adjust what is shown or reachable.
 */
#include "content/scenes/city/bindings/shop_bindings.hpp"

#include <limits>

#include "content/scenes/city/city_builder.hpp"
#include "content/scenes/city/city_plan.hpp"
#include "content/scenes/city/layout.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/laptop/laptop_screens.hpp"
#include "content/screens/shop/shop_screens.hpp"
#include "content/screens/trade/trade_screens.hpp"
#include "content/screens/tutorial/tutorial_screen.hpp"
#include "content/templates/goods/goods_catalogue.hpp"
#include "content/templates/goods/goods_pictures.hpp"
#include "content/templates/people/people_layers.hpp"
#include "content/templates/shop/main_missions.hpp"
#include "content/templates/shop/shop_goods.hpp"
#include "content/templates/shop/shop_sounds.hpp"
#include "content/templates/town_kit.hpp"
#include "content/templates/trade/trade_people.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/outline.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/storage/files.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/city/carrying/raycast_for_pick.hpp"
#include "game/city/laptop/laptop.hpp"
#include "game/city/missions/tutorial_manager.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/city/trade/price_list.hpp"
#include "game/city/trade/shop_manager.hpp"
#include "game/city/trade/street_trade.hpp"
#include "game/city/trade/vantor_vfx.hpp"
#include "game/city/trade/wholesale.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/interface/panels/widgets.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/interaction/zt4_interacter.hpp"

namespace content::city {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec3;

namespace {

/// The market's goods lines by the keys the town's stands carry, in the catalogue's names.
struct StandGoods {
    std::string_view stand, goods;
};
// Searched from the top by catalogueKey, so a stand's key should appear once. The right-hand names
// must be ones boxedGoods knows, or stands() leaves the stand out.
constexpr StandGoods kStandGoods[] = {
    {"Sodacan", "Soda"}, {"Soda_Bottle", "Lime Soda"}, {"Water_Bottle", "Water"},
    {"Rice", "Rice"},    {"Chips", "Chips"},           {"Soap", "Soap"},
    {"Tea", "Tea"},      {"Biscuit", "Biscuits"},      {"Ketchup", "Ketchup"},
};

// "Sodacan" gives "Soda". A key that is not in the table comes back unchanged, so a stand may also
// carry a catalogue name directly.
std::string catalogueKey(const std::string& stand) {
    for (const StandGoods& g : kStandGoods)
        if (g.stand == stand) return std::string(g.goods);
    return stand;
}

/// What the hardware shop sells into the inventory.
const std::vector<screens::FurnitureOffer> kFurniture = {
    {"Bed", 300}, {"Woodencrate", 60}, {"Vending Machine", 900}};

/// Laptop order prices: a little under a box's worth at the market, for the trouble of waiting.
constexpr int kLaptopSoda = 18, kLaptopKetchup = 21, kLaptopLaptop = 240;

// The level direction a yaw faces, in degrees: 0 gives (0, 0, 1) and 180 gives (0, 0, -1). Callers
// use it to step from a place towards whatever it faces.
Vec3 forward(float yaw) { return engine::euler(0, yaw, 0) * Vec3(0, 0, 1); }

// The position is the middle of the box, not its foot, so callers raise it from the ground
// themselves: a 2 m high zone placed 1 m up reaches from the ground to 2 m.
GameObject& trigger(Scene& s, const std::string& name, Vec3 center, Vec3 size, float yaw) {
    GameObject& o = s.create(name);
    o.transform().setPosition(center);
    o.transform().setRotation(engine::euler(0, yaw, 0));
    auto& box = o.add<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return o;
}

/// A person standing at a trade: a seller's clothes, turned to the customer, solid.
GameObject& standing(Scene& s, const char* name, Vec3 at, float yaw, std::uint32_t seed) {
    GameObject& p = s.create(name);
    p.transform().setPosition(at);
    p.transform().setRotation(engine::euler(0, yaw, 0));
    dressSeller(p, seed);
    auto& body = p.add<engine::BoxCollider>();
    body.size = {0.7f, 1.8f, 0.7f};
    // The person's origin is at the feet, so a body 1.8 m high has its centre at 0.9 and spans 0
    // to 1.8. Centred on the origin, half of it would be below the ground.
    body.center = {0, 0.9f, 0};
    return p;
}

/// Makes a fixture usable with the interact button, outlined while looked at.
engine::Event<>& usable(GameObject& o) {
    // Adds only what is missing, so it can be called on a fixture that already has an outline or
    // an event. The outline starts disabled. The event returned belongs to the fixture's
    // component, and callers subscribe to it in place.
    if (!o.get<engine::Outline>()) o.add<engine::Outline>().setEnabled(false);
    auto* e = o.get<ZT4DefaultEvent>();
    if (!e) e = &o.add<ZT4DefaultEvent>();
    return e->OnEvent;
}

/// Shows the shutter as its state says: down, the closed sheet across the whole opening; up, the
/// rolled twin and only the roll's box overhead, where the owner can reach it.
class ShutterLook : public engine::Component {
public:
    Ref<Shutter> shutter;
    Ref<GameObject> open;
    Ref<engine::BoxCollider> face;
    // Full height of the closed sheet in metres. ownShop replaces this default with the height of
    // the shutter's own collider when there is one.
    float height = 2.8f;

private:
    void onFrame() override {
        Shutter* s = shutter.get();
        // Work is done only when the state changes. shown_ starts false, meaning down, so the
        // shutter has to be built in its closed look: a shutter that is down from the start is
        // never touched here.
        if (!s || shown_ == s->_shutterOn) return;
        shown_ = s->_shutterOn;
        if (auto* r = gameObject().get<engine::MeshRenderer>()) r->setEnabled(!shown_);
        if (auto* o = open.get()) o->setActive(shown_);
        if (auto* f = face.get()) {
            // The top edge stays put and only the bottom moves. With a height of 2.8, down gives a
            // box of 2.8 centred at 1.4; up gives one of 0.5 centred at 2.55, spanning 2.3 to 2.8
            // and leaving the doorway clear to walk through.
            const float h = shown_ ? 0.5f : height;
            f->size.y = h;
            f->center.y = height - h / 2;
        }
    }
    bool shown_ = false;
};

/// Once the shop is the player's, the sign at its door says whose it is instead of offering it.
class OwnedShopSign : public engine::Component {
public:
    Ref<ShopSimulator> shop;
    Ref<InfoAlpha> info;

private:
    void onFrame() override {
        const ShopSimulator* s = shop.get();
        InfoAlpha* i = info.get();
        // Waits until the shop is owned, then compares names instead of using a one-time flag, so
        // a later change of the shop's name reaches the sign as well.
        if (!s || !i || !s->ownShop || shown_ == s->_shopName) return;
        shown_ = s->_shopName;
        i->_title = s->_shopName;
        i->_des = "Your shop. Stock its shelves, open it and sell.";
    }
    std::string shown_;
};

// What hands() put on the player, passed on to the rest of bindShop. The pointers own nothing: the
// objects and components belong to the scene. datas is looked up, not added, so it is null for a
// player without stats.
struct Hands {
    PlayerPickup* pickup = nullptr;
    BuildingManager* building = nullptr;
    WholeSaleBuyer* buyer = nullptr;
    facilities::inventory::ItemUser* user = nullptr;
    PlayerDatas* datas = nullptr;
    GameObject* drop = nullptr;
};

// Adds the carrying, buying and placing components and connects them to each other. The components
// go on unconditionally, so call it once for a player.
Hands hands(Scene& s, GameObject& player, GameObject& core) {
    Hands h;
    h.datas = player.get<PlayerDatas>();
    h.user = &player.add<facilities::inventory::ItemUser>();
    h.pickup = &player.add<PlayerPickup>();
    h.buyer = &player.add<WholeSaleBuyer>();
    // Both points are children of the player, so they turn and move along: goods are held at chest
    // height 0.45 m ahead and put down 1.5 m ahead, clear of the body.
    GameObject& hand = s.create("Carry Point", &player.transform());
    hand.transform().setLocalPosition({0, 1.05f, 0.45f});
    h.drop = &s.create("Drop Point", &player.transform());
    h.drop->transform().setLocalPosition({0, 0.25f, 1.5f});
    h.pickup->p_Hand = hand.ref();
    h.pickup->d_dropLocation = h.drop->ref();
    h.pickup->p_Size = 1.0f;
    auto& look = player.add<RaycastForPick>();
    h.building = &core.add<BuildingManager>();
    h.building->rotateAmount = 45;
    auto green = engine::makeMaterial(engine::Color(0.35f, 1.0f, 0.45f, 0.6f));
    // Both colours have an opacity of 0.6, which needs alpha blending to let the scene show
    // through.
    green->blend = engine::BlendMode::Alpha;
    auto red = engine::makeMaterial(engine::Color(1.0f, 0.3f, 0.25f, 0.6f));
    red->blend = engine::BlendMode::Alpha;
    h.building->canPlacemat = green;
    h.building->cantPlacemat = red;
    h.pickup->buildingManager = h.building;

    // The rays leave from the camera and pass through the player's own body on the way.
    if (player.layer == 0) player.layer = kPlayerLayer;
    // All layers with the player's bit cleared. The camera looks from behind the player, so
    // without this the rays would stop at the player's own back. The same mask serves interacting,
    // picking up and, with one more layer removed, placing.
    const engine::LayerMask notPlayer = engine::kAllLayers & ~engine::layerBit(kPlayerLayer);
    GameObject* eye = s.find("Main Camera");
    if (auto* ray = player.get<ZT4_Interacter>()) {
        ray->InteractorSource = eye;
        ray->layermask = notPlayer;
    }
    look.InterectableMask = notPlayer;
    look.playerCameraTransform = eye;
    // Placing aims at the surfaces themselves, past the reach boxes of goods already there.
    h.building->buildingMask = notPlayer & ~engine::layerBit(kGoodsReachLayer);
    h.building->playerCameraTransform = eye;
    if (auto* world = engine::Physics::find()) separateGoodsReach(*world);
    // A fixed ray length would not do, because the rays start at the camera and not at the player.
    // EyeReach sets the lengths anew each frame from where both stand.
    auto& reach = core.add<EyeReach>();
    reach.eye = eye;
    reach.player = player.ref();
    return h;
}

// What ownShop built, for bindShop to wire up. laptop and laptopView stay null when the plan has
// no laptop, so they are checked before use; the other pointers are set on every call.
struct ShopObjects {
    ShopSimulator* shop = nullptr;
    Laptop* laptop = nullptr;
    CheckPoint* forSale = nullptr;
    ShopManager* zone = nullptr;
    GameObject* delivery = nullptr;
    GameObject* laptopView = nullptr;
};

// Turns the plan's shop interior into a working shop: counter, customer and agent spots, zones,
// shutter, laptop and delivery point. Shutter and laptop are optional. Without a "Shop" place the
// door falls back to the middle of the floor, and so does a missing counter.
ShopObjects ownShop(Scene& s, const CityPlan& plan) {
    ShopObjects out;
    const ShopInterior& in = plan.shop;
    const Place* front = plan.place("Shop");
    const Vec3 door = front ? front->position : (in.floorMin + in.floorMax) * 0.5f;
    const Vec3 middle = (in.floorMin + in.floorMax) * 0.5f;

    GameObject& keeper = s.create("Shop Keeper");
    keeper.transform().setPosition(middle);
    out.shop = &keeper.add<ShopSimulator>();
    keeper.add<engine::AudioSource>();

    // The counter: customers wait on the door's side, the keeper or the agent stands behind.
    GameObject* counter = in.counter.get();
    const Vec3 c = counter ? counter->transform().position() : middle;
    GameObject& top = s.create("Counter Top");
    top.transform().setPosition(c + Vec3(0, 1.05f, 0));
    auto& table = top.add<ShopSimulatorTable>();
    GameObject& show = s.create("Counter Show Spot");
    show.transform().setPosition(c + Vec3(-0.35f, 1.05f, -0.05f));
    table.locations = {show.ref()};
    out.shop->_Table = &table;
    GameObject& customer = s.create("Customer Spot");
    // Only x and z come from the counter. The height is the floor's, so the customer stands on the
    // ground whatever height the counter's origin has.
    customer.transform().setPositionAndRotation(Vec3(c.x, in.floorMin.y, c.z - 0.95f),
                                                engine::euler(0, 0, 0));
    out.shop->customerLocations.location = customer.ref();
    GameObject& agent = s.create("Agent Spot");
    agent.transform().setPositionAndRotation(
        Vec3(in.tillSpot.position.x - 0.5f, in.floorMin.y, in.tillSpot.position.z),
        engine::euler(0, in.tillSpot.yaw, 0));
    out.shop->agentLocation = agent.ref();
    GameObject& exit = s.create("Customer Exit");
    exit.transform().setPosition(door + Vec3(8, 0, -2.5f));
    out.shop->customerExit = exit.ref();

    // Inside, the zone; at the door, the offer while the shop is for sale.
    const Vec3 size = in.floorMax - in.floorMin;
    // The zone is 0.6 m smaller than the floor both ways, which keeps it 0.3 m inside each wall: a
    // floor of 10 by 8 gives 9.4 by 7.4. Someone standing against the outside of a wall is then
    // not counted as being in the shop.
    GameObject& inside =
        trigger(s, "Shop Zone", middle + Vec3(0, 1.2f, 0), Vec3(size.x - 0.6f, 2.4f, size.z - 0.6f), 0);
    out.zone = &inside.add<ShopManager>();
    GameObject& offer = trigger(s, "Shop Door", door + Vec3(0, 1, 0), {7.0f, 2.0f, 2.6f}, 0);
    out.forSale = &offer.add<CheckPoint>();
    out.shop->checkPoints = {offer.ref(), inside.ref()};

    // The shutter rolls up when the owner opens it.
    if (GameObject* sh = in.shutter.get()) {
        auto& shutter = sh->add<Shutter>();
        shutter.player = out.shop;
        shutter.audioSource = &sh->add<engine::AudioSource>();
        shutter.clip = shutterRattle();
        sh->add<facilities::popups::NotificationHelper>().setStyle("SideNotification");
        sh->add<engine::Outline>().setEnabled(false);
        // ShutterLook resizes the collider as the shutter moves, so the full height is read here,
        // while the collider still has its built size. A shutter without an "Open" child or a
        // collider works too; those parts of the look are then skipped.
        auto& look = sh->add<ShutterLook>();
        look.shutter = &shutter;
        look.open = sh->child("Open");
        look.face = sh->get<engine::BoxCollider>();
        if (auto* f = look.face.get()) look.height = f->size.y;
        // The lock at the bottom of the sheet, at hand height: where a hand (and an eye) goes.
        s.create("Shutter Lock", &sh->transform()).transform().setLocalPosition({0, 1.0f, -0.1f});
    }

    // The laptop: standing at the desk is standing at the laptop; its close-up looks down on it.
    if (GameObject* lap = in.laptop.get()) {
        // The "Laptop" place says where the user stands and which way they face. Without it the
        // zone is centred on the laptop itself, with a yaw of 90.
        const Place* spot = plan.place("Laptop");
        const Vec3 at = spot ? spot->position : lap->transform().position();
        const float yaw = spot ? spot->yaw : 90;
        GameObject& near = trigger(s, "Laptop Zone", at + Vec3(0, 1, 0), {2.4f, 2.2f, 2.4f}, yaw);
        out.laptop = &near.add<Laptop>();
        out.laptopView = &s.create("Laptop View");
        const Vec3 l = lap->transform().position();
        // The view stands 0.62 m back from the laptop and 0.55 m above it. Tilted down 38 degrees,
        // its line of sight drops about 0.48 m over that distance and so meets the laptop about
        // 0.07 m above its origin.
        out.laptopView->transform().setPositionAndRotation(l - forward(yaw) * 0.62f + Vec3(0, 0.55f, 0),
                                                           engine::euler(38, yaw, 0));
    }

    // Outside: where the delivery man puts the box down.
    GameObject& drop =
        trigger(s, "Delivery Point", in.deliveryPoint + Vec3(0, 0.9f, 0), {1.2f, 1.8f, 1.2f}, 0);
    drop.add<deliveryPoint>().ItsDeliveryPoint = true;
    out.delivery = &drop;

    // The boards by number, back wall first, from the bottom up; the spots scripts and cameras go to.
    int board = 0;
    // The number goes up only for boards that exist, so an empty reference leaves no gap: the
    // names run "Shop Shelf 1", "Shop Shelf 2" and on, in the plan's order.
    for (const Ref<GameObject>& b : in.shelves)
        if (GameObject* o = b.get()) o->name = "Shop Shelf " + std::to_string(++board);
    s.create("Shop Floor Spot")
        .transform()
        .setPositionAndRotation(middle + Vec3(-1.5f, 0, 1.4f), engine::euler(0, 0, 0));
    s.create("Shop Front")
        .transform()
        .setPositionAndRotation(door + Vec3(0, 0, -1.5f), engine::euler(0, 0, 0));

    // The middle of the home's floor: where a bed goes.
    const HomeInterior& home = plan.home;
    s.create("Home Floor Middle").transform().setPosition((home.floorMin + home.floorMax) * 0.5f);

    // The floors take furniture.
    if (GameObject* floor = s.find("Shop Floor")) floor->tag = "Buildable";
    if (GameObject* floor = plan.home.floor.get()) floor->tag = "Buildable";
    return out;
}

/// The shop's agent on the hire board.
ShopAgents agent() {
    ShopAgents a;
    a.AgentName = "Rafiq Mia";
    a.CV = "Twelve years behind the counter of a Khanpura grocery. Honest, quick with change.";
    a.Salary = 250;
    a.Duration = 300;
    a.SellingTimes = 3;
    // The agent keeps the address of the template, so the template has to outlive every copy of
    // this entry.
    a.AgentPrefab = &shopAgentTemplate();
    return a;
}

/// The wholesale stands: the goods on each table are what the player looks at to buy a box.
int stands(Scene& s, const CityPlan& plan) {
    // Counts the stands actually built, not those in the plan: one whose goods have no box is
    // skipped and leaves no table or seller. The count is also what bindShop reports.
    int n = 0;
    for (const CityPlan::Stand& st : plan.wholesaleStands) {
        const std::string key = catalogueKey(st.goods);
        ProductsPtr goods = boxedGoods(key);
        if (!goods) continue;
        // The table lies between the seller and the aisle, about a metre from him.
        const Vec3 toAisle = forward(st.seller.yaw);
        const Vec3 at = st.seller.position + toAisle * 0.85f + Vec3(0, 0.85f, 0);
        GameObject& table = s.create(key + " Stand Table");
        table.transform().setPositionAndRotation(at, engine::euler(0, st.seller.yaw, 0));
        auto& reach = table.add<engine::BoxCollider>();
        reach.size = {2.2f, 0.8f, 0.9f};
        reach.center = {0, 0.2f, 0};
        table.add<WholeSellProduct>().products = goods;
        table.add<engine::Outline>().setEnabled(false);
        // The wares on show go under the table, so its outline goes round them.
        if (GameObject* w = s.findNearest("Wares", at);
            w && engine::length(w->transform().position() - at) < 4) {
            // Renaming takes these wares out of later searches for "Wares", so the next stand
            // along cannot claim the same ones.
            w->name = "Stand Wares";
            w->transform().setParent(&table.transform());
        }
        // The seed grows with the count, 20 for the first seller, 21 for the next, so each is
        // dressed from a different seed, and from the same one on every visit.
        standing(s, "Seller", st.seller.position, st.seller.yaw, static_cast<std::uint32_t>(20 + n));
        // Where a buyer stands, in the aisle before the table, facing it.
        s.create(key + " Stand")
            .transform()
            .setPositionAndRotation(Vec3(at.x, st.seller.position.y, at.z) + toAisle * 1.3f,
                                    engine::euler(0, st.seller.yaw + 180, 0));
        ++n;
    }
    return n;
}

// Sets up the food cart, the crowbar seller and the hardware shop, each only if the plan has its
// place. The place is the customer's side: the trader stands some way ahead along its yaw and is
// turned by 180 to look back. With yaw 0 the cook stands 2.4 m along Z, facing the customer.
void streetTrade(Scene& s, const CityPlan& plan, Zt4Manager& services,
                 facilities::inventory::Inventory& bag) {
    if (const Place* cart = plan.place("Food Cart")) {
        GameObject& zone =
            trigger(s, "Food Cart Counter", cart->position + Vec3(0, 1, 0), {2.6f, 2, 2.0f}, cart->yaw);
        zone.add<facilities::popups::NotificationHelper>().setStyle("SideNotification");
        auto& food = zone.add<Food_Cart>();
        auto& open = zone.add<HardwareShop>();
        open._24Service = true;
        screens::buildFoodCartScreen(s, food, open);
        standing(s, "Cook", cart->position + forward(cart->yaw) * 2.4f, cart->yaw + 180, 7);
    }
    if (const Place* iron = plan.place("Crowbar Seller")) {
        GameObject& man =
            standing(s, "Crowbar Seller Man", iron->position + forward(iron->yaw) * 2.3f, iron->yaw + 180, 9);
        auto& say = man.add<facilities::popups::NotificationHelper>();
        say.setStyle("SideNotification");
        say.setStyleVariation(1);
        say.setTexts("Sorry", "A crowbar costs 40$.");
        man.add<Sellerzt>().notificationHelperComponent = &say;
        man.add<engine::Outline>().setEnabled(false);
    }
    if (const Place* hw = plan.place("Hardware Shop")) {
        GameObject& zone =
            trigger(s, "Hardware Counter", hw->position + Vec3(0, 1, 0), {3.4f, 2, 2.4f}, hw->yaw);
        auto& shop = zone.add<HardwareShop>();
        screens::buildHardwareScreen(s, shop, services, bag, kFurniture);
        standing(s, "Hardware Seller", hw->position + forward(hw->yaw) * 1.6f, hw->yaw + 180, 10);
    }
}

/// The stop nearest a point, for the beacon of the first fare.
Vec3 nearestStop(const CityPlan& plan, Vec3 from) {
    // Starting from the point itself means a plan without stops gives that point back. The
    // comparison is strict, so of two stops equally far the earlier one wins.
    Vec3 best = from;
    float d = std::numeric_limits<float>::max();
    for (const Place* p : plan.stops()) {
        const float k = engine::length(p->position - from);
        if (k < d) d = k, best = p->position;
    }
    return best;
}

// Stands in for a place the plan lacks, so the missions still get a position. Without a third
// argument the fallback is the world's origin.
Vec3 placeAt(const CityPlan& plan, const char* name, Vec3 otherwise = Vec3(0)) {
    const Place* p = plan.place(name);
    return p ? p->position : otherwise;
}

}  // namespace

void EyeReach::onFrame() {
    GameObject* e = eye.get();
    GameObject* p = player.get();
    if (!e || !p) return;
    // The ray length is the distance from the camera to a point 1 m above the player's feet, plus
    // the reach. With the camera 4 m away and a reach of 2, the rays go 6 m, so pulling the camera
    // back does not shorten the player's arm.
    const float range =
        engine::length(e->transform().position() - (p->transform().position() + Vec3(0, 1, 0))) + reach;
    if (auto* ray = p->get<ZT4_Interacter>()) ray->InteractRange = range;
    if (auto* look = p->get<RaycastForPick>()) look->hitRange = range;
    // The range for placing is a whole number and the fraction is dropped: a ray of 6 m gives 9.5
    // and so 9.
    if (auto* hands = p->get<PlayerPickup>())
        // Placing reaches further: across a shop, from the floor to the shelf opposite.
        if (auto* b = hands->buildingManager.get()) b->Range = static_cast<int>(range + 3.5f);
}

// Clears the screen when placing begins. The building controls being visible is taken as the sign
// of placing, and hidden parents count as hidden.
void BagCloser::onFrame() {
    const BuildingManager* b = building.get();
    const GameObject* controls = b ? b->BuildCanva.get() : nullptr;
    const bool placing = controls && controls->activeInHierarchy();
    // Acts only on the frame placing starts. placing_ remembers the last frame's state, so a bag
    // or menu opened again during the same placing is left alone.
    if (placing && !placing_) {
        if (auto* d = bag.get(); d && d->isOpen()) d->smartClose();
        if (GameManager* h = hub.get())
            if (GameObject* menu = h->MenuPanel.get(); menu && menu->activeSelf()) h->menuToggle(true);
    }
    placing_ = placing;
}

// Call it once, after the town is built. Player, hub, services, panels and assets are required: if
// one is missing, an empty result comes back before anything is created. Prices and the bag with
// its display are optional, and the steps that need them are skipped without them.
ShopCity bindShop(Scene& s, const CityPlan& plan, const ShopCityParts& p) {
    ShopCity out;
    if (!p.player || !p.hub || !p.services || !p.ui || !p.assets) return out;
    // No file of placed objects means a new game. The question is asked before anything is built,
    // and the answer is kept for the starter boxes at the end.
    const bool freshGame =
        !engine::storage::exists((engine::runtime().dataFolder() / "placed_objects.xml").string());
    registerFurnitureItems();
    GameManager& hub = *p.hub;
    Zt4Manager& services = *p.services;
    GameObject& core = s.create("Shop Bindings");

    // --- the goods and what they cost --------------------------------------------------------
    GameAssets& assets = *p.assets;
    if (PriceList* prices = p.prices) {
        prices->SodaCan_Price = kLaptopSoda;
        prices->Kethcup_Price = kLaptopKetchup;
        prices->Laptop_Price = kLaptopLaptop;
        prices->Shop_Price = screens::kShopPrice;
    }
    auto& vfx = core.add<Vantor_VFX>();
    hub.vantor_VFX = &vfx;

    // --- the hands ---------------------------------------------------------------------------
    const Hands h = hands(s, *p.player, core);
    out.pickup = h.pickup;
    out.building = h.building;

    // --- the shop ----------------------------------------------------------------------------
    const ShopObjects shop = ownShop(s, plan);
    out.shop = shop.shop;
    h.pickup->shopSimulator = shop.shop;
    h.building->shopSimulator = shop.shop;
    // The store of placed objects needs the shop and the building manager made here. If no
    // instance is registered, the same component is looked for on the "Placed Objects" object
    // instead.
    if (auto* store = PrefabDataManager::Instance.get()) {
        store->shopSimulator = shop.shop;
        store->buildingManager = h.building;
    } else if (GameObject* placed = s.find("Placed Objects")) {
        if (auto* store2 = placed->get<PrefabDataManager>()) {
            store2->shopSimulator = shop.shop;
            store2->buildingManager = h.building;
        }
    }

    // --- the missions ------------------------------------------------------------------------
    GameObject& missionObject = s.create("Missions");
    auto& missions = missionObject.add<VantorMissionManager>();
    auto& tutorials = missionObject.add<TutorialManager>();
    auto& notice = missionObject.add<facilities::popups::NotificationHelper>();
    notice.setStyle("Top");
    notice.setDescription("Well done. Your next task is on its way.");
    missions.notificationHelper = &notice;
    missions.tutorialManager = &tutorials;
    hub.tutorialManager = &tutorials;
    out.missions = &missions;
    const Vec3 uncleAt = placeAt(plan, "Uncle");
    const Vec3 showroomAt = placeAt(plan, "Showroom", uncleAt);
    // The positions go in this order: uncle, showroom, the stop nearest the showroom, shop, home.
    // A plan without a showroom uses the uncle's place for it, and the stop is then the one
    // nearest to him.
    fillMainMissions(
        missions, s,
        {uncleAt, showroomAt, nearestStop(plan, showroomAt), placeAt(plan, "Shop"), placeAt(plan, "Home")});
    // After the last there is no next task: its notice says what it opened instead.
    {
        facilities::popups::NotificationHelper* n = &notice;
        // Taken from the end of the list after fillMainMissions has filled it; -1 stands for an
        // empty list. The handler keeps a plain pointer to the notice, which sits on the same
        // object as the missions and so lives as long as they do.
        const int last = missions.missionDatas.empty() ? -1 : missions.missionDatas.back().MissionID;
        missions.missionStarted.subscribe(
            [n, last](int id) {
                n->setDescription(id == last ? "Every task is done: the whole town is on your map now."
                                             : "Well done. Your next task is on its way.");
            },
            &missions);
    }
    ShopSimulator* shopRef = shop.shop;
    GameManager* hubRef = &hub;
    // Tells which missions the player's belongings already prove done: 2 by owning the "TukTuk", 4
    // by owning the shop. Any other number answers false and has to be played.
    completeDoneMissions(missions, [hubRef, shopRef](int id) {
        if (id == 2) return hubRef->CheckVehicleOwn("TukTuk");
        if (id == 4) return shopRef->ownShop;
        return false;
    });
    if (const Place* u = plan.place("Uncle")) {
        GameObject& uncle = standing(s, "Uncle Person", u->position, u->yaw, 12);
        uncle.add<engine::Outline>().setEnabled(false);
        VantorMissionManager* m = &missions;
        usable(uncle).subscribe(
            [m] {
                // Talking to the uncle counts only while mission 1 is the current one. At other
                // times, or with no mission running, the button does nothing, so the mission
                // cannot be completed twice from here.
                if (m->currentMission() && m->currentMission()->MissionID == 1) m->Mission1Successfull();
            },
            m);
    }

    // --- the service hub's parts -------------------------------------------------------------
    services.playerPickup = h.pickup;
    services.BuildingManager = h.building;
    services.missionManager = &missions;
    services.wholeSaleBuyer = h.buyer;
    // Stats the service hub already holds are kept; the player's are used only to fill a gap.
    if (!services.p_datas && h.datas) services.p_datas = h.datas;
    if (GameObject* slots = s.find("Inventory Slots"))
        services.saveSystem = slots->get<facilities::inventory::InventorySaveSystem>();
    h.pickup->uiManager = p.ui;

    shop.shop->vantorMissionManager = &missions;
    shop.shop->notificationHelperComponent =
        shop.shop->gameObject().add<facilities::popups::NotificationHelper>();
    shop.shop->player = h.datas;
    shop.shop->customerPrefabs = customerTemplates();
    shop.shop->reactSFX = customerBell();
    shop.shop->agents = {agent()};
    hub.shopmanager = shop.zone;
    if (GameObject* zone = s.find("Shop Zone"))
        if (auto* info = zone->get<InfoAlpha>()) {
            auto& sign = core.add<OwnedShopSign>();
            sign.shop = shop.shop;
            sign.info = info;
        }

    // --- the screens -------------------------------------------------------------------------
    // The top notice comes under the HUD's status strip.
    screens::buildMissionNotices(s, 118);
    // The parts are filled from what hands(), ownShop() and the missions step returned, so the
    // screens can be built only after all three.
    screens::ShopScreenParts parts;
    parts.pickup = h.pickup;
    parts.building = h.building;
    parts.shop = shop.shop;
    parts.panels = p.ui;
    parts.services = &services;
    parts.hub = &hub;
    parts.missions = &missions;
    parts.forSale = shop.forSale;
    parts.shopZone = shop.zone;
    parts.inventory = p.bag;
    parts.user = h.user;
    parts.purse = p.purse;
    // The city's HUD shows both purses, and its menu holds the bag.
    parts.purses = false;
    parts.bag = false;
    // Placed with the town's other cards once all are built (see the scene's card layout).
    parts.missionLineAnchor = {0, 1};
    parts.missionLineAt = {32, -262};
    parts.missionLineWidth = 340;
    screens::buildShopScreens(s, parts);
    // Without a bag display there is nothing to close when placing starts, so the closer is not
    // added either.
    if (auto* d = p.bagDisplay) {
        d->user = h.user;
        auto& closer = core.add<BagCloser>();
        closer.building = h.building;
        closer.bag = d;
        closer.hub = &hub;
    }
    hub.RefreshUI();
    screens::buildWholesaleScreen(s, *h.buyer, *p.ui);
    // The hardware screen takes the inventory by reference, so without a bag all the street trade
    // is left out, the food cart and the crowbar seller included.
    if (p.bag) streetTrade(s, plan, services, *p.bag);
    fillGoodsAssets(s, assets);
    if (shop.laptop) screens::buildLaptopScreens(s, *shop.laptop, hub);
    if (plan.materials) screens::buildTutorialScreen(s, tutorials, *plan.materials);
    out.stands = stands(s, plan);

    // --- the till, the hire board, the laptop: the interact button uses them -----------------
    ShopSimulator* sim = shop.shop;
    if (GameObject* till = plan.shop.till.get()) usable(*till).subscribe([sim] { sim->CheckCashier(); }, sim);
    if (GameObject* board = plan.shop.hireBoard.get())
        usable(*board).subscribe(
            [sim] {
                // The hire board stays silent until the shop is owned. The till has no such check
                // here: each press goes straight to CheckCashier.
                if (sim->ownShop) sim->HirePanel();
            },
            sim);
    if (GameObject* lap = plan.shop.laptop.get(); lap && shop.laptop) {
        Laptop* laptop = shop.laptop;
        usable(*lap).subscribe(
            [hubRef, laptop] {
                // A laptop that is already on ignores the button. Otherwise the hub is first told
                // which laptop is meant and its screen is made active, and only then is it powered
                // on.
                if (laptop->powerOn) return;
                hubRef->_tabletOBJ = laptop->gameObject().ref();
                if (auto* ui = hubRef->laptopUI.get()) ui->setActive(true);
                hubRef->PowerOnLaptop();
            },
            laptop);
    }
    if (shop.laptopView) {
        // A child of the laptop view, so it takes over that position and tilt. It is handed to the
        // hub inactive, which leaves the player's own camera in charge until the close-up is
        // switched on.
        GameObject& close = s.create("Laptop Camera", &shop.laptopView->transform());
        auto& cam = close.add<engine::Camera>();
        cam.fieldOfView = 40;
        cam.depth = 5;
        close.setActive(false);
        hub.laptopCamera = close.ref();
    }
    // Both pointers are used unchecked because hands() and ownShop() set them on every call.
    hub.DropLoc = h.drop->ref();
    hub.deliveryPoint = shop.delivery->ref();

    // The delivery man comes down Shop Street from its far end, and goes back there.
    const Vec3 from = CityBuilder::pavement("Shop Street", Side::North, 10, 0.55f);
    GameObject& spawn = trigger(s, "Delivery Spawn", from + Vec3(0, 1, 0), {2, 2, 2}, 0);
    // The same component as at the shop's delivery point, but ItsDeliveryPoint keeps its default:
    // only the spot outside the shop is marked as the place to deliver to.
    spawn.add<deliveryPoint>();
    hub.spawnpoint = spawn.ref();

    auto& starter = core.add<StarterBoxes>();
    starter.order = 10;
    starter.fresh = freshGame;
    const Vec3 b = plan.shop.starterBoxes;
    // The second box lies 0.8 m along X and 0.3 m along Z from the first, so the two do not start
    // inside each other.
    starter.boxes = {{"Soda", b}, {"Chips", b + Vec3(0.8f, 0, 0.3f)}};
    return out;
}

}  // namespace content::city
