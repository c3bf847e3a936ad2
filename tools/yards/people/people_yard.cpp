/*
 * Builds a walled town yard with a crowd, police, a scrapyard and a street fight, by day or by
 * night. Ground and props come first, then the player with camera and HUD, then the plan of the
 * town. That plan feeds both the minimap picture and addPeople, and what addPeople returns is
 * adjusted for the street fight. Small components defined here act once the scene runs: they enrol
 * a bystander, hold officers to their posts and bring on the night. Some positions are repeated as
 * plain numbers in several builders and must be kept in step.
 */
#include "yards/people/people_yard.hpp"

#include <memory>
#include <string>
#include <vector>

#include "content/art/person/person.hpp"
#include "content/art/person/person_wardrobe.hpp"
#include "content/art/town/atlas.hpp"
#include "content/art/town/props.hpp"
#include "content/scenes/city/bindings/people_bindings.hpp"
#include "content/scenes/city/city_plan.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "content/templates/people/people_templates.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/weapons/walker_arms.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_sources.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/npc/npc.hpp"
#include "game/city/npc/sp_npc_manager.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/trade/street_trade.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/player/melee/melee_weapon.hpp"
#include "yards/yard_kit.hpp"

namespace yards {

using namespace engine;
namespace city = content::city;

namespace {

/// The yard is 70 x 70 m round the origin; the scrapyard is its north-west corner.
constexpr float kHalf = 35;

/// A piece of the town kit, solid by its bounds.
GameObject& prop(Scene& s, const std::string& name, const content::art::Model& m, Vec3 at, float yaw = 0) {
    const std::vector<MaterialPtr>& surfaces = townSurfaces();
    GameObject& o = s.create(name);
    o.isStatic = true;
    o.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    auto& r = o.add<MeshRenderer>();
    r.mesh = m.near;
    r.materials = surfaces;
    // The collider is the box round the whole mesh, so any open space inside those bounds is solid
    // too.
    const Bounds b = m.near->bounds();
    auto& c = o.add<BoxCollider>();
    c.size = b.size();
    c.center = b.center();
    return o;
}

void buildLight(Scene& s, bool night) {
    RenderSettings& rs = renderSettings();
    rs.sky = std::make_shared<Sky>(night ? nightSky() : daySky());
    rs.fogStart = 40;
    rs.fogEnd = 200;
    // By day the fog colour is left as it was; the night sets its own so that far things fade into
    // dark blue instead.
    if (night) rs.fogColor = Color::hex(0x1b2540);
    // The same directional light serves as the moon at night, turned to another angle, bluer and
    // down from 1.3 to 0.35.
    GameObject& sun = s.create("Sun");
    sun.transform().setRotation(euler(night ? 35 : 50, 130, 0));
    auto& l = sun.add<Light>();
    l.type = LightType::Directional;
    l.color = night ? Color::hex(0x8fa6d8) : Color::hex(0xfff0d8);
    l.intensity = night ? 0.35f : 1.3f;
    if (night) {
        // Lamps over the square and the scrapyard gate.
        for (Vec3 at : {Vec3(0, 4, 0), Vec3(-22, 4, 18), Vec3(12, 4, -14)}) {
            GameObject& lamp = s.create("Lamp Light");
            lamp.transform().setPosition(at);
            auto& p = lamp.add<Light>();
            p.type = LightType::Point;
            p.color = Color::hex(0xffc879);
            p.intensity = 2.2f;
            p.range = 14;
        }
    }
}

struct Paints {
    MaterialPtr paving, dirt, brick, metal, rust, wood;
};

Paints paints() {
    Paints p;
    art::Painter paving(256, 256);
    paving.fill(Color::hex(0xbba686));
    paving.bricks({64, 32}, 2, Color::hex(0xb39b7b), Color::hex(0x8c7a61), 0.12f);
    paving.noise(14, 0.12f, 4, 5);
    // 28 repeats over the 70 m ground make each repeat 2.5 m; with 4 bricks of 64 pixels across
    // the 256, a slab is about 0.6 m long.
    p.paving = textured(paving.image(), Vec2(28, 28));
    art::Painter dirt(256, 256);
    dirt.fill(Color::hex(0x8a7658));
    dirt.noise(10, 0.2f, 4, 9);
    dirt.noiseTint(26, Color::hex(0x5d5a3c), 0.35f, 3);
    p.dirt = textured(dirt.image(), Vec2(6, 6));
    art::Painter brick(128, 128);
    brick.bricks({32, 12}, 2, Color::hex(0xa65a3c), Color::hex(0xc2b39f));
    brick.stains(Color::hex(0x4a3a2a), 0.35f, 4);
    p.brick = textured(brick.image(), Vec2(4, 1));
    p.metal = makeMaterial(Color::hex(0x3f6a7a));
    p.metal->specular = 0.3f;
    p.rust = makeMaterial(Color::hex(0x8a4a2a));
    p.wood = makeMaterial(Color::hex(0x7a5334));
    return p;
}

void buildGround(Scene& s, const Paints& p) {
    GameObject& ground = s.create("Ground");
    ground.isStatic = true;
    ground.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({kHalf * 2, kHalf * 2}, 8, 8)), p.paving);
    auto& c = ground.add<BoxCollider>();
    c.size = {kHalf * 2, 1, kHalf * 2};
    // The collider is 1 m thick and sunk by half of that, which brings its top to y = 0, level
    // with the plane people see.
    c.center = {0, -0.5f, 0};
    GameObject& yard = s.create("Scrapyard Dirt");
    // A 24 m square round (-23, 23) covers x from -35 to -11 and z from 11 to 35, the yard's
    // corner up to the fences. The lift of 0.01 keeps it from flickering against the ground; it
    // has no collider, so people still stand on the ground's.
    yard.transform().setPosition({-23, 0.01f, 23});
    yard.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({24, 24})), p.dirt);
    // Sides 0 to 3 are +z, +x, -z and -x. A wall 0.6 thick centred at 35.3 has its inner face at
    // 35, and the extra 1.2 of length makes neighbouring walls overlap at the corners, leaving no
    // gap.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float sign = side < 2 ? 1.0f : -1.0f;
        const Vec3 at = alongX ? Vec3(0, 0, sign * (kHalf + 0.3f)) : Vec3(sign * (kHalf + 0.3f), 0, 0);
        standingBlock(s, "Yard Wall",
                      alongX ? Vec3(kHalf * 2 + 1.2f, 2.4f, 0.6f) : Vec3(0.6f, 2.4f, kHalf * 2 + 1.2f),
                      p.brick, at);
    }
}

