/*
 * Checks the raw input layer: keys, touches, pointer events, axes, on-screen buttons, look sources
 * and SDL events. State is fed in between frames and a timed update latches it, after which the
 * queries describe that one frame. Most tests therefore alternate between feeding, stepping and
 * checking, and step once more to see that one-frame states such as down, up and ended are gone
 * again.
 */
#include "engine/input/input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.hpp"

using namespace engine;

namespace {

// One latch per call, a thirtieth of a second apart, the way the playtest tool steps.
struct Frames {
    // Stands alone, outside any runtime, so that its state changes just when the test steps it.
    Input in;
    double t = 0;
    void next(double dt = 1.0 / 30) {
        t += dt;
        in.update(t);
    }
};

// The three answers about one key, compared together so that a wrong combination shows up as a
// whole.
struct KeyPhase {
    bool held, down, up;
    friend bool operator==(const KeyPhase&, const KeyPhase&) = default;
};
KeyPhase phaseOf(const Input& in, Key k) { return {in.key(k), in.keyDown(k), in.keyUp(k)}; }

}  // namespace

TEST(Keys, DownAndUpLastOneFrameAndATapBetweenFramesShowsBoth) {
    Frames f;
    f.in.pressKey(Key::W);
    f.next();
    EXPECT_EQ(phaseOf(f.in, Key::W), (KeyPhase{true, true, false}));
    f.next();
    EXPECT_EQ(phaseOf(f.in, Key::W), (KeyPhase{true, false, false}));
    // If the repeat counted as a press, down would be true in the next frame. The expected result
    // has just up set.
    f.in.pressKey(Key::W);  // a repeat of a held key changes nothing
    f.in.releaseKey(Key::W);
    f.next();
    EXPECT_EQ(phaseOf(f.in, Key::W), (KeyPhase{false, false, true}));
    f.next();
    EXPECT_EQ(phaseOf(f.in, Key::W), (KeyPhase{false, false, false}));

    // The key is up again by the time of the latch, so it does not count as held, yet both edges
    // are kept. Without this a quick tap would be lost at a low frame rate.
    f.in.pressKey(Key::Space);
    f.in.releaseKey(Key::Space);
    f.next();
    EXPECT_EQ(phaseOf(f.in, Key::Space), (KeyPhase{false, true, true}));
}

TEST(Keys, NamesMatchScriptsAndUnknownNamesAreReported) {
    for (std::string_view n :
         {"w", "space", "left-shift", "e", "f", "q", "0", "1", "escape", "mouse-left", "]"}) {
        auto k = keyFromName(n);
        ASSERT_TRUE(k) << n;
        // The bracket is looked up by its character, and the way back to a name is left out for
        // it. The other names must survive the round trip unchanged.
        if (n != "]") {
            EXPECT_EQ(keyName(*k), n);
        }
    }
    EXPECT_EQ(keyFromName("]"), Key::RightBracket);
    // Upper and lower case make no difference in a key name.
    EXPECT_EQ(keyFromName("Left-Shift"), Key::LeftShift);

    Frames f;
    EXPECT_TRUE(f.in.pressKey("mouse-left"));
    f.next();
    EXPECT_TRUE(f.in.keyDown("mouse-left"));
    // Named buttons are fed by keys: the left mouse button also counts as Fire1.
    EXPECT_TRUE(f.in.button("Fire1"));

    LogCapture log;
    // An unknown name is refused with false and a log line that contains it. It does not throw.
    EXPECT_FALSE(f.in.pressKey("no-such-key"));
    EXPECT_FALSE(f.in.key("no-such-key"));
    EXPECT_TRUE(log.logged("no-such-key"));
}

