// Police officers on the scene hub's wanted level: patrol, spotting, the cool-down between
// strikes, the arrest from level 2, giving up a chase; and the ghost's glide and cries.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_agent.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/police/ghost_ai.hpp"
#include "game/npc/people_world.hpp"
#include "game/support/city.hpp"

namespace {

// The number serves twice in fill: as the player's layer and, through layerBit, as the officer's
// playerLayer mask. The two must stay in step, or the officer looks on a layer the player is not
// on.
constexpr int kPlayer = 8;

// Built on the first call and shared by every later one, so cities built in a row use the same
// graph. Each strike state returns to Stand by itself; without that the next trigger would find no
// transition to take.
engine::ControllerPtr officerController() {
    static const engine::ControllerPtr c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>("officer");
        ctl->addTrigger("attack").addTrigger("attack02").addBool("PickingBox");
        auto& base = ctl->layer(0);
        base.addState("Stand", stillClip("stand", 1, true));
        base.addState("Strike", stillClip("strike", 0.5f, false));
        base.addState("Strike 2", stillClip("strike 2", 0.5f, false));
        base.state("Stand").transitionTo("Strike").when("attack").seconds(0.05f);
        base.state("Stand").transitionTo("Strike 2").when("attack02").seconds(0.05f);
        for (const char* s : {"Strike", "Strike 2"}) base.state(s).transitionTo("Stand").exitAt(0.9f);
        return ctl;
    }();
    return c;
}

// fill reads patrol and kind while a city is being built, so a test sets them before it calls
// city(). officer and marker point into the newest city and are replaced with each build.
struct Police : CityFixture {
    std::vector<engine::Vec3> patrol{{10, 0, 10}, {-10, 0, 10}};
    Ai_Controller* officer = nullptr;
    engine::GameObject* marker = nullptr;
    NPCTYPE kind = NPCTYPE::REGULAR;

    Police() {
        rt.addSystem(std::make_unique<engine::Navigation>());
        rt.addSystem(std::make_unique<engine::Physics>());
        rt.addSystem(std::make_unique<engine::AnimationSystem>());
        configure = [this](City& city) { fill(city); };
    }
    // A logged error fails the test even when all of its own expectations hold.
    void TearDown() override {
        CityFixture::TearDown();
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    void fill(City& city) {
        engine::Scene& s = city.player->scene();
        engine::NavGeometry g;
        g.addBox(engine::Mat4(1), {0, -0.5f, 0}, {80, 1, 80});
        engine::navigation().setNavMesh(engine::bakeNavMesh(g, {}));
        city.player->layer = kPlayer;
        city.player->transform().setPosition({0, 0, 30});
        auto& body = city.player->add<engine::CapsuleCollider>();
        body.center = {0, 0.9f, 0};
        for (auto& p : patrol) {
            auto& o = s.create("Patrol");
            o.transform().setPosition(p);
            city.hub->patrolLocations.push_back(o.ref());
        }
        auto& cop = s.create("Officer");
        cop.add<engine::NavAgent>().radius = 0.3f;
        cop.add<engine::Animator>().setController(officerController());
        officer = &cop.add<Ai_Controller>();
        officer->PoliceMan = true;
        officer->nPCTYPE = kind;
        officer->playerLayer = engine::layerBit(kPlayer);
        // The tests pick their distances around these three values: 5 m is inside the radius of 8
        // and 11 m outside it, 1 m is within the reach of 1.5, and 31 m is just past the 30 at
        // which a chase ends.
        officer->radius = 8;
        officer->minimumKeepDistance = 1.5f;
        officer->maxDistance = 30;
        marker = &s.create("Police Icon", &cop.transform());
        officer->minimapIcon = marker->ref();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0f / 30);
    }
    // Rounded rather than cut to whole frames, so 1.1 s is 33 frames even if the float product
    // falls a hair short.
    void seconds(float t) { frames(static_cast<int>(std::lround(t * 30))); }
    /// Strikes thrown over a time: each one starts a cool-down.
    int strikesOver(float t) {
        int strikes = 0;
        bool ready = officer->attackFinish;
        for (int i = 0; i < std::lround(t * 30); ++i) {
            frames(1);
            // Counts the moment attackFinish falls from true to false. A cool-down that lasts 30
            // frames therefore adds one strike, not thirty.
            strikes += ready && !officer->attackFinish;
            ready = officer->attackFinish;
        }
        return strikes;
    }
    // Measured from where the officer stands at this moment; the gap changes as soon as frames run
    // and the officer walks.
    void near(float metres) {
        c.player->transform().setPosition(officer->transform().position() + engine::Vec3(0, 0, metres));
    }
};

