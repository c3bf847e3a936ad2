/*
 * Plays small controllers on throwaway rigs, one runtime frame at a time, and reads the outcome
 * from the x of a child, from the state info or from the order of callbacks. Most tests start from
 * twoStates, pass the controller to rigWith, set parameters and then step frames of 0.1 s. Because
 * the held poses differ only in x, a blend weight can be read straight off a position. Behaviours
 * write into one shared journal, which has to be cleared before a sequence is compared. The
 * fixture fails a test that ends with errors in the log, so a test that provokes them on purpose
 * must clear them.
 */
#include <string>
#include <vector>

#include "anim_fixture.hpp"
#include "engine/anim/pose.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

using namespace animtest;

namespace {

std::vector<std::string> journal;

// Instances belong to one animator each, but all write to the same list, and an entry carries the
// state's name, not the animator's. Two rigs entering A therefore leave two identical lines.
struct Journal : StateBehaviour {
    std::string name;
    explicit Journal(std::string n) : name(std::move(n)) {}
    void onStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        journal.push_back(name + ".enter");
    }
    void onStateExit(Animator&, const AnimatorStateInfo&, int) override { journal.push_back(name + ".exit"); }
};

/// Two held poses of "Box", A at x = 0 and B at x = 1, with the given transition from A to B.
ControllerPtr twoStates(const std::function<void(Transition&)>& aToB, bool journalled = false) {
    auto c = std::make_shared<AnimatorController>("two");
    // One parameter of each kind is declared whatever the test needs, so any condition can name
    // one.
    c->addBool("Go").addTrigger("Hit").addFloat("Speed").addInt("Mode");
    auto& base = c->layer(0);
    // Both ends of the slide are equal, so the pose never moves by itself and the x of Box is
    // simply the weight of B: 0.25 means a quarter of the way over.
    auto& a = base.addState("A", slide("a", "Box", 0, 0));
    auto& b = base.addState("B", slide("b", "Box", 1, 1));
    if (journalled) {
        a.addBehaviour<Journal>("A");
        b.addBehaviour<Journal>("B");
    }
    // Only the way from A to B exists; a test that wants a way back adds it.
    aToB(a.transitionTo("B"));
    return c;
}

}  // namespace

TEST_F(AnimFixture, CrossFadeBlendsOverItsDurationThenSettles) {
    Animator& a = rigWith({"Box"}, twoStates([](Transition& t) { t.when("Go").seconds(0.4f); }));
    frames(2);
    EXPECT_FLOAT_EQ(x(a, "Box"), 0);
    EXPECT_TRUE(a.currentStateInfo(0).isName("A"));
    EXPECT_TRUE(a.currentStateInfo(0).isName("Base Layer.A"));

    a.setBool("Go", true);
    frames(1);  // the transition starts at the end of this update
    EXPECT_TRUE(a.isInTransition(0));
    EXPECT_TRUE(a.nextStateInfo(0).isName("B"));
    // Each 0.1 s frame is a quarter of the 0.4 s fade. A stays the current state and B the next
    // one until the fourth frame completes it.
    for (float expected : {0.25f, 0.5f, 0.75f}) {
        frames(1);
        EXPECT_NEAR(x(a, "Box"), expected, 1e-4f);
        EXPECT_NEAR(a.transitionInfo(0).normalizedTime, expected, 1e-4f);
        EXPECT_TRUE(a.currentStateInfo(0).isName("A"));
    }
    frames(1);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
    EXPECT_FLOAT_EQ(x(a, "Box"), 1);
}

