/*
 * Builds a 40 x 40 m walled test yard for walking, climbing and using things: steps, a ramp,
 * kerbs, a lamp switch, a pump and a stall item that must not be offered. buildWalkYard makes the
 * shared materials first and passes them to the builders that place blocks and town models, then
 * adds the player, camera, HUD and minimap. Usables work through event subscriptions that capture
 * other components by reference. plan() draws the map from coordinates typed by hand, so a moved
 * block must be moved there too. Empty named objects such as "Stairs Foot" only mark positions.
 */
#include "yards/walk/walk_yard.hpp"

#include <memory>
#include <string>

#include "content/art/town/atlas.hpp"
#include "content/art/town/building.hpp"
#include "content/art/town/props.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_template.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/synth.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/runtime.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/player/interaction/highlight.hpp"
#include "game/player/interaction/light_toggle.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "yards/yard_kit.hpp"

namespace yards {

using namespace engine;

namespace {

/// The yard is 40 x 40 m round the origin; north (+z) is the wall's side.
constexpr float kHalf = 20;

struct Paints {
    MaterialPtr paving, tarmac, kerb, brick, plaster, wood, metal, concrete;
};

// Each texture is painted in layers, base colour, then pattern, then noise or stains, because
// every call draws over what is already there; a fill moved later would wipe the pattern.
Paints paints() {
    Paints p;
    art::Painter paving(256, 256);
    paving.fill(Color::hex(0xb9a486));
    paving.bricks({64, 64}, 2, Color::hex(0xb49c7c), Color::hex(0x8f7d64), 0.1f);
    paving.noise(14, 0.12f, 4, 5);
    paving.noiseTint(30, Color::hex(0x7b6f52), 0.25f, 9);
    // Twenty repeats over the 40 m ground make one image 2 m wide, so a 64-pixel slab out of 256
    // comes out at half a metre.
    p.paving = textured(paving.image(), Vec2(20, 20));
    art::Painter tarmac(128, 128);
    tarmac.fill(Color::hex(0x4b4b50));
    tarmac.noise(5, 0.14f, 3, 12);
    p.tarmac = textured(tarmac.image(), Vec2(8, 2));
    art::Painter kerb(64, 16);
    // Pale bars start at 0, 16, 32 and 48 and yellow ones 8 pixels later, which fills the 64-pixel
    // width exactly and lets the stripes repeat without a seam.
    for (int i = 0; i < 4; ++i) kerb.rect({i * 16.0f, 0, 8, 16}, Color::hex(0xe9e4d8));
    for (int i = 0; i < 4; ++i) kerb.rect({i * 16.0f + 8, 0, 8, 16}, Color::hex(0xd9a321));
    p.kerb = textured(kerb.image());
    art::Painter brick(128, 128);
    brick.bricks({32, 12}, 2, Color::hex(0xa65a3c), Color::hex(0xc2b39f));
    brick.stains(Color::hex(0x4a3a2a), 0.35f, 4);
    p.brick = textured(brick.image());
    art::Painter plaster(128, 128);
    plaster.plaster(Color::hex(0xd9b27a), 0.08f, 6);
    plaster.stains(Color::hex(0x6a5840), 0.3f, 8);
    p.plaster = textured(plaster.image());
    p.wood = makeMaterial(Color::hex(0x7a5334));
    p.metal = makeMaterial(Color::hex(0x3f5a52));
    p.metal->specular = 0.4f;
    p.concrete = makeMaterial(Color::hex(0xa9a49a));
    return p;
}

/// The town kit's three materials: the atlas, the atlas cut out, and a plain board for signs.
struct TownLook {
    // model() hands the list over whole, so a material's position decides which part of a mesh it
    // covers. Keep the order opaque, cutout, sign.
    std::vector<MaterialPtr> surfaces;
};

TownLook townLook() {
    // Static, so the 1024-pixel atlas is painted on the first call only; later calls reuse it and
    // make just a new texture and materials.
    static const content::art::TownAtlas atlas = content::art::paintTownAtlas(1, 1024);
    TownLook t;
    auto tex = std::make_shared<Texture>(atlas.albedo);
    auto opaque = makeMaterial(tex);
    auto cutout = makeMaterial(tex);
    cutout->blend = BlendMode::Cutout;
    // Cut-out shapes are seen from behind as well; with one side drawn they would vanish from
    // there.
    cutout->doubleSided = true;
    auto sign = makeMaterial(Color::hex(0xe8dcc0));
    t.surfaces = {opaque, cutout, sign};
    return t;
}

/// A piece of the town kit standing at a point, turned to face `yaw` (its front is -z).
GameObject& model(Scene& s, const std::string& name, const content::art::Model& m, const TownLook& look,
                  Vec3 at, float yaw = 0, bool solid = true) {
    GameObject& o = s.create(name);
    o.isStatic = true;
    o.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    auto& r = o.add<MeshRenderer>();
    r.mesh = m.near;
    r.materials = look.surfaces;
    // The box copies the mesh's bounds, centre included, since a model's origin need not be its
    // middle. One box also fills every hollow, so a caller passes false to leave the model without
    // a collider or to add a tighter one, as the lamp and the stall do.
    if (solid) {
        const Bounds b = m.near->bounds();
        auto& c = o.add<BoxCollider>();
        c.size = b.size();
        c.center = b.center();
    }
    return o;
}

/// Where an anchor of a placed model lies in the world.
Vec3 anchorAt(const GameObject& o, const content::art::Model& m, const char* anchor) {
    // A model without the named anchor falls back to its own origin, so the lamp's light would
    // then sit at the foot of the pole. transformPoint brings in the object's position and turn.
    const content::art::Anchor* a = m.anchor(anchor);
    return o.transform().transformPoint(a ? a->position : Vec3(0));
}

void buildLight(Scene& s) { daylight(s, 50, 260, {48, 140, 0}, Color::hex(0xfff0d8), 1.3f); }

void buildGround(Scene& s, const Paints& p) {
    GameObject& ground = s.create("Ground");
    ground.isStatic = true;
    ground.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({kHalf * 2, kHalf * 2}, 8, 8)), p.paving);
    // The collider is 1 m thick and sunk by half, which puts its top at y = 0, level with the
    // visible plane.
    auto& c = ground.add<BoxCollider>();
    c.size = {kHalf * 2, 1, kHalf * 2};
    c.center = {0, -0.5f, 0};
    // A low parapet all round, so the yard has an edge to walk into and nobody falls off it.
    for (int side = 0; side < 4; ++side) {
        // Sides 0 to 3 are north, east, south and west. Half the 0.5 m thickness is added to the
        // distance, so the inner face lies exactly on the yard's edge at 20 m, and the extra metre
        // of length closes the corners.
        const bool alongX = side % 2 == 0;
        const float sign = side < 2 ? 1.0f : -1.0f;
        const Vec3 at = alongX ? Vec3(0, 0, sign * (kHalf + 0.25f)) : Vec3(sign * (kHalf + 0.25f), 0, 0);
        standingBlock(s, "Parapet",
                      alongX ? Vec3(kHalf * 2 + 1, 0.9f, 0.5f) : Vec3(0.5f, 0.9f, kHalf * 2 + 1), p.plaster,
                      at);
    }
}

