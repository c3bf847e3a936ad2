// The second character as the scenes get her: her controller has every parameter the layered
// controller reads, each of her sixteen switch animations raises the holster events of the game's
// switch table between its start and end, and her clips reach her components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/second_character/second_character.hpp"
#include "content/templates/second_character/shooter_controller.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/runtime.hpp"
#include "game/player/weapons/dv_weapon_steps.hpp"
#include "support/log_capture.hpp"

namespace {

// Builds her from her template in an otherwise empty scene, fires animator triggers by hand and
// records the animation events that reach a component on her own object. Triggers go in through
// the animator, frames move the clips on, and the recorder keeps the event names in order of
// arrival, with the integer of each OnWeaponSwitch kept apart. The recorder is not emptied between
// steps unless a test does so. A last test builds its own runtime to show her late.
struct Probe : engine::Component {
    std::vector<std::string> heard;
    std::vector<int> switches;
    void onAnimationEvent(const engine::AnimationEvent& e) override {
        heard.push_back(e.functionName);
        if (e.functionName == "OnWeaponSwitch") switches.push_back(e.intParameter);
    }
};

// The animation system goes in before the scene exists, and one frame runs after the recorder is
// added, so a test starts with her already updated once.
struct HerWorld : ::testing::Test {
    LogCapture log;
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    engine::Animator* anim = nullptr;
    Probe* probe = nullptr;
    HerWorld() {
        rt.addSystem(std::make_unique<engine::AnimationSystem>());
        scene = &rt.newEmptyScene("her");
        engine::GameObject& her = scene->instantiate(content::secondCharacterTemplate());
        anim = her.get<engine::Animator>();
        probe = &her.add<Probe>();
        rt.frame(1.0f / 30);
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 30); ++i) rt.frame(1.0f / 30);
    }
};

TEST_F(HerWorld, HerControllerHasEveryParameterTheControllerReads) {
    for (const char* p :
         {"Hor", "Ver", "FreeMovement", "Jump", "GroundDistance", "IsGrounded", "ItemPickUp", "IsSwitching",
          "WeaponIndex", "Reload", "IsReload", "MeleeAttack", "IsMeleeAttacking"})
        EXPECT_TRUE(anim->hasParameter(p)) << p;
    for (int i = 1; i <= 16; ++i) EXPECT_TRUE(anim->hasParameter("Switch" + std::to_string(i)));
}

// The sixteen triggers run one after another on the same animator, so each switch has to be over
// within its 1.6 seconds or its late events would be counted for the next.
TEST_F(HerWorld, EachSwitchRaisesItsHolstersBetweenItsStartAndEnd) {
    for (int t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        // Both lists are emptied before the trigger, so what they hold afterwards belongs to this
        // switch alone.
        probe->heard.clear();
        probe->switches.clear();
        anim->setTrigger("Switch" + std::to_string(t));
        seconds(1.6f);
        // Compares whole lists: a missing, extra or swapped holster event fails, not just a wrong
        // number.
        EXPECT_EQ(probe->switches, Dorvane::ThirdPersonController::switchEvents(t));
        ASSERT_FALSE(probe->heard.empty());
        // Finds the first occurrence of each name; a missing one yields the end position, which
        // the two checks below report before the order is compared.
        auto first = std::find(probe->heard.begin(), probe->heard.end(), "OnSwitchStart");
        auto last = std::find(probe->heard.begin(), probe->heard.end(), "OnSwitchEnd");
        EXPECT_NE(first, probe->heard.end());
        EXPECT_NE(last, probe->heard.end());
        EXPECT_LT(first, last);
    }
}

TEST_F(HerWorld, ThePickUpReloadsAndStrikeRaiseTheirEvents) {
    anim->setTrigger("ItemPickUp");
    seconds(1.3f);
    EXPECT_NE(std::find(probe->heard.begin(), probe->heard.end(), "OnItemEquip"), probe->heard.end());
    // Set before the trigger, so that the reload is played for a long gun.
    anim->setFloat("WeaponIndex", content::kHoldLongGun);
    anim->setTrigger("Reload");
    seconds(0.3f);
    // Sampled twice to catch both edges: on after 0.3 seconds, off again by 2.1.
    EXPECT_TRUE(anim->getBool("IsReload"));
    seconds(1.8f);
    EXPECT_FALSE(anim->getBool("IsReload"));
    for (const char* e : {"OnMagOut", "OnMagIn", "OnBolt"})
        EXPECT_NE(std::find(probe->heard.begin(), probe->heard.end(), e), probe->heard.end()) << e;
    // Fired after the reload flag has dropped, so the strike does not overlap the reload. Its own
    // flag is on at 0.2 seconds and off by 1.2.
    anim->setTrigger("MeleeAttack");
    seconds(0.2f);
    EXPECT_TRUE(anim->getBool("IsMeleeAttacking"));
    seconds(1);
    EXPECT_FALSE(anim->getBool("IsMeleeAttacking"));
    EXPECT_NE(std::find(probe->heard.begin(), probe->heard.end(), "OnMeleeAttack"), probe->heard.end());
}

}  // namespace

namespace {

// Covers an animator whose object sits inactive for thirty frames after being built: once shown,
// it must still take a trigger and deliver its events.
TEST(HerLater, ShePlaysWhenFirstShownLongAfterTheSceneWasBuilt) {
    LogCapture log;
    engine::Runtime rt;
    rt.addSystem(std::make_unique<engine::AnimationSystem>());
    engine::Scene& scene = rt.newEmptyScene("later");
    engine::GameObject* her = nullptr;
    rt.buildInto(scene, [&](engine::Scene& s) {
        her = &s.instantiate(content::secondCharacterTemplate());
        her->add<Probe>();
        // Switched off inside the build step, so no frame runs while she is active.
        her->setActive(false);
    });
    for (int i = 0; i < 30; ++i) rt.frame(1.0f / 30);
    her->setActive(true);
    // One frame passes between showing her and the trigger, so the animator has been updated while
    // active.
    rt.frame(1.0f / 30);
    her->get<engine::Animator>()->setTrigger("ItemPickUp");
    // Forty frames are about 1.3 seconds, the same time the pick-up gets in the fixture's test.
    for (int i = 0; i < 40; ++i) rt.frame(1.0f / 30);
    const auto& heard = her->get<Probe>()->heard;
    EXPECT_NE(std::find(heard.begin(), heard.end(), "OnItemEquip"), heard.end());
}

}  // namespace
