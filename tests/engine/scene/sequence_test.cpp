/*
 * Runs coroutine sequences and tweens on a real Runtime and checks when they advance, pause, stop
 * and fail. The coroutines live in a Timer component and record their progress in its log, so a
 * test reads the log to see how far a body got. The fixture puts one Timer on one object in a new
 * scene and steps the runtime in frames of fixed length, which makes the timing repeatable.
 * Sequences are expected to wait in scaled game time, tweens in real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/runtime.hpp"
#include "engine/scene/tween.hpp"
#include "support/log_capture.hpp"

using namespace engine;

namespace {

struct Timer : Component {
    std::vector<std::string> log;
    SequenceId inner = 0;
    bool stopSelf = false;

    // A wait follows the last tick too: ticks(3, 0.5f) logs tick0 at 0 s, tick1 at 0.5 s, tick2 at
    // 1 s and "done" at 1.5 s.
    Sequence ticks(int n, float every) {
        for (int i = 0; i < n; ++i) {
            log.push_back("tick" + std::to_string(i));
            co_await seconds(every);
        }
        log.push_back("done");
    }
    Sequence selfStopping() {
        log.push_back("a");
        stop(inner);
        log.push_back("b");  // runs on to the next wait
        co_await seconds(0.1f);
        log.push_back("never");
    }
    Sequence step(std::string name) {
        log.push_back(name + ".in");
        co_await seconds(0.1f);
        log.push_back(name + ".out");
    }
    Sequence outer() {
        co_await step("first");
        co_await step("second");
        log.push_back("outer.end");
    }
    Sequence failing() {
        // This wait moves the failure out of start() and into a later frame, so the runtime meets
        // it while stepping sequences.
        co_await nextFrame();
        Ref<Timer> empty;
        empty->log.clear();
        log.push_back("never");
    }
};

struct Sequences : ::testing::Test {
    Runtime rt;
    Timer* timer = nullptr;
    GameObject* obj = nullptr;
    void SetUp() override {
        obj = &rt.newEmptyScene().create("timer");
        timer = &obj->add<Timer>();
    }
    void run(float seconds, float dt = 1.0f / 30) {
        // The slack of 1e-4 absorbs float error in the sum: run(0.1f) takes three frames of 1/30
        // s, not a fourth because t came out just under 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += dt) rt.frame(dt);
    }
};

}  // namespace

TEST_F(Sequences, RunsAtOnceToFirstWaitThenInGameTime) {
    timer->start(timer->ticks(3, 0.5f));
    EXPECT_EQ(timer->log, (std::vector<std::string>{"tick0"}));
    run(0.4f);
    EXPECT_EQ(timer->log.size(), 1u);
    run(0.2f);
    EXPECT_EQ(timer->log.size(), 2u);
    run(1.0f);
    EXPECT_EQ(timer->log.back(), "done");
    EXPECT_EQ(rt.sequenceCount(), 0u);
}

TEST_F(Sequences, HaltsWhileTimeScaleIsZeroAndResumes) {
    timer->start(timer->ticks(2, 0.5f));
    rt.setTimeScale(0);
    // Three seconds of frames at scale 0 use up none of the 0.5 s wait, so tick1 needs the later
    // 0.6 s at scale 1.
    run(3.0f);
    EXPECT_EQ(timer->log.size(), 1u);
    rt.setTimeScale(1);
    run(0.6f);
    EXPECT_EQ(timer->log.size(), 2u);
}

TEST_F(Sequences, StoppedFromInsideRunsOnToItsNextWait) {
    // start() runs the body to its first wait before it returns the id, so the body, which stops
    // itself there, must be given the id beforehand.
    timer->inner = 1;  // the first sequence's id
    const SequenceId id = timer->start(timer->selfStopping());
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(timer->log, (std::vector<std::string>{"a", "b"}));
    run(0.5f);
    EXPECT_EQ(timer->log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(timer->running(id));
}

TEST_F(Sequences, HidingKeepsItRunningButDestroyingEndsIt) {
    timer->start(timer->ticks(10, 0.1f));
    obj->setActive(false);
    run(0.25f);
    EXPECT_GE(timer->log.size(), 3u) << "hiding an object does not end its sequences";
    const auto before = timer->log.size();
    obj->setActive(true);
    rt.scene().destroy(*obj);
    // The Timer went with its object, so from here on the runtime is asked and not the component.
    run(1.0f);
    EXPECT_EQ(rt.sequenceCount(), 0u);
    (void)before;
}

TEST_F(Sequences, NestedStepsRunInOrder) {
    timer->start(timer->outer());
    run(0.5f);
    EXPECT_EQ(timer->log,
              (std::vector<std::string>{"first.in", "first.out", "second.in", "second.out", "outer.end"}));
}

TEST_F(Sequences, FailingSequenceIsLoggedAndEnded) {
    LogCapture capture;
    auto& errors = capture.errors;
    timer->start(timer->failing());
    run(0.2f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("timer"), std::string::npos);
    EXPECT_TRUE(timer->log.empty());
}

TEST_F(Sequences, TweensRunInRealTimeWhilePausedAndComplete) {
    rt.setTimeScale(0);
    bool done = false;
    obj->transform().setLocalScale(Vec3(0));
    tween::scale(*obj, Vec3(1, 1, 0), 0.2f).setEase(Ease::InOutQuint).onComplete([&] { done = true; });
    // Halfway through the 0.2 s tween, x must lie strictly between its ends, whatever the ease.
    run(0.1f);
    EXPECT_GT(obj->transform().localScale().x, 0.0f);
    EXPECT_LT(obj->transform().localScale().x, 1.0f);
    run(0.2f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(obj->transform().localScale().z, 0.0f);
}

TEST_F(Sequences, CancelledTweenNeverCompletesAndOwnerDeathEndsIt) {
    bool done = false;
    Tween t = tween::delayedCall(*obj, 0.1f, [&] { done = true; });
    t.cancel();
    run(0.3f);
    EXPECT_FALSE(done);
    // The same flag serves both halves: it is still false here, so a late call from either tween
    // would show.
    tween::delayedCall(*obj, 0.1f, [&] { done = true; });
    rt.scene().destroy(*obj);
    run(0.3f);
    EXPECT_FALSE(done);
    EXPECT_EQ(rt.tweenCount(), 0u);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    // The loop relies on InOutBounce being the last enumerator; a curve added after it would not
    // be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(ease(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(ease(static_cast<Ease>(e), 1), 1, 1e-5) << e;
    }
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0) << "back ease-in dips before it goes";
}
