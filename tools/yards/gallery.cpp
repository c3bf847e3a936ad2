// yard-gallery: a tea-stall courtyard at dusk that shows what the engine draws (sun and
// shadows, fog, textures, emission and bloom, an outline, particles), with every interface
// control laid over it in English and Bengali.
#include "yards/gallery.hpp"

#include <memory>

#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/particles.hpp"
#include "engine/ui/theme.hpp"

namespace yards {

using namespace engine;
namespace theme = engine::ui::theme;

namespace {

TexturePtr paintedWall(std::uint32_t colour, int seed) {
    art::Painter p(128, 128);
    p.plaster(Color::hex(colour), 0.08f, seed);
    p.stains(Color::hex(0x3b3229), 0.55f, seed);
    return std::make_shared<Texture>(p.image());
}

TexturePtr brickWall() {
    art::Painter p(128, 128);
    p.bricks({32, 12}, 2, Color::hex(0xa0553a), Color::hex(0xb8aa98));
    return std::make_shared<Texture>(p.image());
}

// The renderer is returned so a caller can go on through gameObject() to add a collider or an
// outline.
MeshRenderer& place(Scene& s, const char* name, Mesh mesh, MaterialPtr material, Vec3 at,
                    bool isStatic = true) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at);
    o.isStatic = isStatic;
    auto& r = o.add<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::move(mesh));
    r.materials = {std::move(material)};
    return r;
}

// at is the middle of the footprint on the ground, not the middle of the box; size is the full
// width, height and depth.
struct House {
    Vec3 at;
    Vec3 size;
    std::uint32_t colour;  // 0: bare brick
};