/// A flight of steps up to a landing, rising towards +x.
void buildStairs(Scene& s, const Paints& p) {
    const Vec3 foot{4, 0, 6};
    constexpr int kSteps = 6;
    constexpr float kRise = 0.17f, kRun = 0.32f, kWidth = 2.4f;
    for (int i = 0; i < kSteps; ++i) {
        // Each step is a full block from the ground up, not a thin tread. With i + 1 the first is
        // already 0.17 m high and the sixth is 1.02 m, flush with the landing.
        const float h = kRise * static_cast<float>(i + 1);
        standingBlock(s, "Step", {kRun, h, kWidth}, p.concrete,
                      foot + Vec3(kRun * (static_cast<float>(i) + 0.5f), 0, 0));
    }
    const float top = kRise * kSteps;
    // The six steps run 1.92 m, and half the landing's 3 m is added to reach its centre, so it
    // begins where the last step ends.
    standingBlock(s, "Landing", {3, top, kWidth + 1}, p.concrete, foot + Vec3(kRun * kSteps + 1.5f, 0, 0));
    s.create("Stairs Foot").transform().setPosition(foot + Vec3(-1.5f, 0, 0));
    s.create("Stairs Top").transform().setPosition(foot + Vec3(kRun * kSteps + 1.5f, top, 0));
}