TEST_F(AnimFixture, ConditionsOfEveryKindGateTheTransition) {
    struct Case {
        std::function<void(Transition&)> condition;
        std::function<void(Animator&)> meet;
        std::function<void(Animator&)> miss;
    };
    // The missing values lie on or near the limit where that tells something: a Speed of exactly
    // 0.5 must not pass greater than 0.5.
    const std::vector<Case> cases = {
        {[](Transition& t) { t.greater("Speed", 0.5f); }, [](Animator& a) { a.setFloat("Speed", 0.6f); },
         [](Animator& a) { a.setFloat("Speed", 0.5f); }},
        {[](Transition& t) { t.less("Speed", -1); }, [](Animator& a) { a.setFloat("Speed", -2); },
         [](Animator& a) { a.setFloat("Speed", 0); }},
        {[](Transition& t) { t.equals("Mode", 3); }, [](Animator& a) { a.setInt("Mode", 3); },
         [](Animator& a) { a.setInt("Mode", 2); }},
        {[](Transition& t) { t.notEqual("Mode", 0); }, [](Animator& a) { a.setInt("Mode", 1); },
         [](Animator& a) { a.setInt("Mode", 0); }},
        {[](Transition& t) { t.whenNot("Go").greater("Speed", 1); },
         [](Animator& a) { a.setFloat("Speed", 2); },
         [](Animator& a) {
             // Speed alone would pass here, so only the set Go can hold the transition back: all
             // conditions of a transition must hold together.
             a.setFloat("Speed", 2);
             a.setBool("Go", true);
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A zero duration makes the change complete at once, so the current state tells whether
        // the conditions passed, with no fade to wait for.
        Animator& miss =
            rigWith({"Box"}, twoStates([&](Transition& t) { cases[i].condition(t.seconds(0)); }));
        Animator& meet =
            rigWith({"Box"}, twoStates([&](Transition& t) { cases[i].condition(t.seconds(0)); }));
        cases[i].miss(miss);
        cases[i].meet(meet);
        frames(2);
        EXPECT_TRUE(miss.currentStateInfo(0).isName("A")) << "case " << i;
        EXPECT_TRUE(meet.currentStateInfo(0).isName("B")) << "case " << i;
    }
}

TEST_F(AnimFixture, TriggerIsConsumedByTheTransitionThatFires) {
    auto c = twoStates([](Transition& t) { t.when("Hit").seconds(0); });
    // The way back listens to the same trigger. Were it not cleared by the first transition, the
    // rig would return to A on one of the later frames.
    c->layer(0).state("B").transitionTo("A").when("Hit").seconds(0);
    Animator& a = rigWith({"Box"}, c);
    a.setTrigger("Hit");
    EXPECT_TRUE(a.getBool("Hit"));
    frames(1);
    EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
    EXPECT_FALSE(a.getBool("Hit"));
    frames(5);  // no bounce back: the one trigger took one transition
    EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
    // A trigger nothing tests waits; resetTrigger withdraws it.
    a.setTrigger("Hit");
    // Withdrawn before any frame runs, so the transition from B back to A never sees it.
    a.resetTrigger("Hit");
    frames(2);
    EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
}

TEST_F(AnimFixture, ExitTimeWaitsForItsPointOnEveryLoop) {
    // A loops once a second; the way out opens at 0.5 of each loop while Go is set.
    Animator& a = rigWith({"Box"}, twoStates([](Transition& t) { t.when("Go").exitAt(0.5f).seconds(0); }));
    frames(7);  // 0.7 s: past the first exit point with Go still clear
    // The exit point has to be crossed while Go is set; having passed it earlier does not count.
    // Go comes at 0.7 of the first loop, so the change waits for 1.5 and not for the next frame.
    a.setBool("Go", true);
    frames(7);  // to 1.4 s: not yet at the second loop's exit point
    EXPECT_TRUE(a.currentStateInfo(0).isName("A"));
    frames(2);  // passes 1.5 s
    EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
}

TEST_F(AnimFixture, AnyStateInterruptsButNotItselfUnlessAllowed) {
    auto c = twoStates([](Transition& t) { t.when("Go").seconds(1); }, true);
    c->layer(0).addState("Hurt", slide("hurt", "Box", 5, 5)).addBehaviour<Journal>("Hurt");
    c->layer(0).anyStateTo("Hurt").when("Hit").seconds(0.2f).toSelf(false);
    Animator& a = rigWith({"Box"}, c);
    // Giving the rig its controller already entered A; that entry is dropped so the list starts
    // with the transition.
    journal.clear();
    a.setBool("Go", true);
    frames(3);  // half-way through A -> B
    const float before = x(a, "Box");
    a.setTrigger("Hit");
    frames(1);
    EXPECT_TRUE(a.nextStateInfo(0).isName("Hurt"));
    // B was entered when its fade began, so an interruption has two states to close. Both A and B
    // get their exit before Hurt is entered, which keeps every enter paired with an exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"B.enter", "A.exit", "B.exit", "Hurt.enter"}));
    // The interrupted blend is the fade's starting point: no jump.
    frames(1);
    // One frame is half of the 0.2 s fade. From about 0.2, Box should be near 2.6 on its way to 5;
    // the tolerance covers the little the old blend may still move in the frame that takes the
    // trigger.
    EXPECT_NEAR(x(a, "Box"), before + (5 - before) * 0.5f, 0.15f);
    frames(3);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Hurt"));
    a.setTrigger("Hit");  // already in Hurt, and it may not restart itself
    frames(1);
    EXPECT_FALSE(a.isInTransition(0));
    // A trigger is used up only by a transition that fires, so the refused one leaves it set.
    EXPECT_TRUE(a.getBool("Hit"));
}

TEST_F(AnimFixture, PlayAndCrossFadeByName) {
    // Go is never set in this test, so only the calls by name change the state.
    Animator& a = rigWith({"Box"}, twoStates([](Transition& t) { t.when("Go"); }));
    auto c = a.controller();
    c->layer(0).addState("Open", slide("open", "Box", 0, 2, 1, false));
    // Open joins a controller the animator already holds, so it is finished before play looks the
    // new state up.
    c->finish();
    a.play("Open", 0, 0.5f);
    // play acts within the call: the state and its time can be read before any frame has run.
    EXPECT_TRUE(a.currentStateInfo(0).isName("Open"));
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    frames(1);
    // Open moves 2 units in a second. It starts at 0.5 and one frame later stands at 0.6, which is
    // 1.2.
    EXPECT_NEAR(x(a, "Box"), 1.2f, 1e-4f);
    frames(10);  // a clip that does not loop holds its end
    EXPECT_NEAR(x(a, "Box"), 2, 1e-4f);
    a.play("Open");  // already playing: the time is kept
    // The state's clock runs on past 1 even though the pose holds at the clip's end, so a value
    // above 1 shows that there was no restart.
    EXPECT_GT(a.currentStateInfo(0).normalizedTime, 1.0f);
    a.play(Animator::stringToHash("Open"), 0, 0);  // from the start
    frames(1);
    EXPECT_NEAR(x(a, "Box"), 0.2f, 1e-4f);

    a.crossFadeInFixedTime("B", 0.2f);
    // A fade asked for by a call already moves in the next frame, whereas one fired by a condition
    // starts at the end of an update and first moves in the frame after.
    frames(1);
    EXPECT_TRUE(a.isInTransition(0));
    // Open is 0.2 s in and gives 0.4, B gives 1, and half of the 0.2 s fade is done: 0.2 + 0.5 =
    // 0.7.
    EXPECT_NEAR(x(a, "Box"), 0.4f * 0.5f + 1 * 0.5f, 1e-3f);  // Open plays on as it fades out
    frames(2);
    EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
    a.play("Nowhere");
    EXPECT_TRUE(log.logged("could not be found"));
}

TEST_F(AnimFixture, DampedFloatFollowsACriticallyDampedSpring) {
    Animator& a = rigWith({"Box"}, twoStates([](Transition& t) { t.when("Go"); }));
    float v = 0, velocity = 0;
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        // No frames run in this test: the damping advances inside setFloat by the time step passed
        // to it.
        a.setFloat("Speed", 1, 0.3f, 0.02f);
        // The reference keeps its own velocity from call to call, so the values stay equal only if
        // the animator remembers a velocity for the parameter too.
        v = smoothDamp(v, 1, velocity, 0.3f, 0.02f);
        EXPECT_FLOAT_EQ(a.getFloat("Speed"), v);
        EXPECT_GE(a.getFloat("Speed"), last);
        EXPECT_LE(a.getFloat("Speed"), 1.0f);
        last = a.getFloat("Speed");
    }
    EXPECT_GT(a.getFloat("Speed"), 0.6f);
    // By hash, and with no damping the value is taken at once.
    a.setFloat(Animator::stringToHash("Speed"), -3, 0, 0.02f);
    EXPECT_FLOAT_EQ(a.getFloat(Animator::stringToHash("Speed")), -3);
    // Unknown names and wrong kinds warn once and leave values alone.
    a.setFloat("Nope", 1);
    a.setFloat("Nope", 1);
    a.setBool("Speed", true);
    // The two calls with the unknown name share one warning, and setting a float as a bool gives
    // the second.
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(AnimFixture, OverrideLayerObeysItsMaskAndWeight_AdditiveAddsOnTop) {
    auto c = std::make_shared<AnimatorController>("layers");
    // A single key at time 0 holds for the whole clip: x at v and a yaw of ten degrees for each
    // unit of v.
    auto both = [](std::string n, float v) -> ClipPtr {
        auto clip = std::make_shared<AnimationClip>(n, 1.0f, true);
        for (const char* p : {"Arm", "Leg"}) {
            clip->track(p).position.add(0, Vec3(v, 0, 0));
            clip->track(p).rotation.add(0, euler(0, v * 10, 0));
        }
        clip->finish();
        return clip;
    };
    c->layer(0).addState("Base", both("base", 1));
    auto& upper = c->addLayer("Upper", 0.5f);
    // Upper's clip moves both limbs, so a Leg that stays free of its 5 shows the mask at work.
    upper.mask = AvatarMask().includePath("Arm");
    upper.addState("Wave", both("wave", 5));
    auto& breath = c->addLayer("Breath", 1, LayerBlending::Additive);
    breath.addState("In", slide("in", "Leg", 0, 2, 1, false));
    Animator& a = rigWith({"Arm", "Leg"}, c);
    // Replaces, on this animator, the weight of 1 that the layer was added with.
    a.setLayerWeight(2, 0.5f);
    // Half a second in, the Breath clip has brought Leg to 1, half of its slide.
    frames(5);
    EXPECT_NEAR(x(a, "Arm"), 3, 1e-4f);         // half way from 1 to 5
    EXPECT_NEAR(x(a, "Leg"), 1 + 0.5f, 1e-4f);  // masked from Upper; Breath adds 0.5 * (1 - 0)
    const float armYaw = eulerAngles(a.transform().find("Arm")->localRotation()).y;
    // Rotations blend by the same weight: half way from 10 to 50 degrees.
    EXPECT_NEAR(armYaw, 30, 0.1f);
    EXPECT_EQ(a.layerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(a.layerWeight(1), 0.5f);
    a.setLayerWeight(0, 0.1f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(a.layerWeight(0), 1);
}

TEST_F(AnimFixture, BehavioursSeeEnterBeforeExitInEveryChange) {
    auto c = twoStates([](Transition& t) { t.when("Go").seconds(0.2f); }, true);
    // C has no clip, since only its callbacks matter here.
    c->layer(0).addState("C").addBehaviour<Journal>("C");
    journal.clear();
    Animator& a = rigWith({"Box"}, c);
    Animator& other = rigWith({"Box"}, c, "other");
    // A is entered as soon as the controller is set, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.enter", "A.enter"}));  // one instance each
    EXPECT_NE(a.getBehaviour<Journal>(), other.getBehaviour<Journal>());
    journal.clear();
    a.setBool("Go", true);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"B.enter"}));  // fading in
    // The two frames use up the 0.2 s fade, and A gets its exit only at the end of it, so both
    // states are open while they blend.
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"B.enter", "A.exit"}));  // faded out
    journal.clear();
    a.play("C");
    // play has no fade, so nothing overlaps: B is closed first, C is entered, and both happen
    // inside the call.
    EXPECT_EQ(journal, (std::vector<std::string>{"B.exit", "C.enter"}));
}