TEST_F(Police, OnlyARegularOfficerAtLevelZeroRaisesTheWantedLevel) {
    struct Case {
        NPCTYPE kind;
        int level;
        int after;
        bool attacks;
    } cases[] = {
        {NPCTYPE::REGULAR, 0, 1, true},
        {NPCTYPE::REGULAR, 1, 1, false},
        {NPCTYPE::REGULAR, 3, 3, false},
        {NPCTYPE::DEBBUG, 0, 0, false},
    };
    for (const Case& k : cases) {
        // Set before city(), because fill copies it into the officer; each row gets a city of its
        // own.
        kind = k.kind;
        city();
        frames(2);
        // No frame runs between setting the level and the call, so the values checked below come
        // from this one call.
        c.hub->wantedLevel = k.level;
        officer->CheckItsPolice();
        EXPECT_EQ(c.hub->wantedLevel, k.after);
        EXPECT_EQ(officer->AttackMood, k.attacks);
        // An officer who attacks has left patrol, and the DEBBUG kind ends up in neither mode.
        EXPECT_EQ(officer->PatrolMood, k.kind == NPCTYPE::REGULAR && !k.attacks)
            << "only a regular officer patrols";
    }
}

TEST_F(Police, SpottingNeedsTheLevelAndTheRadius) {
    city();
    frames(2);
    EXPECT_TRUE(officer->PatrolMood);
    near(5);
    seconds(2);
    EXPECT_FALSE(officer->AttackMood) << "at wanted level 0 nobody is spotted";
    EXPECT_FALSE(marker->activeSelf() && !officer->PatrolMood);

    // Three metres beyond the radius, which leaves room for the officer's own steps in the five
    // frames before the check.
    near(11);
    frames(2);
    c.hub->wantedLevel = 1;
    frames(3);
    EXPECT_FALSE(officer->AttackMood) << "outside the radius";
    near(5);
    frames(3);
    EXPECT_TRUE(officer->AttackMood);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(officer->theAgent->speed, 3);
}

TEST_F(Police, StrikesComeAtMostOncePerSecondAndArrestFromLevelTwo) {
    city();
    frames(2);
    c.hub->wantedLevel = 1;
    officer->AttackM();
    near(1);
    // With one strike a second, 3.05 s has room for strikes at about 0, 1, 2 and 3 s. The count is
    // 3 if the first comes a little late.
    const int strikes = strikesOver(3.05f);
    EXPECT_GE(strikes, 3);
    EXPECT_LE(strikes, 4);
    c.hub->wantedLevel = 0;
    EXPECT_GE(strikesOver(2.05f), 2) << "the level is not looked at before a strike";

    // The last strike's cool-down may still be running, so the wait is longer than one second. The
    // next strike that falls due becomes the arrest.
    c.hub->wantedLevel = 2;
    seconds(1.1f);
    EXPECT_TRUE(c.hub->arresting());
    EXPECT_FALSE(officer->attackFinish);
    EXPECT_TRUE(officer->AttackMood) << "the arrest leaves the mode as it was";
    seconds(3);
    EXPECT_FALSE(officer->attackFinish) << "an officer arrests once and never strikes again";
}

