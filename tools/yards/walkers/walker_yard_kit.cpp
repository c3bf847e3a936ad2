/*
 * Builds the set shared by the walker yards: light and haze, a floor with walls and obstacles, the
 * main camera, a canvas and a readout card. A yard lays the courtyard first, adds its walker and
 * eye, then hands walkerReadout a function. YardReadout keeps that function and calls it after
 * each frame to refill its label. Sky and fog go into the shared render settings, not into the
 * scene passed in.
 */
#include "yards/walkers/walker_yard_kit.hpp"

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "yards/gallery.hpp"

namespace yards {

using namespace engine;

namespace {

// The position is the middle of the base: the object is raised by half its height, so a platform
// 0.6 high placed at y 0 has its centre at 0.3. The mesh must be centred on its origin and match
// the size, which also sets the collider.
GameObject& solid(Scene& s, const char* name, Mesh mesh, const MaterialPtr& m, Vec3 at, Vec3 size) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at + Vec3(0, size.y * 0.5f, 0));
    o.isStatic = true;
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), m);
    o.add<BoxCollider>().size = size;
    return o;
}

MaterialPtr plaster(std::uint32_t colour, int seed) {
    art::Painter p(128, 128);
    p.plaster(Color::hex(colour), 0.08f, seed);
    p.stains(Color::hex(0x3b3229), 0.45f, seed);
    return makeMaterial(std::make_shared<Texture>(p.image()));
}

MaterialPtr planks() {
    art::Painter p(128, 128);
    p.fill(Color::hex(0x9a6b3f));
    p.noise(6, 0.18f, 4, 11);
    // Three seams at 32, 64 and 96 divide the 128 pixel square into four boards.
    for (int i = 1; i < 4; ++i) p.line({0, i * 32.0f}, {128, i * 32.0f}, 2, Color::hex(0x5b3a20));
    return makeMaterial(std::make_shared<Texture>(p.image()));
}

}  // namespace

void walkerCourtyard(Scene& s) {
    RenderSettings& rs = renderSettings();
    rs.sky = std::make_shared<Sky>(daySky());
    rs.fogColor = Color::hex(0xd8d4c8);
    rs.fogStart = 30;
    rs.fogEnd = 160;
    GameObject& sun = s.create("Sun");
    // From over the viewer's shoulder, so the far wall stands in the light.
    sun.transform().setRotation(euler(42, 25, 0));
    auto& l = sun.add<Light>();
    l.type = LightType::Directional;
    l.intensity = 1.25f;
    l.color = Color::hex(0xfff1dc);

    Mesh ground = art::plane({60, 60}, 1, 1);
    art::scaleUvs(ground, {15, 15});
    GameObject& g = s.create("Courtyard");
    g.isStatic = true;
    g.add<MeshRenderer>(std::make_shared<Mesh>(std::move(ground)), makeMaterial(pavingStones()));
    auto& c = g.add<BoxCollider>();
    c.size = {60, 1, 60};
    // A slab 1 thick centred at -0.5 has its top at y 0, where things stand.
    c.center = {0, -0.5f, 0};

    // Walls on three sides, in the town's plaster colours, so turning shows against something.
    struct Wall {
        Vec3 at, size;
        std::uint32_t colour;
    };
    const Wall walls[] = {{{0, 0, 16}, {24, 4, 0.5f}, 0xd9a45b},
                          {{-12, 0, 4}, {0.5f, 3, 24}, 0xc98f8a},
                          {{12, 0, 4}, {0.5f, 3, 24}, 0x9cc7b0}};
    // Goes up by one per wall, giving 5, 6 and 7, so the walls don't share one pattern of stains.
    int seed = 5;
    for (const Wall& w : walls) {
        Mesh m = art::box(w.size);
        art::boxUvs(m, 3);
        // The mesh is centred, so its foot lies at minus half the height: -2 for the wall 4 high.
        art::shadeGround(m, -w.size.y * 0.5f, 2.0f);
        solid(s, "Wall", std::move(m), plaster(w.colour, seed++), w.at, w.size);
    }
    // A low wooden platform to step off, and crates to walk round.
    Mesh deck = art::box({4, 0.6f, 3});
    art::boxUvs(deck, 2);
    solid(s, "Platform", std::move(deck), planks(), {-7, 0, 9}, {4, 0.6f, 3});
    // The third crate's base is at 0.8, the height of a crate, so it rests on the other two.
    for (Vec3 at : {Vec3(6, 0, 10), Vec3(7.2f, 0, 10.3f), Vec3(6.6f, 0.8f, 10.1f)}) {
        Mesh m = art::box({0.8f, 0.8f, 0.8f});
        art::boxUvs(m, 1);
        solid(s, "Crate", std::move(m), planks(), at, {0.8f, 0.8f, 0.8f});
    }
    struct Spot {
        const char* name;
        Vec3 at;
    };
    for (const Spot& p : {Spot{"North Spot", {0, 0, 6}}, Spot{"East Spot", {6, 0, 0}},
                          Spot{"West Spot", {-6, 0, 0}}, Spot{"South Spot", {0, 0, -6}}})
        s.create(p.name).transform().setPosition(p.at);
}

GameObject& walkerEye(Scene& s, Vec3 at) {
    GameObject& eye = s.create("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().setPosition(at);
    eye.add<Camera>().fieldOfView = 55;
    eye.add<CameraBrain>();
    eye.add<AudioListener>();
    return eye;
}

GameObject& walkerCanvas(Scene& s) { return ui::theme::canvas(s, "Yard Canvas", 10); }

void YardReadout::onAfterFrame() {
    // Leaves things as they are when the label has gone or no function was given.
    if (auto* l = label.get(); l && read) l->text = read();
}

YardReadout& walkerReadout(GameObject& canvas, const std::string& title, std::function<std::string()> read) {
    GameObject& card = ui::theme::card(canvas, "Readout", {420, 108});
    ui::rectOf(card).place({0, 1}, {420, 108}, {28, -28});
    card.get<ui::ImageView>()->raycastTarget = false;
    auto& head = ui::theme::label(card, "Readout Title", title, 26);
    ui::rectOf(head.gameObject()).place({0, 1}, {390, 36}, {16, -10});
    head.color = ui::theme::current().accent;
    auto& line = ui::theme::label(card, "Readout Line", "", 22);
    ui::rectOf(line.gameObject()).place({0, 1}, {390, 56}, {16, -48});
    auto& r = card.add<YardReadout>();
    // The function is kept and called after the yard's builder has returned, so it must not
    // capture the builder's locals by reference.
    r.read = std::move(read);
    r.label = &line;
    return r;
}

std::string compass(const Vec3& forward) {
    // Adding 45 centres each word on its heading: yaw 90 gives 135 / 90 = 1.5, floored to 1, east.
    // From 315 the quotient reaches 4, which the remainder brings back to 0, north.
    const float yaw = wrapDegrees(yawOf(forward));
    static const char* kWords[] = {"north", "east", "south", "west"};
    return kWords[static_cast<int>(std::floor((yaw + 45) / 90)) % 4];
}

}  // namespace yards