/// Sends the animator straight on to another state as soon as its state begins.
struct Redirect : StateBehaviour {
    // This runs while the animator is still entering the state, so play is called from within a
    // state change and must not be overwritten when that change carries on.
    void onStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.play("C", 0, 0); }
};

TEST_F(AnimFixture, ABehaviourThatPlaysAnotherStateOnEnterWins) {
    auto c = twoStates([](Transition& t) { t.when("Go").seconds(0.3f); });
    c->layer(0).state("B").addBehaviour<Redirect>();
    c->layer(0).addState("C", slide("c", "Box", 3, 3));
    Animator& a = rigWith({"Box"}, c);
    a.setBool("Go", true);
    // The fade into B starts in the first frame and Redirect fires at once. The other frames show
    // that what was left of the 0.3 s fade is not played over C.
    frames(3);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_TRUE(a.currentStateInfo(0).isName("C"));
    EXPECT_FLOAT_EQ(x(a, "Box"), 3);
}

TEST_F(AnimFixture, DeactivatedAnimatorPausesAndResumesWhereItWas) {
    Animator& a = rigWith({"Box"}, std::make_shared<AnimatorController>());
    a.controller()->layer(0).addState("Slide", slide("s", "Box", 0, 10, 10, false));
    // The rig was made with an empty controller; setting the same one again makes the animator
    // start in the state just added.
    a.setController(a.controller());
    frames(3);
    const float t = a.currentStateInfo(0).normalizedTime;
    a.gameObject().setActive(false);
    frames(5);
    a.gameObject().setActive(true);
    // Coming back to life must not restart the state, which stood at 0.03 after three frames of a
    // 10 s clip.
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, t);
    a.setEnabled(false);
    frames(5);
    a.setEnabled(true);
    frames(1);
    // The slide moves one unit a second. Three frames before the pauses and one after give 0.4;
    // the ten frames in between add nothing.
    EXPECT_NEAR(x(a, "Box"), 0.4f, 1e-4f);
}

