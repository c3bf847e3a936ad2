/*
 * Plays the person clips on dressed bodies and checks what a viewer would notice: sliding feet,
 * mistimed footsteps, loops that jump at the seam, and wrong state changes. The foot tests give a
 * walker a controller with a single state and step its Animator directly, 240 times a second. The
 * controller test uses the full personController() and steps the whole runtime, so that two
 * walkers advance together. The loop test reads the tracks without a walker. After each test,
 * TearDown fails on any logged error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/art/person/person.hpp"
#include "content/art/person/person_body.hpp"
#include "content/art/person/person_clips.hpp"
#include "engine/anim/animation_event.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "support/log_capture.hpp"

using namespace engine;
using namespace content;

namespace {

// Sits on the walker's own GameObject and keeps footsteps in order of arrival, so the last entry
// is the newest. The footstep test reads foot 0 as left and any other number as right.
struct Steps : Component {
    std::vector<std::pair<float, int>> heard;  // clip time, foot
    void onAnimationEvent(const AnimationEvent& e) override {
        if (e.is("OnFootstep")) heard.emplace_back(e.time, e.intParameter);
    }
};

struct PersonClipFixture : ::testing::Test {
    LogCapture log;
    Runtime rt;
    Scene* scene = nullptr;
    void SetUp() override {
        rt.addSystem(std::make_unique<AnimationSystem>());
        scene = &rt.newEmptyScene("clips");
    }
    void TearDown() override { EXPECT_TRUE(log.errors.empty()); }

    // The body is dressed first, so its bones exist before the Animator is added and given a
    // controller.
    Animator& walker(const PersonLook& look, ControllerPtr c) {
        GameObject& o = scene->create("Walker");
        dressPerson(o, look);
        Animator& a = o.add<Animator>();
        a.setController(std::move(c));
        return a;
    }
    // With one state there is nothing to cross-fade with, so a measurement sees this clip alone.
    static ControllerPtr playing(const ClipPtr& clip) {
        auto c = std::make_shared<AnimatorController>();
        c->layer(0).addState("Play", clip);
        return c;
    }
};

/// The heel and the ball of a foot, in the world.
std::pair<Vec3, Vec3> contacts(Animator& a, const PersonBody& body, Side side) {
    const HumanBone foot = side == Side::Left ? HumanBone::LeftFoot : HumanBone::RightFoot;
    // These are rest positions measured from the ground. Going down by ankle.y from the ankle
    // therefore reaches the sole, and toes.z - ankle.z is how far the ball lies ahead of it.
    const Vec3 ankle = body.at(foot),
               toes = body.at(side == Side::Left ? HumanBone::LeftToes : HumanBone::RightToes);
    const Transform& t = *a.boneTransform(foot);
    // The points are given in the foot bone's own space, so they follow its roll as well as its
    // place. The heel lies 5.5 cm behind the ankle, scaled with the body.
    return {t.transformPoint(Vec3(0, -ankle.y, -0.055f * body.scale)),
            t.transformPoint(Vec3(0, -ankle.y, toes.z - ankle.z))};
}

}  // namespace

TEST_F(PersonClipFixture, PlantedFeetDoNotSlideAtTheClipsOwnSpeedOnAnyBody) {
    struct Case {
        const char* name;
        ClipPtr clip;
        float height;
        float allowed;  // metres of slip over one stance
    };
    const PersonClips& clips = personClips();
    for (const Case& c : {Case{"walk", clips.walk, 1.65f, 0.02f}, Case{"walk tall", clips.walk, 1.82f, 0.02f},
                          Case{"run", clips.run, 1.65f, 0.03f}}) {
        PersonLook look;
        look.height = c.height;
        const PersonBody body = PersonBody::measure(look);
        Animator& a = walker(look, playing(c.clip));
        a.applyRootMotion = true;
        const float dt = 1.0f / 240;
        // Slip is added to worst only when a point leaves the ground, so the run must hold
        // complete stances. Two and a half cycles do that for either foot, wherever in the cycle
        // it lands; a clip of 1 s gives 600 frames.
        const int frames = static_cast<int>(c.clip->length * 2.5f / dt);
        for (Side side : {Side::Left, Side::Right}) {
            // Over every stretch on the ground, how far do the heel and the ball each drift?
            float worst = 0, lowest = 1, highest = 0;
            float slip[2] = {0, 0};
            bool down[2] = {false, false};
            Vec3 last[2] = {Vec3(0), Vec3(0)};
            // Each side gets a fresh walker, so both feet are measured from the start of the clip.
            // The walker made above is not stepped until the speed check.
            Animator& one = walker(look, playing(c.clip));
            one.applyRootMotion = true;
            for (int f = 0; f < frames; ++f) {
                one.update(dt);
                const auto [heel, ball] = contacts(one, body, side);
                lowest = std::min({lowest, heel.y, ball.y});
                // The lower of the two points is taken, so a raised heel over a planted ball does
                // not count as clearing the ground.
                highest = std::max(highest, std::min(heel.y, ball.y));
                const Vec3 points[2] = {heel, ball};
                for (int k = 0; k < 2; ++k) {
                    const Vec3& p = points[k];
                    const bool onGround = p.y < 0.012f;
                    // Both this frame and the last must be on the ground. The landing frame only
                    // records a position, which keeps the swing out of the slip. Slip is the
                    // horizontal path length, so drifting forth and back adds up instead of
                    // cancelling.
                    if (onGround && down[k])
                        slip[k] += glm::length(Vec3(p.x - last[k].x, 0, p.z - last[k].z));
                    if (!onGround) {
                        worst = std::max(worst, slip[k]);
                        slip[k] = 0;
                    }
                    down[k] = onGround;
                    last[k] = p;
                }
            }
            EXPECT_LT(worst, c.allowed) << c.name << " foot " << static_cast<int>(side);
            EXPECT_GT(lowest, -0.012f) << c.name << ": the foot stays out of the ground";
            EXPECT_GT(highest, 0.03f) << c.name << ": the swinging foot clears the ground";
            scene->destroy(one.gameObject());
        }
        // The body covers the ground at the clip's speed, scaled by its size.
        const float expected = (c.name[0] == 'r' ? personRunSpeed() : personWalkSpeed()) *
                               (body.at(HumanBone::Hips).y / kReferenceHipsHeight);
        for (int f = 0; f < 60; ++f) a.update(dt);
        EXPECT_NEAR(glm::length(a.velocity()), expected, expected * 0.01f) << c.name;
        scene->destroy(a.gameObject());
        rt.frame(0.001f);
    }
}

TEST_F(PersonClipFixture, FootstepsFallWhenTheirFootLands) {
    const PersonLook look;
    const PersonBody body = PersonBody::measure(look);
    Animator& a = walker(look, playing(personClips().walk));
    Steps& steps = a.gameObject().add<Steps>();
    const float dt = 1.0f / 240;
    std::vector<std::pair<float, float>> heelAtStep;  // heel height of the named foot, of the other
    std::size_t seen = 0;
    for (int f = 0; f < 600; ++f) {
        a.update(dt);
        // The check follows directly on the update that delivered the event, so the pose is still
        // that of the landing frame.
        if (steps.heard.size() > seen) {
            const int foot = steps.heard.back().second;
            const Side side = foot == 0 ? Side::Left : Side::Right;
            const Side other = foot == 0 ? Side::Right : Side::Left;
            const Vec3 heel = contacts(a, body, side).first;
            const Vec3 otherHeel = contacts(a, body, other).first;
            EXPECT_LT(heel.y, 0.015f) << "the named heel is down";
            // The walker is never turned and faces +z, so the foot with the larger z leads.
            EXPECT_GT(heel.z, otherHeel.z) << "and it is the leading foot";
            seen = steps.heard.size();
        }
    }
    ASSERT_GE(steps.heard.size(), 4u);
    for (std::size_t i = 1; i < steps.heard.size(); ++i)
        EXPECT_NE(steps.heard[i].second, steps.heard[i - 1].second);
}

TEST_F(PersonClipFixture, LoopingClipsJoinUpAtTheirEnds) {
    const PersonClips& c = personClips();
    for (const ClipPtr& clip : {c.idle, c.walk, c.run, c.jumpAir, c.fall, c.carry, c.sit, c.ride, c.drive}) {
        ASSERT_TRUE(clip->loop) << clip->name;
        for (const Track& t : clip->tracks) {
            // The end is sampled just before L, because in a loop L itself is the same moment as 0
            // and would compare the start with itself. The seam may jump by less than 1 degree or
            // 3 mm.
            const float L = clip->length;
            if (!t.rotation.empty()) {
                EXPECT_LT(angleBetween(t.rotation.sample(0, true, L), t.rotation.sample(L - 1e-4f, true, L)),
                          1.0f)
                    << clip->name << " " << t.path;
            }
            if (!t.position.empty()) {
                EXPECT_LT(distance(t.position.sample(0, true, L), t.position.sample(L - 1e-4f, true, L)),
                          0.003f)
                    << clip->name << " " << t.path;
            }
        }
    }
    for (const ClipPtr& clip : {c.jumpStart, c.jumpLand}) EXPECT_FALSE(clip->loop) << clip->name;
}

TEST_F(PersonClipFixture, ControllerCrossFadesGaitsJumpsAndCarrying) {
    const PersonLook look;
    Animator& a = walker(look, personController());
    // This walker is never given a parameter. It is the reference for the carrying and sitting
    // checks below.
    Animator& still = walker(look, personController());
    const int speed = Animator::stringToHash("Speed");
    auto run = [&](float seconds) {
        // Time advances in whole frames, rounded up: run(0.05f) takes two frames, about 0.067 s.
        for (float t = 0; t < seconds; t += 1.0f / 30) rt.frame(1.0f / 30);
    };
    run(0.5f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Locomotion"));
    // Between the walk and the run the two play together, in step.
    a.setFloat(speed, (personWalkSpeed() + personRunSpeed()) * 0.5f);
    run(0.2f);
    const auto clips = a.currentClipInfo(0);
    ASSERT_EQ(clips.size(), 2u);
    // The speed is set exactly midway between the two gaits, so each clip has half the weight and
    // no third clip takes part.
    EXPECT_NEAR(clips[0].weight, 0.5f, 1e-4f);

    a.setBool("Jump", true);
    // Kept short on purpose: the next checks need the cross-fade to be still under way.
    run(0.05f);
    EXPECT_TRUE(a.isInTransition(0));
    EXPECT_TRUE(a.nextStateInfo(0).isName("JumpStart"));
    a.setBool("Grounded", false);
    run(0.5f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("InAir"));
    a.setBool("Jump", false);
    a.setBool("Grounded", true);
    run(0.2f);
    // After 0.2 s the landing may still be fading in or may already be the current state, so both
    // are accepted.
    EXPECT_TRUE(a.currentStateInfo(0).isName("Land") || a.nextStateInfo(0).isName("Land"));
    run(0.6f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Locomotion"));

    // Carrying moves the arms only: the legs match a walker who carries nothing.
    a.setFloat(speed, 0);
    a.play("Locomotion", 0, 0);
    // Both walkers restart the state at time 0 and then advance by the same frames. Without this
    // their idle poses could be at different times, and the legs would differ for a reason other
    // than the box.
    still.play("Locomotion", 0, 0);
    a.setBool("PickingBox", true);
    run(0.5f);
    EXPECT_GT(angleBetween(a.boneTransform(HumanBone::LeftLowerArm)->localRotation(),
                           still.boneTransform(HumanBone::LeftLowerArm)->localRotation()),
              30.0f);
    for (HumanBone leg : {HumanBone::LeftUpperLeg, HumanBone::RightLowerLeg, HumanBone::LeftFoot})
        EXPECT_LT(
            angleBetween(a.boneTransform(leg)->localRotation(), still.boneTransform(leg)->localRotation()),
            0.01f);
    // Seats: sitting down lowers the hips.
    a.setBool("PickingBox", false);
    a.setBool("Sit", true);
    run(0.8f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Sit"));
    EXPECT_LT(a.boneTransform(HumanBone::Hips)->localPosition().y,
              still.boneTransform(HumanBone::Hips)->localPosition().y - 0.2f);
}