// Follows touches through their phases and shows that the index in the touch list and the finger
// id are two different things.
TEST(Touches, PhasesIdsAndQuickTaps) {
    Frames f;
    const auto a = f.in.beginTouch({100, 200});
    f.next();
    ASSERT_EQ(f.in.touchCount(), 1);
    EXPECT_EQ(f.in.touch(0).fingerId, 0);
    EXPECT_EQ(f.in.touch(0).phase, TouchPhase::Began);

    const auto b = f.in.beginTouch({500, 300});
    f.in.moveTouch(a, {110, 190});
    f.next();
    ASSERT_EQ(f.in.touchCount(), 2);
    EXPECT_EQ(f.in.touch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the last latch: from (100,200) to (110,190) is (10,-10).
    EXPECT_EQ(f.in.touch(0).deltaPosition, Vec2(10, -10));
    EXPECT_EQ(f.in.touch(1).fingerId, 1);
    EXPECT_EQ(f.in.touch(1).phase, TouchPhase::Began);

    f.in.endTouch(a);
    f.next();
    // An ended touch stays in the list for one frame so that its end can be seen, and is dropped
    // at the next latch. The other finger then moves from index 1 to index 0 but keeps its id.
    EXPECT_EQ(f.in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.in.touch(1).phase, TouchPhase::Stationary);
    f.next();
    ASSERT_EQ(f.in.touchCount(), 1);
    EXPECT_EQ(f.in.touch(0).fingerId, 1);

    // A finger down and up between two frames is seen as begun, then ended, and its id (the
    // lowest free one) is given again afterwards.
    const auto c = f.in.beginTouch({50, 50});
    f.in.endTouch(c);
    f.next();
    ASSERT_EQ(f.in.touchCount(), 2);
    EXPECT_EQ(f.in.touch(1).fingerId, 0);
    EXPECT_EQ(f.in.touch(1).phase, TouchPhase::Began);
    f.next();
    EXPECT_EQ(f.in.touch(1).phase, TouchPhase::Ended);
    f.next();
    f.in.beginTouch({1, 1});
    f.next();
    EXPECT_EQ(f.in.touch(1).fingerId, 0);

    // This finger was lifted before the focus was lost, so it reports a normal end. The one still
    // down is the one that gets canceled.
    f.in.endTouch(b);
    f.in.releaseAll();  // losing focus cancels the rest
    f.next();
    EXPECT_EQ(f.in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.in.touch(1).phase, TouchPhase::Canceled);
    EXPECT_THROW(f.in.touch(5), std::out_of_range);
}

// Pointer events keep every step within a frame, where polling would show just the outcome. The
// mouse has pointer id -1, and a finger uses its finger id.
TEST(Pointers, ListenersHearMouseAndFingersInOrder) {
    Frames f;
    std::vector<std::string> heard;
    f.in.pointer.subscribe([&](const PointerEvent& e) {
        // Indexed by the numeric value of the phase, so these words must stay in the order of the
        // PointerPhase enumerators.
        const char* ph[] = {"down", "move", "up", "cancel"};
        heard.push_back(fmt::format("{} {} {},{}{}", ph[static_cast<int>(e.phase)], e.pointerId, e.position.x,
                                    e.position.y, e.pressed ? " pressed" : ""));
    });
    f.in.moveMouse({10, 20});
    f.in.pressKey(Key::MouseLeft);
    f.in.moveMouse({15, 20});
    f.in.releaseKey(Key::MouseLeft);
    const auto t = f.in.beginTouch({300, 400});
    f.in.moveTouch(t, {310, 400});
    f.in.endTouch(t);
    f.next();
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "move -1 10,20", "down -1 10,20 pressed", "move -1 15,20 pressed", "up -1 15,20",
                         "down 0 300,400 pressed", "move 0 310,400 pressed", "up 0 310,400"}));
    // The mouse went from (0,0) by way of (10,20) to (15,20), and the delta is the sum of both
    // moves. The finger's movement does not count towards it.
    EXPECT_EQ(f.in.mouseDelta(), Vec2(15, 20));
}

