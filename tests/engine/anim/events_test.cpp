#include <string>
#include <vector>

#include "anim_fixture.hpp"
#include "engine/anim/animation_event.hpp"
#include "engine/scene/scene.hpp"

using namespace animtest;

namespace {

/// Writes down every event it hears; destroys its object on "Die".
struct Listener : Component {
    std::vector<AnimationEvent> heard;
    void onAnimationEvent(const AnimationEvent& e) override {
        heard.push_back(e);
        if (e.is("Die")) gameObject().scene().destroy(gameObject());
    }
    int count(std::string_view name) const {
        int n = 0;
        for (auto& e : heard) n += e.is(name) ? 1 : 0;
        return n;
    }
};

/// Takes the root motion itself.
struct Mover : Component {
    Vec3 taken{0};
    bool onAnimatorMove() override {
        taken += get<Animator>()->deltaPosition();
        return true;
    }
};

ClipPtr beat(bool loop = true) {
    auto c = std::make_shared<AnimationClip>("beat", 1.0f, loop);
    c->track("Box").position.add(0, Vec3(0));
    c->addEvent(0.0f, "Start");
    c->addEvent(0.5f, "Mid", 7).stringParameter = "left";
    c->addEvent(0.5f, "Mid2", 2.5f);
    c->finish();
    return c;
}

ControllerPtr playing(Motion m) {
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("Blend");
    c->layer(0).addState("Play", std::move(m));
    return c;
}

}  // namespace

TEST_F(AnimFixture, EventsFireOncePerPassOverLoopsLongStepsAndClampedFrames) {
    Animator& a = rigWith({"Box"}, playing(beat()));
    Listener& l = a.gameObject().add<Listener>();
    frames(29);  // 2.9 s in short frames
    EXPECT_EQ(l.count("Start"), 3);
    EXPECT_EQ(l.count("Mid"), 3);
    // A stall: the runtime clamps the frame, and nothing is delivered twice.
    rt.frame(1.0f);
    EXPECT_EQ(l.count("Start"), 4);  // 2.9 -> 3.0 crosses the loop
    EXPECT_EQ(l.count("Mid"), 3);
    // One long step straight through the animator covers every pass in order.
    l.heard.clear();
    a.update(2.5f);  // 3.0 -> 5.5: passes 3.5, 4.0, 4.5, 5.0, 5.5
    std::vector<std::string> order;
    for (auto& e : l.heard) order.push_back(e.functionName);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Mid", "Mid2", "Start", "Mid", "Mid2", "Start", "Mid", "Mid2"}));

    const AnimationEvent& mid = l.heard.front();
    EXPECT_EQ(mid.intParameter, 7);
    EXPECT_EQ(mid.stringParameter, "left");
    EXPECT_FLOAT_EQ(l.heard[1].floatParameter, 2.5f);
    EXPECT_FLOAT_EQ(mid.time, 0.5f);
    EXPECT_FLOAT_EQ(mid.weight, 1);
    EXPECT_EQ(mid.clip->name, "beat");
    EXPECT_EQ(mid.stateShortNameHash, Animator::stringToHash("Play"));
}

TEST_F(AnimFixture, ClipThatDoesNotLoopFiresItsEventsOnce) {
    Animator& a = rigWith({"Box"}, playing(beat(false)));
    Listener& l = a.gameObject().add<Listener>();
    frames(40);
    EXPECT_EQ(l.count("Start"), 1);
    EXPECT_EQ(l.count("Mid"), 1);
    a.play("Play", 0, 0);  // played again from the start: once more
    frames(10);
    EXPECT_EQ(l.count("Start"), 2);
    EXPECT_EQ(l.count("Mid"), 2);
}