void buildCourtyard(Scene& s) {
    Mesh ground = art::plane({80, 80}, 1, 1);
    // The texture holds 4 tiles a side. Repeating it 20 times over 80 m makes a repeat 4 m wide
    // and a tile 1 m wide, so the 80 and the 20 must change together.
    art::scaleUvs(ground, {20, 20});
    place(s, "Courtyard", std::move(ground), makeMaterial(pavingStones()), {0, 0, 0})
        .gameObject()
        .add<BoxCollider>()
        .size = {80, 0.1f, 80};

    const House houses[] = {
        {{-8, 0, 13}, {6, 10, 6}, 0xd9a45b}, {{-1, 0, 15}, {7, 13, 6}, 0xc98f8a},
        {{7, 0, 13}, {6, 8, 6}, 0x9cc7b0},   {{-15, 0, 17}, {6, 15, 6}, 0},
        {{14, 0, 17}, {6, 11, 6}, 0x8fb4d6},
    };
    auto glass = makeMaterial(Color::hex(0x27313c));
    glass->emission = Color::hex(0xffc47a);
    glass->emissionStrength = 1.6f;
    glass->enableKeyword(Keyword::Emission);
    // The seed moves on just for painted houses, so the four of them get 3, 4, 5 and 6, and the
    // brick house uses none.
    int seed = 3;
    for (const House& h : houses) {
        Mesh m = art::box(h.size);
        art::boxUvs(m, 4);
        // The box mesh is centred on its own origin, so its foot is at minus half its height. The
        // same half is added to the position below, which puts that foot on the ground.
        art::shadeGround(m, -h.size.y * 0.5f, 2.5f);
        auto mat = makeMaterial(h.colour ? paintedWall(h.colour, seed++) : brickWall());
        place(s, "House", std::move(m), mat, h.at + Vec3(0, h.size.y * 0.5f, 0));
        // Floors are 3 m apart, and a window's middle must stay more than 1 m under the roof: a
        // house of 10 gets rows at 3 and 6, because 9 is not less than 9, while one of 15 gets
        // four rows. The step of 2 takes col from -1 to 1 and skips the middle. The extra 0.02
        // holds the panes off the wall so the two surfaces don't flicker through each other.
        for (int floor = 1; floor * 3.0f < h.size.y - 1; ++floor)
            for (int col = -1; col <= 1; col += 2)
                place(s, "Window", art::quad({1.1f, 1.4f}), glass,
                      h.at + Vec3(col * 1.5f, floor * 3.0f, -h.size.z * 0.5f - 0.02f));
    }

    // The tea stall: a counter, an awning, a kettle on a glowing stove, and its smoke.
    place(s, "Stall", art::roundedBox({3, 1.1f, 1.2f}, 0.12f, 3), makeMaterial(Color::hex(0x2f7d4a)),
          {-2, 0.55f, 2});
    place(s, "Awning", art::extrude({{-1.8f, 0}, {1.8f, 0}, {1.5f, 0.45f}, {-1.5f, 0.45f}}, 1.4f),
          makeMaterial(Color::hex(0xe0523a)), {-2, 2.5f, 1.7f});
    // The profile pairs are radius and height, so the first point at radius 0 closes the base. The
    // base sits at 1.12, a little inside the stove, whose top is at 1.14.
    auto kettle =
        place(s, "Kettle",
              art::lathe({{0.0f, 0}, {0.2f, 0.02f}, {0.24f, 0.15f}, {0.16f, 0.3f}, {0.05f, 0.34f}}, 18),
              makeMaterial(Color::hex(0xc9c3b8)), {-2.6f, 1.12f, 2}, false)
            .gameObject()
            .ref();
    kettle->add<Outline>();
    auto ember = makeMaterial(Color::hex(0x301008));
    ember->emission = Color::hex(0xff6a20);
    ember->emissionStrength = 8;
    ember->enableKeyword(Keyword::Emission);
    place(s, "Stove", art::cylinder(0.22f, 0.08f, 14), ember, {-2.6f, 1.1f, 2});
    GameObject& smoke = s.create("Smoke");
    smoke.transform().setPosition({-2.6f, 1.5f, 2});
    auto& ps = smoke.add<ParticleSystem>();
    ps.rate = 14;
    ps.speedMin = 0.3f;
    ps.speedMax = 0.7f;
    ps.lifetimeMin = 2;
    ps.lifetimeMax = 3.5f;
    // Puffs grow from 0.25 to 1.1 while their alpha falls from 0.45 to 0, so they have faded out
    // by the end of their life.
    ps.size = OverLife<float>(0.25f, 1.1f);
    ps.color = OverLife<Color>(Color(0.92f, 0.9f, 0.88f, 0.45f), Color(0.8f, 0.8f, 0.82f, 0));

    // A lamp post with a warm pool of light.
    place(s, "Lamp Post", art::cylinder(0.07f, 5.5f, 10), makeMaterial(Color::hex(0x4a4a4a)), {3, 2.75f, 1});
    auto bulb = makeMaterial(Color::hex(0xffffff));
    bulb->emission = Color::hex(0xffd7a0);
    bulb->emissionStrength = 10;
    bulb->enableKeyword(Keyword::Emission);
    place(s, "Bulb", art::sphere(0.16f), bulb, {3, 5.6f, 1});
    // The bulb just glows; this separate spot light does the lighting. Pointing straight down from
    // 5.5 m, a cone of 110 degrees reaches 5.5 * tan 55, about 7.9 m, from the post, and the inner
    // 60 degrees about 3.2 m. The cone's edge meets the ground 9.6 m from the lamp, within the
    // range of 12.
    GameObject& lamp = s.create("Lamp");
    lamp.transform().setPosition({3, 5.5f, 1});
    lamp.transform().setForward({0, -1, 0});
    auto& light = lamp.add<Light>();
    light.type = LightType::Spot;
    light.color = Color::hex(0xffc27a);
    light.intensity = 3;
    light.range = 12;
    light.spotAngle = 110;
    light.innerSpotAngle = 60;

    // Benches, pots and a cone of spice sacks.
    place(s, "Bench", art::box({2, 0.1f, 0.5f}), makeMaterial(Color::hex(0x7a5230)), {0.5f, 0.45f, 0.2f});
    place(s, "Pot", art::lathe({{0.3f, 0}, {0.45f, 0.2f}, {0.4f, 0.6f}, {0.25f, 0.75f}, {0.3f, 0.8f}}, 20),
          makeMaterial(Color::hex(0xb0603a)), {1.8f, 0, -0.8f});
    place(s, "Spice", art::cone(0.5f, 0.8f, 18), makeMaterial(Color::hex(0xe8a020)), {-4.6f, 0.4f, 0.6f});
}

void buildSky(Scene& s) {
    RenderSettings& rs = renderSettings();
    rs.sky = std::make_shared<Sky>(duskSky());
    rs.fogColor = Color::hex(0xd99a70);
    rs.fogStart = 15;
    rs.fogEnd = 140;
    rs.ambientSky = Color::hex(0x8a7a9a);
    rs.ambientGround = Color::hex(0x5a4030);
    GameObject& sun = s.create("Sun");
    sun.transform().setRotation(euler(24, 60, 0));
    auto& l = sun.add<Light>();
    l.type = LightType::Directional;
    l.color = Color::hex(0xffa868);
    l.intensity = 1.4f;
    auto& volume = s.create("Global Volume").add<PostProcessVolume>();
    volume.colorAdjustments.postExposure = 0.15f;
    volume.bloom.intensity = 1.0f;

    GameObject& cam = s.create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({-0.5f, 3.0f, -8.5f});
    cam.transform().lookAt({-1.2f, 2.4f, 4});
    // The far plane at 300 lies well past the fog's end at 140, so distant things are lost in the
    // haze before they can be cut off.
    cam.add<Camera>().farClip = 300;
}