TEST_F(AnimFixture, BlendTreesWeighChildrenAndKeepThemInStep) {
    // Linear: thresholds 0, 1, 3.
    auto idle = slide("idle", "Box", 0, 0, 1);
    auto walk = slide("walk", "Box", 0, 0, 1);
    auto run = slide("run", "Box", 0, 0, 2);
    // The children are listed out of order on purpose: the tree sorts them by threshold, so the
    // weights come back as idle, walk, run.
    auto tree = BlendTree::linear("Speed", {{run, 3}, {idle, 0}, {walk, 1}});
    std::vector<float> w;
    struct Case {
        float at;
        std::vector<float> weights;  // idle, walk, run (sorted by threshold)
    };
    // Values outside the thresholds take the nearest end child whole. Inside, the two neighbours
    // share: 2 lies midway between 1 and 3, so walk and run get half each.
    for (const Case& c : {Case{-1, {1, 0, 0}}, Case{0.25f, {0.75f, 0.25f, 0}}, Case{2, {0, 0.5f, 0.5f}},
                          Case{9, {0, 0, 1}}}) {
        tree->weights(c.at, 0, w);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << c.at;
    }
    // Planar: at a child's spot it alone plays; in the middle of a square all four share.
    auto planar =
        BlendTree::planar("X", "Y", {{idle, {-1, -1}}, {walk, {1, -1}}, {run, {-1, 1}}, {idle, {1, 1}}});
    planar->weights(1, -1, w);
    // The planar tree keeps its children in the order listed, so index 1 is walk, at (1, -1).
    EXPECT_NEAR(w[1], 1, 1e-5f);
    planar->weights(0, 0, w);
    for (float v : w) EXPECT_NEAR(v, 0.25f, 1e-5f);
    planar->weights(0.3f, -0.7f, w);
    float sum = 0;
    for (float v : w) sum += v;
    EXPECT_NEAR(sum, 1, 1e-5f);

    // In a state the clips share normalised time, and the state's length is their weighted mean.
    auto c = std::make_shared<AnimatorController>();
    // The parameter's default already puts the blend between walk and run, so the test need not
    // set it.
    c->addFloat("Speed", 2);
    c->layer(0).addState("Move", tree);
    Animator& a = rigWith({"Box"}, c);
    frames(3);
    // Half of walk's 1 s and half of run's 2 s make 1.5 s, so 0.3 s of play is a fifth of the
    // state.
    EXPECT_NEAR(a.currentStateInfo(0).length, 1.5f, 1e-5f);
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.3f / 1.5f, 1e-4f);
    const auto clips = a.currentClipInfo(0);
    // Idle has no weight at this speed and is left out of the list, which is why walk comes first.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].clip, walk);
    EXPECT_NEAR(clips[1].weight, 0.5f, 1e-5f);
}

