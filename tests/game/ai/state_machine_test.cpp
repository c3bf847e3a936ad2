// The fighters' state machine: sight, reach, transitions, patrol misses, death, and a melee hit
// that travels from an attack clip's event to another fighter's health.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_agent.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/ai/base_state_machine.hpp"
#include "game/npc/people_world.hpp"

namespace {

// These are layer numbers, not masks: a GameObject's layer takes the number itself, while the
// masks in AIData take layerBit of it.
constexpr int kFighters = 9, kWalls = 10;

/// A decision with a fixed answer.
struct Always : Decision {
    // Set once at construction and returned whatever machine is passed in, so a transition test
    // depends on nothing but the order and the states.
    bool answer;
    explicit Always(bool a) : answer(a) {}
    bool Decide(BaseStateMachine&) override { return answer; }
};

// Built on the first call and then shared by every fighter in the test program, so a test must not
// change the controller it gets. The parameter names matter: "punch" must match the entry in
// data->Attacks.
engine::ControllerPtr fighterController() {
    static const engine::ControllerPtr c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>("fighter");
        ctl->addFloat("speed").addTrigger("punch").addTrigger("dead").addBool("isAttacking");
        auto punch = std::make_shared<engine::AnimationClip>("punch", 0.6f);
        MeleeAttack hit;
        hit.AttackPart = Dorvane::AIHelper::AttackPart::RightHand;
        hit.AttackRadius = 0.8f;
        // The hit's hand and radius ride on the clip's event, and the AttackEvent behaviour sits
        // on the state that plays this clip. The parameter is set before the clip is finished and
        // handed to its state.
        punch->addEvent(0.3f, "OnAttack").objectParameter = hit;
        punch->finish();
        auto& base = ctl->layer(0);
        base.addState("Idle", stillClip("idle", 1, true));
        base.addState("Punch", engine::ClipPtr(punch)).addBehaviour<AttackEvent>();
        base.addState("Dead", stillClip("dead", 1, false));
        base.state("Idle").transitionTo("Punch").when("punch").seconds(0.05f);
        // The punch leaves by itself near its end, with no trigger, so the fighter is back in Idle
        // for the next blow.
        base.state("Punch").transitionTo("Idle").exitAt(0.95f).seconds(0.05f);
        // Death can interrupt either of the other states; toSelf(false) keeps Dead from being
        // entered again from Dead.
        base.anyStateTo("Dead").when("dead").seconds(0.1f).toSelf(false);
        return ctl;
    }();
    return c;
}

// A world whose fighters share one AIData. A change to data after a fighter is made still reaches
// it, which some tests rely on, while the initial state is handed over when the fighter is made.
struct Fighters : PeopleWorld {
    std::shared_ptr<AIData> data = std::make_shared<AIData>();
    // Set this before calling fighter(). Left null, it gives a fighter with no state graph, which
    // stands where it was put.
    BaseStatePtr initial;

