// Renders the look-development scene at several times of day and quality levels. Set
// KHANPURA_SHOTS to a folder to keep the pictures.
#include <cstdlib>
#include <filesystem>

#include "engine/render/art/painter.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/particles.hpp"
#include "render_fixture.hpp"

using namespace engine;

namespace {

// build() makes the scene once and setTime() then changes only its light, sky, fog and colours.
// build() has to run first, since setTime() writes through the volume, sun, lamps and window
// materials it leaves behind.
struct Gallery : test::RenderScene {
    PostProcessVolume* volume = nullptr;
    std::vector<Light*> lamps;
    // Holds the lamp's bulb as well as the windows. A house's windows share one material, so a
    // change here reaches them all.
    std::vector<MaterialPtr> windows;

    void build() {
        auto wallTex = [](Color base, int seed) {
            art::Painter p(128, 128);
            p.plaster(base, 0.08f, seed);
            p.stains(Color::hex(0x3b3229), 0.6f, seed);
            return std::make_shared<Texture>(p.image());
        };
        art::Painter brick(128, 128);
        brick.bricks({32, 12}, 2, Color::hex(0xa0553a), Color::hex(0xb8aa98));
        auto brickTex = std::make_shared<Texture>(brick.image());

        art::Painter road(128, 128);
        road.fill(Color::hex(0x4a4a4e));
        road.noise(6, 0.25f, 3, 4);
        road.noiseTint(40, Color::hex(0x6a655c), 0.3f, 5);
        auto roadMat = makeMaterial(std::make_shared<Texture>(road.image()));
        Mesh ground = art::plane({120, 120}, 1, 1);
        art::scaleUvs(ground, {20, 20});
        addMesh(ground, roadMat, {0, 0, 0}, "Ground");

        struct House {
            Vec3 pos, size;
            std::uint32_t colour;
            bool brick;
        };
        const House houses[] = {
            {{-7, 0, 8}, {6, 9, 6}, 0xd9a45b, false},   {{0, 0, 10}, {6, 12, 6}, 0xc98f8a, false},
            {{7, 0, 8}, {6, 7, 6}, 0x9cc7b0, false},    {{-14, 0, 12}, {6, 14, 6}, 0, true},
            {{14, 0, 12}, {6, 10, 6}, 0x8fb4d6, false},
        };
        int seed = 1;
        for (const House& h : houses) {
            Mesh m = art::box(h.size);
            art::boxUvs(m, 4);
            // The box is centred on its own origin, so its foot is at minus half its height: -4.5
            // for the house 9 tall. It is lifted by the same half when placed.
            art::shadeGround(m, -h.size.y * 0.5f, 2.5f);
            // The seed moves on only for plastered walls, giving those four houses different
            // stains (seeds 1 to 4). The brick house takes the shared picture, and its colour of 0
            // is not used.
            auto mat = makeMaterial(h.brick ? brickTex : wallTex(Color::hex(h.colour), seed++));
            auto& r = addMesh(m, mat, h.pos + Vec3(0, h.size.y * 0.5f, 0), "House");
            r.gameObject().isStatic = true;
            // Windows: emissive at night.
            auto win = makeMaterial(Color::hex(0x2a3440));
            // Colour and strength are only prepared here; the windows glow once setTime() turns
            // the Emission keyword on.
            win->emission = Color::hex(0xffc47a);
            win->emissionStrength = 1.2f;
            win->specular = 0.6f;
            windows.push_back(win);
            // One row for each full 3 units of height: 9 gives three rows, at 1.8, 4.8 and 7.8,
            // and 7 gives two, the rest being cut off.
            for (int fl = 0; fl < static_cast<int>(h.size.y / 3); ++fl)
                for (int c = -1; c <= 1; ++c) {
                    Mesh q = art::quad({1.0f, 1.4f});
                    // Set 0.02 in front of the wall, since two surfaces in the same plane would
                    // flicker through each other.
                    addMesh(q, win, h.pos + Vec3(c * 1.8f, 1.8f + fl * 3.0f, -h.size.z * 0.5f - 0.02f),
                            "Window")
                        .gameObject()
                        .isStatic = true;
                }
        }
        // Props: a rounded kiosk, a pole with a lamp, a capsule "person", spheres and cones.
        Mesh kiosk = art::roundedBox({2.4f, 2.4f, 1.6f}, 0.25f, 3);
        art::shadeGround(kiosk, -1.2f, 1.0f);
        addMesh(kiosk, makeMaterial(Color::hex(0x2f8f4e)), {-3, 1.2f, 1});
        Mesh awning = art::extrude({{-1.5f, 0}, {1.5f, 0}, {1.2f, 0.5f}, {-1.2f, 0.5f}}, 1.2f);
        addMesh(awning, makeMaterial(Color::hex(0xe0523a)), {-3, 2.6f, 0.6f});
        addMesh(art::capsule(0.3f, 1.7f), makeMaterial(Color::hex(0x3b6fb6)), {1.5f, 0.85f, -1});
        addMesh(art::sphere(0.35f), makeMaterial(Color::hex(0xe8c39e)), {1.5f, 1.95f, -1}, "Head");
        addMesh(art::cone(0.6f, 1.2f), makeMaterial(Color::hex(0xf0b030)), {4, 0.6f, 0});
        addMesh(art::cylinder(0.08f, 6, 8), makeMaterial(Color::hex(0x5a5a5a)), {3, 3, 3});
        // A thin diamond-shaped section swept along the sagging path. The path starts near the top
        // of the pole and is already in world coordinates, so the mesh is placed at the origin.
        auto cable = art::sweep({{0.02f, 0}, {0, 0.02f}, {-0.02f, 0}, {0, -0.02f}},
                                art::sagPath({3, 5.8f, 3}, {-9, 5.8f, 3}, 0.8f));
        addMesh(cable, makeMaterial(Color::hex(0x202020)), {0, 0, 0}, "Cable");
        Mesh pot = art::lathe({{0.3f, 0}, {0.45f, 0.2f}, {0.4f, 0.6f}, {0.25f, 0.75f}, {0.3f, 0.8f}}, 20);
        addMesh(pot, makeMaterial(Color::hex(0xb0603a)), {0, 0, -2}).gameObject().add<Outline>();

        auto& lampObj = scene->create("Lamp");
        lampObj.transform().setPosition({3, 5.6f, 2.6f});
        lampObj.transform().setForward({0, -1, 0});
        auto& lamp = lampObj.add<Light>();
        lamp.type = LightType::Spot;
        lamp.color = Color::hex(0xffc27a);
        // Off until setTime() switches it on for the night.
        lamp.intensity = 0;
        lamp.range = 14;
        lamp.spotAngle = 100;
        lamp.innerSpotAngle = 60;
        lamps.push_back(&lamp);
        auto bulbMat = makeMaterial(Color::hex(0xffffff));
        bulbMat->emission = Color::hex(0xffd7a0);
        // 0 is more than "off": setTime() knows the bulb among the windows by a strength of 0 or
        // 6.
        bulbMat->emissionStrength = 0;
        bulbMat->enableKeyword(Keyword::Emission);
        windows.push_back(bulbMat);
        addMesh(art::sphere(0.15f), bulbMat, {3, 5.75f, 2.6f}, "Bulb");

        auto& smoke = scene->create("Smoke");
        smoke.transform().setPosition({-3, 2.8f, 1});
        auto& ps = smoke.add<ParticleSystem>();
        ps.rate = 20;
        ps.speedMin = 0.4f;
        ps.speedMax = 0.8f;
        ps.lifetimeMin = 2;
        ps.lifetimeMax = 3;
        ps.size = OverLife<float>(0.3f, 1.2f);
        ps.color = OverLife<Color>(Color(0.9f, 0.9f, 0.9f, 0.5f), Color(0.8f, 0.8f, 0.8f, 0));

        auto& cam = addCamera({0, 2.2f, -9}, {0, 3.5f, 5});
        cam.farClip = 400;
        // The direction is only a start; setTime() turns the sun for each time of day.
        addSun({0, 0, 1});
        auto& vol = scene->create("Global Volume").add<PostProcessVolume>();
        volume = &vol;
    }

