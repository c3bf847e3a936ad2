// yard-scrapyard: the scrapyard of the town on its own. He starts by the gate beside the
// wardrobe; she is a use of the wardrobe away. Two long guns, a pistol, a machete and rounds lie
// among the junk; drums stand about to be shot; fighters patrol the far end.
#include "yards/scrapyard/scrapyard_yard.hpp"

#include <memory>
#include <string>
#include <vector>

#include "content/art/town/atlas.hpp"
#include "content/art/town/props.hpp"
#include "content/scenes/city/bindings/fight_bindings.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/templates/people/people_layers.hpp"
#include "content/templates/people/people_templates.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_template.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/synth.hpp"
#include "engine/nav/nav_sources.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/runtime.hpp"
#include "game/city/ai/base_state_machine.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "yards/yard_kit.hpp"

namespace yards {

using namespace engine;

namespace {

/// Says so while a fighter of the yard lies beaten, for the scripts that fight them.
class Referee : public Component {
public:
    // Filled by buildScrapyardYard as it creates the fighters. These are handles, looked up afresh
    // on each frame.
    std::vector<Ref<GameObject>> fighters;

private:
    // The line is logged on each frame that a fighter's health is at or below zero, not once per
    // fall, so a script may start waiting for it late and still see it.
    void onFrame() override {
        for (auto& f : fighters) {
            // A fighter whose object is gone, or which has no Health, is passed over.
            GameObject* o = f.get();
            ::Health* h = o ? o->get<::Health>() : nullptr;
            if (h && h->CurrrentHealth <= 0) logInfo("{} is down", o->name);
        }
    }
};

/// The yard is 56 x 56 m round the origin; the gate is at the south (-z) side.
constexpr float kHalf = 28;

// Places a town model as two objects: the named parent holds position, yaw and collider, and a
// child called "<name> Look" holds the mesh. With solid set, the parent gets a box around the
// mesh's whole extent, so hollows in the shape block movement too. Pass false to give the object a
// collider of its own, as buildDrums does.
GameObject& model(Scene& s, const std::string& name, const content::art::Model& m, Vec3 at, float yaw,
                  bool solid, bool isStatic = true) {
    const std::vector<MaterialPtr>& surfaces = townSurfaces();
    GameObject& o = s.create(name);
    o.isStatic = isStatic;
    o.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    GameObject& look = s.create(name + " Look", &o.transform());
    look.isStatic = isStatic;
    auto& r = look.add<MeshRenderer>();
    r.mesh = m.near;
    r.materials = surfaces;
    if (solid) {
        // The bounds are those of the mesh itself, before the yaw. As the collider sits on the
        // turned parent, the box turns with the model.
        const Bounds b = m.near->bounds();
        auto& c = o.add<BoxCollider>();
        c.size = b.size();
        c.center = b.center();
    }
    return o;
}

void buildLight(Scene& s) { daylight(s, 45, 240, {44, 125, 0}, Color::hex(0xffe9c8), 1.3f); }

void buildGround(Scene& s) {
    art::Painter dirt(256, 256);
    dirt.fill(Color::hex(0x8d7a5e));
    dirt.noise(9, 0.2f, 4, 7);
    dirt.noiseTint(24, Color::hex(0x4e463a), 0.4f, 11);
    dirt.noiseTint(60, Color::hex(0x6d5a3a), 0.3f, 13);
    GameObject& ground = s.create("Ground");
    ground.isStatic = true;
    // The ground is 56 + 20 = 76 across, so it runs on 10 past the walls on each side and no edge
    // shows through the gate.
    ground.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({kHalf * 2 + 20, kHalf * 2 + 20}, 8, 8)),
                             textured(dirt.image(), Vec2(14, 14)));
    auto& c = ground.add<BoxCollider>();
    c.size = {kHalf * 2 + 20, 1, kHalf * 2 + 20};
    // The slab is 1 thick with its centre at -0.5, which puts its top at y = 0, where everything
    // else is set down.
    c.center = {0, -0.5f, 0};

