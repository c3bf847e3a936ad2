// The town's people as the game places them (the people yard): blows near and on officers make
// the player wanted, chased and arrested; an angry townsman's punches land through his clip; a
// fighter spots, chases and falls; the ghost comes out at night.
#include <gtest/gtest.h>

#include "content/scenes/city/bindings/people_bindings.hpp"
#include "engine/anim/animator.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/ai/base_state_machine.hpp"
#include "game/city/npc/npc.hpp"
#include "game/city/npc/sp_npc_manager.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/police/ghost_ai.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/player/shooter/common_functions.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "support/headless_host.hpp"
#include "support/log_capture.hpp"
#include "yards/yards.hpp"

namespace {

// Plays the people yard without a window, strikes people by calling their damage methods and
// watches what follows in the hub's wanted level, the officers, the player's vitals and the ghost.
// Tests put people in place by setting positions, then let frames run so that the game's own logic
// reacts. Load must come first, as it fills the scene, hub and player pointers the helpers rely
// on. Errors logged during a test fail it at the end.
struct PeopleYard : ::testing::Test {
    LogCapture log;
    std::unique_ptr<engine::Host> host;
    engine::Scene* scene = nullptr;
    GameManager* hub = nullptr;
    engine::GameObject* player = nullptr;

    void load(const char* name) {
        host = std::make_unique<engine::Host>(headlessOptions(5));
        ASSERT_TRUE(host->ok());
        yards::registerAll(host->runtime());
        host->runtime().loadSceneNow(name);
        scene = &host->runtime().scene();
        // The hub's shared handle is read after two frames, and the check below stops the load if
        // it or the player is missing.
        frames(2);
        hub = GameManager::Vantor.get();
        player = scene->findWithTag("Player");
        ASSERT_TRUE(hub && player);
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host->step(1.0f / 30);
    }
    void seconds(float s) { frames(static_cast<int>(s * 30)); }
    std::vector<Ai_Controller*> officers() { return scene->findObjectsOfType<Ai_Controller>(); }
    // The numbered person must exist in the yard and carry an NPC, as neither lookup is checked.
    NPC& townsman(int i) { return *scene->find("Lineup " + std::to_string(i))->get<NPC>(); }
    /// Puts something a few metres from a pedestrian, on the mesh.
    void beside(engine::GameObject& o, const engine::GameObject& of, float metres) {
        // The distance runs along x and one metre is added along z: 4 puts the object about 4.1
        // metres away, and -40 sends it to the other side.
        o.transform().setPosition(of.transform().position() + engine::Vec3(metres, 0, 1));
    }
};

// One run through the whole ladder: level 1 without arrest, no change out of sight, level 2 with
// arrest, then release. The order matters, since later steps build on the level left by earlier
// ones.
TEST_F(PeopleYard, ABlowNearAnOfficerBringsAChaseAndOneOnHimAnArrest) {
    load("yard-people");
    ASSERT_GE(officers().size(), 2u);
    Ai_Controller& cop = *officers()[0];
    NPC& victim = townsman(3);
    // Officer and player both stand near the victim, so the blow has a witness and someone to
    // blame.
    beside(cop.gameObject(), victim.gameObject(), 4);
    beside(*player, victim.gameObject(), 1.5f);
    frames(2);
    EXPECT_EQ(hub->wantedLevel, 0);

    victim.OnDamageTaken(10);
    frames(2);
    EXPECT_EQ(hub->wantedLevel, 1) << "violence near an officer";
    EXPECT_TRUE(cop.AttackMood);
    EXPECT_TRUE(cop.minimapIcon->activeSelf());
    seconds(3);
    EXPECT_FALSE(hub->arresting()) << "at level 1 an officer strikes but does not arrest";

    // Far from any officer, a blow changes nothing more.
    const int level = hub->wantedLevel;
    NPC& lonely = townsman(12);
    // Moves the whole force, not just the one officer, or another could witness the next blow.
    for (auto* ai : officers()) beside(ai->gameObject(), lonely.gameObject(), -40);
    lonely.OnDamageTaken(5);
    frames(2);
    EXPECT_EQ(hub->wantedLevel, level);

    // A blow on an officer: level 2, and the arrest as soon as one is close.
    const engine::Vec3 station = scene->find("Police Station")->transform().position();
    beside(cop.gameObject(), *player, 3);
    frames(2);
    // The officer carries an NPC like the townspeople, and the blow goes in through that
    // component.
    cop.get<NPC>()->OnDamageTaken(10);
    frames(2);
    EXPECT_EQ(hub->wantedLevel, 2);
    // The same three seconds that brought no arrest at level 1, so the difference comes from the
    // level.
    seconds(3);
    EXPECT_TRUE(hub->arresting());
    seconds(2.5f);
    EXPECT_LT(engine::distance(player->transform().position(), station), 2.0f) << "taken to the station";
    seconds(10);  // the arrest screen stays ten seconds
    EXPECT_FALSE(hub->arresting()) << "fined and released";
    EXPECT_EQ(hub->wantedLevel, 0);
    // Below zero, so the fine is taken even when the player cannot cover it.
    EXPECT_LT(hub->money, 0) << "the fine comes off the hub's money";
}

// Builds a bare car instead of using a real one: the seat needs just the player and a point on the
// right to get out at, 1.5 metres from the car's centre.
TEST_F(PeopleYard, AnArrestAtTheWheelLeavesThePlayerOnFoot) {
    load("yard-people");
    auto& car = scene->create("Car");
    car.transform().setPosition({6, 0, -20});
    auto& seat = car.add<CarEnterExit>();
    seat.Player = player->ref();
    auto& door = scene->create("Car Right Door", &car.transform());
    door.transform().setLocalPosition({1.5f, 0, 0});
    seat.rightRaycastPos = door.ref();
    seat.Enter();
    // Sitting in the car means the player object is switched off, which is the state the arrest
    // has to undo.
    ASSERT_FALSE(player->activeSelf());

    Ai_Controller& cop = *officers()[0];
    beside(cop.gameObject(), *player, 3);
    // Set directly, so the arrest needs no blow and the level is certain when the officer is told
    // to attack.
    hub->wantedLevel = 2;
    cop.AttackM();
    // Waits up to eight seconds, 240 frames, and stops at the first frame of the arrest, so the
    // checks below see her state then and not after the trip to the station.
    for (int i = 0; i < 8 * 30 && !hub->arresting(); ++i) frames(1);
    ASSERT_TRUE(hub->arresting());
    EXPECT_FALSE(seat.entered);
    EXPECT_TRUE(player->activeSelf()) << "out of the car before the police take the player away";
    seconds(2.2f);
    EXPECT_LT(engine::distance(player->transform().position(),
                               scene->find("Police Station")->transform().position()),
              2.0f);
}

TEST_F(PeopleYard, AFallenOfficerPolicesNoMore) {
    load("yard-people");
    Ai_Controller& cop = *officers()[0];
    // A fatal blow still counts as one on an officer, hence the level of 2 expected below.
    cop.get<NPC>()->OnDamageTaken(150);
    frames(2);
    EXPECT_FALSE(cop.enabled());
    EXPECT_EQ(hub->wantedLevel, 2);
    // Put within reach of the fallen officer while wanted, so an officer still at work would have
    // cause to act.
    beside(*player, cop.gameObject(), 1);
    seconds(3);
    EXPECT_TRUE(cop.attackFinish) << "never strikes or arrests";
}

TEST_F(PeopleYard, AnAngryTownsmanPunchesThroughHisClip) {
    load("yard-people");
    auto* crowd = scene->findObjectOfType<SpNpcManager>();
    seconds(2);
    ASSERT_FALSE(crowd->npcs.empty());
    NPC& angry = *crowd->npcs[0];
    for (auto* ai : officers()) ai->gameObject().setActive(false);  // keep the law out of it
    beside(*player, angry.gameObject(), 1.2f);
    auto* vitals = player->get<PlayerVitals>();
    // Taken before the blow, so punches landed from then on count in the loss.
    const float before = vitals->_health;
    angry.OnDamageTaken(80);
    EXPECT_EQ(angry.GetState(), NPCState::Angry);
    seconds(4);
    const float lost = before - vitals->_health;
    // Four seconds must cost at least 20, and in whole tens: 20 or 30 passes, 25 does not.
    EXPECT_GE(lost, 20);
    EXPECT_EQ(static_cast<int>(lost) % 10, 0);
    EXPECT_TRUE(angry.get<engine::Animator>()->hasParameter("attack"));
}

TEST_F(PeopleYard, AFighterSpotsChasesAndFalls) {
    load("yard-people");
    auto fighters = scene->findObjectsOfType<BaseStateMachine>();
    ASSERT_EQ(fighters.size(), 3u);
    BaseStateMachine& f = *fighters[0];
    // Six metres straight ahead of the fighter, so that facing does not keep it from noticing the
    // player.
    const engine::Vec3 ahead = f.transform().position() + f.transform().forward() * 6.0f;
    player->transform().setPosition(ahead);
    seconds(4);
    EXPECT_EQ(f.Target.get(), player);
    EXPECT_LT(engine::distance(f.transform().position(), player->transform().position()), 2.2f);
    EXPECT_TRUE(f.Animator->hasParameter("isAttacking"));
    // Read once the fighter has closed in, then compared after two more seconds beside the player,
    // so the check covers the time when strikes could land.
    const float health = player->get<PlayerVitals>()->_health;
    seconds(2);
    EXPECT_FLOAT_EQ(player->get<PlayerVitals>()->_health, health) << "fighters never reach the player";

    // Taken while the fighter lives: this handle turns false once the object is destroyed, whereas
    // the plain reference must not be used after that.
    engine::Ref<engine::GameObject> body = f.gameObject().ref();
    Dorvane::CommonFunctions::ApplyDamage(&f.gameObject(), 100, player->transform().position());
    frames(2);
    EXPECT_TRUE(f.dead());
    // The body is still there two frames after death and has to be gone after a little more than
    // five seconds.
    seconds(5.2f);
    EXPECT_FALSE(body);
}

TEST_F(PeopleYard, TheGhostWalksOnlyAtNight) {
    load("yard-people-night");
    auto* ghost = scene->findObjectOfType<Ghost_AI>(true);
    ASSERT_TRUE(ghost);
    seconds(1);
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    // About 5.7 metres away, measured from where the ghost is now.
    player->transform().setPosition(ghost->transform().position() + engine::Vec3(4, 0, -4));
    seconds(3);
    EXPECT_TRUE(ghost->Attack) << "it comes for a player who wanders near";
    EXPECT_FALSE(ghost->firstSFX);
    // Raises the daybreak event by hand instead of waiting for a clock; one frame later the ghost
    // must be switched off.
    VantorEvent::vantor->isDay();
    frames(1);
    EXPECT_FALSE(ghost->gameObject().activeSelf());
}

}  // namespace