TEST(LegacyAxes, KeysRiseAtSensitivityFallAtGravityAndSnapBack) {
    Frames f;
    // A latch with no key down, so that the 0.1 s step below is measured between two latches.
    f.next();
    f.in.pressKey(Key::D);
    // Sensitivity and gravity are 3 per second: 0.1 s of holding gives 0.3.
    f.next(0.1);
    EXPECT_NEAR(f.in.axis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(f.in.axisRaw("Horizontal"), 1.0f);
    // Another 0.5 s would add 1.5 to the 0.3, but the axis stops at 1.
    f.next(0.5);
    EXPECT_EQ(f.in.axis("Horizontal"), 1.0f);
    f.in.releaseKey(Key::D);
    // Falling for 0.2 s at 3 per second takes off 0.6 and leaves 0.4. The raw axis drops to 0 at
    // once.
    f.next(0.2);
    EXPECT_NEAR(f.in.axis("Horizontal"), 0.4f, 1e-5f);
    EXPECT_EQ(f.in.axisRaw("Horizontal"), 0.0f);
    // Pressing the other way jumps to 0 first, then moves on from there.
    f.in.pressKey(Key::Left);
    // Without the jump to 0 the axis would fall from 0.4 to 0.1. With it, 0.1 s of pressing left
    // gives -0.3.
    f.next(0.1);
    EXPECT_NEAR(f.in.axis("Horizontal"), -0.3f, 1e-5f);
    f.in.releaseKey(Key::Left);
    // A whole second of gravity is far more than the 0.3 that is left, and the axis must stop at 0
    // without running past it.
    f.next(1);
    EXPECT_EQ(f.in.axis("Horizontal"), 0.0f);

    // The stick reads as it is, past its dead zone, and the further source wins.
    f.in.setGamepadStick(GamepadStick::Left, {0.1f, -0.6f});
    f.next();
    EXPECT_EQ(f.in.axis("Horizontal"), 0.0f);
    EXPECT_NEAR(f.in.axis("Vertical"), -0.6f, 1e-6f);

    // Mouse axes are the frame's movement, a tenth per pixel.
    f.in.moveMouseBy({20, -5});
    f.next();
    // Mouse axes are not limited to the range of -1 to 1 as a key axis is: 20 pixels give 2.
    EXPECT_NEAR(f.in.axis("Mouse X"), 2.0f, 1e-6f);
    EXPECT_NEAR(f.in.axis("Mouse Y"), -0.5f, 1e-6f);
    f.next();
    EXPECT_EQ(f.in.axis("Mouse X"), 0.0f);

    LogCapture log;
    EXPECT_EQ(f.in.axis("Nope"), 0.0f);
    EXPECT_TRUE(log.logged("Nope"));
}

// Virtual buttons are latched like keys, with one difference: a press made by a pointer listener
// counts in the very frame that delivers the pointer event.
TEST(VirtualButtons, DownAndUpLastOneFrameAndPressesFromPointerListenersCountAtOnce) {
    Frames f;
    f.in.pressVirtualButton("Fire");
    EXPECT_FALSE(f.in.virtualButton("Fire"));  // not before the latch
    f.next();
    EXPECT_TRUE(f.in.virtualButton("Fire"));
    EXPECT_TRUE(f.in.virtualButtonDown("Fire"));
    f.next();
    EXPECT_TRUE(f.in.virtualButton("Fire"));
    EXPECT_FALSE(f.in.virtualButtonDown("Fire"));
    f.in.releaseVirtualButton("Fire");
    f.next();
    EXPECT_FALSE(f.in.virtualButton("Fire"));
    EXPECT_TRUE(f.in.virtualButtonUp("Fire"));
    f.next();
    EXPECT_FALSE(f.in.virtualButtonUp("Fire"));
    // Asking about a button that nothing has pressed answers false.
    EXPECT_FALSE(f.in.virtualButtonDown("Never registered"));

    // An on-screen button presses from the pointer listener: the game sees it in that frame.
    f.in.pointer.subscribe([&](const PointerEvent& e) {
        if (e.phase == PointerPhase::Down) f.in.pressVirtualButton("Jump");
        if (e.phase == PointerPhase::Up) f.in.releaseVirtualButton("Jump");
    });
    const auto t = f.in.beginTouch({10, 10});
    f.next();
    EXPECT_TRUE(f.in.virtualButtonDown("Jump"));
    f.in.endTouch(t);
    f.next();
    EXPECT_TRUE(f.in.virtualButtonUp("Jump"));

    // A virtual axis is read back without a latch in between, and one that was not set reads 0.
    f.in.setVirtualAxis("Horizontal", 0.25f);
    EXPECT_EQ(f.in.virtualAxis("Horizontal"), 0.25f);
    EXPECT_EQ(f.in.virtualAxis("Vertical"), 0.0f);
}

// A look source takes the place of the mouse axes for as long as its owner exists.
TEST(LookAxes, AReplacedSourceAnswersUntilItsOwnerGoes) {
    Runtime rt;
    Scene& scene = rt.newEmptyScene();
    Frames f;
    f.in.moveMouseBy({10, 0});
    f.next();
    EXPECT_NEAR(f.in.lookAxis("Mouse X"), 1.0f, 1e-6f);

    GameObject& pad = scene.create("look pad");
    // The second argument ties the source to the pad object. Different signs for the two axes show
    // that the axis name reaches the source.
    f.in.setLookSource([](std::string_view axis) { return axis == "Mouse X" ? 7.0f : -7.0f; }, &pad);
    EXPECT_EQ(f.in.lookAxis("Mouse X"), 7.0f);
    EXPECT_EQ(f.in.lookAxis("Mouse Y"), -7.0f);
    scene.destroy(pad);
    // Runs a frame of the runtime after the destroy. The input object under test is not one of its
    // systems and is not latched by it, so the 10 pixels of mouse movement are still there to
    // answer as 1.0 below.
    rt.frame(0.01f);
    EXPECT_FALSE(f.in.hasLookSource());
    EXPECT_NEAR(f.in.lookAxis("Mouse X"), 1.0f, 1e-6f);
}

// SDL counts y from the top of the window and gives finger positions as fractions of it. The input
// reports pixels counted from the bottom.
TEST(SdlEvents, KeysMouseAndFingersArriveInScreenPixelsAndMirroredMouseIsDropped) {
    Frames f;
    f.in.setScreenSize({800, 600});
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    f.in.handleSdlEvent(&e);
    e.key.repeat = 1;  // repeats are not presses
    // Uses a key that was not pressed before, so a repeat wrongly taken as a press would show Q as
    // held.
    e.key.keysym.scancode = SDL_SCANCODE_Q;
    f.in.handleSdlEvent(&e);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 50;  // from the top
    m.motion.xrel = 4;
    m.motion.yrel = 2;
    f.in.handleSdlEvent(&m);
    SDL_Event mirrored = m;
    // SDL marks mouse events it makes up from touches with this id. If this copy were counted too,
    // the pointer would end at x 700 and the movement would double to (8,-4).
    mirrored.motion.which = SDL_TOUCH_MOUSEID;
    mirrored.motion.x = 700;
    f.in.handleSdlEvent(&mirrored);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    f.in.handleSdlEvent(&finger);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "01712");
    f.in.handleSdlEvent(&text);
    f.next();

    EXPECT_TRUE(f.in.keyDown(Key::W));
    EXPECT_FALSE(f.in.key(Key::Q));
    // 50 pixels from the top of a 600 pixel screen is 550 from the bottom, and a movement of 2
    // downwards becomes -2.
    EXPECT_EQ(f.in.mousePosition(), Vec2(100, 550));
    EXPECT_EQ(f.in.mouseDelta(), Vec2(4, -2));
    ASSERT_EQ(f.in.touchCount(), 1);
    // A quarter of 800 is 200, and a quarter down from the top of 600 leaves 450.
    EXPECT_EQ(f.in.touch(0).position, Vec2(200, 450));
    EXPECT_EQ(f.in.text(), "01712");

    finger.type = SDL_FINGERUP;
    // The finger is lifted at a new place, and the ended touch must report that last position:
    // half of 800 is 400.
    finger.tfinger.x = 0.5f;
    f.in.handleSdlEvent(&finger);
    f.next();
    EXPECT_EQ(f.in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.in.touch(0).position, Vec2(400, 450));
}