/// A short road with a kerb on either side, and a kerb stone loose across the pavement.
void buildKerbs(Scene& s, const Paints& p) {
    GameObject& road = s.create("Road");
    road.isStatic = true;
    // Raised 5 mm so the road does not flicker against the paving in the same plane. It has no
    // collider; feet rest on the ground's box beneath.
    road.transform().setPosition({-4, 0.005f, -10});
    road.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({24, 5})), p.tarmac);
    // Painted in stripes half a metre long, as the town's kerbs are.
    for (float z : {-12.7f, -7.3f}) standingBlock(s, "Kerb", {24, 0.15f, 0.35f}, p.kerb, {-4, 0, z}, 0, 4);
    s.create("Kerb Side").transform().setPosition({-4, 0, -5.5f});
    s.create("Road Middle").transform().setPosition({-4, 0, -10});
}

/// A ramp up to a loading platform, rising towards -x.
void buildRamp(Scene& s, const Paints& p) {
    constexpr float kLength = 5, kHeight = 1.2f;
    const float slope = std::atan2(kHeight, kLength) * kRad2Deg;
    GameObject& ramp = s.create("Ramp");
    ramp.isStatic = true;
    // The sloping length, about 5.14 m for 5 m along and 1.2 m up. A box only 5 m long would fall
    // short once tilted.
    const float along = std::sqrt(kLength * kLength + kHeight * kHeight);
    // The centre is lowered by 0.1 m, half the board's thickness, so that its upper face, not its
    // middle, climbs from the ground at x = -7 to the platform's edge at x = -12.
    ramp.transform().setPositionAndRotation({-9.5f, kHeight * 0.5f - 0.1f, 7}, euler(0, 0, -slope));
    Mesh m = art::box({along, 0.2f, 2.6f});
    art::boxUvs(m);
    ramp.add<MeshRenderer>(std::make_shared<Mesh>(std::move(m)), p.wood);
    ramp.add<BoxCollider>().size = {along, 0.2f, 2.6f};
    standingBlock(s, "Platform", {4, kHeight, 4}, p.concrete, {-14, 0, 7});
    s.create("Ramp Foot").transform().setPosition({-6, 0, 7});
    s.create("Ramp Top").transform().setPosition({-13.5f, kHeight, 7});
}

void buildWall(Scene& s, const Paints& p) {
    // The wall spans x = -4 to 8, and the two pillars straddle its ends and hide them.
    standingBlock(s, "Wall", {12, 2.8f, 0.5f}, p.brick, {2, 0, 15});
    standingBlock(s, "Wall Pillar", {0.8f, 3.1f, 0.8f}, p.plaster, {-4.2f, 0, 15});
    standingBlock(s, "Wall Pillar", {0.8f, 3.1f, 0.8f}, p.plaster, {8.2f, 0, 15});
    s.create("By The Wall").transform().setPosition({2, 0, 13.6f});
}

/// Something usable that the press must find: a one-shot clip of a switch or a pump.
AudioClip clickClip(const char* name, float hz, float seconds) {
    // A falling tone, from hz to half of it, gives the body, and a much shorter burst of high
    // noise gives the snap. For 520 Hz and 0.18 s the tone ends at 260 Hz.
    synth::Signal s = synth::tone({synth::Wave::Triangle, hz, hz * 0.5f, seconds, 0.8f});
    synth::applyDecay(s, seconds * 0.25f);
    synth::Signal n = synth::highPass(synth::noise(seconds * 0.5f, 3, 0.4f), 2500);
    synth::applyDecay(n, 0.01f);
    synth::mixInto(s, n);
    // Levelled after mixing, because tone and noise added together may peak higher than either
    // alone.
    synth::normalize(s, 0.6f);
    return synth::toClip(name, s);
}