TEST_F(AnimFixture, HumanoidBonesAreFoundByEnumAndNameAndClipsFitTheBody) {
    GameObject& body = humanoid();
    Animator& a = body.add<Animator>();
    EXPECT_TRUE(a.isHuman());
    EXPECT_NEAR(a.hipsHeight(), 1.0f, 1e-5f);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = a.boneTransform(humanBone(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject().name, humanBoneName(humanBone(i)));
        EXPECT_EQ(a.boneTransform(humanBoneName(humanBone(i))), t);
    }
    EXPECT_EQ(a.boneTransform("Tail"), nullptr);
    EXPECT_EQ(a.boneTransform(HumanBone::LeftHand)->parent(), a.boneTransform(HumanBone::LeftLowerArm));
    EXPECT_EQ(humanBoneFromName("RightToes"), HumanBone::RightToes);
    EXPECT_EQ(mirror(HumanBone::LeftShoulder), HumanBone::RightShoulder);

    // A clip authored on a body with hips 2 m up: rotations fit as they are, the hips' offset halves.
    HumanPose crouch;
    crouch.knee(Side::Left, 90).hipsAt({0, -0.4f, 0});
    auto c = std::make_shared<AnimatorController>();
    // The last argument is the hips' height of the body the clip was made on. This rig's hips are
    // at 1 m, so the offset of -0.4 is scaled by 1/2 to -0.2 from rest.
    c->layer(0).addState("Crouch", ClipBuilder("crouch", 1, 2.0f).key(0, crouch).build());
    a.setController(c);
    frames(1);
    EXPECT_NEAR(a.boneTransform(HumanBone::Hips)->localPosition().y, 1 - 0.2f, 1e-4f);
    // Limbs hang along -y at rest, so turning that direction by the bone's rotation gives where
    // the shin points.
    const Vec3 shin = a.boneTransform(HumanBone::LeftLowerLeg)->rotation() * Vec3(0, -1, 0);
    EXPECT_NEAR(shin.z, -1, 1e-3f);  // shin level, pointing back
    EXPECT_EQ(a.boneTransform(HumanBone::LeftLowerLeg)->localPosition(), Vec3(0, -0.45f, 0));  // length kept
}

