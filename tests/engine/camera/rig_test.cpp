// The camera rig: which virtual camera is live, how the eye blends, orbits, aims, shakes, and
// stays out of walls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera_rig.hpp"
#include "engine/camera/impulse.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A runtime with input, physics and one eye that carries both Camera and CameraBrain. The pointers
// are borrowed from rt. log is declared before rt, so it is there while the runtime is built and
// until after it is gone.
struct Rig : ::testing::Test {
    LogCapture log;
    Runtime rt;
    Input* input = nullptr;
    Physics* physics = nullptr;
    Scene* scene = nullptr;
    GameObject* eye = nullptr;
    CameraBrain* brain = nullptr;

    Rig() {
        input = &rt.addSystem(std::make_unique<Input>());
        physics = &rt.addSystem(std::make_unique<Physics>());
        scene = &rt.newEmptyScene("rig");
        eye = &scene->create("Main Camera");
        eye->tag = "MainCamera";
        eye->add<Camera>();
        brain = &eye->add<CameraBrain>();
    }
    // Turns a logged error into a failure, so a test that provokes errors on purpose must clear
    // log.errors before it ends.
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    // Rounds to the nearest frame, since a quotient just under a whole number would lose one if
    // truncated: 0.1 s is 6 frames, 0.55 s is 33.
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    /// A camera that stays where it is put, looking where it is turned.
    VirtualCamera& still(const std::string& name, Vec3 at, int priority) {
        auto& o = scene->create(name);
        o.transform().setPosition(at);
        auto& v = o.add<VirtualCamera>();
        v.body = FollowMode::None;
        v.aim = AimMode::None;
        v.priority = priority;
        return v;
    }
    GameObject& target(Vec3 at) {
        auto& o = scene->create("Target");
        o.transform().setPosition(at);
        return o;
    }
    Vec3 eyeAt() const { return eye->transform().position(); }
};