    Fighters() {
        data->Health = 100;
        data->Damage = 15;
        data->Attacks = {"punch"};
        // The angle is the whole cone, so 90 means 45 degrees to either side of straight ahead.
        // Together with the radius of 8 it bounds what sight accepts.
        data->Angle = 90;
        data->Radius = 8;
        data->StopDistance = 1.5f;
        data->Speed = 2;
        data->TargetLayer = engine::layerBit(kFighters) | engine::layerBit(kPlayerLayer);
        data->ObstructionMask = engine::layerBit(kWalls);
        player->transform().setPosition({25, 0, 25});  // out of sight
    }
    // Builds a template, makes one instance of it at the given place and yaw, and returns the
    // instance's state machine. Data and the initial state are set on the template, so they are in
    // place before the instance runs its first frame; tests step at least one frame before they
    // question it.
    BaseStateMachine& fighter(Vec3f at, float yaw = 0) {
        const engine::Template t("Fighter", [this](engine::GameObject& root) {
            root.layer = kFighters;
            root.add<engine::NavAgent>().radius = 0.3f;
            root.add<engine::Animator>().setController(fighterController());
            auto& body = root.add<engine::CapsuleCollider>();
            body.radius = 0.3f;
            body.height = 1.7f;
            body.center = {0, 0.85f, 0};
            root.add<Health>();
            auto& m = root.add<BaseStateMachine>();
            m.Data = data;
            m._initialState = initial;
            auto& head = root.scene().create("Head", &root.transform());
            head.transform().setLocalPosition({0, 1.6f, 0});
            // The hand is about 0.54 m from the body's own axis (0.2 to the side, 0.5 ahead),
            // which is inside the AttackRadius of 0.8, so a blow can also touch the striker's own
            // capsule.
            auto& hand = root.scene().create("RightHand", &root.transform());
            hand.transform().setLocalPosition({0.2f, 1.3f, 0.5f});
        });
        auto& o = scene->instantiate(t, at, engine::euler(0, yaw, 0));
        return *o.get<BaseStateMachine>();
    }
    // A marker on the player's layer with a collider, for sight to find. Tests that set m.Target
    // themselves use a bare marker instead.
    engine::GameObject& target(Vec3f at) {
        auto& o = marker("Target", at);
        o.layer = kPlayerLayer;
        o.add<engine::SphereCollider>().radius = 0.3f;
        return o;
    }
};

// Places one target at a time round a fighter at the origin and destroys it before the next, so an
// answer can only come from the case in hand.
TEST_F(Fighters, SightIsAConeThatWallsBlock) {
    BaseStateMachine& m = fighter({0, 0, 0});
    frames(1);
    EnemyDetectionDecision sight;
    const float r = 5;  // (45 degrees exactly comes out a hair under 45 in floats)
    struct Case {
        float degrees;
        float distance;
        bool seen;
    } cases[] = {{0, 5, true},   {44, 5, true},   {45.1f, 5, false},
                 {-44, 5, true}, {180, 3, false}, {0, 8.5f, false}};
    for (const Case& c : cases) {
        // With yaw 0 the fighter faces +z, so sine goes to x and cosine to z: 0 degrees is
        // straight ahead and 180 is behind.
        const float a = c.degrees * engine::kDeg2Rad;
        auto& t =
            target(m.transform().position() + Vec3f(std::sin(a) * c.distance, 0, std::cos(a) * c.distance));
        frames(1);
        EXPECT_EQ(sight.Decide(m), c.seen) << c.degrees << " degrees at " << c.distance << " m";
        // The decision also writes the machine's Target: set when something is seen, empty when
        // nothing is.
        EXPECT_EQ(static_cast<bool>(m.Target), c.seen);
        scene->destroy(t);
        frames(1);
    }
    // A wall between: not seen, and a target seen before is forgotten.
    target({0, 0, r});
    frames(1);
    // This must hold first, or the checks behind the wall would pass without a target ever having
    // been forgotten.
    ASSERT_TRUE(sight.Decide(m));
    auto& wall = marker("Wall", {0, 1, 2.5f});
    wall.layer = kWalls;
    // Centred at a height of 1 and 3 m tall, the wall spans -0.5 to 2.5, so it covers the head at
    // 1.6; at z 2.5 it stands halfway to the target.
    wall.add<engine::BoxCollider>().size = {3, 3, 0.3f};
    frames(1);
    EXPECT_FALSE(sight.Decide(m));
    EXPECT_FALSE(m.Target);
}

