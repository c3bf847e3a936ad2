/*
 * Builds the shop and the home at a given place and heading. Both start from a room shell and are
 * laid out in the room's own space, with the street at -z; one placement matrix carries points
 * into the world. Scenery is merged into the town's meshes and gets separate solid boxes, while
 * things that are used or that move become objects of their own. The shop's parts are wired to
 * each other as they are made and handed back in a ShopPlace. After that, ShutterRoll follows the
 * shutter's state frame by frame.
 */
#include "content/templates/shop/shop_places.hpp"

#include "content/art/goods/goods_model.hpp"
#include "content/art/town/props.hpp"
#include "content/templates/room_shell.hpp"
#include "content/templates/town_kit.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/outline.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/popups/popup.hpp"
#include "fmt/format.h"
#include "game/city/laptop/laptop.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/city/trade/shop_manager.hpp"
#include "game/city/trade/street_trade.hpp"
#include "game/player/interaction/zt4_default_event.hpp"

namespace content {

using namespace engine;

namespace {

/// Rolls the shutter up and down as its state says, and bars the door while it is down.
class ShutterRoll : public Component {
public:
    // These are weak links looked up again each frame: if the shutter or curtain is gone the roll
    // does nothing, and without the face the curtain still moves.
    Ref<Shutter> shutter;
    Ref<GameObject> curtain;
    /// Down, the whole opening; up, only the roll's box overhead, where the owner can reach it.
    Ref<BoxCollider> face;
    // buildShopPlace overwrites this with the real opening height, so that the closed box covers
    // the whole opening.
    float height = 2.6f;

private:
    void onFrame() override {
        auto* s = shutter.get();
        auto* c = curtain.get();
        if (!s || !c) return;
        // `_shutterOn` means rolled up: the curtain shrinks to 8 percent of its height, and
        // otherwise hangs at full length.
        const float want = s->_shutterOn ? 0.08f : 1.0f;
        const Vec3 k = c->transform().localScale();
        // Moves a share of the remaining distance each frame, quick at first and then slower. At
        // 60 frames a second the share is about 0.058, so the first step up goes from 1 to about
        // 0.946. The cap of 1 keeps a long frame from overshooting.
        const float now = k.y + (want - k.y) * std::min(1.0f, engine::time().deltaTime * 3.5f);
        c->transform().setLocalScale({k.x, now, k.z});
        if (auto* f = face.get()) {
            // The collider switches at once while the curtain is still easing. With a height of
            // 2.7 the centre moves from -1.35 when down to -0.225 when up, which keeps the box's
            // top edge at the pivot.
            const float h = s->_shutterOn ? 0.45f : height;
            // An exact comparison works because size.y was set from the same value, and it spares
            // the collider a rewrite on frames without a change.
            if (f->size.y != h) {
                f->size.y = h;
                f->center.y = -h * 0.5f;
            }
        }
    }
};

// Chains a placement inside another one, such as the counter in the room, so nested props follow
// when the outer place moves or turns.
Mat4 local(const Mat4& place, Vec3 p, float yaw = 0) { return place * placeAt(p, yaw); }
// The w of 1 makes the matrix apply its translation too; the result is a position and not a
// direction.
Vec3 point(const Mat4& place, Vec3 p) { return Vec3(place * Vec4(p, 1)); }

// Makes a box without any mesh. The visible prop is merged separately, so the two must be kept in
// line by hand.
GameObject& usable(TownKit& kit, const std::string& name, Vec3 center, Vec3 size, float yaw) {
    GameObject& o = kit.scene().create(name);
    o.transform().setPosition(center);
    o.transform().setRotation(euler(0, yaw, 0));
    o.add<BoxCollider>().size = size;
    o.add<ZT4DefaultEvent>();
    return o;
}

}  // namespace

ShopPlace buildShopPlace(TownKit& kit, Vec3 at, float yaw) {
    Scene& s = kit.scene();
    ShopPlace place;
    // From here on, positions are written in room or counter space and pass through this matrix or
    // one built on it.
    const Mat4 room = placeAt(at, yaw);

    RoomDesign plan;
    plan.seed = 71;
    plan.width = 9;
    plan.depth = 7.5f;
    plan.height = 3.4f;
    plan.openingWidth = 4.6f;
    plan.openingHeight = 2.7f;
    plan.outside = Color::hex(0xd98f6b);
    plan.inside = Color::hex(0xf3e6c8);
    plan.windows = true;
    const RoomShell shell = buildRoomShell(plan);
    kit.merge(shell.model, room);
    // The walls are boxes along the room's axes: the centre goes through the matrix, the size
    // stays as it is, and the yaw turns the solid.
    for (const Bounds& w : shell.walls) kit.solid("Shop Wall", point(room, w.center()), w.size(), yaw);
    // Lowering the centre by 0.05 while adding 0.1 to the height leaves the top where it was and
    // gives the floor 0.1 more body below.
    GameObject& floor = kit.solid("Shop Floor", point(room, shell.floor.center() - Vec3(0, 0.05f, 0)),
                                  shell.floor.size() + Vec3(0, 0.1f, 0), yaw);
    floor.tag = "Buildable";
    place.inside = point(room, {0, 0, plan.depth * 0.5f});
    // The corners are set in room space, from the street front back to the full depth, and then
    // carried into the world.
    place.footprint =
        Bounds{Vec3(-plan.width / 2, 0, 0), Vec3(plan.width / 2, plan.height, plan.depth)}.transformed(room);
    kit.sign({"মায়ের দোকান", "GENERAL STORE", "Khanpura Road"}, {4.4f, 0.8f},
             local(room, {0, plan.height + 0.45f, -0.12f}), 71);

    // Shelves along the back and the left wall; their boards take goods.
    const art::Model shelf = art::propShelf(9, false);
    const struct {
        Vec3 at;
        float yaw;
    } shelves[] = {{{-2.6f, 0, plan.depth - 0.55f}, 180},
                   {{0, 0, plan.depth - 0.55f}, 180},
                   {{-plan.width / 2 + 0.55f, 0, 3.2f}, 90}};
    // Counts on across all units and is not reset, so the board names stay unique. Reordering the
    // shelves or their anchors would give the boards other names.
    int boards = 0;
    for (const auto& sh : shelves) {
        const Mat4 m = local(room, sh.at, sh.yaw);
        kit.merge(shelf, m, Detail::Prop);
        // The anchor's size.y is the board's depth and becomes z here. The solid is 0.03 thick and
        // its centre lies 0.015 below the anchor, so its top is level with the anchor. The yaws
        // add up: a side shelf at 90 in a shop turned by 90 stands at 180.
        for (const art::Anchor* a : shelf.anchorsNamed("goods")) {
            // Numbered unit by unit from the bottom board up: "Shop Shelf 1" to "Shop Shelf 12".
            GameObject& board = kit.solid(fmt::format("Shop Shelf {}", ++boards),
                                          point(m, a->position + Vec3(0, -0.015f, 0.005f)),
                                          {a->size.x, 0.03f, a->size.y - 0.02f}, yaw + sh.yaw);
            board.tag = "Shop";
        }
    }

    // The counter by the door, the till and the laptop on it, the seller's side towards the back.
    const art::Model counter = art::propCounter(4);
    // Points given with the matrix below are relative to this corner of the room: the till's box
    // at {0.5, 1.1, 0.3} comes to {2.9, 1.1, 3.5} in the room.
    const Vec3 counterAt{2.4f, 0, 3.2f};
    const Mat4 c = local(room, counterAt, 0);
    kit.merge(counter, c, Detail::Prop);
    // Centred at half its height of 0.96, so it stands on the floor.
    kit.solid("Counter Body", point(c, {0, 0.48f, 0.3f}), {1.9f, 0.96f, 0.62f}, yaw);
    kit.merge(art::propTill(4), local(c, {0.5f, 0.98f, 0.3f}, 180), Detail::Prop);
    place.till = &usable(kit, "Till", point(c, {0.5f, 1.1f, 0.3f}), {0.5f, 0.3f, 0.45f}, yaw);
    // The outline is attached switched off, ready to be turned on when the till is to be
    // highlighted. The laptop, hire board and shutter do the same.
    place.till->add<Outline>().setEnabled(false);
    // The extra 180 degrees turn the seller towards the street, facing the customer across the
    // counter.
    kit.spot("Shop Counter", point(c, {0, 0, 1.0f}), yaw + 180);
    kit.spot("Shop", point(c, {-0.2f, 0, 1.05f}), yaw + 180);

    const art::GoodsModel laptopModel = art::goodsModel(art::GoodsKind::Laptop);
    GameObject& laptop = s.create("Laptop");
    // Unlike the counter, the laptop keeps its own mesh and object, so its outline has something
    // to draw round.
    laptop.transform().setPosition(point(c, {-0.45f, 0.98f, 0.32f}));
    laptop.transform().setRotation(euler(0, yaw + 180, 0));
    laptop.add<MeshRenderer>(laptopModel.mesh, kit.materials().goods);
    laptop.add<Outline>().setEnabled(false);
    auto& reach = laptop.add<BoxCollider>();
    reach.size = {0.6f, 0.4f, 0.5f};
    reach.center = {0, 0.15f, 0};
    laptop.add<ZT4DefaultEvent>();
    // Standing at the counter is standing at the laptop.
    GameObject& near = s.create("Laptop Zone", &laptop.transform());
    auto& zone = near.add<BoxCollider>();
    // The zone detects someone without blocking them. The Laptop component sits on this child and
    // not on the visible machine, and place.laptop points to it.
    zone.isTrigger = true;
    zone.size = {2.4f, 2.2f, 2.4f};
    zone.center = {0, 0, 0.6f};
    place.laptop = &near.add<Laptop>();
    place.laptopView = &kit.spot("Laptop View", point(c, {-0.45f, 1.55f, 1.05f}), yaw + 180);
    // The spot was made with a heading alone; this replaces its rotation with the same heading
    // plus a tilt of 38 degrees towards the screen.
    place.laptopView->transform().setRotation(euler(38, yaw + 180, 0));

    place.hireBoard = &usable(kit, "Hire Board", point(room, {3.6f, 0.9f, 6.2f}), {1.0f, 1.8f, 0.5f}, yaw);
    kit.merge(art::propNoticeBoard(4), local(room, {3.6f, 0, 6.3f}, 180), Detail::Prop);
    place.hireBoard->add<Outline>().setEnabled(false);

    // The shop's own logic and its spots.
    GameObject& shopObj = s.create("Shop Keeper");
    shopObj.transform().setPosition(place.inside);
    place.shop = &shopObj.add<ShopSimulator>();
    shopObj.add<AudioSource>();
    GameObject& table = s.create("Counter Top");
    table.transform().setPosition(point(c, {0, 0.98f, 0.3f}));
    auto& t = table.add<ShopSimulatorTable>();
    GameObject& showSpot = kit.spot("Counter Show Spot", point(c, {-0.05f, 0.98f, 0.18f}));
    t.locations = {showSpot.ref()};
    // The simulator keeps plain pointers and references to the table and spots, so these objects
    // must stay in the scene as long as the shop runs.
    place.shop->_Table = &t;
    // On the street side of the counter, at -z, and without the half turn, so the customer faces
    // the seller.
    place.shop->customerLocations.location = kit.spot("Customer Spot", point(c, {0, 0, -0.75f}), yaw).ref();
    place.shop->agentLocation = kit.spot("Agent Spot", point(c, {0.2f, 0, 1.0f}), yaw + 180).ref();
    place.shop->customerExit = kit.spot("Customer Exit", point(room, {6, 0, -6}), yaw).ref();

    // Inside: the zone; at the door: the offer while it is for sale.
    GameObject& inside = s.create("Shop Zone");
    inside.transform().setPosition(point(room, {0, 1.2f, plan.depth * 0.5f}));
    inside.transform().setRotation(euler(0, yaw, 0));
    auto& insideBox = inside.add<BoxCollider>();
    insideBox.isTrigger = true;
    // 0.6 less than the room each way, which for 9 by 7.5 gives 8.4 by 6.9 and a margin of 0.3
    // along each wall.
    insideBox.size = {plan.width - 0.6f, 2.4f, plan.depth - 0.6f};
    place.zone = &inside.add<ShopManager>();
    GameObject& door = s.create("Shop Door");
    door.transform().setPosition(point(room, {0, 1.0f, -1.6f}));
    door.transform().setRotation(euler(0, yaw, 0));
    auto& doorBox = door.add<BoxCollider>();
    doorBox.isTrigger = true;
    // With its centre at z -1.6 and a depth of 2.4 the door zone runs from -2.8 to -0.4. The
    // inside zone begins at 0.3, so the two never overlap and nobody's centre is in both at once.
    doorBox.size = {5.0f, 2.0f, 2.4f};
    place.forSale = &door.add<CheckPoint>();
    place.shop->checkPoints = {door.ref(), inside.ref()};

    // The shutter: down until the owner opens it; while down it bars the door.
    const art::Model curtainModel = art::propShutter(plan.openingWidth, plan.openingHeight, false);
    GameObject& shutter = s.create("Shop Shutter");
    // The pivot lies at the top of the opening, and the curtain and the collider both hang down
    // from it.
    shutter.transform().setPosition(point(room, {0, plan.openingHeight, -0.08f}));
    shutter.transform().setRotation(euler(0, yaw, 0));
    // The curtain rolls up into its box: it scales about the top edge, where its pivot is.
    GameObject& curtain = s.create("Shutter Curtain", &shutter.transform());
    GameObject& sheet = s.create("Shutter Sheet", &curtain.transform());
    // The sheet is lowered by its full height beneath the curtain object, so scaling the curtain
    // pulls it up: at 0.08 the offset of -2.7 shrinks to -0.216.
    sheet.transform().setLocalPosition({0, -plan.openingHeight, 0});
    auto& r = sheet.add<MeshRenderer>(curtainModel.near);
    r.materials = {kit.materials().opaque, kit.materials().cutout, kit.materials().sign};
    auto& face = shutter.add<BoxCollider>();
    // Starts at full height, matching a shutter that is down.
    face.size = {plan.openingWidth, plan.openingHeight, 0.3f};
    face.center = {0, -plan.openingHeight * 0.5f, -0.1f};
    place.shutter = &shutter.add<Shutter>();
    // The shop must exist by now, which is why the shutter is built after it.
    place.shutter->player = place.shop;
    place.shutter->audioSource = &shutter.add<AudioSource>();
    shutter.add<facilities::popups::NotificationHelper>().setStyle("SideNotification");
    shutter.add<Outline>().setEnabled(false);
    auto& roll = shutter.add<ShutterRoll>();
    roll.shutter = place.shutter;
    roll.curtain = curtain.ref();
    roll.face = &face;
    roll.height = plan.openingHeight;

    // Outside: where the delivery man puts the box down.
    GameObject& drop = s.create("Delivery Point");
    // Centred at 0.9 with a height of 1.8, the trigger starts at ground level, 2 units out from
    // the front wall.
    drop.transform().setPosition(point(room, {3.4f, 0.9f, -2.0f}));
    auto& dropBox = drop.add<BoxCollider>();
    dropBox.isTrigger = true;
    dropBox.size = {1.2f, 1.8f, 1.2f};
    drop.add<deliveryPoint>().ItsDeliveryPoint = true;
    place.delivery = &drop;

    kit.spot("Shop Front", point(room, {0, 0, -2.4f}), yaw);
    // The middle of the floor, before the shelves: where goods are put down to be unpacked.
    kit.spot("Shop Floor Spot", point(room, {-1.0f, 0, 4.4f}), yaw);
    // World positions on the floor just inside the opening, given back for the caller to use.
    place.starterSpots = {point(room, {-1.2f, 0, 2.0f}), point(room, {-0.4f, 0, 2.3f})};
    return place;
}

// Height and opening height stay at RoomDesign's defaults, 3.2 and 2.2. Returns the middle of the
// floor in world space, which is {0, 0, 3} in the room.
Vec3 buildHomePlace(TownKit& kit, Vec3 at, float yaw) {
    const Mat4 room = placeAt(at, yaw);
    RoomDesign plan;
    plan.seed = 23;
    plan.width = 7;
    plan.depth = 6;
    plan.openingWidth = 2.2f;
    plan.outside = Color::hex(0x9fc9b8);
    plan.inside = Color::hex(0xf0e4cf);
    const RoomShell shell = buildRoomShell(plan);
    kit.merge(shell.model, room);
    for (const Bounds& w : shell.walls) kit.solid("Home Wall", point(room, w.center()), w.size(), yaw);
    // Thickened downwards as in the shop, so the walking surface stays at the shell's floor level.
    // It carries the same "Buildable" tag as the shop's floor.
    GameObject& floor = kit.solid("Home Floor", point(room, shell.floor.center() - Vec3(0, 0.05f, 0)),
                                  shell.floor.size() + Vec3(0, 0.1f, 0), yaw);
    floor.tag = "Buildable";
    kit.merge(art::propWardrobe(3), local(room, {2.6f, 0, 5.4f}, 180), Detail::Prop);
    // The merged wardrobe is scenery alone; this box, 1.9 tall and centred at 0.95, is what stops
    // the player.
    kit.solid("Wardrobe Body", point(room, {2.6f, 0.95f, 5.45f}), {1.1f, 1.9f, 0.6f}, yaw);
    kit.spot("Home", point(room, {0, 0, -1.2f}), yaw);
    kit.spot("Home Floor Middle", point(room, {-0.8f, 0, 3.0f}), yaw);
    return point(room, {0, 0, plan.depth * 0.5f});
}

}  // namespace content