/// Stalls, crates and benches the crowd must walk round.
void buildSquare(Scene& s, const Paints& p) {
    using content::art::Goods;
    // The four stalls below are drawn again in minimapPlan from its own list of points, so a stall
    // moved here has to be moved there.
    prop(s, "Fruit Stall", content::art::propMarketStall(3, Goods::Produce), {6, 0, 6}, 180);
    prop(s, "Cloth Stall", content::art::propMarketStall(5, Goods::Cloth), {-6, 0, 6}, 180);
    prop(s, "Crate Stall", content::art::propMarketStall(7, Goods::Crates), {14, 0, -2}, -90);
    prop(s, "Tea Stall", content::art::propTeaStall(4), {-14, 0, -4}, 90);
    prop(s, "Fruit Cart", content::art::propFruitCart(9), {2, 0, -9}, 30);
    prop(s, "Bench", content::art::propBench(2), {-4, 0, -14});
    prop(s, "Bench", content::art::propBench(6), {5, 0, -15}, 10);
    for (int i = 0; i < 5; ++i)
        standingBlock(s, "Crate", {1.1f, 1.1f, 1.1f}, p.wood, {-2.0f + 1.3f * i, 0, 1.5f + (i % 2) * 0.4f},
                      12.0f * i);
    standingBlock(s, "Low Wall", {9, 1.0f, 0.5f}, p.brick, {18, 0, 12}, 90);
    prop(s, "Barrel", content::art::propBarrel(1), {20, 0, -20});
}

void buildScrapyard(Scene& s, const Paints& p) {
    // An empty object that marks the way in by its name and place. The fences end at (-11, 21) and
    // (-21, 11), and (-16, 16) is the middle of the gap between those ends.
    GameObject& gate = s.create("Scrapyard");
    gate.transform().setPosition({-16, 0, 16});
    standingBlock(s, "Scrap Fence", {0.3f, 2.2f, 14}, p.rust, {-11, 0, 28});
    standingBlock(s, "Scrap Fence", {14, 2.2f, 0.3f}, p.rust, {-28, 0, 11});
    standingBlock(s, "Container", {6, 2.6f, 2.4f}, p.metal, {-28, 0, 30}, 8);
    standingBlock(s, "Container", {6, 2.6f, 2.4f}, p.rust, {-20, 0, 31}, -4);
    prop(s, "Junk", content::art::propJunkPile(3), {-30, 0, 20});
    prop(s, "Junk", content::art::propJunkPile(8), {-16, 0, 27});
    for (int i = 0; i < 3; ++i)
        prop(s, "Barrel", content::art::propBarrel(10 + i), {-24.0f + i * 0.9f, 0, 22.0f + i * 0.3f});
}