TEST_F(AnimFixture, ControllerSwapPutsBonesBackAtRestFirst) {
    GameObject& body = humanoid();
    Animator& a = body.add<Animator>();
    HumanPose bent;
    bent.body(HumanBone::Spine, 40);
    auto c = std::make_shared<AnimatorController>();
    c->layer(0).addState("Bend", ClipBuilder("bend", 1, 1).key(0, bent).build());
    a.setController(c);
    frames(2);
    EXPECT_GT(angleBetween(a.boneTransform(HumanBone::Spine)->localRotation(), identity()), 30.0f);
    // The new controller has a track for the head only. Nothing in it writes the spine, so the 40
    // degree bend would stay unless the swap itself undid it.
    auto still = std::make_shared<AnimatorController>();
    still->layer(0).addState(
        "Still", ClipBuilder("still", 1, 1).key(0, HumanPose().body(HumanBone::Head, 10)).build());
    a.setController(still);
    frames(2);
    EXPECT_LT(angleBetween(a.boneTransform(HumanBone::Spine)->localRotation(), identity()), 0.01f);
}

TEST_F(AnimFixture, NonFiniteParametersAreRefusedAndPlayGoesOn) {
    // A blend by "Speed", played at a rate scaled by "Rate": a clock either would stop for good.
    auto slow = slide("slow", "Box", 0, 1, 1);
    auto fast = slide("fast", "Box", 0, 1, 1);
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("Speed", 0).addFloat("Rate", 1);
    // Both clips last 1 s, so the state's length stays 1 s whatever the blend, and Rate alone
    // could alter its clock.
    c->layer(0).addState("Move", BlendTree::linear("Speed", {{slow, 0}, {fast, 1}})).multiplySpeedBy("Rate");
    Animator& a = rigWith({"Box"}, c);
    frames(3);
    const float nan = std::nanf("");
    a.setFloat("Speed", nan);
    a.setFloat("Rate", INFINITY);
    a.setFloat("Speed", nan, 0.2f, 0.1f);
    // Each refused call logs its own error, and the damped form of setFloat checks its value as
    // well.
    EXPECT_EQ(log.errors.size(), 3u);
    log.errors.clear();
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0);
    EXPECT_FLOAT_EQ(a.getFloat("Rate"), 1);
    frames(2);
    // Three frames before the refused values and two after, at the unchanged rate of 1.
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.5f, 1e-3f) << "five tenths of a second in";
}

