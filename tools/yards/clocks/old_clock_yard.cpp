/*
 * Builds a courtyard where a TimeController drives the sun and sky, beside three small movers that
 * run on components of their own. The movers are put together first from plain meshes through one
 * shared helper. The clock is then given the scene's sun, two skies and a starting share of the
 * day. A readout closure keeps a Ref to the clock and turns that share into the text on screen.
 */
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "game/core/time/time_controller.hpp"
#include "game/core/world/world_effects.hpp"
#include "yards/clocks/clock_yards.hpp"
#include "yards/walkers/walker_yard_kit.hpp"

namespace yards {

using namespace engine;

namespace {

// With a parent, at is an offset in the parent's space; without one it is a world position. Each
// call makes its own material.
GameObject& piece(Scene& s, const char* name, Mesh mesh, Color colour, Vec3 at, Transform* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    if (parent)
        o.transform().setLocalPosition(at);
    else
        o.transform().setPosition(at);
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), makeMaterial(colour));
    return o;
}

/// A weather vane on a pole that turns about its upright.
void vane(Scene& s, Vec3 at) {
    piece(s, "Vane Pole", art::cylinder(0.05f, 3, 8), Color::hex(0x4a4a4a), at + Vec3(0, 1.5f, 0));
    GameObject& head = s.create("Weather Vane");
    head.transform().setPosition(at + Vec3(0, 3.05f, 0));
    piece(s, "Vane Arrow", art::box({0.08f, 0.08f, 1.2f}), Color::hex(0x2c3e50), Vec3(0), &head.transform());
    piece(s, "Vane Tail", art::box({0.04f, 0.4f, 0.35f}), Color::hex(0xc9962f), {0, 0, -0.55f},
          &head.transform());
    head.add<AutoRotate>().rotationSpeed = 40;
}

/// A wall fan whose blades spin about their own axis.
void fan(Scene& s, Vec3 at) {
    piece(s, "Fan Box", art::box({1.1f, 1.1f, 0.2f}), Color::hex(0xd8d2c4), at);
    GameObject& blades = s.create("Fan Blades");
    blades.transform().setPosition(at + Vec3(0, 0, -0.14f));
    for (int i = 0; i < 3; ++i) {
        GameObject& b = piece(s, "Fan Blade", art::box({0.14f, 0.45f, 0.02f}), Color::hex(0x3f6b4a), Vec3(0),
                              &blades.transform());
        // The turn has to come before the offset, because the offset is read through
        // localRotation. Blades at 0, 120 and 240 degrees are each pushed 0.24 out along their own
        // length; half of 0.45 is 0.225, so the inner ends stop 0.015 from the axis.
        b.transform().setLocalEulerAngles({0, 0, i * 120.0f});
        b.transform().setLocalPosition(b.transform().localRotation() * Vec3(0, 0.24f, 0));
    }
    blades.add<RotateBar>().speed = 240;
}

/// A paper kite drifting slowly across the sky.
void kite(Scene& s, Vec3 at) {
    GameObject& k = piece(s, "Kite", art::box({0.7f, 0.7f, 0.02f}), Color::hex(0xe74c3c), at);
    k.transform().setEulerAngles({0, 0, 45});
    k.add<Movement>().movementVector = {0.4f, 0.05f, 0};
}

// dayShare is the share of a day gone by: 0.3 gives minute 432, shown as 07:12. The % 24 turns a
// full share of 1 into 00:00 instead of 24:00.
std::string clockTime(float dayShare) {
    const int minutes = static_cast<int>(std::floor(dayShare * 24 * 60));
    return fmt::format("{:02}:{:02}", minutes / 60 % 24, minutes % 60);
}

}  // namespace

void buildOldClockYard(Scene& s) {
    walkerCourtyard(s);
    vane(s, {-4, 0, 8});
    fan(s, {4, 1.8f, 15.7f});
    kite(s, {-6, 7, 14});

    GameObject& eye = walkerEye(s, {0, 2.2f, -6});
    eye.transform().setRotation(euler(-4, 0, 0));
    // The older clock leaves the haze as it is: a daylight haze under a night sky would glow, so
    // this camera sees none.
    s.create("Clear Air").add<NoFog>().cameraWithoutFog = eye.get<Camera>();

    auto& clock = s.create("Old Clock").add<TimeController>();
    clock.sun = s.find("Sun")->get<Light>();
    clock.secondsInFullDay = 40;
    clock.SkyDay = std::make_shared<Sky>(daySky());
    clock.SkyNight = std::make_shared<Sky>(nightSky());
    clock.TimeofChecking = 1;
    clock.currentTimeOfDay = 0.3f;

    Ref<TimeController> c = &clock;
    walkerReadout(walkerCanvas(s), "The older clock", [c]() -> std::string {
        TimeController* t = c.get();
        if (!t) return "gone";
        // Day runs from 0.2 to 0.7, that is 04:48 to 16:48, both ends included; the start at 0.3
        // is therefore day.
        const bool night = t->currentTimeOfDay > 0.7f || t->currentTimeOfDay < 0.2f;
        const Light* sun = t->sun.get();
        return fmt::format("{} ({})\nsun {}", clockTime(t->currentTimeOfDay), night ? "night" : "day",
                           sun && sun->intensity > 0.2f ? "up" : "out");
    });
}

}  // namespace yards
