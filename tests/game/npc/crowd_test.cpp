// The crowd's pedestrians: how hits move their mood, how an angry one hurts the player through
// its attack clip, and how the manager spawns, stops, takes back and reuses them.
#include <gtest/gtest.h>

#include "game/city/npc/sp_npc_manager.hpp"
#include "game/npc/pedestrian.hpp"

namespace {

// Pedestrians in the yard, either made singly or spawned by a manager. The base fixture steps
// frames of 1/30 s and fails a test on any logged error, so these tests also check that nothing
// complains.
struct Crowd : PeopleWorld {
    // Runs one frame after instantiating, so a test's hits land on a pedestrian that has already
    // been through a frame. It belongs to no manager until a test passes it to `AddNPC`.
    NPC& pedestrian(Vec3f at) {
        auto& o = scene->instantiate(pedestrianTemplate(), at);
        frames(1);
        return *o.get<NPC>();
    }
    // Makes a separate manager on each call. Its first spawn cycle runs on the next frame, so
    // callers set `spawnInterval` before stepping time.
    SpNpcManager& manager(std::vector<Vec3f> points, int maxNPCs = 50) {
        auto& o = scene->create("Crowd");
        auto& m = o.add<SpNpcManager>();
        m.npcPrefab = {&pedestrianTemplate()};
        m.playerTransform = player->ref();
        m.maxNPCs = maxNPCs;
        for (auto& p : points) m.spawnPoints.push_back(marker("Spawn", p).ref());
        return m;
    }
};

TEST_F(Crowd, HitsMoveTheMoodByInclusiveThresholds) {
    // Mood follows the total health lost, not the size of one blow: 50 lost scares and 75 angers.
    // Two hits of 30 leave 40 and scare, though neither would alone; 60 then 20 leaves 20 and
    // angers.
    struct Case {
        std::vector<float> hits;
        NPCState state;
        float health;
    } cases[] = {
        {{50}, NPCState::Scared, 50}, {{49}, NPCState::Calm, 51},       {{75}, NPCState::Angry, 25},
        {{80}, NPCState::Angry, 20},  {{30, 30}, NPCState::Scared, 40}, {{60, 20}, NPCState::Angry, 20},
    };
    for (const Case& c : cases) {
        NPC& npc = pedestrian({0, 0, 5});
        for (float h : c.hits) npc.OnDamageTaken(h);
        EXPECT_EQ(npc.GetState(), c.state) << "after " << c.hits.size() << " hits to " << c.health;
        EXPECT_FLOAT_EQ(npc.health, c.health);
        // Holds for the 49 case too: the mark shows that the pedestrian was hurt, whatever its
        // mood.
        EXPECT_TRUE(npc.markObj->activeSelf());
        scene->destroy(npc.gameObject());
        frames(1);
    }
}

TEST_F(Crowd, TheMarkStaysUntilCalmAndGoesSevenSecondsAfter) {
    NPC& hurt = pedestrian({0, 0, 5});
    hurt.OnDamageTaken(10);
    seconds(10);
    EXPECT_TRUE(hurt.markObj->activeSelf()) << "hurt but never scared: only calming hides the mark";

    NPC& scared = pedestrian({3, 0, 5});
    scared.OnDamageTaken(60);
    // Leaving Scared starts the 7 s countdown: at 6.5 s the mark is still up, at 7.5 s it is gone.
    scared.SetState(NPCState::Calm);
    seconds(6.5f);
    EXPECT_TRUE(scared.markObj->activeSelf());
    seconds(1);
    EXPECT_FALSE(scared.markObj->activeSelf());
    EXPECT_FLOAT_EQ(scared.GetNavMeshAgent()->speed, scared.walkSpeed);
}

TEST_F(Crowd, DeathPlaysOnceAndHidesTheBodySevenSecondsLater) {
    NPC& npc = pedestrian({0, 0, 5});
    npc.OnDamageTaken(120);
    npc.OnDamageTaken(5);  // a hit on the dying: no second death pose
    auto* a = npc.get<engine::Animator>();
    // Adds the three flags as 0 or 1, so 1 means exactly one death pose was chosen, whichever it
    // was.
    const int poses = a->getBool("Dead") + a->getBool("Dead2") + a->getBool("Dead3");
    EXPECT_EQ(poses, 1);
    EXPECT_EQ(npc.GetState(), NPCState::Calm);
    EXPECT_TRUE(npc.GetNavMeshAgent()->isStopped());
    EXPECT_FALSE(npc.markObj->activeSelf());
    // Two flags share a name. The behaviour's is set at the moment of death; the pedestrian's own
    // is set when the body is hidden, between 6.8 s and 7.2 s here.
    EXPECT_TRUE(npc.nPCBehavior->isDied);
    seconds(6.8f);
    EXPECT_FALSE(npc.isDied);
    seconds(0.4f);
    EXPECT_TRUE(npc.isDied);
    EXPECT_FALSE(npc.gameObject().activeSelf());
}

TEST_F(Crowd, AnAngryPedestrianInReachPunchesThePlayerThroughItsClip) {
    auto& m = manager({{0, 0, 20}});
    m.spawnInterval = 1000;  // only the first cycle spawns
    player->transform().setPosition({0, 0, 0});
    NPC& npc = pedestrian({0, 0, 1.5f});
    // `AddNPC` gives the pedestrian the player's vitals, without which its punches would have
    // nobody to hurt.
    m.AddNPC(npc);  // made elsewhere: it hurts the same player
    npc.OnDamageTaken(80);
    seconds(3);
    const float lost = 100 - vitals->_health;
    // At 10 a punch, at least three must land within the 3 s. The count is left open because it
    // depends on how attacks and clip transitions fall on the frames.
    EXPECT_GE(lost, 30) << "punch after punch while in reach";
    EXPECT_EQ(static_cast<int>(lost) % 10, 0) << "each landed punch costs attackDamage";
    EXPECT_TRUE(npc.GetNavMeshAgent()->isStopped());

    // Out of chase range it is left alone, still angry (a punch already thrown still lands).
    player->transform().setPosition({0, 0, 25});
    // Lets a punch already under way land before the baseline is read; the next 2 s must then cost
    // nothing.
    seconds(2);
    const float before = vitals->_health;
    seconds(2);
    EXPECT_EQ(npc.GetState(), NPCState::Angry);
    EXPECT_FLOAT_EQ(vitals->_health, before);
}

TEST_F(Crowd, SpawningStopsAtTheLimitCountingHandOversAndAtNight) {
    auto& m = manager({{10, 0, 10}, {-10, 0, 10}}, 3);
    m.spawnInterval = 1;
    frames(1);
    EXPECT_EQ(m.npcs.size(), 1u) << "the first cycle runs at start";
    NPC& customer = pedestrian({5, 0, 5});
    m.AddNPC(customer);
    // The first cycle made one and the customer is the second, so one more cycle reaches the limit
    // of 3 and the later ones add nothing.
    seconds(3.5f);
    EXPECT_EQ(m.npcs.size(), 3u);
    NPC& late = pedestrian({6, 0, 5});
    m.AddNPC(late);
    EXPECT_EQ(m.npcs.size(), 4u) << "a hand-over is added even when full";
    EXPECT_TRUE(late.playerV);

    // A second manager with the default limit of 50, so fullness cannot be what stops its spawning
    // at night.
    auto& night = *manager({{10, 0, 10}}).gameObject().get<SpNpcManager>();
    night.spawnInterval = 1;
    frames(1);
    // Called for its effect: it announces nightfall, and `isDay` below announces morning.
    events->isNight();
    const std::size_t n = night.npcs.size();
    seconds(3);
    EXPECT_EQ(night.npcs.size(), n);
    events->isDay();
    seconds(1.1f);
    EXPECT_GT(night.npcs.size(), n);
}

TEST_F(Crowd, SpawnPointsInViewAreAvoidedUnlessAllAre) {
    camera({0, 1.6f, 0});
    auto& m = manager({{0, 0, 10}, {0, 0, -10}});
    m.spawnInterval = 1000;
    frames(1);
    // The point is picked at random, so it is drawn twenty times; a choice that ignored the camera
    // would almost surely return z = 10 at least once.
    for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(m.spawnPosition().z, -10) << "the one behind the camera";
    m.spawnPoints.erase(m.spawnPoints.begin() + 1);
    EXPECT_FLOAT_EQ(m.spawnPosition().z, 10) << "after ten tries in view, the last one is used";
}

TEST_F(Crowd, TheDeadAndTheFarAreTakenBackAndComeBackWhole) {
    auto& m = manager({{0, 0, 10}}, 1);
    // Timeline from here: killed at about 0 s, hidden at 7, swept at 8, spawned again at 9. The
    // cycles at 3 and 6 s add nobody, because the body still fills the limit of 1 until it is
    // swept.
    m.spawnInterval = 3;
    frames(1);
    ASSERT_EQ(m.npcs.size(), 1u);
    NPC* first = m.npcs[0].get();
    first->OnDamageTaken(200);
    seconds(8.5f);  // hidden at 7 s, swept at 8 s
    EXPECT_TRUE(m.npcs.empty());
    EXPECT_EQ(m.pooledCount(), 1);

    seconds(1);  // the cycle at 9 s takes it again
    ASSERT_EQ(m.npcs.size(), 1u);
    NPC* again = m.npcs[0].get();
    EXPECT_EQ(again, first) << "the pool gives the same object back";
    EXPECT_FLOAT_EQ(again->health, 100);
    EXPECT_FALSE(again->isDied);
    EXPECT_FALSE(again->nPCBehavior->isDied);
    EXPECT_FALSE(again->GetNavMeshAgent()->isStopped());
    auto* a = again->get<engine::Animator>();
    EXPECT_FALSE(a->getBool("Dead") || a->getBool("Dead2") || a->getBool("Dead3"));
    EXPECT_TRUE(again->gameObject().activeSelf());
    again->OnDamageTaken(50);
    EXPECT_EQ(again->GetState(), NPCState::Scared) << "and reacts like a new one";

    // Moves the player about 70 m from the spawn point, so the next sweep takes back a pedestrian
    // that is alive.
    player->transform().setPosition({0, 0, -60});
    seconds(1);  // swept at 10 s
    EXPECT_TRUE(m.npcs.empty()) << "farther than the despawn distance";
    EXPECT_EQ(m.pooledCount(), 1);

    // Taken back hurt and scared, it too comes back whole.
    player->transform().setPosition({0, 0, 0});
    // The time is now about 10.5 s, so this covers the cycle at 12 s. The player has to be back
    // near the spawn point, or the next sweep would take the pedestrian away again.
    seconds(3);
    ASSERT_EQ(m.npcs.size(), 1u);
    EXPECT_EQ(m.npcs[0].get(), first);
    EXPECT_FLOAT_EQ(first->health, 100);
    EXPECT_EQ(first->GetState(), NPCState::Calm);
    // Tells whether the earlier damage was forgotten: 25 from full health is below the scare at
    // 50, but on top of the 50 taken before it would make 75 and anger.
    first->OnDamageTaken(25);
    EXPECT_EQ(first->GetState(), NPCState::Calm) << "one blow from whole is not yet a scare";
}

TEST_F(Crowd, AScaredPedestrianThatArrivesCalmsDownWithOrWithoutSpawnPoints) {
    for (bool points : {true, false}) {
        auto& m = manager(points ? std::vector<Vec3f>{{0, 0, 12}} : std::vector<Vec3f>{});
        if (!points) m.npcPrefab.clear();  // nothing to spawn from, nowhere to spawn: cycles skip
        m.spawnInterval = 1;
        NPC& npc = pedestrian({0, 0, 3});
        m.AddNPC(npc);
        npc.OnDamageTaken(60);
        EXPECT_EQ(npc.GetState(), NPCState::Scared);
        EXPECT_FLOAT_EQ(npc.GetNavMeshAgent()->speed, npc.runSpeed);
        seconds(20);
        EXPECT_EQ(npc.GetState(), NPCState::Calm);
        // Checked in this round alone, because with a spawn point the manager's own cycles add
        // pedestrians to the list.
        if (!points) {
            EXPECT_EQ(m.npcs.size(), 1u);
        }
        // The manager goes as well as the pedestrian, or it would go on spawning into the next
        // round.
        scene->destroy(m.gameObject());
        scene->destroy(npc.gameObject());
        frames(1);
    }
}

}  // namespace