/// A card with a title, laid out as a column.
GameObject& panel(GameObject& parent, const char* name, const char* title, Vec2 anchor, Vec2 size, Vec2 at) {
    GameObject& card = theme::card(parent, name, size);
    ui::rectOf(card).place(anchor, size, at);
    auto& col = card.add<ui::VerticalLayout>();
    col.padding = ui::Padding::all(18);
    col.spacing = 10;
    col.controlChildWidth = col.forceExpandWidth = true;
    auto& t = theme::label(card, "Title", title, theme::current().titleFontSize * 0.8f);
    t.style.bold = true;
    // A width of -1 states no wish, because the column above sets the width of its children; the
    // height is what the layout takes from here.
    t.gameObject().add<ui::LayoutElement>().preferredSize = {-1, 34};
    return card;
}

void tall(GameObject& o, float h) { o.add<ui::LayoutElement>().preferredSize = {-1, h}; }

void buildControls(Scene& s) {
    const auto& th = theme::current();
    GameObject& c = theme::canvas(s, "Gallery Canvas");

    GameObject& buttons = panel(c, "Buttons", "বোতাম  Buttons", {0, 1}, {300, 380}, {24, -24});
    tall(theme::button(buttons, "Accept Button", "Accept", theme::ButtonKind::Primary, "check").gameObject(),
         56);
    tall(theme::button(buttons, "Collect Button", "১২০ টাকা নিন", theme::ButtonKind::Gain, "attach_money")
             .gameObject(),
         56);
    tall(theme::button(buttons, "Refuse Button", "Refuse", theme::ButtonKind::Refusal, "close").gameObject(),
         56);
    auto& locked = theme::button(buttons, "Locked Button", "Locked", theme::ButtonKind::Secondary, "lock");
    locked.interactable = false;
    tall(locked.gameObject(), 56);
    tall(theme::button(buttons, "Later Button", "পরে  Later", theme::ButtonKind::Plain).gameObject(), 56);

    GameObject& settings = panel(c, "Settings", "সেটিংস  Settings", {1, 1}, {340, 440}, {-24, -24});
    tall(theme::toggle(settings, "Bloom Toggle", "Bloom", true).gameObject(), 44);
    tall(theme::checkbox(settings, "Fog Check", "কুয়াশা  Fog", false).gameObject(), 44);
    tall(theme::slider(settings, "Sensitivity Slider", 0, 1, 0.6f).gameObject(), 40);
    tall(theme::dropdown(settings, "Graphics Dropdown", {"Low", "Medium", "High", "Ultra"}, 1).gameObject(),
         56);
    auto& name = theme::inputField(settings, "Shop Name Field", "Name your shop");
    name.setText("রহিম স্টোর Rahim Store");
    tall(name.gameObject(), 56);
    // The object handed back is not the one the column lays out; its parent is, so the height has
    // to go on the parent.
    auto& health = theme::bar(settings, "Health Bar", 0.75f, th.gain);
    tall(health.gameObject().transform().parent()->gameObject(), 18);

    GameObject& list = panel(c, "Contacts", "যোগাযোগ  Contacts", {0, 0}, {300, 220}, {24, 70});
    // The sizes add up: 300 less two paddings of 18 leaves 264 across, and 36 of padding, 34 of
    // title, 10 of spacing and 140 of list make the panel's 220.
    auto& scroll = theme::scrollList(list, "Contact List", {264, 140}, 8);
    tall(scroll.gameObject(), 140);
    // Rows go under scroll.content, not under the list itself. Six rows of 50 need at least 300,
    // more than the 140 shown, so there is something to scroll.
    for (const char* who :
         {"Uncle", "মা (Mother)", "Rickshaw Stand", "Hardware Shop", "খাবার গাড়ি", "Hospital"})
        tall(theme::button(scroll.content->gameObject(), who, who, theme::ButtonKind::Secondary, "person")
                 .gameObject(),
             50);

    auto& note = theme::label(c, "Caption",
                              "<b>Khanpura</b> — <color=marigold>চা</color> is ready at the stall. "
                              "<i>দোকান খোলা</i>, <color=gain>+120</color> <color=refusal>-40</color>",
                              24, ui::HAlign::Center);
    ui::rectOf(note.gameObject()).place({0.5f, 0}, {900, 48}, {0, 20});
    note.shadowColor = Color(0, 0, 0, 0.6f);
}

}  // namespace

TexturePtr pavingStones() {
    art::Painter p(128, 128);
    p.fill(Color::hex(0x8a8276));
    p.noise(8, 0.2f, 3, 7);
    // i runs to 4 so that a joint falls on both the 0 and the 128 edge; each is half cut off
    // there, and the halves meet when the texture repeats.
    for (int i = 0; i <= 4; ++i) {
        p.line({0, i * 32.0f}, {128, i * 32.0f}, 1.5f, Color::hex(0x5e574e));
        p.line({i * 32.0f, 0}, {i * 32.0f, 128}, 1.5f, Color::hex(0x5e574e));
    }
    return std::make_shared<Texture>(p.image());
}

void buildGallery(Scene& scene) {
    buildSky(scene);
    buildCourtyard(scene);
    buildControls(scene);
}

}  // namespace yards
