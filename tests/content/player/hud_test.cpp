// The on-foot HUD bound to the ready player: its layout at the three screen sizes, and its
// controls driving the player through the real interface and input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/interact_prompt.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_template.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/player/input/trailkit_inputs.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

struct HudWorld : ::testing::Test {
    // Declared ahead of the runtime, so it is built first and destroyed last. TearDown reads it
    // while the runtime still exists.
    LogCapture log;
    engine::Runtime rt;
    // Owned by the runtime, which takes each system as a unique_ptr. These pointers are good for
    // as long as rt lives.
    engine::Input* in = nullptr;
    ui::UiSystem* uis = nullptr;
    engine::Scene* scene = nullptr;
    GameObject* player = nullptr;
    content::Hud hud;

    void SetUp() override {
        in = &rt.addSystem(std::make_unique<engine::Input>());
        rt.addSystem(std::make_unique<engine::Physics>());
        rt.addSystem(std::make_unique<engine::AnimationSystem>());
        rt.addSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioOptions{engine::AudioOutput::Silent}));
        uis = &rt.addSystem(std::make_unique<ui::UiSystem>());
        // Joins the two systems: a touch the tests begin on the Input reaches the interface
        // through this handler. Pointer ids are passed along, so two fingers down at once stay
        // separate.
        in->pointer.subscribe([this](const engine::PointerEvent& e) {
            if (e.phase == engine::PointerPhase::Down) uis->pointerDown(e.pointerId, e.position);
            if (e.phase == engine::PointerPhase::Move) uis->pointerMove(e.pointerId, e.position);
            if (e.phase == engine::PointerPhase::Up) uis->pointerUp(e.pointerId, e.position);
        });
        resize({1280, 720});
        scene = &rt.newEmptyScene("yard");
        rt.buildInto(*scene, [&](engine::Scene& s) {
            auto& g = s.create("Ground");
            g.transform().setPosition({0, -0.5f, 0});
            // One metre thick and centred at -0.5, so its top is at height 0, where the player
            // stands.
            g.add<engine::BoxCollider>().size = {200, 1, 200};
            player = &s.instantiate(content::playerTemplate());
            content::buildPlayerCamera(s, *player);
            hud = content::buildHud(s, *player);
            content::MinimapArt art;
            art.plan = engine::Image(8, 8, engine::Color(0.6f, 0.5f, 0.3f));
            content::buildMinimap(s, *player, hud, art);
        });
        // Fifteen frames pass before a test body starts, so the player and the HUD have already
        // been updated when the first expectation is checked.
        seconds(0.5f);
    }
    // An error logged at any point in the test fails it, even when its own expectations all hold.
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    // The interface, the input and the camera each keep a screen size and must agree, or touches
    // would not land where the controls are laid out. The camera's is set through a static call,
    // so it does not belong to this runtime; SetUp sets it again for each test.
    void resize(engine::IVec2 size) {
        uis->setScreenSize(size);
        in->setScreenSize(size);
        engine::Camera::setScreenSize(size);
    }
    // Runs at least one frame, so seconds(0) is how the tests say "one frame". Otherwise the count
    // is cut down to whole frames at 30 a second: 0.1 gives 3.
    void seconds(float s) {
        for (int i = 0; i < std::max(1, static_cast<int>(s * 30)); ++i) rt.frame(1.0f / 30);
    }
    Rect rectOf(GameObject* o) {
        // The layout test resizes and activates controls without running a frame, so the layout is
        // brought up to date before it is measured.
        uis->refresh();
        return ui::rectOf(*o).screenRect();
    }
    // The first control with this name decides, and a name not in the list counts as not tappable.
    // This does not refresh the layout itself; the layout test calls rectOf first.
    bool tappable(const std::string& name) {
        for (const auto& c : uis->tappableControls())
            if (c.name == name) return c.interactable && c.reachable;
        return false;
    }
    /// A finger down on a control and up again, a frame apart, as the playtest taps.
    void tap(GameObject* o) {
        // The place is measured once, at the press. The frame after endTouch lets the release take
        // effect before the caller looks at the result. Other fingers stay down throughout.
        const auto f = in->beginTouch(rectOf(o).center());
        seconds(0);
        in->endTouch(f);
        seconds(0);
    }
    TrailkitInputs& record() { return *player->get<TrailkitInputs>(); }
};

struct ScreenCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    engine::IVec2 size;
};