TEST_F(AnimFixture, BlendedClipsReportTheirWeights) {
    auto quiet = std::make_shared<AnimationClip>("quiet", 1.0f, true);
    quiet->addEvent(0.5f, "Step");
    quiet->finish();
    auto loud = std::make_shared<AnimationClip>("loud", 1.0f, true);
    loud->addEvent(0.5f, "Step");
    loud->finish();
    auto c = playing(BlendTree::linear("Blend", {{quiet, 0}, {loud, 1}}));
    Animator& a = rigWith({"Box"}, c);
    a.setFloat("Blend", 0.75f);
    Listener& l = a.gameObject().add<Listener>();
    frames(6);
    ASSERT_EQ(l.heard.size(), 2u);
    EXPECT_NEAR(l.heard[0].weight + l.heard[1].weight, 1.0f, 1e-5f);
    for (auto& e : l.heard) EXPECT_NEAR(e.weight, e.clip == loud ? 0.75f : 0.25f, 1e-5f);
}

TEST_F(AnimFixture, DestroyingTheObjectInsideItsOwnEventIsSafe) {
    auto clip = std::make_shared<AnimationClip>("fall", 1.0f, true);
    clip->track("Box").position.add(0, Vec3(0));
    clip->addEvent(0.25f, "Die");
    clip->addEvent(0.25f, "AfterDeath");
    clip->finish();
    Animator& a = rigWith({"Box"}, playing(clip));
    Listener& l = a.gameObject().add<Listener>();
    Ref<Listener> ref(&l);
    frames(2);
    a.update(0.1f);  // passes 0.25 s outside a frame: the object goes at the end of the next one
    ASSERT_FALSE(ref.empty());
    EXPECT_EQ(l.count("Die"), 1);
    EXPECT_EQ(l.count("AfterDeath"), 0);  // the object is going: nothing more is delivered
    frames(1);
    EXPECT_TRUE(ref.empty());
    frames(3);  // and the animation system steps past the stale animator
}

TEST_F(AnimFixture, RootMotionMovesTheObjectUnlessAComponentTakesIt) {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    walk->rootPosition.add(0, Vec3(0), Interpolation::Linear);
    walk->rootPosition.add(1, Vec3(0, 0, 2), Interpolation::Linear);
    walk->finish();

    Animator& a = rigWith({}, playing(walk));
    a.applyRootMotion = true;
    a.transform().setEulerAngles({0, 90, 0});  // facing +x
    frames(15);                                // across the loop at 1 s
    EXPECT_NEAR(a.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(a.transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(a.deltaPosition().x, 0.2f, 1e-4f);
    EXPECT_NEAR(glm::length(a.velocity()), 2.0f, 1e-3f);

    Animator& held = rigWith({}, playing(walk), "held");
    held.applyRootMotion = true;
    Mover& m = held.gameObject().add<Mover>();
    frames(5);
    EXPECT_EQ(held.transform().position(), Vec3(0));
    EXPECT_NEAR(m.taken.z, 1.0f, 1e-3f);

    Animator& still = rigWith({}, playing(walk), "still");  // root motion off: measured, not applied
    frames(5);
    EXPECT_EQ(still.transform().position(), Vec3(0));
    EXPECT_NEAR(still.velocity().z, 2.0f, 1e-3f);
}

TEST_F(AnimFixture, RootMotionScalesWithTheBodyAndBlendsWithTheState) {
    // Authored on hips 2 m up; this body's hips are 1 m up, so it covers half the ground.
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    walk->referenceHipsHeight = 2;
    walk->rootPosition.add(0, Vec3(0), Interpolation::Linear);
    walk->rootPosition.add(1, Vec3(0, 0, 4), Interpolation::Linear);
    walk->finish();
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    idle->finish();
    GameObject& body = humanoid();
    Animator& a = body.add<Animator>();
    a.setController(playing(BlendTree::linear("Blend", {{idle, 0}, {walk, 1}})));
    a.applyRootMotion = true;
    a.setFloat("Blend", 1);
    frames(10);
    EXPECT_NEAR(body.transform().position().z, 2.0f, 1e-3f);
    a.setFloat("Blend", 0.5f);
    frames(10);
    EXPECT_NEAR(body.transform().position().z, 3.0f, 1e-3f);
}