TEST(CameraBlendCurve, WeightsFollowTheirStyle) {
    struct Case {
        CameraBlend::Style style;
        float elapsed, expected;
    };
    // Ease in and out is 3t^2 - 2t^3, so 0.1 gives 0.03 - 0.002 = 0.028. Ease in is t^2 and ease
    // out its mirror, 0.25 and 0.75 at half time. Past the end the weight stays at 1.
    const Case cases[] = {
        {CameraBlend::Style::Cut, 0.0f, 1.0f},       {CameraBlend::Style::Linear, 0.25f, 0.25f},
        {CameraBlend::Style::EaseInOut, 0.5f, 0.5f}, {CameraBlend::Style::EaseInOut, 0.1f, 0.028f},
        {CameraBlend::Style::EaseIn, 0.5f, 0.25f},   {CameraBlend::Style::EaseOut, 0.5f, 0.75f},
        {CameraBlend::Style::Linear, 3.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // With a length of one second, the elapsed time is also the fraction done.
        CameraBlend b{c.style, 1.0f};
        EXPECT_NEAR(b.weight(c.elapsed), c.expected, 1e-3f)
            << static_cast<int>(c.style) << " at " << c.elapsed;
    }
}

TEST_F(Rig, HighestPriorityGoesLiveAndTheFirstIsACut) {
    auto& a = still("A", {0, 0, 0}, 10);
    still("B", {10, 0, 0}, 5);
    run(kDt);
    EXPECT_EQ(brain->liveCamera(), &a);
    // There is no earlier view to blend from, so the first camera takes the eye over within a
    // single frame.
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(distance(eyeAt(), Vec3(0)), 0, 1e-4f);
}

TEST_F(Rig, SwitchingBlendsOverTheBlendTime) {
    still("A", {0, 0, 0}, 10);
    auto& b = still("B", {10, 0, 0}, 5);
    brain->defaultBlend = {CameraBlend::Style::Linear, 1.0f};
    int switches = 0;
    // Counts only the times B becomes live, so A's own activation during the first run is left
    // out.
    brain->cameraActivated.subscribe([&](VirtualCamera* now, VirtualCamera*) { switches += now == &b; });
    run(0.1f);

    b.priority = 20;
    run(0.5f);
    EXPECT_EQ(brain->liveCamera(), &b);
    EXPECT_TRUE(brain->isBlending());
    // Half of a one-second linear blend over 10 units. The eye moves about 0.17 a frame, so the
    // tolerance allows a frame either way.
    EXPECT_NEAR(eyeAt().x, 5.0f, 0.25f);
    // Brings the time since the switch to 1.05 s, just past the end of the blend.
    run(0.55f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(eyeAt().x, 10.0f, 1e-3f);
    EXPECT_EQ(switches, 1);
}

TEST_F(Rig, DeactivatingTheLiveCameraHandsBackAndEqualsGoToTheLatest) {
    auto& a = still("A", {0, 0, 0}, 10);
    auto& b = still("B", {4, 0, 0}, 10);
    run(kDt);
    EXPECT_EQ(brain->liveCamera(), &b) << "of equal priorities the last activated wins";
    b.gameObject().setActive(false);
    run(kDt);
    EXPECT_EQ(brain->liveCamera(), &a);
    // Switching B back on counts as a new activation, so it wins the tie again.
    b.gameObject().setActive(true);
    run(kDt);
    EXPECT_EQ(brain->liveCamera(), &b);
}

TEST_F(Rig, ABlendCutShortGoesOnFromWhereTheEyeIs) {
    auto& a = still("A", {0, 0, 0}, 10);
    auto& b = still("B", {10, 0, 0}, 5);
    brain->defaultBlend = {CameraBlend::Style::Linear, 1.0f};
    run(0.1f);
    b.priority = 20;
    run(0.5f);
    const float midway = eyeAt().x;
    b.priority = 0;  // back to A half way there
    run(kDt);
    EXPECT_EQ(brain->liveCamera(), &a);
    // The new blend must start from the eye's present place, near 5; starting from B would throw
    // it to 10. One frame of the way back is about 5/60 = 0.08, inside the tolerance.
    EXPECT_NEAR(eyeAt().x, midway, 0.1f) << "no jump when a blend is cut short";
    run(1.1f);
    EXPECT_NEAR(eyeAt().x, 0.0f, 1e-3f);
}

TEST_F(Rig, NoLiveCameraLeavesTheEyeAlone) {
    eye->transform().setPosition({3, 4, 5});
    run(0.2f);
    EXPECT_EQ(brain->liveCamera(), nullptr);
    EXPECT_NEAR(distance(eyeAt(), Vec3(3, 4, 5)), 0, 1e-5f);
}

TEST_F(Rig, OffsetCameraFollowsBehindAndLooksAtTheTarget) {
    auto& t = target({0, 0, 0});
    auto& o = scene->create("Follow");
    auto& v = o.add<VirtualCamera>();
    v.follow = &t;
    v.followOffset = {0, 2, -6};
    v.positionDamping = Vec3(0.2f);
    run(0.1f);
    // Damping does not slow the first placement: after 0.1 s the eye is already exactly at the
    // offset.
    EXPECT_NEAR(distance(eyeAt(), Vec3(0, 2, -6)), 0, 1e-3f);

    t.transform().setPositionAndRotation({10, 0, 0}, euler(0, 90, 0));  // turned to face +x
    run(1.0f);
    // A yaw of 90 degrees turns the offset (0, 2, -6) into (-6, 2, 0); added to the target at x =
    // 10 that gives (4, 2, 0). The second of running is five damping times, enough to settle.
    EXPECT_NEAR(distance(eyeAt(), Vec3(4, 2, 0)), 0, 0.05f) << "behind the target in its yaw";
    const Vec3 look = forwardOf(eye->transform().rotation());
    // The camera aims 1.2 above the target's origin by default, not at the origin itself.
    const Vec3 toTarget = normalizeSafe(Vec3(10, 1.2f, 0) - eyeAt());
    EXPECT_GT(glm::dot(look, toTarget), 0.999f);
}

TEST_F(Rig, FreeLookOrbitsWithTheLookAxesAndClampsItsHeight) {
    auto& t = target({0, 0, 0});
    auto& o = scene->create("Free Look");
    auto& v = o.add<VirtualCamera>();
    v.follow = &t;
    v.body = FollowMode::FreeLook;
    v.orbitX.gain = 3;
    v.orbitY.gain = -0.02f;
    float lookX = 10, lookY = 0;
    // The look values are captured by reference, so assigning to them below steers the view from
    // the next frame on.
    input->setLookSource([&](std::string_view axis) { return axis == "Mouse X" ? lookX : lookY; });

    // Each frame adds 10 * 3 = 30 degrees.
    frames(6);  // six frames of 10 units: 180 degrees round
    const Vec3 flat = Vec3(eyeAt().x, 0, eyeAt().z);
    EXPECT_NEAR(length(flat), v.middleRing.radius, 0.05f);
    // 180 and -180 are the same heading, so the sign is left open.
    EXPECT_NEAR(std::fabs(v.orbitX.value), 180.0f, 0.01f);
    EXPECT_GT(eyeAt().z, 4.0f) << "half way round, in front of the target";

    frames(3);  // 270 degrees wraps to -90
    EXPECT_NEAR(v.orbitX.value, -90.0f, 0.01f);

    lookX = 0;
    // The vertical gain is negative: -100 * -0.02 = +2 a frame, which passes the whole 0 to 1
    // range at once and must stop at 1, the top ring.
    lookY = -100;  // far past the top
    run(0.2f);
    EXPECT_FLOAT_EQ(v.orbitY.value, 1.0f);
    EXPECT_NEAR(eyeAt().y, v.topRing.height, 0.01f);
    lookY = 100;
    run(0.2f);
    EXPECT_FLOAT_EQ(v.orbitY.value, 0.0f);
    EXPECT_NEAR(eyeAt().y, v.bottomRing.height, 0.01f);
}

TEST_F(Rig, TheFreePointerDoesNotTurnTheViewButADragDoes) {
    auto& t = target({0, 0, 0});
    auto& v = scene->create("Free Look").add<VirtualCamera>();
    v.follow = &t;
    v.body = FollowMode::FreeLook;
    run(kDt);
    input->moveMouse({600, 300});
    run(kDt);
    input->moveMouse({700, 300});
    run(kDt);
    EXPECT_FLOAT_EQ(v.orbitX.value, 0.0f);
    // The button goes down a frame before the move, so the whole 100-pixel step is made while it
    // is held.
    input->pressKey(Key::MouseRight);
    run(kDt);
    input->moveMouse({800, 300});
    run(kDt);
    EXPECT_GT(v.orbitX.value, 1.0f);
}

TEST_F(Rig, PointOfViewAxesTurnTheEyeAndCodeMayMoveThem) {
    auto& t = target({0, 1.6f, 0});
    auto& v = scene->create("Aim").add<VirtualCamera>();
    v.follow = &t;
    v.body = FollowMode::Hard;
    v.aim = AimMode::PointOfView;
    // With input off, the axes change only through the values written here, as a recoil would
    // write them.
    v.readInput = false;
    v.povHorizontal.value = 90;
    v.povVertical.value = 10;
    run(kDt);
    const Vec3 f = forwardOf(eye->transform().rotation());
    EXPECT_NEAR(yawOf(f), 90.0f, 0.1f);
    // Ten degrees down gives a forward y of -sin(10), about -0.17.
    EXPECT_LT(f.y, -0.15f) << "positive pitch looks down";

    v.povVertical.value -= 500;  // a recoil far past the limit
    run(kDt);
    EXPECT_FLOAT_EQ(v.povVertical.value, v.povVertical.min);
    v.povHorizontal.value += 200;
    run(kDt);
    // The horizontal axis wraps where the vertical one stops: 90 + 200 = 290, which is -70.
    EXPECT_NEAR(v.povHorizontal.value, -70.0f, 1e-3f);
}

TEST_F(Rig, TheEyeNeverEntersAWall) {
    auto& ground = scene->create("Ground");
    ground.add<BoxCollider>().size = {40, 1, 40};
    ground.transform().setPosition({0, -0.5f, 0});
    auto& wall = scene->create("Wall");
    wall.transform().setPosition({0, 1.5f, -2.5f});
    auto& box = wall.add<BoxCollider>();
    // The wall reaches from z = -2.7 to -2.3, between the target and the wanted eye at -6, so the
    // camera has to come in front of it.
    box.size = {6, 5, 0.4f};
    auto& t = target({0, 0, 0});
    auto& v = scene->create("Follow").add<VirtualCamera>();
    v.follow = &t;
    v.followOffset = {0, 2, -6};
    v.wallRecovery = 0.3f;

    // Sweep the target about so the eye comes at the wall from several sides.
    for (int i = 0; i < 90; ++i) {
        t.transform().setPositionAndRotation({std::sin(i * 0.1f) * 2, 0, 0},
                                             euler(0, std::sin(i * 0.07f) * 40, 0));
        rt.frame(kDt);
        const Vec3 p = eyeAt();
        // The probe is smaller than the camera's own wall radius, which allows a slight graze but
        // no overlap near the eye.
        EXPECT_FALSE(physics->checkSphere(p, v.wallRadius * 0.7f))
            << "frame " << i << " eye at " << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_GT(eyeAt().z, -2.3f) << "pulled in front of the wall";

    wall.setActive(false);
    run(1.5f);
    // The sweep ends with the target turned only about 2 degrees, so the full offset again lies
    // close to z = -6. The wait is five times wallRecovery.
    EXPECT_NEAR(eyeAt().z, -6.0f, 0.2f) << "eases back out once the wall has gone";
}

TEST_F(Rig, ImpulsesShakeNearbyEyesAndDecay) {
    still("A", {0, 2, 0}, 10);
    run(kDt);
    auto& gun = scene->create("Gun");
    auto& src = gun.add<ImpulseSource>();
    // Full strength within 5 units and fading over the next 5. The eye is 2 units from the gun,
    // well inside.
    src.shape.radius = 5;
    src.shape.falloff = 5;
    src.generate(Vec3(0, 0.2f, 0));
    float biggest = 0;
    for (int i = 0; i < 10; ++i) {
        rt.frame(kDt);
        // A shake swings through zero, so the largest offset over several frames is kept instead
        // of trusting one.
        biggest = std::max(biggest, distance(eyeAt(), Vec3(0, 2, 0)));
    }
    EXPECT_GT(biggest, 0.05f);
    EXPECT_LE(biggest, 0.2f * 1.4f);
    run(src.shape.duration());
    EXPECT_EQ(CameraRig::get().activeImpulses(), 0);
    // The shake is laid over the camera's pose and does not build up in it, so the eye comes back
    // to its exact place.
    EXPECT_NEAR(distance(eyeAt(), Vec3(0, 2, 0)), 0, 1e-5f);

    // Beyond radius and falloff nothing is felt.
    gun.transform().setPosition({0, 0, 50});
    src.generate(Vec3(0, 0.2f, 0));
    float far = 0;
    for (int i = 0; i < 10; ++i) {
        rt.frame(kDt);
        far = std::max(far, distance(eyeAt(), Vec3(0, 2, 0)));
    }
    EXPECT_LT(far, 1e-5f);
}

TEST_F(Rig, NonFiniteSettingsAreRefusedAndNeverReachTheCamera) {
    auto& t = target({0, 0, 0});
    auto& v = scene->create("Follow").add<VirtualCamera>();
    v.follow = &t;
    run(kDt);
    const Vec3 before = eyeAt();
    v.followOffset = Vec3(NAN, 0, 0);
    run(kDt);
    EXPECT_TRUE(isFinite(eyeAt()));
    // The bad offset is refused with an error and the eye stays where the last good settings put
    // it.
    EXPECT_NEAR(distance(eyeAt(), before), 0, 1e-4f);
    EXPECT_FALSE(log.errors.empty());
    // These errors were expected; left in the log they would fail the test in TearDown.
    log.errors.clear();

    auto& src = scene->create("Bad").add<ImpulseSource>();
    src.generate(Vec3(INFINITY, 0, 0));
    // An infinite impulse is dropped when it is generated and never joins the active ones.
    EXPECT_EQ(CameraRig::get().activeImpulses(), 0);
    EXPECT_FALSE(log.errors.empty());
    log.errors.clear();

    v.povVertical.value = NAN;
    v.povVertical.settle();
    // NaN compares false with both limits, so a plain clamp would let it through; settle has to
    // replace it, here with 0.
    EXPECT_EQ(v.povVertical.value, 0.0f);
}

}  // namespace