/// Twelve townspeople in a row, standing still to be looked at.
void buildLineup(Scene& s) {
    GameObject& mark = s.create("Lineup");
    mark.transform().setPositionAndRotation({0, 0, -22}, euler(0, 180, 0));
    // The row is centred on x = 0: eleven steps of 1.5 from -8.25 end at 8.25. Men take the even
    // values of i and women the odd. They face +z, towards the Lineup mark, which looks back at
    // them from 3 m away.
    for (int i = 0; i < 12; ++i) {
        const auto kind = i % 2 == 0 ? content::BodyKind::Man : content::BodyKind::Woman;
        GameObject& o =
            s.instantiate(content::pedestrianTemplate(kind), {-8.25f + 1.5f * i, 0, -25}, euler(0, 0, 0));
        o.name = "Lineup " + std::to_string(i + 1);
        if (auto* npc = o.get<NPC>()) npc->isAudience = true;
    }
}

/// The yard as the people's code sees a town: its pavements, spawn points and scrapyard.
city::CityPlan plan() {
    city::CityPlan p;
    p.min = {-kHalf, -kHalf};
    p.max = {kHalf, kHalf};
    // The station has to stay first, because minimapPlan and build both reach it as places[0];
    // build fills in its object once the station exists.
    p.places.push_back({"Police Station", {24, 0, -24}, 0, city::MapIcon::Police, {}});
    p.walkways.push_back({"Round The Square",
                          {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-5, 0, 30}, {-5, 0, -5}, {-30, 0, -5}},
                          true});
    p.walkways.push_back({"Across", {{-25, 0, -12}, {25, 0, -12}}, false});
    for (Vec3 at : {Vec3(28, 0, 0), Vec3(-28, 0, -25), Vec3(0, 0, 28), Vec3(25, 0, -28), Vec3(-10, 0, -30),
                    Vec3(10, 0, 20), Vec3(-25, 0, 0), Vec3(20, 0, 25)})
        p.pedestrianSpawns.push_back({at, 0});
    p.scrapyard.fighters = {{{-20, 0, 20}, 135}, {{-26, 0, 25}, 90}, {{-18, 0, 26}, 200}};
    p.scrapyard.ghost = {{-27, 0, 27}, 135};
    return p;
}

/// The yard from above, for the minimap: paving, the scrapyard's dirt, stalls, the station.
content::MinimapArt minimapPlan(const city::CityPlan& town) {
    constexpr int kPx = 512;
    constexpr float kMetres = kHalf * 2 + 10;
    art::Painter img(kPx, kPx, Color::hex(0x55683f));
    // The map covers 80 m, the yard and 5 m beyond on each side, in 512 pixels: 6.4 pixels to the
    // metre. z is turned over because image rows run downwards: the origin lands on (256, 256),
    // and the north wall at z = 35 on row 32.
    auto px = [](float x, float z) {
        return Vec2((x + kMetres * 0.5f) / kMetres * kPx, (kMetres * 0.5f - z) / kMetres * kPx);
    };
    // x0 and z0 must be the smaller ends. The top left pixel comes from x0 with z1, the bottom
    // right from x1 with z0; swapped ends would give a rectangle of negative size.
    auto area = [&](float x0, float z0, float x1, float z1, Color c) {
        const Vec2 a = px(x0, z1), b = px(x1, z0);
        img.rect({a.x, a.y, b.x - a.x, b.y - a.y}, c);
    };
    area(-kHalf, -kHalf, kHalf, kHalf, Color::hex(0xcdb892));
    img.noise(18, 0.05f, 3, 4);
    area(-kHalf, 11, -11, kHalf, Color::hex(0x8a7658));
    for (Vec3 at : {Vec3(6, 0, 6), Vec3(-6, 0, 6), Vec3(14, 0, -2), Vec3(-14, 0, -4)})
        area(at.x - 1.3f, at.z - 1, at.x + 1.3f, at.z + 1, Color::hex(0x9a6a3a));
    const Vec3 station = town.places[0].position;
    area(station.x - 2, station.z - 2, station.x + 2, station.z + 2, Color::hex(0x3f5fa8));
    content::MinimapArt art;
    art.plan = img.image();
    // These two must describe the same 80 m square that px uses, or markers placed by world
    // position would not fall where the picture shows them.
    art.worldMin = {-kMetres * 0.5f, -kMetres * 0.5f};
    art.worldSize = {kMetres, kMetres};
    return art;
}