void buildServices(Scene& s) {
    GameObject& hub = s.create("Services");
    hub.add<AudioSource>();
    auto& sound = hub.add<SoundManager>();
    sound.interactSFX = clickClip("interact", 520, 0.18f);
    sound.lightSwitchSFX = clickClip("light-switch", 1400, 0.06f);
    // The manager points at the sound component on the same object, so keep the two together.
    hub.add<Zt4Manager>().soundManager = &sound;
}

/// A street lamp and, on a post beside it, the switch box that turns it on and off.
void buildLamp(Scene& s, const Paints& p, const TownLook& town) {
    const Vec3 at{10, 0, -3};
    const content::art::Model lamp = content::art::propStreetLamp(4);
    GameObject& pole = model(s, "Lamp", lamp, town, at, 90, false);
    // A box from the model's bounds would take in everything that sticks out at the top, so a slim
    // 4 m column stands in for the pole.
    auto& c = pole.add<BoxCollider>();
    c.size = {0.3f, 4, 0.3f};
    c.center = {0, 2, 0};

    GameObject& light = s.create("Lamp Light");
    light.transform().setPosition(anchorAt(pole, lamp, "light"));
    auto& l = light.add<Light>();
    l.type = LightType::Point;
    l.color = Color::hex(0xffd08a);
    l.intensity = 2.4f;
    l.range = 9;
    // A child of the light's object, so the glowing ball goes dark with it when that whole object
    // is switched off.
    GameObject& glass = s.create("Lamp Glow", &light.transform());
    glass.transform().setLocalPosition({0, 0.06f, 0});
    auto glow = makeMaterial(Color::hex(0xfff1c8));
    glow->unlit = true;
    glow->emission = Color::hex(0xffd08a);
    glow->emissionStrength = 2;
    glow->enableKeyword(Keyword::Emission);
    glass.add<MeshRenderer>(std::make_shared<Mesh>(art::sphere(0.12f, 10, 6)), glow);

    GameObject& box =
        standingBlock(s, "Light Switch", {0.28f, 0.36f, 0.16f}, p.metal, at + Vec3(-1.6f, 0.95f, 0));
    standingBlock(s, "Switch Post", {0.1f, 0.95f, 0.1f}, p.metal, at + Vec3(-1.6f, 0, 0.1f));
    auto& toggle = box.add<LightToggle>();
    toggle._Light = &light;
    auto& use = box.add<ZT4DefaultEvent>();
    // The handler holds a reference to the toggle, which must live as long as the event can fire;
    // both sit on the switch box.
    use.OnEvent.subscribe([&toggle] { toggle.Toggle(); }, &toggle);
    s.create("At The Switch").transform().setPositionAndRotation(at + Vec3(-1.6f, 0, -1.2f), euler(0, 0, 0));
}