    // Corrugated sheet walls all round, rust-streaked, with a gap for the gate.
    art::Painter sheet(128, 128);
    sheet.fill(Color::hex(0x6f7a78));
    // Sixteen ribs on an 8 pixel step fill the 128 pixels exactly, so their rhythm carries on
    // unbroken where the image repeats.
    for (int i = 0; i < 16; ++i) sheet.rect({i * 8.0f, 0, 3, 128}, Color::hex(0x5a6462));
    sheet.stains(Color::hex(0x7a3e1c), 0.6f, 5);
    const MaterialPtr tin = textured(sheet.image(), Vec2(6, 1));
    standingBlock(s, "Wall North", {kHalf * 2, 3, 0.3f}, tin, {0, 0, kHalf});
    standingBlock(s, "Wall West", {0.3f, 3, kHalf * 2}, tin, {-kHalf, 0, 0});
    standingBlock(s, "Wall East", {0.3f, 3, kHalf * 2}, tin, {kHalf, 0, 0});
    // Both south pieces are 28 - 4 = 24 long with centres at x = -16 and 16. They cover 4 to 28 on
    // either side, which leaves a gate 8 wide about x = 0.
    standingBlock(s, "Wall South", {kHalf - 4, 3, 0.3f}, tin, {-(kHalf + 4) * 0.5f, 0, -kHalf});
    standingBlock(s, "Wall South", {kHalf - 4, 3, 0.3f}, tin, {(kHalf + 4) * 0.5f, 0, -kHalf});
}

void buildJunk(Scene& s) {
    int i = 0;
    // These are places on the ground: the second number of each pair is used as z. The index
    // varies both the seed and the yaw, so the third pile has seed 32 and is turned 74 degrees.
    for (Vec2 at : {Vec2(-18, 14), Vec2(16, 18), Vec2(-9, 22), Vec2(21, -6), Vec2(-21, -10), Vec2(4, 12)}) {
        model(s, "Junk Pile", content::art::propJunkPile(static_cast<std::uint32_t>(30 + i)), {at.x, 0, at.y},
              37.0f * static_cast<float>(i), true);
        ++i;
    }
    const MaterialPtr rust = makeMaterial(Color::hex(0x7b4a2c));
    standingBlock(s, "Container", {6, 2.6f, 2.4f}, rust, {12, 0, 4}, 15);
    standingBlock(s, "Container", {6, 2.6f, 2.4f}, makeMaterial(Color::hex(0x2f5d6b)), {-12, 0, 4}, -10);
    const MaterialPtr tyre = makeMaterial(Color::hex(0x1e1c1b));
    for (int k = 0; k < 4; ++k) {
        GameObject& t = s.create("Tyre");
        t.isStatic = true;
        // Four tyres make one leaning stack: each is 0.3 higher than the last, just over the 0.28
        // given as its thickness, and shifted 0.2 along x. They get no collider here.
        t.transform().setPositionAndRotation({-11.0f + k * 0.2f, 0.15f + k * 0.3f, -8},
                                             euler(90, k * 20.0f, 0));
        t.add<MeshRenderer>(std::make_shared<Mesh>(art::cylinder(0.38f, 0.28f, 14)), tyre);
    }
}

// Sets out the drums and returns them, so that the fights can be given the same objects. The scene
// owns them; the list just points at them.
std::vector<GameObject*> buildDrums(Scene& s) {
    std::vector<GameObject*> drums;
    int i = 0;
    for (Vec2 at : {Vec2(6, -4), Vec2(7.1f, -3.4f), Vec2(-7, -3), Vec2(10, 10), Vec2(-15, 18)}) {
        // Drums are neither static nor given the box from the mesh's bounds, unlike the junk
        // piles.
        GameObject& d = model(s, "Barrel", content::art::propBarrel(static_cast<std::uint32_t>(80 + i)),
                              {at.x, 0, at.y}, 50.0f * static_cast<float>(i), false, false);
        auto& c = d.add<BoxCollider>();
        c.size = {0.62f, 0.92f, 0.62f};
        // Half of the 0.92 height, so the box's bottom rests on the ground.
        c.center = {0, 0.46f, 0};
        drums.push_back(&d);
        ++i;
    }
    return drums;
}

