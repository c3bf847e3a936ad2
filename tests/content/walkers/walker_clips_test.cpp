// The other walkers' clips go the way their names say, keep the person's footfalls, and their
// controllers name only what they hold.
#include <gtest/gtest.h>

#include "content/art/person/person_clips.hpp"
#include "content/templates/walkers/walker_clips.hpp"
#include "content/templates/walkers/walker_templates.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Vec3;

TEST(WalkerClips, TheDerivedWalksGoBackAndAsideAtTheWalksOwnPace) {
    // The pace comes from the walk clip's own root motion, so retiming the walk moves the expected
    // value for all three derived clips.
    const float pace = glm::length(content::personClips().walk->averageVelocity());
    struct Case {
        const char* name;
        engine::ClipPtr clip;
        Vec3 direction;
        float share;  // of the pace along that direction, at least
    };
    const content::WalkerClips& w = content::walkerClips();
    for (const Case& c :
         {Case{"back", w.walkBack, {0, 0, -1}, 0.99f}, Case{"right", w.strafeRight, {1, 0, 0}, 0.95f},
          Case{"left", w.strafeLeft, {-1, 0, 0}, 0.95f}}) {
        const Vec3 v = c.clip->averageVelocity();
        EXPECT_NEAR(glm::length(v), pace, 0.01f) << c.name;
        // With equal speeds the share is the cosine of the angle off the direction: 0.99 allows
        // about 8 degrees, 0.95 about 18.
        EXPECT_GT(glm::dot(v, c.direction), pace * c.share) << c.name;
        EXPECT_TRUE(c.clip->loop) << c.name;
    }
    EXPECT_FALSE(w.kick->hasRootMotion()) << "a kick is thrown on the spot";
}

TEST(WalkerClips, BackwardsTheLegsRetraceTheWalk) {
    const engine::AnimationClip& walk = *content::personClips().walk;
    const engine::AnimationClip& back = *content::walkerClips().walkBack;
    const engine::Track* fwd = walk.findTrack(engine::HumanBone::LeftUpperLeg);
    const engine::Track* rev = back.findTrack(engine::HumanBone::LeftUpperLeg);
    ASSERT_TRUE(fwd && rev);
    for (float t : {0.1f, 0.37f, 0.6f}) {
        const engine::Quat a = fwd->rotation.sample(t, true, walk.length);
        // A time t into the walk matches length - t in the reversed clip, so 0.1 s in is compared
        // with 0.1 s before the end.
        const engine::Quat b = rev->rotation.sample(walk.length - t, true, back.length);
        // A quaternion and its negative are the same turn, so the sign of the dot product is
        // dropped.
        EXPECT_GT(std::fabs(glm::dot(a, b)), 0.999f) << t;
    }
}

TEST(WalkerClips, EveryFootfallAlsoRaisesStep) {
    for (const engine::ClipPtr& c : {content::walkerClips().walkSteps, content::walkerClips().runSteps}) {
        int steps = 0, falls = 0;
        for (const auto& e : c->events) {
            steps += e.functionName == "Step";
            falls += e.functionName == "OnFootstep";
        }
        EXPECT_EQ(steps, falls) << c->name;
        // The equality above would also hold for a clip with no events at all; this pins it to one
        // step for each foot.
        EXPECT_EQ(steps, 2) << c->name;
    }
}

TEST(WalkerClips, TheControllersResolveEveryState) {
    LogCapture log;
    for (const engine::ControllerPtr& c :
         {content::rigidWalkerController(), content::rootMotionWalkerController(),
          content::joystickWalkerController()})
        EXPECT_TRUE(c->finished());
    // A state or parameter that a controller names but does not hold would show up here as a
    // logged error.
    EXPECT_TRUE(log.errors.empty());
    // A negative index means the parameter is missing.
    EXPECT_TRUE(content::rigidWalkerController()->parameterIndex(engine::animatorHash("attack5")) >= 0);
}

}  // namespace