// Reach is StopDistance plus 0.5 with the limit included: 1.5 + 0.5 = 2.0 is in reach and 2.01 is
// not.
TEST_F(Fighters, ReachIsTheStopDistanceAndHalfAMetreAndNeedsATarget) {
    BaseStateMachine& m = fighter({0, 0, 0});
    frames(1);
    AttackDecision reach;
    EXPECT_FALSE(reach.Decide(m)) << "no target";
    for (auto [d, in] : {std::pair{2.0f, true}, std::pair{2.01f, false}}) {
        auto& t = marker("Target", m.transform().position() + Vec3f(0, 0, d));
        m.Target = t.ref();
        EXPECT_EQ(reach.Decide(m), in) << d;
    }

    // With no target, or no attacks, the attack action throws nothing.
    m.Target.reset();
    AttackAction strike;
    strike.Execute(m);
    frames(3);
    EXPECT_TRUE(m.Animator->currentStateInfo(0).isName("Idle"));
    // The fighter already made shares this data, so it loses its attacks at once. The new target
    // stands 1 m away, well in reach, which leaves the empty list as the reason for staying idle.
    data->Attacks.clear();
    m.Target = marker("Target", {0, 0, 1}).ref();
    strike.Execute(m);
    frames(3);
    EXPECT_TRUE(m.Animator->currentStateInfo(0).isName("Idle"));
}

// Transitions in a state are not exclusive: t1 sets b, t2 still runs and sets c, and c stands. A
// RemainInState on the chosen side means that side sets nothing.
TEST_F(Fighters, TransitionsRunInOrderAndRemainFallsThrough) {
    auto a = std::make_shared<State>(), b = std::make_shared<State>(), c = std::make_shared<State>();
    auto remain = std::make_shared<RemainInState>();
    auto both = std::make_shared<State>();
    auto t1 = std::make_shared<Transition>(), t2 = std::make_shared<Transition>();
    t1->Decision = std::make_shared<Always>(true);
    t1->TrueState = b;
    t1->FalseState = remain;
    t2->Decision = std::make_shared<Always>(true);
    t2->TrueState = c;
    t2->FalseState = remain;
    both->Transitions = {t1, t2};
    initial = both;
    BaseStateMachine& m = fighter({0, 0, 0});
    frames(2);
    EXPECT_EQ(m.CurrentState, c) << "the last transition that sets a state wins";

    // A true decision takes TrueState unless that is a remain, and then tries FalseState. So
    // {true, true, false} ends in c, and {true, true, true} has nothing to set and stays in a.
    struct Case {
        bool decision;
        bool trueRemains, falseRemains;
        BaseStatePtr expected;
    } cases[] = {
        {true, false, false, b}, {false, false, false, c}, {true, true, false, c},
        {true, true, true, a},   {false, false, true, a},
    };
    for (const Case& k : cases) {
        Transition t;
        t.Decision = std::make_shared<Always>(k.decision);
        t.TrueState = k.trueRemains ? BaseStatePtr(remain) : BaseStatePtr(b);
        t.FalseState = k.falseRemains ? BaseStatePtr(remain) : BaseStatePtr(c);
        // Starting from a, which neither side of the transition names, makes "unchanged" distinct
        // from both b and c.
        m.CurrentState = a;
        t.Execute(m);
        EXPECT_EQ(m.CurrentState, k.expected);
    }
}

TEST_F(Fighters, APatrolThatMissesTheMeshLeavesTheDestination) {
    // Starts at a non-zero value so the check for zero shows that a miss writes the output as well
    // as returning false.
    engine::Vec3 found{1};
    EXPECT_FALSE(PartrolAction::RandomPoint({300, 0, 300}, 5, found));
    EXPECT_EQ(found, engine::Vec3(0));
    EXPECT_TRUE(PartrolAction::RandomPoint({0, 0, 0}, 5, found));
    // The point may lie up to a metre beyond the asked range of 5.
    EXPECT_LE(std::hypot(found.x, found.z), 5.0f + 1.0f);

    auto patrol = std::make_shared<State>();
    patrol->Action = {std::make_shared<PartrolAction>()};
    initial = patrol;
    BaseStateMachine& m = fighter({300, 0, 300});
    frames(10);
    EXPECT_FALSE(m.Agent->hasPath());
    // Both fighters run the same patrol object, so where they stand is what decides whether a path
    // is found.
    BaseStateMachine& near = fighter({0, 0, 0});
    frames(10);
    EXPECT_TRUE(near.Agent->hasPath());
}

