/*
 * Builds an evening courtyard around a TimeManager, with a lamp glow and a shop window that change
 * at night. ClockStarter sets the time when its component starts, and a card of labels is handed
 * to TimeUI to show it. Separately, one button drives the rickshaw events through VantorEvent, and
 * the board's own renderer serves as the record of whether the mode is on. The closures for the
 * buttons and the readout hold Refs and check them at each call.
 */
#include <memory>

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/theme.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/time/night_light.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/core/time/time_ui.hpp"
#include "yards/clocks/clock_yards.hpp"
#include "yards/walkers/walker_yard_kit.hpp"

namespace yards {

using namespace engine;

namespace {

/// Sets the tick clock going at its first frame, as a scene that wants it on its own would.
class ClockStarter : public Component {
public:
    Ref<TimeManager> clock;
    // 17:58 is two clock minutes before the hour, so the first hourly check comes soon after the
    // start.
    int day = 1, hour = 17, minute = 58, year = 1;

private:
    void onStart() override {
        if (auto* c = clock.get()) c->SetupTime(day, hour, minute, year);
    }
};

/// A street lamp whose glow (a light and a bright globe) is the night object.
void lamp(Scene& s, Vec3 at) {
    GameObject& post = s.create("Lamp Post");
    post.transform().setPosition(at + Vec3(0, 1.6f, 0));
    post.isStatic = true;
    post.add<MeshRenderer>(std::make_shared<Mesh>(art::cylinder(0.07f, 3.2f, 10)),
                           makeMaterial(Color::hex(0x3b3f44)));
    // The glow is its own object so that one setActive switches globe and light together. At 3.3
    // with a radius of 0.22 the globe reaches down to 3.08 and covers the post's top at 3.2.
    GameObject& glow = s.create("Lamp Glow");
    glow.transform().setPosition(at + Vec3(0, 3.3f, 0));
    auto globe = makeMaterial(Color::hex(0xfff1c4));
    globe->emission = Color::hex(0xffd58a);
    globe->emissionStrength = 3;
    globe->enableKeyword(Keyword::Emission);
    glow.add<MeshRenderer>(std::make_shared<Mesh>(art::sphere(0.22f, 14, 10)), globe);
    auto& light = glow.add<Light>();
    light.type = LightType::Point;
    light.color = Color::hex(0xffc977);
    light.intensity = 2.2f;
    light.range = 9;
    // Dark until night. NightLight sits on the post, which is left active, not on the glow it is
    // given.
    glow.setActive(false);
    post.add<NightLight>().NighLightOBJ = &glow;
}

/// A shop window that lights up at night.
void window(Scene& s, Vec3 at) {
    GameObject& w = s.create("Shop Window");
    w.transform().setPosition(at);
    auto day = makeMaterial(Color::hex(0x27313c));
    auto night = makeMaterial(Color::hex(0x4a3a22));
    night->emission = Color::hex(0xffc47a);
    night->emissionStrength = 1.6f;
    night->enableKeyword(Keyword::Emission);
    // The window starts with the day material, and NightMaterial gets the same two pointers, so
    // the material on the renderer and the one in m.day are one object.
    w.add<MeshRenderer>(std::make_shared<Mesh>(art::quad({2.4f, 1.6f})), day);
    auto& m = w.add<NightMaterial>();
    m.day = day;
    m.night = night;
}

/// The rickshaw stand's board: shown only in rickshaw mode.
GameObject& standBoard(Scene& s, Vec3 at) {
    GameObject& board = s.create("Rickshaw Board");
    board.transform().setPosition(at);
    auto& r = board.add<MeshRenderer>(std::make_shared<Mesh>(art::box({1.6f, 0.9f, 0.08f})),
                                      makeMaterial(Color::hex(0x2f7d4a)));
    auto& box = board.add<BoxCollider>();
    box.size = {1.6f, 0.9f, 0.08f};
    auto& e = board.add<RickshawEvent>();
    e.meshRenderer = &r;
    e.boxCollider = &box;
    return board;
}

// The label starts empty and waits for TimeUI to fill it. It hangs from the card's top left
// corner, so at takes a positive x and a negative y to stay inside.
ui::Label& clockLabel(GameObject& card, const char* name, float size, Vec2 at) {
    auto& l = ui::theme::label(card, name, "", size);
    ui::rectOf(l.gameObject()).place({0, 1}, {200, 40}, at);
    return l;
}

}  // namespace

void buildTickClockYard(Scene& s) {
    walkerCourtyard(s);
    auto& events = s.create("Event Hub").add<VantorEvent>();
    lamp(s, {-2.5f, 0, 7});
    window(s, {1.5f, 1.6f, 15.7f});
    standBoard(s, {4.5f, 1.2f, 9});

    GameObject& eye = walkerEye(s, {0, 2.2f, -5});
    eye.transform().setRotation(euler(-2, 0, 0));

    GameObject& clockObject = s.create("Tick Clock");
    auto& clock = clockObject.add<TimeManager>();
    clock.timeScale = 10;
    clock.skyboxDay = std::make_shared<Sky>(daySky());
    clock.skyboxNight = std::make_shared<Sky>(duskSky());
    // The clock swings the sun down with the evening.
    clock.sunTransform = s.find("Sun");
    clock.SunMove = true;
    clockObject.add<ClockStarter>().clock = &clock;
    clockObject.add<Test>();

    GameObject& canvas = walkerCanvas(s);
    GameObject& card = ui::theme::card(canvas, "Clock Card", {260, 150});
    ui::rectOf(card).place({1, 1}, {260, 150}, {-28, -28});
    auto& shown = card.add<TimeUI>();
    shown.timeText = &clockLabel(card, "Clock Time", 40, {18, -12});
    shown.dateText = &clockLabel(card, "Clock Date", 22, {18, -62});
    shown.dayText = &clockLabel(card, "Clock Day", 22, {18, -96});

    auto& boost = ui::theme::button(canvas, "Speed Boost", "Tick", ui::theme::ButtonKind::Secondary,
                                    "schedule", {200, 64});
    ui::rectOf(boost.gameObject()).place({1, 0}, {200, 64}, {-28, 28});
    Ref<Test> ticker = clockObject.get<Test>();
    boost.onClick.subscribe(
        [ticker] {
            if (auto* t = ticker.get()) t->ClickSpeedboost();
        },
        &boost);
    auto& rickshaw = ui::theme::button(canvas, "Rickshaw Mode", "Rickshaw", ui::theme::ButtonKind::Secondary,
                                       "electric_rickshaw", {220, 64});
    // Speed Boost takes 28 of margin and 200 of width from the same corner, 228 in all; -252
    // leaves a gap of 24 beside it.
    ui::rectOf(rickshaw.gameObject()).place({1, 0}, {220, 64}, {-252, 28});
    Ref<VantorEvent> hub = &events;
    Ref<RickshawEvent> board = s.find("Rickshaw Board")->get<RickshawEvent>();
    rickshaw.onClick.subscribe(
        [hub, board] {
            // The mode is read from the board's renderer, not kept in a bool of its own, so the
            // button follows whatever the board shows. If the hub or the board is gone the press
            // does nothing; if just the renderer is gone, the press calls RickshawOn.
            VantorEvent* h = hub.get();
            RickshawEvent* b = board.get();
            if (!h || !b) return;
            // Each press turns the mode the other way.
            if (b->meshRenderer.get() && b->meshRenderer.get()->enabled())
                h->RickshawOff();
            else
                h->RickshawOn();
        },
        &rickshaw);

    // The glow starts inactive, so the search has to take in inactive objects; the Ref is kept and
    // activeSelf is read at each call.
    Ref<GameObject> glow = s.findIncludingInactive("Lamp Glow");
    walkerReadout(canvas, "The tick clock", [glow, board]() -> std::string {
        GameObject* g = glow.get();
        RickshawEvent* b = board.get();
        const bool boardShown = b && b->meshRenderer.get() && b->meshRenderer.get()->enabled();
        return fmt::format("lamp {}\nrickshaw board {}", g && g->activeSelf() ? "lit" : "dark",
                           boardShown ? "up" : "down");
    });
}

}  // namespace yards