/// A line of text on the HUD, at a point of the screen.
ui::Label& reading(Scene& s, GameObject& canvas, const char* name, const std::string& text, Vec2 anchor,
                   Vec2 at) {
    GameObject& o = s.create(name, &canvas.transform());
    o.add<ui::RectTransform>().place(anchor, {260, 44}, at);
    auto& l = o.add<ui::Label>();
    l.text = text;
    l.color = Color(1, 1, 1, 1);
    return l;
}

/// A townsman who stands about near the crowbar seller until someone hits him, for the street
/// fight; from then on he is one of the crowd.
class Bystander : public Component {
public:
    Ref<SpNpcManager> crowd;

private:
    void onStart() override {
        if (auto* c = crowd.get())
            if (auto* npc = get<NPC>()) c->AddNPC(*npc);
    }
    // Any health below 100 counts as the hit. isAudience is tested first, so the change is made
    // once, and healing does not undo it.
    void onFrame() override {
        if (auto* npc = get<NPC>(); npc && npc->isAudience && npc->health < 100) npc->isAudience = false;
    }
};

/// A constable on his post: he keeps to one spot (until he gives chase).
class OnPost : public Component {
public:
    Ref<GameObject> post;

private:
    void onStart() override {
        // After the officer has taken the town's patrol points: his beat is one spot.
        if (auto* ai = get<Ai_Controller>(); ai && post) {
            ai->policePatrolPoints = {post};
            // The list now holds one post, so the index goes back to 0, its one valid place.
            ai->numberOfpatrolLocation = 0;
        }
    }
};

/// What a street fight needs of the game: a purse, the crowbar seller, the crowbar, a townsman
/// to pick on, and the player's health, the wanted stars and the arrest on the screen.
void buildStreetFight(Scene& s, GameObject& player, const content::Hud& hud, GameManager& hub,
                      PlayerVitals& vitals, const city::PeoplePlaced& people) {
    // The player data and the purse have to be on the player before the service hub gets its Refs
    // to them. The seller's notice names a price of 40, so 100 pays for it twice.
    auto& datas = player.add<PlayerDatas>();
    auto& purse = player.add<facilities::inventory::CurrencyOwner>();
    purse.startingAmounts = {{"Money", 100}};
    GameObject& services = s.create("Service Hub");
    auto& zt = services.add<Zt4Manager>();
    zt.p_datas = Ref<PlayerDatas>(datas);
    zt.currencyOwner = Ref<facilities::inventory::CurrencyOwner>(purse);
    zt.playerTransform = player.ref();

    content::PersonLook look =
        content::lookFrom(content::personWardrobe(content::BodyKind::Man)->draw(engine::random()));
    look.dress = content::Dress::Lungi;
    GameObject& seller = s.create("Crowbar Seller");
    seller.transform().setPositionAndRotation({4, 0, -15}, euler(0, 200, 0));
    content::dressPerson(seller, look);
    auto& body = seller.add<CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1.7f;
    body.center = {0, 0.85f, 0};
    seller.add<facilities::popups::NotificationHelper>().setTexts("Not enough money", "A crowbar costs 40");
    seller.add<Sellerzt>();

    content::armWalker(s, player);
    GameObject& bystander = s.instantiate(content::pedestrianTemplate(content::BodyKind::Man), {0, 0, -12});
    bystander.name = "Bystander";
    bystander.get<NPC>()->isAudience = true;
    // A smaller crowd for a smaller town, kept back from the player so a swing finds only whom
    // it is meant for.
    if (auto* crowd = people.crowd->get<SpNpcManager>()) crowd->maxNPCs = 24;
    if (auto* ring = people.crowd->get<city::CrowdSpawnRing>()) ring->nearest = 18;
    // Officers see only what happens close by in a yard this small; one keeps his post by the
    // tea stall, where a player in trouble can find him.
    if (auto* watch = people.bindings->get<city::PoliceWatch>()) watch->witnessRadius = 10;
    GameObject& post = s.create("Constable Post");
    post.transform().setPosition({-12, 0, -9});
    GameObject& constable = s.instantiate(content::policeOfficerTemplate(), post.transform().position());
    constable.name = "Constable";
    // An order of 10 is what makes OnPost start after the officer's own code; with an earlier
    // start the town's patrol points would overwrite the post.
    auto& onPost = constable.add<OnPost>();
    onPost.order = 10;
    onPost.post = post.ref();
    s.create("Near The Constable").transform().setPosition({-12, 0, -13});
    // The yard's other officers keep posts at its corners, so a fight by the seller goes unseen
    // until it reaches the constable.
    const Vec3 corners[] = {{26, 0, 26}, {27, 0, -27}, {-27, 0, -27}, {8, 0, 28}};
    // The nearest corner, (27, -27), is about 26 m from the seller, far outside the witness radius
    // of 10. A fifth officer would share the first corner through i % 4. The constable was made
    // here and is not in people.officers, so this loop leaves him at his post. Moving each officer
    // as well as giving him a post saves him the walk there.
    for (std::size_t i = 0; i < people.officers.size(); ++i) {
        GameObject& corner = s.create("Police Post");
        corner.transform().setPosition(corners[i % 4]);
        auto& keep = people.officers[i]->add<OnPost>();
        keep.order = 10;
        keep.post = corner.ref();
        people.officers[i]->transform().setPosition(corners[i % 4]);
    }
    bystander.add<Bystander>().crowd = Ref<SpNpcManager>(people.crowd->get<SpNpcManager>());

    GameObject& canvas = *hud.canvas;
    vitals.health_text = Ref<ui::Label>(reading(s, canvas, "Health Reading", "100/100", {0.5f, 1}, {0, -40}));
    // 44 lower than the health reading, the height of one label, so the two stack without
    // overlapping.
    auto& wanted = reading(s, canvas, "Wanted Stars", "WANTED", {0.5f, 1}, {0, -84});
    wanted.gameObject().setActive(false);
    hub.casePanelObj = wanted.gameObject().ref();
    auto& busted = reading(s, canvas, "Arrest Screen", "BUSTED", {0.5f, 0.5f}, {0, 60});
    busted.gameObject().setActive(false);
    hub.PoliceCanva = busted.gameObject().ref();
}