// The one pitch given yields two frequencies, hz and half of it: 520 and 260 for the interact
// sound. The decay is applied to the signal before it is turned into a clip.
AudioClip click(const char* name, float hz) {
    synth::Signal s = synth::tone({synth::Wave::Triangle, hz, hz * 0.5f, 0.15f, 0.8f});
    synth::applyDecay(s, 0.04f);
    return synth::toClip(name, s);
}

}  // namespace

// Builds the yard in an order that matters: scenery first, then the navigation mesh baked from it,
// then the services, the player with camera and HUD, the hub, and last the fights and fighters
// that need them.
void buildScrapyardYard(Scene& s) {
    buildLight(s);
    buildGround(s);
    buildJunk(s);
    const std::vector<GameObject*> drums = buildDrums(s);
    GameObject& wardrobe = model(s, "Wardrobe", content::art::propWardrobe(4), {-3.5f, 0, -22}, 90, true);
    // A bare named point 1.2 from the wardrobe, on the side towards the start.
    s.create("By The Wardrobe").transform().setPosition({-2.3f, 0, -22});

    content::namePeopleLayers();
    // The bake reads the scene as it stands now: ground, walls, junk, drums and wardrobe are in
    // it, the player and fighters are not. If it fails, the reason is logged and the yard is built
    // without a mesh.
    std::string why;
    if (auto mesh = bakeNavMesh(collectNavGeometry(s), NavBuildSettings{}, &why))
        navigation().setNavMesh(mesh);
    else
        logError("yard-scrapyard: no navigation mesh: {}", why);

    GameObject& services = s.create("Services");
    services.add<AudioSource>();
    auto& sound = services.add<SoundManager>();
    sound.interactSFX = click("interact", 520);
    // The manager points at the sound player made just above, so that one has to exist first.
    services.add<Zt4Manager>().soundManager = &sound;
    s.create("Events").add<VantorEvent>();

    GameObject& start = s.create("Start");
    start.transform().setPosition({0, 0, -22});
    GameObject& player = s.instantiate(content::playerTemplate(), start.transform().position());
    auto& vitals = player.add<PlayerVitals>();
    content::buildPlayerCamera(s, player);
    content::Hud hud = content::buildHud(s, player);
    auto& hub = s.create("Scene Hub").add<GameManager>();
    hub.player = player.ref();
    hub.playerVitals = Ref<PlayerVitals>(vitals);
    hub.GiftClaimed = true;

    // The description is made of pointers to things built above, so it can't be filled any
    // earlier. The pickups zigzag north from z = -16 to -4, on the way from the start at z = -22
    // to the fighters.
    content::city::FightScene where;
    where.player = &player;
    where.hub = &hub;
    where.hud = &hud;
    where.wardrobes = {&wardrobe};
    where.pickups = {{-3, 0, -16}, {0, 0, -13}, {3, 0, -10}, {0, 0, -7}, {0, 0, -4}};
    where.barrels = drums;
    content::city::addFights(s, where);

    // Fighters patrol the far end of the yard.
    auto& referee = s.create("Referee").add<Referee>();
    int i = 0;
    for (Vec3 at : {Vec3(-8, 0, 16), Vec3(9, 0, 20)}) {
        // A yaw of 180 turns them to face south, towards the gate and the start.
        GameObject& f = s.instantiate(content::fighterTemplate(), at, euler(0, 180, 0));
        // Counting up before use gives "Fighter 1" and "Fighter 2", the names the referee writes
        // to the log.
        f.name = "Fighter " + std::to_string(++i);
        referee.fighters.emplace_back(&f);
    }
    s.create("Far End").transform().setPosition({0, 0, 12});
}

}  // namespace yards