/// A hand pump that glows while it is being worked, and a display copy on a stall whose usable
/// part is switched off: the player must not be offered it.
void buildUsables(Scene& s, const Paints& p, const TownLook& town) {
    const Vec3 at{-6, 0, -1};
    GameObject& pump = standingBlock(s, "Hand Pump", {0.35f, 1.1f, 0.35f}, p.metal, at);
    // The whole pump and its trough answer the interaction ray, not just the thin column.
    auto* reach = pump.get<BoxCollider>();
    // Seen from the pump, the box reaches from z = -0.2 to 1.1 and so takes in the spout and the
    // trough, which ends at 1.05. It is also what the player bumps into.
    reach->size = {1.2f, 1.1f, 1.3f};
    reach->center = {0, 0, 0.45f};
    GameObject& spout =
        standingBlock(s, "Pump Spout", {0.12f, 0.12f, 0.4f}, p.metal, at + Vec3(0, 0.8f, 0.3f));
    standingBlock(s, "Pump Trough", {1.0f, 0.3f, 0.6f}, p.concrete, at + Vec3(0, 0, 0.75f));
    auto& glow = pump.add<Highlight>();
    // The spout is a separate object and has to be listed to glow with the column; the trough is
    // left out and stays dull.
    glow.renderers = {pump.get<MeshRenderer>(), spout.get<MeshRenderer>()};
    glow.color = Color(0.9f, 0.6f, 0.15f);
    auto& use = pump.add<ZT4DefaultEvent>();
    use.OnEvent.subscribe(
        [&glow] {
            // The state is read from the highlight's own materials instead of a separate flag. An
            // empty list counts as off, so the first press turns the glow on.
            const bool on = !glow.materials.empty() && glow.materials.front()->hasKeyword(Keyword::Emission);
            glow.ToggleHighlight(!on);
        },
        &glow);
    s.create("At The Pump").transform().setPositionAndRotation(at + Vec3(0, 0, -1.3f), euler(0, 0, 0));

    const Vec3 spot{3, 0, -1};
    const content::art::Model stall = content::art::propMarketStall(7, content::art::Goods::Crates);
    GameObject& table = model(s, "Stall", stall, town, spot, 0, false);
    // Only table height is solid, which leaves the space above open so the display copy can be
    // reached.
    auto& c = table.add<BoxCollider>();
    c.size = {2.4f, 0.85f, 1.0f};
    c.center = {0, 0.42f, 0};
    // A sample tin on the front of the table: on show, not for the taking.
    GameObject& copy = standingBlock(s, "Display Copy", {0.22f, 0.3f, 0.22f}, p.plaster,
                                     anchorAt(table, stall, "goods") + Vec3(0.6f, 0, -0.35f));
    // The block stays in place and only its event is disabled, so a search for usables has to
    // check the enabled state, not just that the component is there.
    copy.add<ZT4DefaultEvent>().setEnabled(false);
    s.create("At The Stall").transform().setPositionAndRotation(spot + Vec3(0.6f, 0, -1.6f), euler(0, 0, 0));
}

/// The yard from above, for the minimap: paving, the road, the buildings' footprints.
content::MinimapArt plan() {
    constexpr int kPx = 512;
    constexpr float kMetres = kHalf * 2 + 8;
    art::Painter img(kPx, kPx, Color::hex(0x55683f));
    // World metres to pixels, with z flipped because image rows run downwards while north is up.
    // The map covers 48 m, the yard plus 4 m on each side: the origin lands at (256, 256) and the
    // north-west corner (-20, 20) near (42.7, 42.7).
    auto px = [](float x, float z) {
        return Vec2((x + kMetres * 0.5f) / kMetres * kPx, (kMetres * 0.5f - z) / kMetres * kPx);
    };
    // Takes the low corner, then the high one. The rectangle starts from x0 and z1, since the
    // northern edge is the upper one; swapped corners would give a negative size.
    auto area = [&](float x0, float z0, float x1, float z1, Color c) {
        const Vec2 a = px(x0, z1), b = px(x1, z0);
        img.rect({a.x, a.y, b.x - a.x, b.y - a.y}, c);
    };
    area(-kHalf, -kHalf, kHalf, kHalf, Color::hex(0xcdb892));
    img.noise(18, 0.06f, 3, 4);
    // Drawn after the noise so the road and footprints keep flat, readable colours. Its span is
    // that of the 24 x 5 m road centred on (-4, -10).
    area(-16, -12.5f, 8, -7.5f, Color::hex(0x5b5b62));
    for (float x = -15; x < 8; x += 3) area(x, -10.1f, x + 1.5f, -9.9f, Color::hex(0xe8e2d0));
    area(4, 4.8f, 9.9f, 7.2f, Color::hex(0x9d988e));
    area(-12, 5.7f, -7, 8.3f, Color::hex(0x8a6a48));
    area(-16, 5, -12, 9, Color::hex(0x9d988e));
    area(-4, 14.75f, 8, 15.25f, Color::hex(0xa65a3c));
    area(0.9f, -2.35f, 3.1f, -1.65f, Color::hex(0x7a5334));
    img.frame(
        {px(-kHalf, kHalf).x, px(-kHalf, kHalf).y, kPx * kHalf * 2 / kMetres, kPx * kHalf * 2 / kMetres}, 5,
        Color::hex(0xe0c890));
    content::MinimapArt art;
    art.plan = img.image();
    // Must describe the same square as px above, or the icons drift away from the drawn plan.
    art.worldMin = {-kMetres * 0.5f, -kMetres * 0.5f};
    art.worldSize = {kMetres, kMetres};
    return art;
}

}  // namespace