    // Sets each value afresh, so the times can follow one another in any order. A name other than
    // "night" or "dusk" gives the day.
    void setTime(const char* when) {
        RenderSettings& rs = renderSettings();
        const std::string w = when;
        const bool night = w == "night";
        const bool dusk = w == "dusk";
        rs.sky = std::make_shared<Sky>(night ? nightSky() : dusk ? duskSky() : daySky());
        rs.fogColor = night ? Color::hex(0x1c2a44) : dusk ? Color::hex(0xd99a70) : Color::hex(0xc3d3e0);
        rs.ambientSky = night ? Color::hex(0x3a5088) : dusk ? Color::hex(0x8a7a9a) : Color::hex(0x8fa8c8);
        rs.ambientGround = night ? Color::hex(0x222634) : dusk ? Color::hex(0x5a4030) : Color::hex(0x6e6152);
        rs.fogStart = 20;
        rs.fogEnd = 200;
        // The sun's pitch in degrees: at dusk 8 makes the light nearly level, by day 42 brings it
        // well down from above. At night its intensity is 0.
        const float angle = night ? 200 : dusk ? 8 : 42;
        sun->gameObject().transform().setRotation(euler(angle, dusk ? 150 : -50, 0));
        sun->intensity = night ? 0 : 1.5f;
        sun->color = dusk ? Color::hex(0xffa060) : Color::hex(0xfff1dc);
        volume->colorAdjustments.postExposure = night ? 0.3f : dusk ? 0.2f : 0.0f;
        volume->colorAdjustments.colorFilter = night ? Color::hex(0xb8c8ff) : Color(1, 1, 1, 1);
        for (auto& m : windows) {
            m->setKeyword(Keyword::Emission, night || dusk);
            // Only the bulb switches between 0 and 6. The windows keep their 1.2 and depend on the
            // keyword alone; a window set to 0 or 6 would be handled as a bulb.
            if (m->emissionStrength == 0 || m->emissionStrength == 6) m->emissionStrength = night ? 6 : 0;
        }
        for (Light* l : lamps) l->intensity = night ? 3 : 0;
    }
};

}  // namespace