TEST_F(Police, AChaseWithinReachWaitsAndAFarTargetSendsThemBack) {
    city();
    frames(2);
    const int index = officer->numberOfpatrolLocation;
    officer->ChaseMood();
    // The wanted level is still 0 here, so being inside the radius does not turn the chase into an
    // attack before the test raises it.
    near(5);
    seconds(3);  // runs up to the player and stops within reach
    ASSERT_LT(engine::distance(officer->transform().position(), c.player->transform().position()), 1.5f);
    const engine::Vec3 at = officer->transform().position();
    seconds(1);
    EXPECT_LT(engine::distance(officer->transform().position(), at), 0.3f);
    EXPECT_TRUE(officer->attackFinish) << "chase mode never strikes";
    EXPECT_FALSE(officer->AttackMood);
    c.hub->wantedLevel = 1;
    frames(2);
    EXPECT_TRUE(officer->AttackMood) << "the physics step turns the chase into an attack";

    // One metre past maxDistance, and a single frame is enough to give up the chase and hide the
    // marker.
    near(31);
    frames(1);
    EXPECT_TRUE(officer->PatrolMood);
    EXPECT_FALSE(officer->AttackMood);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(officer->numberOfpatrolLocation, index) << "back to the location it had";
}

TEST_F(Police, OnePatrolLocationIsWalkedToAndKeptAndNoneLeavesThemStanding) {
    // Replaces the two default locations before the city is built. With one entry the index has
    // nowhere to go but 0.
    patrol = {{6, 0, 0}};
    city();
    seconds(8);
    EXPECT_LT(engine::distance(officer->transform().position(), patrol[0]), 1.6f);
    EXPECT_EQ(officer->numberOfpatrolLocation, 0);

    patrol.clear();
    city();
    seconds(2);
    EXPECT_TRUE(officer->PatrolMood);
    EXPECT_LT(engine::length(officer->transform().position()), 0.2f);
}

struct Ghost : PeopleWorld {};

TEST_F(Ghost, GlidesToItsTargetThenCriesOrVanishes) {
    auto& target = marker("Crawl", {0, 0, 20});
    auto& o = scene->create("Ghost");
    auto& source = o.add<engine::AudioSource>();
    auto& ghost = o.add<Ghost_AI>();
    ghost.ad = engine::Ref<engine::AudioSource>(source);
    // Silent clips of 4000 samples at 8000 a second, half a second each; the test looks at whether
    // the source plays, not at what is heard.
    ghost.clip = {engine::AudioClip::fromSamples("wail", 1, 8000, std::vector<float>(4000, 0.0f)),
                  engine::AudioClip::fromSamples("sob", 1, 8000, std::vector<float>(4000, 0.0f))};
    ghost.crawlTarget = target.ref();
    ghost.tr_Player = player->ref();
    player->transform().setPosition({0, 0, -10});
    // The ghost starts at the origin with its target 20 m ahead. At 7 m/s it arrives after about
    // 2.9 s, so one second shows it on the way and two more see it gone.
    seconds(1);
    EXPECT_NEAR(o.transform().position().z, 7, 0.5f) << "7 m/s straight ahead, no physics";
    seconds(2);
    EXPECT_FALSE(o.activeSelf()) << "without Attack it vanishes at its crawl target";

    // Vanishing switched the object off, so it is switched on and put back by hand. With Attack
    // set it heads for the player at z -10 instead of the crawl target.
    o.setActive(true);
    o.transform().setPosition({0, 0, 0});
    ghost.Attack = true;
    seconds(3);
    EXPECT_LT(engine::distance(o.transform().position(), player->transform().position()), 2.1f);
    EXPECT_FLOAT_EQ(ghost.f_MoveSpeed, 5) << "slower from the first cry";
    EXPECT_FALSE(ghost.firstSFX);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(o.activeSelf());
}

}  // namespace