/// The town round the yard: houses beyond the parapet, a tea stall, trees and a bench.
void buildSurroundings(Scene& s, const TownLook& town) {
    std::vector<float> offsets;
    // streetRow also fills the offsets, one for each design, read by the same index. Subtracting
    // 30, half the 60 m length, centres the row on the yard; the other sides do likewise with 22
    // or 30, and their yaws turn the fronts inwards.
    const auto row = content::art::streetRow(9, 60, offsets, content::art::Frontage::Home);
    for (std::size_t i = 0; i < row.size(); ++i) {
        model(s, "House", content::art::buildBuilding(row[i]), town, {offsets[i] - 30, 0, kHalf + 3});
    }
    std::vector<float> west;
    const auto side = content::art::streetRow(21, 44, west, content::art::Frontage::Wall);
    for (std::size_t i = 0; i < side.size(); ++i)
        model(s, "House", content::art::buildBuilding(side[i]), town, {-kHalf - 3, 0, 22 - west[i]}, -90);
    std::vector<float> east;
    const auto across = content::art::streetRow(33, 44, east, content::art::Frontage::Shop);
    for (std::size_t i = 0; i < across.size(); ++i) {
        // The row is const, so a copy is changed to close the shutters.
        content::art::BuildingDesign plan = across[i];
        plan.shuttersOpen = false;
        model(s, "House", content::art::buildBuilding(plan), town, {kHalf + 3, 0, east[i] - 22}, 90);
    }
    std::vector<float> south;
    const auto back = content::art::streetRow(45, 60, south, content::art::Frontage::Home);
    for (std::size_t i = 0; i < back.size(); ++i)
        model(s, "House", content::art::buildBuilding(back[i]), town, {30 - south[i], 0, -kHalf - 3}, 180);
    model(s, "Tea Stall", content::art::propTeaStall(3), town, {14, 0, 9}, -90);
    model(s, "Bench", content::art::propBench(5), town, {-2, 0, 11}, 180);
    model(s, "Barrel", content::art::propBarrel(2), town, {-17, 0, -17});
    model(s, "Barrel", content::art::propBarrel(6), town, {-16.2f, 0, -17.4f}, 40);
    // No colliders for the plants: a box round the spread of the leaves would stop the player well
    // away from the trunk.
    model(s, "Palm", content::art::propPalm(11), town, {16, 0, -16}, 0, false);
    model(s, "Palm", content::art::propPalm(12), town, {-17, 0, 17}, 0, false);
    model(s, "Banana", content::art::propBanana(13), town, {17, 0, 16}, 0, false);
}

void buildWalkYard(Scene& s) {
    const Paints p = paints();
    const TownLook town = townLook();
    buildLight(s);
    buildServices(s);
    buildGround(s, p);
    buildStairs(s, p);
    buildKerbs(s, p);
    buildRamp(s, p);
    buildWall(s, p);
    buildLamp(s, p, town);
    buildUsables(s, p, town);
    buildSurroundings(s, town);

    GameObject& start = s.create("Start");
    start.transform().setPosition({0, 0, -4});
    GameObject& player = s.instantiate(content::playerTemplate(), start.transform().position());
    content::buildPlayerCamera(s, player);
    content::Hud hud = content::buildHud(s, player);
    const content::MinimapView map = content::buildMinimap(s, player, hud, plan());
    // Both objects are looked up by name, so they must already be built, and the names have to
    // match those given in buildLamp and buildUsables.
    content::addMinimapIcon(*s.find("Lamp"), map, Color::hex(0xf2c94c), 3.5f);
    content::addMinimapIcon(*s.find("Hand Pump"), map, Color::hex(0x4aa3df), 3.5f);
}

}  // namespace yards
