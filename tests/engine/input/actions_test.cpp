/*
 * Drives input actions with simulated keys, sticks and mouse input and checks which phase reports
 * reach their subscribers, with which values and in what order. Actions come either from JSON
 * action sets or straight from constructors, and must be enabled before they report. Most tests
 * change the raw device state, latch it with one timed update of the input system, then compare
 * the text lines a journal has gathered since it was last emptied. The other tests check the
 * messages for bad action texts, the arithmetic of value processors, and that action callbacks run
 * ahead of component code within a frame.
 */
#include "engine/input/actions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "support/log_capture.hpp"

using namespace engine;

namespace {

// The walker's action set, in the shape the input action texts are stored in.
constexpr std::string_view kWalkerSet = R"json({
  "name": "ThirdPersonInput",
  "maps": [
    {
      "name": "Player", "id": "p-1",
      "actions": [
        {"name": "Move", "type": "Value", "id": "a-1", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "Jump", "type": "Button", "id": "a-2", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Attack", "type": "Button", "id": "a-3", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Look", "type": "PassThrough", "id": "a-4", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "WASD", "id": "b-1", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
        {"name": "Up", "id": "b-2", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "Down", "id": "b-3", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "Left", "id": "b-4", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "Right", "id": "b-5", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "", "id": "b-6", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b-7", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b-8", "path": "<Mouse>/delta", "interactions": "", "processors": "", "groups": "", "action": "Look", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b-9", "path": "<Keyboard>/enter", "interactions": "", "processors": "", "groups": "", "action": "Attack", "isComposite": false, "isPartOfComposite": false}
      ]
    },
    {
      "name": "Bike", "id": "p-2",
      "actions": [
        {"name": "MoveRight", "type": "Button", "id": "c-1", "expectedControlType": "Button", "processors": "", "interactions": "Press(behavior=2)", "initialStateCheck": false},
        {"name": "Move", "type": "Button", "id": "c-2", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Brake", "type": "Button", "id": "c-3", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "d-1", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "", "action": "MoveRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "WASD", "id": "d-2", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
        {"name": "Up", "id": "d-3", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "Down", "id": "d-4", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "Left", "id": "d-5", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "Right", "id": "d-6", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "", "id": "d-7", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "", "action": "Brake", "isComposite": false, "isPartOfComposite": false}
      ]
    }
  ],
  "controlSchemes": []
})json";

// The shooter's set: only the bindings that carry something the walker's set does not.
constexpr std::string_view kShooterSet = R"json({
  "name": "TppInputZT4",
  "maps": [{
    "name": "Player",
    "actions": [
      {"name": "Move", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Shoot", "type": "Button", "expectedControlType": "Button"},
      {"name": "Aim", "type": "Button", "expectedControlType": "Button"},
      {"name": "MouseWheel", "type": "PassThrough", "expectedControlType": "Axis"},
      {"name": "UseItem", "type": "Button", "expectedControlType": "Button"},
      {"name": "Interact", "type": "Button", "expectedControlType": "Button"}
    ],
    "bindings": [
      {"name": "2D Vector", "path": "2DVector", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
      {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
      {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
      {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true},
      {"name": "", "path": "<Gamepad>/leftStick", "action": "Move"},
      {"name": "", "path": "<Keyboard>/enter", "interactions": "Hold", "action": "Shoot"},
      {"name": "", "path": "<Mouse>/rightButton", "interactions": "Hold", "action": "Aim"},
      {"name": "", "path": "<Mouse>/scroll/y", "action": "MouseWheel"},
      {"name": "", "path": "<Mouse>/leftButton", "action": "UseItem"},
      {"name": "", "path": "<Keyboard>/e", "action": "Interact"}
    ]
  }],
  "controlSchemes": []
})json";

// Turns the reports of the watched actions into short text lines, so that a test can compare
// phase, value and order in one go. Several actions can share one journal, and their lines then
// interleave in the order the callbacks ran.
struct Journal {
    std::vector<std::string> lines;
    // Subscribes to all three phases. The callback keeps a pointer to this journal, so the journal
    // must outlive the action's last report. The tests get this by keeping the journal in the
    // fixture and the actions in local variables.
    void watch(InputAction& a) {
        a.subscribeAll([this](const InputActionContext& c) {
            // Canceled is the fallback here: whatever is neither started nor performed is written
            // as canceled.
            const char* ph = c.started() ? "started" : c.performed() ? "performed" : "canceled";
            // The declared control type decides the format: a Vector2 action prints both
            // components, anything else its single value. Two decimals hide rounding, so 0.7071
            // reads as 0.71.
            if (c.action->expectedControlType() == "Vector2")
                lines.push_back(
                    fmt::format("{} {} ({:.2f},{:.2f})", c.action->name(), ph, c.vector.x, c.vector.y));
            else
                lines.push_back(fmt::format("{} {} {:.2f}", c.action->name(), ph, c.value));
        });
    }
    // Hands over the lines and leaves the journal empty, so each check sees just what was reported
    // since the previous take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Googletest builds a new fixture for each test, so the clock starts at 0 with no key down and an
// empty journal. No test here passes an action to the Input object: enabling it is enough for
// update to drive it.
struct Actions : ::testing::Test {
    Input in;
    double t = 0;
    Journal journal;
    // Moves the clock on by dt seconds and latches the input. Presses and releases made before the
    // call take effect in it, and hold times are measured on this clock rather than on real time.
    void next(double dt = 1.0 / 30) {
        t += dt;
        in.update(t);
    }
};

using Lines = std::vector<std::string>;

}  // namespace

// Follows one composite through its whole life: the first movement away from zero gives started
// and performed, later changes give performed alone, and the return to zero gives canceled.
TEST_F(Actions, WasdCompositeGivesANormalisedVectorWithStartedPerformedCanceled) {
    auto set = InputActionAsset::fromJson(kWalkerSet);
    InputAction& move = set->map("Player").action("Move");
    journal.watch(move);
    // Enabling goes by map. The Bike map also has a Move bound to the same keys, and it must stay
    // off while the Player map is on.
    set->map("Player").enable();
    EXPECT_TRUE(set->map("Player").enabled());
    EXPECT_FALSE(set->map("Bike").enabled());

    in.pressKey(Key::W);
    next();
    EXPECT_EQ(journal.take(), (Lines{"Move started (0.00,1.00)", "Move performed (0.00,1.00)"}));
    // W and D together make (1,1), which is scaled to length 1: 1 / sqrt(2) is about 0.71 for each
    // component. Diagonal movement is therefore no stronger than straight movement.
    in.pressKey(Key::D);
    next();
    EXPECT_EQ(journal.take(), (Lines{"Move performed (0.71,0.71)"}));
    next();
    EXPECT_TRUE(journal.take().empty());  // no change, no report
    in.pressKey(Key::S);                  // up and down cancel out
    next();
    EXPECT_EQ(journal.take(), (Lines{"Move performed (1.00,0.00)"}));
    // Three releases before one latch count as a single change, so the journal gets one canceled
    // line and no steps in between.
    in.releaseKey(Key::W);
    in.releaseKey(Key::S);
    in.releaseKey(Key::D);
    next();
    EXPECT_EQ(journal.take(), (Lines{"Move canceled (0.00,0.00)"}));

    // The stick drives the action when it is pushed further than the keys.
    in.pressKey(Key::A);
    // The keys give (-1,0) with length 1 and the stick (0,0.5) with length 0.5, so the keys win.
    // The two are not added together. Once A is up the stick is the stronger source, and its half
    // push is passed on without being scaled up to length 1.
    in.setGamepadStick(GamepadStick::Left, {0.0f, 0.5f});
    next();
    EXPECT_EQ(move.readVec2(), Vec2(-1, 0));
    in.releaseKey(Key::A);
    next();
    EXPECT_EQ(move.readVec2(), Vec2(0, 0.5f));
}

// A hold reports started at the press, performed once the key has been down long enough, and
// canceled at the release, whether or not it got as far as performed.
TEST_F(Actions, HoldPerformsAfterItsDurationAndCancelsOnAnEarlyRelease) {
    auto set = InputActionAsset::fromJson(kShooterSet);
    InputAction& shoot = set->action("Player/Shoot");
    journal.watch(shoot);
    set->enable();

    in.pressKey(Key::Enter);
    next(0.1);
    EXPECT_EQ(journal.take(), (Lines{"Shoot started 1.00"}));
    // The press was latched at 0.1 s and the clock now stands at 0.45 s, so the key has been held
    // for 0.35 s, just short of the limit.
    next(0.35);
    EXPECT_TRUE(journal.take().empty());
    next(0.1);  // past 0.4 s held: the default hold time
    EXPECT_EQ(journal.take(), (Lines{"Shoot performed 1.00"}));
    // Performed comes once per hold: keeping the key down longer adds nothing.
    next(0.5);
    EXPECT_TRUE(journal.take().empty());
    in.releaseKey(Key::Enter);
    next();
    EXPECT_EQ(journal.take(), (Lines{"Shoot canceled 0.00"}));

    // This time the key is up 0.2 s after the press was latched, half the needed time, so started
    // is followed directly by canceled.
    in.pressKey(Key::Enter);
    next(0.1);
    in.releaseKey(Key::Enter);
    next(0.2);
    EXPECT_EQ(journal.take(), (Lines{"Shoot started 1.00", "Shoot canceled 0.00"}));
    // The clock passes the point where the abandoned hold would have been complete. A timer left
    // running after the cancel would show up here as a late performed.
    next(1);
    EXPECT_TRUE(journal.take().empty());
}

// Runs one button through each press behaviour and compares the reports at the press with those at
// the release.
TEST_F(Actions, PressBehavioursAndPlainButtons) {
    // The expected lines are split by the latch that must produce them, so a report that comes one
    // frame early or late fails even if the overall order is right.
    struct Case {
        std::string interactions;
        Lines onPress, onRelease;
    };
    // An empty text and a plain Press act alike. Behaviour 1 holds performed back until the
    // release, and behaviour 2 performs at both ends. In both of these the release gives performed
    // with value 0.00 in place of canceled. A tap also performs at the release, which comes 1/30 s
    // after the press here and so is quick enough.
    const Case cases[] = {
        {"", {"A started 1.00", "A performed 1.00"}, {"A canceled 0.00"}},
        {"Press", {"A started 1.00", "A performed 1.00"}, {"A canceled 0.00"}},
        {"Press(behavior=1)", {"A started 1.00"}, {"A performed 0.00"}},
        {"Press(behavior=2)", {"A started 1.00", "A performed 1.00"}, {"A performed 0.00"}},
        {"Tap", {"A started 1.00"}, {"A performed 0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interactions);
        // The action lives for one pass of the loop, so a single action listens to Q at a time and
        // the journal does not mix the cases.
        InputAction a("A", InputActionType::Button, "<Keyboard>/q", c.interactions);
        journal.watch(a);
        a.enable();
        in.pressKey(Key::Q);
        next();
        EXPECT_EQ(journal.take(), c.onPress);
        EXPECT_TRUE(a.wasPressedThisFrame());
        in.releaseKey(Key::Q);
        next();
        EXPECT_EQ(journal.take(), c.onRelease);
        EXPECT_TRUE(a.wasReleasedThisFrame());
        // A second press and release report the same again.
        in.pressKey(Key::Q);
        next();
        in.releaseKey(Key::Q);
        next();
        // The second round is read in one take, so its expected lines are those of the press
        // followed by those of the release.
        Lines twice = c.onPress;
        twice.insert(twice.end(), c.onRelease.begin(), c.onRelease.end());
        EXPECT_EQ(journal.take(), twice);
    }
}

// Covers actions built without JSON, and how being enabled or disabled in the middle of a press
// differs between button and value actions.
TEST_F(Actions, ActionsMadeInCodeEnableDisableAndInitialState) {
    InputAction interact("Interact", InputActionType::Button, "<Keyboard>/e");
    journal.watch(interact);

    // Disabled: nothing is reported.
    in.pressKey(Key::E);
    next();
    EXPECT_TRUE(journal.take().empty());

    // Enabled while the key is already down: a button waits for the next press...
    interact.enable();
    next();
    EXPECT_TRUE(journal.take().empty());
    // The button never started, so letting go of the key has nothing to cancel and must stay
    // silent.
    in.releaseKey(Key::E);
    next();
    EXPECT_TRUE(journal.take().empty());
    in.pressKey(Key::E);
    next();
    EXPECT_EQ(journal.take(), (Lines{"Interact started 1.00", "Interact performed 1.00"}));
    EXPECT_TRUE(interact.triggered());
    // ...and disabling it while held cancels it.
    interact.disable();
    // There is no latch between disable and this check: the cancel is reported from inside disable
    // itself, not at the next update.
    EXPECT_EQ(journal.take(), (Lines{"Interact canceled 0.00"}));
    next();
    EXPECT_FALSE(interact.triggered());

    // A value action checks its initial state: a held key moves it at once.
    InputAction move("Move", InputActionType::Value, {}, {}, {}, "Vector2");
    // A composite may leave parts out. With just up and right bound, D alone still gives (1,0).
    move.addCompositeBinding("2DVector").with("up", "<Keyboard>/w").with("right", "<Keyboard>/d");
    journal.watch(move);
    // The press is latched while the action is still disabled. After enable the keys do not
    // change, so the reports below can come only from the check of the initial state.
    in.pressKey(Key::D);
    next();
    move.enable();
    next();
    EXPECT_EQ(journal.take(), (Lines{"Move started (1.00,0.00)", "Move performed (1.00,0.00)"}));
}

// A pass-through action has no started or canceled: each new value is reported as performed,
// including the return to zero.
TEST_F(Actions, PassThroughReportsEveryChangeOfTheMouse) {
    auto set = InputActionAsset::fromJson(kWalkerSet);
    auto shooter = InputActionAsset::fromJson(kShooterSet);
    // An action can be found by its bare name as well as by a path with the map in front, as in
    // Player/Shoot.
    journal.watch(set->action("Look"));
    journal.watch(shooter->action("MouseWheel"));
    set->action("Look").enable();
    shooter->action("MouseWheel").enable();
    // Mouse movement and scroll belong to a single frame and fall back to zero in the next one
    // unless they are fed again.
    in.moveMouseBy({3, 4});
    in.scroll({0, -1});
    next();
    // The same movement as in the frame before leaves Look unchanged, so this frame reports just
    // the wheel going back to 0. Look drops to (0,0) in the third frame, which is why its zero
    // comes last in the list.
    in.moveMouseBy({3, 4});
    next();
    next();
    EXPECT_EQ(journal.take(), (Lines{"Look performed (3.00,4.00)", "MouseWheel performed -1.00",
                                     "MouseWheel performed 0.00", "Look performed (0.00,0.00)"}));
}

// Callbacks run in the middle of an update, so the action has to survive being changed by its own
// callback, and the update has to survive a callback that throws.
TEST_F(Actions, ACallbackMayDisableItsActionAndAFailingOneIsLogged) {
    InputAction jump("Jump", InputActionType::Button, "<Keyboard>/space");
    Lines seen;
    // The phase is noted before disable is called. Disable reports canceled through this same
    // callback while the started call is still running, so noting it afterwards would turn the two
    // lines round.
    jump.subscribeAll([&](const InputActionContext& c) {
        seen.push_back(c.started() ? "started" : c.performed() ? "performed" : "canceled");
        if (c.started()) jump.disable();
    });
    jump.enable();
    in.pressKey(Key::Space);
    next();
    // Disabling a started action cancels it, and the performed report of that press never comes.
    EXPECT_EQ(seen, (Lines{"started", "canceled"}));
    EXPECT_EQ(jump.phase(), InputActionPhase::Disabled);

    // The capture has to exist before the callback throws, because the log is the one place where
    // the failure shows.
    LogCapture log;
    InputAction brake("Brake", InputActionType::Button, "<Keyboard>/b");
    // The exception must not come out of the update in next, which would fail the test. It is
    // logged under the action's name, and the action still ends in the performed phase as if the
    // callback had returned normally.
    brake.performed.subscribe(
        [](const InputActionContext&) { throw StaleReference("empty reference used"); });
    brake.enable();
    in.pressKey(Key::B);
    next();
    EXPECT_TRUE(log.logged("Brake"));
    EXPECT_EQ(brake.phase(), InputActionPhase::Performed);
}

// A wrong name should lead its user straight to the mistake, so these checks look at the text of
// the error and not just at the fact that one was thrown.
TEST(ActionText, MissingMapsActionsAndBadBindingsAreNamed) {
    auto set = InputActionAsset::fromJson(kWalkerSet);
    // Runs fn and gives back the text of its error. When nothing is thrown it returns a fixed
    // text, so the comparison fails with a readable difference. Exceptions of other types are not
    // caught and fail the test.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const InputActionError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { set->map("Vehicle"); }),
              "input actions \"ThirdPersonInput\" have no map named \"Vehicle\"");
    EXPECT_EQ(message([&] { set->map("Bike").action("Jump"); }),
              "the input map \"Bike\" has no action named \"Jump\"");
    // The same missing action gives a different message here: a lookup by path names the whole set
    // and the path, a lookup in a map names that map.
    EXPECT_EQ(message([&] { set->action("Bike/Jump"); }),
              "input actions \"ThirdPersonInput\" have no action named \"Bike/Jump\"");
    // The find form answers a missing action with null, for callers that can do without it.
    EXPECT_EQ(set->findAction("Bike/Jump"), nullptr);
    // The text lists six entries for Move, but a composite counts as one binding together with its
    // four parts. With the stick that makes two.
    EXPECT_EQ(set->map("Player").action("Move").bindingCount(), 2);

    struct Bad {
        std::string text, mentions;
    };
    // Each text breaks one rule: a binding for an undeclared action, an unknown key, an
    // unsupported interaction, an unknown action type, an unknown composite part, and broken JSON.
    // The second member is the piece of the message that points to the culprit.
    const Bad bad[] = {
        {"{\"name\": \"X\", \"maps\": [{\"name\": \"P\", \"actions\": [], \"bindings\": [{\"path\": "
         "\"<Keyboard>/w\", "
         "\"action\": \"Jmp\"}]}]}",
         "\"Jmp\""},
        {"{\"name\": \"X\", \"maps\": [{\"name\": \"P\", \"actions\": [{\"name\": \"J\"}], \"bindings\": "
         "[{\"path\": "
         "\"<Keyboard>/nokey\", \"action\": \"J\"}]}]}",
         "<Keyboard>/nokey"},
        {"{\"name\": \"X\", \"maps\": [{\"name\": \"P\", \"actions\": [{\"name\": \"J\", \"interactions\": "
         "\"SlowTap\"}]}]}",
         "SlowTap"},
        {"{\"name\": \"X\", \"maps\": [{\"name\": \"P\", \"actions\": [{\"name\": \"J\", \"type\": "
         "\"Trigger\"}]}]}",
         "Trigger"},
        {"{\"name\": \"X\", \"maps\": [{\"name\": \"P\", \"actions\": [{\"name\": \"J\"}], \"bindings\": "
         "[{\"path\": "
         "\"2DVector\", \"action\": \"J\", \"isComposite\": true}, {\"name\": \"forward\", \"path\": "
         "\"<Keyboard>/w\", "
         "\"action\": \"J\", \"isPartOfComposite\": true}]}]}",
         "forward"},
        {"{\"name\": \"X\", \"maps\": [}", "not JSON"},
    };
    // Looks for the telling piece inside the message, so the rest of the wording can change
    // without breaking the test.
    for (const Bad& b : bad) {
        const std::string m = message([&] { InputActionAsset::fromJson(b.text); });
        EXPECT_NE(m.find(b.mentions), std::string::npos) << m;
    }
}

// Processors sit between the device and the value that is read, so each case compares a raw stick
// position with what readVec2 returns.
TEST(ActionText, ProcessorsShapeTheValue) {
    Input in;
    struct Case {
        std::string processors;
        Vec2 stick, expected;
    };
    // Worked by hand: scaling (0.5,0.25) by 2 and 3 gives (1,0.75), and (0.3,0.4) has length 0.5,
    // so normalising doubles it. In the dead zone cases 0.1 lies below the default lower limit and
    // becomes 0, while 0.9 lies above the given upper limit of 0.8 and becomes a full 1.
    const Case cases[] = {
        {"invertVector2(invertX=false,invertY=true)", {0.5f, 0.5f}, {0.5f, -0.5f}},
        {"scaleVector2(x=2,y=3)", {0.5f, 0.25f}, {1.0f, 0.75f}},
        {"normalizeVector2", {0.3f, 0.4f}, {0.6f, 0.8f}},
        {"stickDeadzone", {0.1f, 0.0f}, {0.0f, 0.0f}},
        {"stickDeadzone(min=0.2,max=0.8)", {0.0f, 0.9f}, {0.0f, 1.0f}},
    };
    double t = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processors);
        InputAction a("Look", InputActionType::Value, "<Gamepad>/rightStick", {}, c.processors, "Vector2");
        a.enable();
        // The input object is shared by the cases, so the stick still holds the previous position
        // until this line replaces it, before the latch.
        in.setGamepadStick(GamepadStick::Right, c.stick);
        in.update(t += 0.1);
        EXPECT_NEAR(a.readVec2().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(a.readVec2().y, c.expected.y, 1e-5f);
    }
}

namespace {
// Records what it sees in its frame, to show the order of a frame.
struct Walker : Component {
    // Not owned: it points at the test's vector and must be set before a frame in which space goes
    // down, since onFrame does not check it for null.
    std::vector<std::string>* seen = nullptr;
    void onFrame() override {
        if (input().keyDown(Key::Space)) seen->push_back("frame sees space down");
    }
};
}  // namespace

// The input is a system of the runtime here, so the frame itself does the latching and the test
// calls no update.
TEST(ActionsInTheFrame, PressesAndCallbacksComeBeforeTheFrame) {
    Runtime rt;
    Input& in = rt.addSystem(std::make_unique<Input>());
    std::vector<std::string> seen;
    rt.newEmptyScene().create("player").add<Walker>().seen = &seen;
    InputAction jump("Jump", InputActionType::Button, "<Keyboard>/space");
    jump.performed.subscribe([&](const InputActionContext&) { seen.push_back("jump performed"); });
    jump.enable();
    in.pressKey(Key::Space);
    rt.frame(1.0f / 30);
    // Space is still held in this second frame, but it is no longer newly down, so neither the
    // action nor the component may add another line.
    rt.frame(1.0f / 30);
    EXPECT_EQ(seen, (std::vector<std::string>{"jump performed", "frame sees space down"}));
}
