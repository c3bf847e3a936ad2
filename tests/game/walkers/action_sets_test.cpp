// The two ready-made action sets: what their texts hold, how the keys drive them, the callback
// objects, and texts that lack a map or an action.
#include <string>

#include "game/player/input/third_person_input.hpp"
#include "game/player/input/tpp_input_zt4.hpp"
#include "game/player/player_fixture.hpp"

namespace {

using engine::InputActionType;
using engine::Key;

// One row of the tables below: the path is map and action joined by a slash, followed by what the
// stored text must give for it.
struct Expected {
    const char* path;
    InputActionType type;
    const char* control;
    int bindings;
};

TEST(ActionSets, TheStoredTextsHoldEveryMapAndActionAsTheGameNeedsThem) {
    ThirdPersonInput tpi;
    TppInputZT4 zt4;
    EXPECT_EQ(tpi.asset()->name(), "ThirdPersonInput");
    EXPECT_EQ(zt4.asset()->name(), "TppInputZT4");
    const Expected first[] = {
        {"Player/Move", InputActionType::Value, "Vector2", 2},
        {"Player/Jump", InputActionType::Button, "Button", 1},
        {"Player/Attack", InputActionType::Button, "Button", 1},
        {"Player/Look", InputActionType::PassThrough, "Vector2", 1},
        {"Bike/MoveRight", InputActionType::Button, "Button", 1},
        {"Bike/Move", InputActionType::Button, "Button", 1},
        {"Bike/Brake", InputActionType::Button, "Button", 1},
    };
    for (const Expected& e : first) {
        engine::InputAction* a = tpi.FindAction(e.path);
        ASSERT_NE(a, nullptr) << e.path;
        EXPECT_EQ(a->type(), e.type) << e.path;
        EXPECT_EQ(a->expectedControlType(), e.control) << e.path;
        EXPECT_EQ(a->bindingCount(), e.bindings) << e.path;
    }
    const Expected second[] = {
        {"Player/Move", InputActionType::Value, "Vector2", 2},
        {"Player/Shoot", InputActionType::Button, "Button", 1},
        {"Player/Aim", InputActionType::Button, "Button", 1},
        {"Player/Reload", InputActionType::Button, "Button", 1},
        {"Player/HotBar", InputActionType::Button, "Button", 1},
        {"Player/HotBar2", InputActionType::Button, "Button", 1},
        {"Player/MouseWheel", InputActionType::PassThrough, "Axis", 1},
        {"Player/UseItem", InputActionType::Button, "Button", 1},
        {"Player/Interact", InputActionType::Button, "Button", 1},
    };
    for (const Expected& e : second) {
        engine::InputAction* a = zt4.FindAction(e.path);
        ASSERT_NE(a, nullptr) << e.path;
        EXPECT_EQ(a->type(), e.type) << e.path;
        EXPECT_EQ(a->expectedControlType(), e.control) << e.path;
        EXPECT_EQ(a->bindingCount(), e.bindings) << e.path;
    }
    // The loops find missing actions but not additional ones. These sizes close that gap: four and
    // nine are the numbers of Player rows in the tables above.
    EXPECT_EQ(tpi.Player.map->actions().size(), 4u);
    EXPECT_EQ(zt4.Player.map->actions().size(), 9u);
}

/// The stored text with one quoted name taken out of it (renamed, so the JSON stays whole).
std::string without(std::string text, const std::string& quoted) {
    // The closing quote is part of the key, so a name that merely begins the same way, such as
    // MoveRight for Move, does not match. The spacing must equal that of the stored text, and the
    // first match is the one renamed.
    const std::string key = "\"name\": \"" + quoted + "\"";
    const auto at = text.find(key);
    EXPECT_NE(at, std::string::npos) << quoted;
    // Calling replace with npos would throw, so a name that is not found fails the check above and
    // the text is returned unchanged.
    if (at != std::string::npos) text.replace(at, key.size(), "\"name\": \"Gone\"");
    return text;
}

// Returns the message of the error that make throws. Other exception types pass through and fail
// the test. The fallback text contains no quoted name, so a set that was built despite the gap
// fails the caller's search.
std::string failure(const std::function<void()>& make) {
    try {
        make();
    } catch (const engine::InputActionError& e) {
        return e.what();
    }
    return "(no failure)";
}

// Construction itself must throw, and the message must hold both the missing name in quotes and
// the name of the set. The second flag selects which of the two sets is built from the altered
// text.
TEST(ActionSets, ATextThatLacksAMapOrAnActionFailsNamingIt) {
    struct Case {
        const char* removed;
        bool second;
    };
    for (const Case c :
         {Case{"Bike", false}, Case{"Attack", false}, Case{"Look", false}, Case{"Brake", false},
          Case{"Interact", true}, Case{"MouseWheel", true}, Case{"Player", true}}) {
        const std::string message =
            c.second ? failure([&] { TppInputZT4 s(without(std::string(TppInputZT4::json()), c.removed)); })
                     : failure([&] {
                           ThirdPersonInput s(without(std::string(ThirdPersonInput::json()), c.removed));
                       });
        EXPECT_NE(message.find(std::string("\"") + c.removed + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.second ? "TppInputZT4" : "ThirdPersonInput"), std::string::npos) << message;
    }
    EXPECT_NE(failure([] { ThirdPersonInput s("{not json"); }).find("not JSON"), std::string::npos);
}

// Input is taken in during a frame, so each change of a key is followed by one. Without it a press
// and a release could fall into the same frame and the actions would miss the steps between.
struct Keys : PlayerWorld {
    void press(Key k) {
        in->pressKey(k);
        frames(1);
    }
    void release(Key k) {
        in->releaseKey(k);
        frames(1);
    }
};

/// Writes down every report it hears, as "action phase".
struct Heard : ThirdPersonInput::IPlayerActions {
    std::vector<std::string> lines;
    void note(const char* name, const engine::InputActionContext& c) {
        // The phases are tested in turn, and a report that is neither started nor performed is
        // written as canceled.
        lines.push_back(std::string(name) + (c.started()     ? " started"
                                             : c.performed() ? " performed"
                                                             : " canceled"));
    }
    void OnMove(const engine::InputActionContext& c) override { note("move", c); }
    void OnJump(const engine::InputActionContext& c) override { note("jump", c); }
    void OnAttack(const engine::InputActionContext& c) override { note("attack", c); }
    void OnLook(const engine::InputActionContext& c) override { note("look", c); }
};

TEST_F(Keys, TheKeysDriveTheirActionsAndTheCallbackObjectHearsEveryReport) {
    ThirdPersonInput set;
    set.Enable();
    Heard heard;
    // The set calls back into heard, so heard must stay alive until it is unhooked further down.
    set.Player.SetCallbacks(&heard);
    press(Key::W);
    press(Key::A);
    // W and A together give a vector of length 1, not (-1, 1): each part is 1 divided by the
    // square root of 2, about 0.7071.
    EXPECT_NEAR(set.Player.Move->readVec2().x, -0.7071f, 1e-3f);
    EXPECT_NEAR(set.Player.Move->readVec2().y, 0.7071f, 1e-3f);
    release(Key::W);
    release(Key::A);
    press(Key::Space);
    release(Key::Space);
    const std::vector<std::string> jump = {"jump started", "jump performed", "jump canceled"};
    std::vector<std::string> jumps;
    // Move reports are mixed into the same list, so the jump lines are picked out by their prefix
    // before the order is compared. A press gives started and performed, and the release gives
    // canceled.
    for (auto& l : heard.lines)
        if (l.rfind("jump", 0) == 0) jumps.push_back(l);
    EXPECT_EQ(jumps, jump);
    EXPECT_EQ(heard.lines.front(), "move started");

    // The bike's MoveRight reports both the press and the release.
    int bikeRight = 0;
    set.Bike.MoveRight->performed.subscribe([&](const engine::InputActionContext&) { ++bikeRight; });
    press(Key::D);
    release(Key::D);
    EXPECT_EQ(bikeRight, 2);

    // A removed callback object hears nothing more; the map can be switched off on its own.
    set.Player.SetCallbacks(nullptr);
    // Clearing after the unhooking means that the check sees only what the next key press adds.
    heard.lines.clear();
    press(Key::Enter);
    EXPECT_TRUE(heard.lines.empty());
    set.Player.Disable();
    EXPECT_FALSE(set.Player.enabled());
    EXPECT_TRUE(set.Bike.enabled());
    // After Dispose the asset is gone and lookups return null, so no action pointer obtained
    // earlier should be used from here on.
    set.Dispose();
    EXPECT_EQ(set.asset(), nullptr);
    EXPECT_EQ(set.FindAction("Player/Move"), nullptr);
    set.Player.Enable();  // does nothing once the set is gone
}

TEST_F(Keys, TheSecondSetHoldsToShootAndReadsTheWheel) {
    TppInputZT4 set;
    set.Enable();
    int shots = 0;
    set.Player.Shoot->performed.subscribe([&](const engine::InputActionContext&) { ++shots; });
    press(Key::Enter);
    EXPECT_EQ(shots, 0) << "a tap is not yet a hold";
    // Together with the frame of the press this is long enough to count as a hold. It must fire
    // once, not again for each further frame the key stays down.
    seconds(0.6f);
    EXPECT_EQ(shots, 1);
    release(Key::Enter);
    float wheel = 0;
    set.Player.MouseWheel->performed.subscribe(
        [&](const engine::InputActionContext& c) { wheel = c.readFloat(); });
    // The wheel action is a single axis: it reports the vertical part of the scroll, here 2.
    in->scroll({0, 2});
    frames(1);
    EXPECT_FLOAT_EQ(wheel, 2);
    press(Key::Digit1);
    EXPECT_TRUE(set.Player.HotBar->isPressed());
    press(Key::E);
    EXPECT_TRUE(set.Player.Interact->isPressed());
}

}  // namespace