TEST_F(AnimFixture, UnseenCharactersThatMaySkipTheirPoseKeepTheirClockButNotTheirBones) {
    // Makes a new controller for each rig. The clip does not loop, so the x of Box equals the
    // seconds played, up to 1.
    auto sliding = [] {
        auto c = std::make_shared<AnimatorController>("slide");
        c->layer(0).addState("Walk", slide("walk", "Box", 0, 1, 1, false));
        return c;
    };
    GameObject& eye = scene->create("eye");
    eye.tag = "MainCamera";
    eye.add<Camera>();  // at the origin, looking along +z
    struct Case {
        const char* name;
        Vec3 at;
        AnimatorCullingMode mode;
        bool posed;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, AnimatorCullingMode::CullUpdateTransforms, true},
        {"behind", {0, 0, -10}, AnimatorCullingMode::CullUpdateTransforms, false},
        {"just off the edge", {7.5f, 0, 10}, AnimatorCullingMode::CullUpdateTransforms, true},
        {"behind, always", {0, 0, -10}, AnimatorCullingMode::AlwaysAnimate, true},
    };
    std::vector<Animator*> rigs;
    for (const Case& c : cases) {
        Animator& a = rigWith({"Box"}, sliding(), c.name);
        a.transform().setPosition(c.at);
        a.cullingMode = c.mode;
        rigs.push_back(&a);
    }
    frames(5);
    for (std::size_t i = 0; i < rigs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The clock is checked for every rig, seen or not; only the bones may be left behind.
        EXPECT_NEAR(rigs[i]->currentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
        // A skipped pose leaves Box where it was created, at 0.
        EXPECT_NEAR(x(*rigs[i], "Box"), cases[i].posed ? 0.5f : 0.0f, 1e-4f);
    }
    // Without a main camera nothing is known to be unseen.
    eye.setActive(false);
    frames(1);
    // The rig behind the camera had its bone at 0 until now. Once posed it goes straight to the
    // clock's 0.6, not on from where the bone was left.
    EXPECT_NEAR(x(*rigs[1], "Box"), 0.6f, 1e-4f);
}