TEST_F(Fighters, DeathComesOnceAndLaterHitsChangeNothing) {
    // Set before the fighter is made, because its maximum health is taken from the data when it
    // starts.
    data->Health = 10;
    BaseStateMachine& m = fighter({0, 0, 0});
    frames(1);
    auto* health = m.get<Health>();
    EXPECT_FLOAT_EQ(health->_maxHealth, 10);
    m.ApplyDamage(30, {});
    // Health is not clamped at zero: 10 - 30 leaves -20, and the second hit below must leave that
    // figure alone.
    EXPECT_FLOAT_EQ(health->CurrrentHealth, -20);
    frames(1);
    EXPECT_TRUE(m.dead());
    EXPECT_TRUE(m.Agent->isStopped());
    m.ApplyDamage(30, {});
    EXPECT_FLOAT_EQ(health->CurrrentHealth, -20);
    seconds(1);
    EXPECT_TRUE(m.Animator->currentStateInfo(0).isName("Dead"));
    // A Ref turns false once its object is destroyed, whereas m would dangle, so the checks after
    // this point use the Ref.
    engine::Ref<engine::GameObject> body = m.gameObject().ref();
    // About 4.8 s have passed since death here and 5.2 s after the next step, which brackets the
    // removal at 5 s.
    seconds(3.8f);
    EXPECT_TRUE(body);
    seconds(0.4f);
    EXPECT_FALSE(body) << "removed 5 s after dying";
}

TEST_F(Fighters, ASpottedFighterIsStruckThroughTheAttackClip) {
    // Spot, chase, strike: the graph a yard fighter has.
    auto patrol = std::make_shared<State>(), chase = std::make_shared<State>(),
         strike = std::make_shared<State>();
    auto remain = std::make_shared<RemainInState>();
    auto sight = std::make_shared<EnemyDetectionDecision>();
    auto reach = std::make_shared<AttackDecision>();
    auto to = [](std::shared_ptr<Decision> d, BaseStatePtr yes, BaseStatePtr no) {
        auto t = std::make_shared<Transition>();
        t->Decision = std::move(d);
        t->TrueState = std::move(yes);
        t->FalseState = std::move(no);
        return t;
    };
    patrol->Transitions = {to(sight, chase, remain)};
    chase->Action = {std::make_shared<ChaseAction>()};
    // A true decision with a remain on its true side would fall through to its false side, so
    // a state that keeps itself names itself.
    chase->Transitions = {to(sight, chase, patrol), to(reach, strike, remain)};
    strike->Action = {std::make_shared<AttackAction>()};
    strike->Transitions = {to(reach, strike, chase)};
    initial = patrol;
    data->TargetLayer = engine::layerBit(kFighters);
    // Reach becomes 0.9 + 0.5 = 1.4 m. At that distance the hand is about 0.92 m from the victim's
    // axis, or 0.62 from its capsule, within the blow's 0.8.
    data->StopDistance = 0.9f;
    BaseStateMachine& attacker = fighter({0, 0, 0});
    // The attacker already has the patrol state; clearing this gives the victim no graph, so it
    // neither moves nor hits back.
    initial = nullptr;
    BaseStateMachine& victim = fighter({0, 0, 4}, 180);
    seconds(6);
    EXPECT_EQ(attacker.CurrentState, strike);
    EXPECT_EQ(attacker.Target.get(), &victim.gameObject());
    const float taken = 100 - victim.get<Health>()->CurrrentHealth;
    EXPECT_GT(taken, 0);
    EXPECT_EQ(std::fmod(taken, data->Damage), 0) << "each landed blow takes Data.Damage";
    EXPECT_LE(taken, 15 * 5) << "one punch at a time while isAttacking is set";
    EXPECT_LT(attacker.get<Health>()->CurrrentHealth, 100) << "its own body is on the target layers too";
    // The graph points round in circles: cut them so it goes with the test.
    for (const auto& state : {patrol, chase, strike}) state->Transitions.clear();
}

}  // namespace