/// Raises the night once the scene has started, for the night yard.
class YardNight : public Component {
    void onStart() override { start(fall()); }
    Sequence fall() {
        // The short wait lets other components start first. The hub is looked up after it, and a
        // missing one means that no night event is sent.
        co_await seconds(0.2f);
        if (auto* hub = VantorEvent::vantor.get()) hub->isNight();
    }
};

void build(Scene& s, bool night) {
    const Paints p = paints();
    buildLight(s, night);
    buildGround(s, p);
    buildSquare(s, p);
    buildScrapyard(s, p);

    s.create("Events").add<VantorEvent>();
    GameObject& start = s.create("Start");
    start.transform().setPosition({0, 0, -18});
    GameObject& player = s.instantiate(content::playerTemplate(), start.transform().position());
    auto& vitals = player.add<PlayerVitals>();
    if (!player.get<AudioSource>()) player.add<AudioSource>();
    content::buildPlayerCamera(s, player);
    content::Hud hud = content::buildHud(s, player);

    // Not const, because the station object must be written into places[0] before addPeople gets
    // the plan.
    city::CityPlan town = plan();
    GameObject& station = s.create("Police Station");
    station.transform().setPosition(town.places[0].position);
    town.places[0].object = station.ref();
    auto& hub = s.create("Scene Hub").add<GameManager>();
    hub.player = player.ref();
    hub.playerVitals = Ref<PlayerVitals>(vitals);
    hub.wolfOBJs = {player.ref()};
    hub.GiftClaimed = true;

    // From here the order matters: the map takes the HUD and the plan, addPeople takes the map,
    // and buildStreetFight changes the crowd and officers that addPeople returned.
    const content::MinimapView map = content::buildMinimap(s, player, hud, minimapPlan(town));
    const city::PeoplePlaced people = city::addPeople(s, town, &map);
    buildLineup(s);
    buildStreetFight(s, player, hud, hub, vitals, people);
    if (night) s.create("Night").add<YardNight>();
}

}  // namespace

void buildPeopleYard(Scene& s) { build(s, false); }
void buildPeopleYardAtNight(Scene& s) { build(s, true); }

}  // namespace yards
