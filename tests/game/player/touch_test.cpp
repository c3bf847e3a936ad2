// The on-screen controls and the touch camera, driven by fingers through the real input and
// interface systems.
#include "engine/ui/rect_transform.hpp"
#include "game/player/player_fixture.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "game/player/walker/touch_field.hpp"
#include "game/player/walker/ui_canvas_controller_input.hpp"
#include "game/player/walker/ui_virtual_button.hpp"
#include "game/player/walker/ui_virtual_joystick.hpp"
#include "game/player/walker/ui_virtual_touch_zone.hpp"

namespace {

using engine::Vec2;
namespace ui = engine::ui;

// The outputs of the controls are collected in order, so a test can check how many values were
// sent as well as what they were. The look pad, the joystick and the button lie on one canvas and
// can be used by several fingers at once.
struct Controls : PlayerWorld {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* pad = nullptr;
    engine::GameObject* stick = nullptr;
    engine::GameObject* knob = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<Vec2> zoneOut, stickOut;
    std::vector<bool> states;
    int clicks = 0;

    Controls() {
        canvas = &ui::theme::canvas(*scene, "HUD");
        // The look pad fills the right half; the joystick and a button sit on the left.
        pad = &ui::makeElement(*canvas, "Look Pad");
        ui::rectOf(*pad).setAnchors({0.5f, 0}, {1, 1});
        ui::rectOf(*pad).sizeDelta = Vec2(0);
        // The image is fully transparent but still gives the pad an area that fingers can hit.
        pad->add<ui::ImageView>().color = engine::Color(1, 1, 1, 0);
        auto& zone = pad->add<UIVirtualTouchZone>();
        zone.containerRect = &ui::rectOf(*pad);
        zone.touchZoneOutputEvent.subscribe([this](Vec2 v) { zoneOut.push_back(v); });
        // The pad carries both the touch zone and the touch field, so a single drag feeds the
        // zone's output event and the touch camera.
        pad->add<TouchField>();

        stick = &ui::makeElement(*canvas, "Joystick");
        ui::rectOf(*stick).place({0, 0}, {200, 200}, {100, 100});
        ui::rectOf(*stick).setPivot({0.5f, 0.5f});
        stick->add<ui::ImageView>();
        knob = &ui::makeElement(*stick, "Knob");
        ui::rectOf(*knob).place({0.5f, 0.5f}, {60, 60});
        auto& js = stick->add<UIVirtualJoystick>();
        js.containerRect = &ui::rectOf(*stick);
        js.handleRect = &ui::rectOf(*knob);
        js.joystickOutputEvent.subscribe([this](Vec2 v) { stickOut.push_back(v); });

        button = &ui::makeElement(*canvas, "Jump Button");
        ui::rectOf(*button).place({0.5f, 0}, {100, 100}, {-200, 150});
        button->add<ui::ImageView>();
        auto& b = button->add<UIVirtualButton>();
        b.buttonStateOutputEvent.subscribe([this](bool on) { states.push_back(on); });
        b.buttonClickOutputEvent.subscribe([this] { ++clicks; });

        root = &scene->create("Camera Root");
        auto& look = scene->create("Look").add<CineVirtualCamera>();
        look._CameraRoot = root;
        look.touchField = pad->get<TouchField>();
        frames(1);
    }
    UIVirtualTouchZone& zone() { return *pad->get<UIVirtualTouchZone>(); }
    CineVirtualCamera& look() { return *scene->find("Look")->get<CineVirtualCamera>(); }
    Vec2 centre(engine::GameObject& o) {
        // The layout is brought up to date first; without that, an element just made or moved
        // could report an old rectangle.
        ui->refresh();
        return ui::rectOf(o).screenRect().center();
    }
    /// A finger goes down at p (the down is delivered in the next frame).
    std::int64_t down(Vec2 p) {
        // The id stands for this finger until it is lifted. Tests with two thumbs keep both ids,
        // so that each move or lift goes to the right one.
        auto id = in->beginTouch(p);
        frames(1);
        return id;
    }
    void moveTo(std::int64_t id, Vec2 p) {
        in->moveTouch(id, p);
        frames(1);
    }
    void lift(std::int64_t id) {
        in->endTouch(id);
        frames(1);
    }
};

TEST_F(Controls, TheTouchZoneSendsOnlyChangesAndLogsEachDrag) {
    zone().magnitudeMultiplier = 26;
    const Vec2 at = centre(*pad);
    auto f = down(at);
    moveTo(f, at + Vec2(40, 0));
    // One value after a press and a move means that the press alone sends nothing.
    ASSERT_EQ(zoneOut.size(), 1u);
    // Limited to length 1, then multiplied.
    EXPECT_NEAR(zoneOut[0].x, 26.0f, 1e-3f);
    EXPECT_NEAR(zoneOut[0].y, 0.0f, 1e-3f);
    EXPECT_EQ(count("Not Dragging"), 0);
    EXPECT_EQ(count("Dragging"), 1);
    // Further out along the same line the value stays (1, 0): nothing is sent.
    moveTo(f, at + Vec2(90, 0));
    EXPECT_EQ(zoneOut.size(), 1u);
    EXPECT_EQ(count("Not Dragging"), 1);
    // The drag is measured from where the finger went down, not from its last position. From there
    // this is (0, -60), cut to (0, -1) and multiplied by 26.
    moveTo(f, at + Vec2(0, -60));
    ASSERT_EQ(zoneOut.size(), 2u);
    EXPECT_NEAR(zoneOut[1].y, -26.0f, 1e-3f);
    lift(f);
    // Lifting sends one closing zero, so that a listener does not keep the last value.
    ASSERT_EQ(zoneOut.size(), 3u);
    EXPECT_EQ(zoneOut[2], Vec2(0));
    EXPECT_EQ(zone().pointerDownPosition, Vec2(0));
    // The value sent before the release is remembered: a new drag that starts at it sends nothing.
    f = down(at + Vec2(-100, 100));
    moveTo(f, at + Vec2(-100, 40));
    EXPECT_EQ(zoneOut.size(), 3u);
    // From the new starting point this is (60, 0), which is cut to (1, 0). That differs from the
    // remembered (0, -1), so a fourth value goes out.
    moveTo(f, at + Vec2(-40, 100));
    EXPECT_EQ(zoneOut.size(), 4u);
    lift(f);
}

TEST_F(Controls, TheTouchZoneInvertsAndKeepsItsMarkerOnlyWhileTouched) {
    auto& z = zone();
    z.invertXOutputValue = true;
    auto& marker = ui::makeElement(*pad, "Marker");
    ui::rectOf(marker).place({0.5f, 0.5f}, {40, 40});
    z.handleRect = &ui::rectOf(marker);
    // The marker is hidden first, so that seeing it active after the press shows that the touch
    // brought it up.
    marker.setActive(false);
    const Vec2 at = centre(*pad) + Vec2(30, 20);
    auto f = down(at);
    EXPECT_TRUE(marker.activeSelf());
    // The marker is placed relative to the pad's centre, so a press 30 to the right of it gives an
    // x of 30.
    EXPECT_NEAR(ui::rectOf(marker).anchoredPosition().x, 30, 0.5f);
    moveTo(f, at + Vec2(50, 0));
    ASSERT_EQ(zoneOut.size(), 1u);
    // The 50 pixels to the right are cut to 1 and then inverted. The multiplier is left at its
    // default here and does not change the size.
    EXPECT_NEAR(zoneOut[0].x, -1.0f, 1e-4f);
    lift(f);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_EQ(ui::rectOf(marker).anchoredPosition(), Vec2(0));
}

TEST_F(Controls, TheJoystickReadsPastOneAtItsEdgeAndTheKnobStopsAtItsRange) {
    auto& js = *stick->get<UIVirtualJoystick>();
    js.magnitudeMultiplier = 2;
    js.invertYOutputValue = true;
    const Vec2 c = centre(*stick);
    auto f = down(c + Vec2(40, 0));
    // Unlike the touch zone, the joystick sends a value on the press itself, read from where the
    // finger is relative to its centre.
    ASSERT_EQ(stickOut.size(), 1u);
    // 40 of a 200-wide area is 0.2 of it, times 2.5, times the multiplier.
    EXPECT_NEAR(stickOut[0].x, 1.0f, 1e-3f);
    // The knob follows the reading before the multiplier: 0.2 times 2.5 is 0.5, so it stands at
    // half its range although the value sent is 1.
    EXPECT_NEAR(ui::rectOf(*knob).anchoredPosition().x, 0.5f * js.joystickRange, 1e-3f);
    moveTo(f, c + Vec2(0, 100));
    ASSERT_GE(stickOut.size(), 2u);
    // At the edge, 100 of 200 is 0.5, times 2.5 is 1.25, which is sent uncut. Inverted and times 2
    // this makes -2.5, while the knob is held at a length of one range.
    EXPECT_NEAR(stickOut.back().y, -2.5f, 1e-3f);
    EXPECT_NEAR(glm::length(ui::rectOf(*knob).anchoredPosition()), js.joystickRange, 1e-3f);
    lift(f);
    EXPECT_EQ(stickOut.back(), Vec2(0));
    EXPECT_EQ(ui::rectOf(*knob).anchoredPosition(), Vec2(0));
}

TEST_F(Controls, AButtonSendsItsStateAndItsTap) {
    auto f = down(centre(*button));
    EXPECT_EQ(states, std::vector<bool>{true});
    lift(f);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // The tap is a separate event that has been sent once by the time the finger is up, next to
    // the two state changes.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, TheOnScreenControlsFillTheInputRecord) {
    auto& record = scene->create("Player").add<TrailkitInputs>();
    auto& forward = canvas->add<UICanvasControllerInput>();
    forward.trailkitInputs = &record;
    stick->get<UIVirtualJoystick>()->joystickOutputEvent.subscribe(
        [&](Vec2 v) { forward.VirtualMoveInput(v); });
    zone().touchZoneOutputEvent.subscribe([&](Vec2 v) { forward.VirtualLookInput(v); });
    button->get<UIVirtualButton>()->buttonStateOutputEvent.subscribe(
        [&](bool b) { forward.VirtualJumpInput(b); });
    // Two thumbs at once: the stick held forward while the other presses jump.
    auto left = down(centre(*stick) + Vec2(0, 80));
    auto right = down(centre(*button));
    // The stick is 80 from its centre in a 200-wide area: 0.4 times 2.5 gives exactly full
    // forward.
    EXPECT_NEAR(record.move.y, 1.0f, 1e-3f);
    EXPECT_TRUE(record.jump);
    lift(right);
    EXPECT_FALSE(record.jump);
    // Letting go of jump belongs to the other finger, so the stick's value has to survive it.
    EXPECT_NEAR(record.move.y, 1.0f, 1e-3f);
    lift(left);
    EXPECT_EQ(record.move, Vec2(0));
}

TEST_F(Controls, TheTouchCameraTurnsByTheDragAndClampsOnlyThePitch) {
    auto& cam = look();
    const Vec2 at = centre(*pad);
    auto f = down(at);
    moveTo(f, at + Vec2(100, 0));
    // The yaw is the distance dragged in pixels times the sensitivity, with no frame time in it.
    EXPECT_NEAR(cam._xInput, 100 * cam._Sensitivity, 1e-3f);
    // Dragging up lifts the view (negative pitch), to the limit and no further.
    for (int i = 1; i <= 10; ++i) moveTo(f, at + Vec2(100, 60.0f * static_cast<float>(i)));
    EXPECT_EQ(cam._yInput, cam._MinX);
    // The finger goes from 600 above the centre to 600 below it. The pitch leaves the upper limit
    // as soon as the drag turns back, because movement beyond the limit is not stored up.
    for (int i = 1; i <= 20; ++i) moveTo(f, at + Vec2(100, 600 - 60.0f * static_cast<float>(i)));
    EXPECT_EQ(cam._yInput, cam._MaxX);
    lift(f);
    // Yaw has no limit: three long drags go round more than once.
    for (int r = 0; r < 3; ++r) {
        // Both ends of the drag lie inside the pad, which is 640 wide and 720 high. Each round
        // adds 550 pixels of yaw and no pitch.
        f = down(at + Vec2(-250, -300));
        moveTo(f, at + Vec2(300, -300));
        lift(f);
    }
    EXPECT_NEAR(cam._xInput, (100 + 3 * 550) * cam._Sensitivity, 0.05f);
    EXPECT_GT(cam._xInput, 360.0f * 0.5f);
    const engine::Vec3 e = root->transform().eulerAngles();
    // The yaw input keeps growing past a full turn, while the angle read from the transform is
    // wrapped. It has to be wrapped too before the two can be compared.
    EXPECT_NEAR(e.y, engine::wrapDegrees(cam._xInput), 0.05f);
    EXPECT_NEAR(e.x, cam._MaxX, 0.05f);
    EXPECT_NEAR(e.z, 0, 0.05f);
}

TEST_F(Controls, LiftingTheOtherThumbDoesNotThrowTheCamera) {
    auto& cam = look();
    // Thumb 0 on the joystick first, then thumb 1 on the look pad.
    auto left = down(centre(*stick));
    auto right = down(centre(*pad));
    moveTo(right, centre(*pad) + Vec2(50, 0));
    const float yaw = cam._xInput;
    EXPECT_NEAR(yaw, 50 * cam._Sensitivity, 1e-3f);
    // The first thumb lifts: the look finger is now first in the list, and must not be mistaken.
    lift(left);
    frames(3);
    // The comparison is exact on purpose: the look finger has not moved, so not even a small jump
    // is allowed.
    EXPECT_EQ(cam._xInput, yaw);
    EXPECT_EQ(cam._yInput, 0.0f);
    moveTo(right, centre(*pad) + Vec2(80, 0));
    // The finger goes from 50 to 80 from the centre, which adds 30 to the 50 already turned. The
    // drag simply carries on after the other thumb has gone.
    EXPECT_NEAR(cam._xInput, 80 * cam._Sensitivity, 1e-3f);
    lift(right);
    // Released, it reads nothing.
    frames(2);
    EXPECT_EQ(pad->get<TouchField>()->TouchDist, Vec2(0));
}

TEST_F(Controls, TheSecondCharactersLookPadAlsoFollowsItsOwnFingerWhenTheOtherLifts) {
    pad->add<DVTouchLook>();
    auto left = down(centre(*stick));
    auto right = down(centre(*pad));
    moveTo(right, centre(*pad) + Vec2(40, 0));
    // TouchDist is static, so it is read through the class and not through the pad's component. It
    // holds the movement of the latest frame, not the whole drag.
    EXPECT_EQ(DVTouchLook::TouchDist, Vec2(40, 0));
    lift(left);
    EXPECT_EQ(DVTouchLook::TouchDist, Vec2(0)) << "the look finger stayed put";
    moveTo(right, centre(*pad) + Vec2(40, 25));
    // The finger moves from (40, 0) to (40, 25), so this frame's share is (0, 25).
    EXPECT_EQ(DVTouchLook::TouchDist, Vec2(0, 25));
    lift(right);
    frames(1);
    EXPECT_EQ(DVTouchLook::TouchDist, Vec2(0));
}

TEST_F(Controls, TheMouseDragsTheCameraToo) {
    auto& cam = look();
    const Vec2 at = centre(*pad);
    // The mouse is moved onto the pad and given a frame of its own, so that the press that follows
    // lands there.
    in->moveMouse(at);
    frames(1);
    in->pressKey(engine::Key::MouseLeft);
    frames(1);
    in->moveMouse(at + Vec2(0, -40));
    frames(1);
    // Dragging down by 40 raises the pitch value, the opposite sign to dragging up.
    EXPECT_NEAR(cam._yInput, 40 * cam._Sensitivity, 1e-3f);
    in->releaseKey(engine::Key::MouseLeft);
    frames(1);
    // With the button up, a much longer move must leave the pitch as it was.
    in->moveMouse(at + Vec2(0, -200));
    frames(1);
    EXPECT_NEAR(cam._yInput, 40 * cam._Sensitivity, 1e-3f);
}

}  // namespace