// HudWorld is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class HudLayout : public HudWorld, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HudLayout, EveryControlIsOnScreenThumbSizedAndClearOfTheOthers) {
    // SetUp built the HUD at 1280x720, so the other two sizes also check that an existing layout
    // follows a change of screen.
    resize(GetParam().size);
    // These depend on the situation and may be hidden. No frame runs after this, because the
    // prompt's update would hide the interact button again.
    for (GameObject* o : {hud.interact, hud.attack, hud.enter, hud.phone, hud.menu}) o->setActive(true);
    // The names do more than label failures: tappable looks controls up by them, and the word
    // "Button" selects the circle comparison below.
    const struct {
        const char* name;
        GameObject* object;
    } items[] = {
        {"Joystick", hud.joystick},        {"Jump Button", hud.jump},     {"Sprint Button", hud.sprint},
        {"Interact Button", hud.interact}, {"Attack Button", hud.attack}, {"Enter Button", hud.enter},
        {"Phone Button", hud.phone},       {"Menu Button", hud.menu},     {"Minimap", hud.minimap}};
    const Vec2 screen(GetParam().size);
    // 720 in landscape and portrait, 1080 in wide. The smallest allowed control is therefore 72 or
    // 108 across, and the smallest gap between buttons 10.8 or 16.2.
    const float shortSide = std::min(screen.x, screen.y);
    std::vector<Rect> rects;
    for (const auto& it : items) {
        const Rect r = rectOf(it.object);
        rects.push_back(r);
        EXPECT_GE(r.x, 0) << it.name;
        EXPECT_GE(r.y, 0) << it.name;
        EXPECT_LE(r.x + r.w, screen.x) << it.name;
        EXPECT_LE(r.y + r.h, screen.y) << it.name;
        // A thumb is about a tenth of a phone's short side.
        EXPECT_GE(std::min(r.w, r.h), 0.1f * shortSide) << it.name;
        if (it.object != hud.minimap) {
            EXPECT_TRUE(tappable(it.name)) << it.name << " cannot be tapped";
        }
    }
    // Well apart: round buttons are compared by their circles, the rest by their boxes.
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i];
            const Rect& b = rects[j];
            // Both must be buttons; a button beside the joystick or the minimap is compared by
            // boxes.
            const bool round = std::string(items[i].name).find("Button") != std::string::npos &&
                               std::string(items[j].name).find("Button") != std::string::npos;
            if (round) {
                // Distance between centres less both radii, taking width as diameter. Two buttons
                // 100 wide and offset by 90 both ways are 127 apart, a gap of 27, though their
                // boxes overlap.
                const float gap = glm::length(a.center() - b.center()) - (a.w + b.w) * 0.5f;
                EXPECT_GE(gap, 0.015f * shortSide) << items[i].name << " and " << items[j].name;
            } else {
                const Rect o = a.intersect(b);
                EXPECT_TRUE(o.w <= 0 || o.h <= 0) << items[i].name << " overlaps " << items[j].name;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Hud, HudLayout,
                         ::testing::Values(ScreenCase{"landscape", {1280, 720}},
                                           ScreenCase{"wide", {2340, 1080}},
                                           ScreenCase{"portrait", {720, 1280}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudWorld, TheInteractButtonShowsOnlyForSomethingUsableInTheMiddleOfTheView) {
    EXPECT_FALSE(hud.interact->activeSelf());
    // A box 1.5 m ahead of the player, at the height the view's middle crosses there.
    GameObject& bell = scene->create("Bell");
    bell.transform().setPosition({0.5f, 1.2f, 1.5f});
    // Spans x 0 to 1, height 0 to 2.4 and z 1.3 to 1.7.
    bell.add<engine::BoxCollider>().size = {1, 2.4f, 0.4f};
    auto& use = bell.add<ZT4DefaultEvent>();
    int rung = 0;
    use.OnEvent.subscribe([&] { ++rung; });
    seconds(0.1f);
    EXPECT_TRUE(hud.interact->activeSelf());
    tap(hud.interact);
    // Exactly one: the press and the release together make a single use.
    EXPECT_EQ(rung, 1);
    // Switched off, the thing is not offered.
    use.setEnabled(false);
    // The box collider is still in view; the disabled component alone must be enough to withdraw
    // the offer.
    seconds(0.1f);
    EXPECT_FALSE(hud.interact->activeSelf());
    use.setEnabled(true);
    seconds(0.1f);
    EXPECT_TRUE(hud.interact->activeSelf());
    // The view turned away from it: nothing in front any more.
    player->get<CineVirtualCamera>()->_xInput = 120;
    // The bell is still enabled and in its place, so the turned view alone has to hide the button.
    seconds(0.1f);
    EXPECT_FALSE(hud.interact->activeSelf());
}

TEST_F(HudWorld, TheThumbsDriveThePlayer) {
    const Vec3 start = player->transform().position();
    // Left thumb pushes the joystick forward and holds it.
    const Rect stick = rectOf(hud.joystick);
    // This finger stays down until near the end of the test, so the sprint tap and the look drag
    // both happen with another touch held.
    const auto left = in->beginTouch(stick.center());
    seconds(0);
    // Up the screen is forward. Four tenths of the height from the centre is still inside the
    // joystick's box and must give nearly full deflection.
    in->moveTouch(left, stick.center() + Vec2(0, stick.h * 0.4f));
    seconds(1);
    EXPECT_GT(record().move.y, 0.9f);
    EXPECT_GT(player->transform().position().z - start.z, 1.0f);
    // Meanwhile the right thumb taps sprint, and the icon shows it.
    tap(hud.sprint);
    EXPECT_TRUE(record().sprint);
    EXPECT_EQ(hud.sprint->child("Icon")->get<ui::Graphic>()->color, TrailkitInputs::kSprintOnTint);
    // And the right thumb turns the view on the look pad, away from the controls.
    const float yaw = player->get<CineVirtualCamera>()->_xInput;
    const Rect pad = rectOf(hud.lookPad);
    // Right of the pad's centre and a little above its middle.
    const Vec2 at{pad.center().x + 100, pad.y + pad.h * 0.6f};
    const auto right = in->beginTouch(at);
    seconds(0);
    in->moveTouch(right, at + Vec2(120, 0));
    seconds(0.1f);
    in->endTouch(right);
    // A drag of 120 turns the view by 20.4. The finger rests for the remaining frames, so a
    // movement counted more than once would break the tolerance, as would the held joystick finger
    // turning the view.
    EXPECT_NEAR(player->get<CineVirtualCamera>()->_xInput - yaw, 120 * 0.17f, 0.01f);
    in->endTouch(left);
    seconds(0.1f);
    EXPECT_EQ(record().move, Vec2(0));
    // Sprint is a switch: it stayed on after the first tap was released, and a second tap turns it
    // off.
    tap(hud.sprint);
    EXPECT_FALSE(record().sprint);
}

}  // namespace

#include <cstdlib>
#include <filesystem>

#include "engine/platform/host.hpp"
#include "support/temp_folder.hpp"
#include "yards/yards.hpp"

// Pictures of the HUD with every control showing, at the three screen sizes, for a person to look
// at. Skipped unless KHANPURA_SHOTS names a folder.
TEST(HudPictures, EveryControlAtEverySize) {
    const char* dir = std::getenv("KHANPURA_SHOTS");
    if (!dir) GTEST_SKIP() << "set KHANPURA_SHOTS to a folder to get pictures";
    std::filesystem::create_directories(dir);
    // Declared before the host, so the folder outlives the host that uses it.
    TempFolder data;
    engine::HostOptions o;
    o.sound = false;
    o.seed = 3;
    o.dataFolder = data.path();
    engine::Host host(o);
    ASSERT_TRUE(host.ok()) << host.error();
    yards::registerAll(host.runtime());
    host.runtime().loadSceneNow("yard-walk");
    for (int i = 0; i < 20; ++i) host.step(1.0f / 30);
    // The prompt would hide the interact button with nothing in front; here it shows for the picture.
    host.runtime().scene().findObjectOfType<content::InteractPrompt>()->setEnabled(false);
    for (const char* name :
         {"Interact Button", "Attack Button", "Enter Button", "Phone Button", "Menu Button"})
        if (GameObject* b = host.runtime().scene().findIncludingInactive(name)) b->setActive(true);
    // One frame with the buttons active before the first picture is taken.
    host.step(1.0f / 30);
    for (engine::IVec2 size :
         {engine::IVec2{1280, 720}, engine::IVec2{2340, 1080}, engine::IVec2{720, 1280}}) {
        const engine::Image img = host.capture(size);
        img.savePng(std::string(dir) + "/hud-" + std::to_string(size.x) + "x" + std::to_string(size.y) +
                    ".png");
    }
}