// Adds up the brightness of every fourth pixel each way. The pictures are the same size, so the
// sums can be compared directly; dusk is drawn but not compared.
TEST_F(Gallery, DayDuskAndNightEachLookTheirPart) {
    build();
    const char* dir = std::getenv("KHANPURA_SHOTS");
    if (dir) std::filesystem::create_directories(dir);
    float day = 0, night = 0;
    for (const char* when : {"day", "dusk", "night"}) {
        setTime(when);
        // A third of a second, in which the smoke emits about seven puffs at 20 a second. It runs
        // on through all three times and is not restarted.
        for (int i = 0; i < 10; ++i) rt.frame(1.0f / 30);  // let the smoke rise
        Image img = renderer->capture({640, 360});
        float sum = 0;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) sum += test::luminance(img.at(x, y));
        if (std::string(when) == "day") day = sum;
        if (std::string(when) == "night") night = sum;
        if (dir) img.savePng(std::string(dir) + "/" + when + ".png");
        if (dir) {
            // Tilts the camera for a second picture of the sky, after the brightness has been
            // measured.
            camera->gameObject().transform().setEulerAngles({-30, 20, 0});
            renderer->capture({320, 180}).savePng(std::string(dir) + "/" + when + "_sky.png");
            // Turns back to the point build() aimed at; otherwise the next time of day would be
            // measured from the tilted view and the sums would not match.
            camera->gameObject().transform().lookAt({0, 3.5f, 5});
        }
    }
    EXPECT_GT(day, night * 1.5f);
    EXPECT_GT(night, 0);
}

TEST_F(Gallery, EveryQualityLevelDraws) {
    build();
    // Needed even for a plain picture, because build() leaves the sky, the fog and the sun's final
    // direction to setTime().
    setTime("day");
    const char* dir = std::getenv("KHANPURA_SHOTS");
    for (int q = 0; q < kQualityLevels; ++q) {
        setQualityLevel(q);
        Image img = shot(640, 360);
        // Asks only that the middle of the picture is not black; how the levels differ is not
        // checked here.
        EXPECT_GT(test::luminance(img.at(320, 180)), 0.02f) << "level " << q;
        if (dir) img.savePng(std::string(dir) + "/quality" + std::to_string(q) + ".png");
    }
}
