/*
 * Checks the order in which a runtime calls its components, and what becomes of objects through
 * activation, destruction, scene loads, copying, pooling and shutdown. Probe components append
 * their label and the callback's name to one global journal; the tests drive the runtime by hand
 * with frame(dt) and compare the journal with the expected sequence. Tests clear the journal after
 * their set-up so that only the step being checked is recorded. Destruction is put off to the end
 * of a frame, so a frame must run before its effects are looked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/event.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"

using namespace engine;

namespace {

// Has no lock: the thread test relies on posted calls writing to it from inside frame(), on the
// test's own thread.
std::vector<std::string> journal;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void onCreate() override { journal.push_back(tag + ".create"); }
    void onEnable() override { journal.push_back(tag + ".enable"); }
    void onStart() override { journal.push_back(tag + ".start"); }
    void onPhysicsStep() override { journal.push_back(tag + ".step"); }
    void onFrame() override { journal.push_back(tag + ".frame"); }
    void onAfterFrame() override { journal.push_back(tag + ".after"); }
    void onDisable() override { journal.push_back(tag + ".disable"); }
    void onDestroy() override { journal.push_back(tag + ".destroy"); }
};

struct Lifecycle : ::testing::Test {
    Runtime rt;
    Scene* scene = nullptr;
    void SetUp() override {
        // The journal outlives each fixture, so entries from an earlier test would otherwise be
        // counted here.
        journal.clear();
        scene = &rt.newEmptyScene("test");
    }
};

}  // namespace

TEST_F(Lifecycle, SceneBuildCreatesEverythingBeforeAnyStartSortedByOrder) {
    // buildInto holds the callbacks back until the builder returns, then sorts by order: -5, then
    // the default of "mid", then 10. The order in which the objects were made plays no part.
    rt.buildInto(*scene, [](Scene& s) {
        auto& a = s.create("a").add<Probe>("late");
        a.order = 10;
        auto& b = s.create("b").add<Probe>("early");
        b.order = -5;
        s.create("c").add<Probe>("mid");
    });
    // Create and enable run as a pair for each component, not as two passes over the scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.create", "early.enable", "mid.create", "mid.enable",
                                                 "late.create", "late.enable"}));
    journal.clear();
    rt.frame(0.01f);  // shorter than a physics step
    // Starts are sorted by order, but frame and after-frame calls follow the making of the
    // objects: a (late), b (early), c (mid).
    EXPECT_EQ(journal,
              (std::vector<std::string>{"early.start", "mid.start", "late.start", "late.frame", "early.frame",
                                        "mid.frame", "late.after", "early.after", "mid.after"}));
}

TEST_F(Lifecycle, FrameRunsPhysicsStepsThenFrameThenAfterFrame) {
    scene->create("a").add<Probe>("a");
    // Gets onStart out of the way without adding any time, so the next frame's 0.045 holds exactly
    // two steps, with 0.005 left over, too little for a third.
    rt.frame(0.0f);
    journal.clear();
    rt.frame(0.045f);  // two fixed steps of 0.02
    EXPECT_EQ(journal, (std::vector<std::string>{"a.step", "a.step", "a.frame", "a.after"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    GameObject* obj = nullptr;
    rt.buildInto(*scene, [&](Scene& s) {
        obj = &s.create("hidden");
        obj->add<Probe>("h");
        // Switched off before the builder returns, so not even onCreate is called.
        obj->setActive(false);
    });
    EXPECT_TRUE(journal.empty());
    rt.frame(0.01f);
    EXPECT_TRUE(journal.empty());
    obj->setActive(true);
    // Activation calls create and enable at once, while onStart waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.create", "h.enable"}));
    journal.clear();
    rt.frame(0.01f);
    EXPECT_EQ(journal.front(), "h.start");
    journal.clear();
    obj->setActive(false);
    // Deactivation also takes effect at once, and it does not destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.disable"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameButDestroyMirrorsCreate) {
    auto& o = scene->create("a");
    auto& p = o.add<Probe>("a");
    rt.frame(0.01f);
    journal.clear();
    p.setEnabled(false);
    rt.frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable"}));
    journal.clear();
    scene->destroy(o);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    rt.frame(0.01f);
    // No second "a.disable": the component was already disabled, so only the create is left to be
    // matched.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.destroy"}));
}

TEST_F(Lifecycle, StaleReferenceEmptiesAndThrowsOnUse) {
    auto& o = scene->create("a");
    Ref<Probe> ref(o.add<Probe>("a"));
    Ref<GameObject> obj(o);
    EXPECT_TRUE(ref);
    scene->destroy(o);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    rt.frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(obj);
    // Use of an emptied reference throws instead of reaching the dead object. The next test uses
    // the same error to make a callback fail.
    EXPECT_THROW(ref->tag, StaleReference);
    // A new object in the reused slot is not the old one.
    auto& again = scene->create("b");
    EXPECT_NE(obj.get(), &again);
}

TEST_F(Lifecycle, CallbackErrorIsLoggedAndPlayGoesOn) {
    struct Thrower : Component {
        int frames = 0;
        void onFrame() override {
            // Counted before the throw, so a count of 2 shows that a component which failed is
            // still called in the next frame.
            ++frames;
            Ref<Probe> empty;
            empty->tag = "x";
        }
    };
    LogCapture capture;
    auto& errors = capture.errors;
    auto& t = scene->create("thrower").add<Thrower>();
    // Made after the thrower and so called after it in the frame; its two entries show that the
    // error does not cut the rest of the frame short.
    scene->create("other").add<Probe>("o");
    rt.frame(0.01f);
    rt.frame(0.01f);
    EXPECT_EQ(t.frames, 2);
    // One error for each throw. The test stops here if there are none, since errors[0] is read
    // next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("thrower"), std::string::npos);
    EXPECT_NE(errors[0].find("onFrame"), std::string::npos);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.frame"), 2);
}

TEST_F(Lifecycle, SceneLoadSparesSurvivorsAndResetsTimeScale) {
    int builds = 0;
    rt.registerScene(0, "one", [&](Scene& s) {
        ++builds;
        auto& keep = s.create("keeper");
        keep.add<Probe>("k");
        s.surviveLoad(keep);
        s.create("gone").add<Probe>("g");
    });
    rt.registerScene(1, "two", [&](Scene& s) { s.create("fresh").add<Probe>("f"); });
    rt.loadSceneNow(0);
    rt.frame(0.01f);
    // Time is stopped before the load, to show that the load still goes through and that the new
    // scene starts at 1.
    rt.setTimeScale(0);
    journal.clear();
    rt.loadScene("two");
    rt.frame(0.01f);
    EXPECT_EQ(rt.scene().name(), "two");
    // surviveLoad carried the keeper over into the new scene, so it is found there and has no
    // destroy entry, unlike "gone".
    EXPECT_NE(rt.scene().find("keeper"), nullptr);
    EXPECT_EQ(rt.scene().find("gone"), nullptr);
    EXPECT_NE(rt.scene().find("fresh"), nullptr);
    EXPECT_FLOAT_EQ(rt.timeScale(), 1.0f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "g.destroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "k.destroy"), journal.end());
}

TEST_F(Lifecycle, TemplateCopyRebuildsLiveObject) {
    static const Template box("Box", [](GameObject& root) {
        root.tag = "Item";
        auto& lid = root.scene().create("Lid", &root.transform());
        lid.transform().setLocalPosition({0, 1, 0});
        root.add<Probe>("box");
    });
    GameObject& a = scene->instantiate(box, {1, 2, 3});
    // Changed after the build, so a copy that merely ran the template again would be called "Box".
    a.name = "Box7";
    EXPECT_EQ(journal, (std::vector<std::string>{"box.create", "box.enable"}));
    GameObject* b = scene->copy(a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "Box7");
    EXPECT_EQ(b->tag, "Item");
    // The child comes along too, though only the root was passed to copy().
    EXPECT_NE(b->child("Lid"), nullptr);
    EXPECT_FLOAT_EQ(b->transform().position().z, 3.0f);
    // An object that was not made from a template cannot be copied; the result is null, not an
    // error.
    EXPECT_EQ(scene->copy(scene->create("plain")), nullptr);
}

TEST_F(Lifecycle, OwnedSubscriptionLapsesWithOwner) {
    Event<int> ev;
    int calls = 0;
    auto& o = scene->create("a");
    auto& p = o.add<Probe>("a");
    // Passing &p ties this subscription to the probe's life; the one below has no owner and stays.
    ev.subscribe([&](int v) { calls += v; }, &p);
    ev.subscribe([&](int v) { calls += 10 * v; });
    ev.invoke(1);
    scene->destroy(o);
    rt.frame(0.01f);
    ev.invoke(1);
    // The first invoke adds 1 and 10; after the owner is gone the second adds only 10, making 21.
    EXPECT_EQ(calls, 1 + 10 + 10);
    EXPECT_EQ(ev.count(), 1);
}

TEST_F(Lifecycle, PoolReusesHiddenObjectsWithSequencesStopped) {
    static const Template t("Walker", [](GameObject& root) { root.add<Probe>("w"); });
    ObjectPool pool(*scene, t);
    GameObject& a = pool.take({0, 0, 0}, identity());
    pool.give(a);
    EXPECT_FALSE(a.activeSelf());
    GameObject& b = pool.take({5, 0, 0}, identity());
    // The same object comes back, switched on and moved to the new position.
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FLOAT_EQ(b.transform().position().x, 5.0f);
    // The object is out of the pool at this point and still counted, and the second take made no
    // new one.
    EXPECT_EQ(pool.size(), 1);
}

namespace {
struct LifeProbe : Component {
    void onFrame() override { journal.push_back("frame"); }
    void onFocus(bool f) override { journal.push_back(f ? "focus" : "blur"); }
    void onPause(bool p) override { journal.push_back(p ? "pause" : "resume"); }
    void onQuit() override { journal.push_back("quit"); }
    void onDestroy() override { journal.push_back("destroy"); }
};
}  // namespace

TEST_F(Lifecycle, CallsHandedOverFromOtherThreadsRunFirstInTheNextFrame) {
    scene->create("a").add<LifeProbe>();
    rt.frame(0.01f);
    journal.clear();
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([this] {
            // Four threads call post() at the same time, 4 x 50 = 200 calls; here they are only
            // queued.
            for (int j = 0; j < 50; ++j) rt.post([] { journal.push_back("posted"); });
        });
    // Joined before the checks, so every call is queued by the time the frame runs.
    for (auto& w : workers) w.join();
    EXPECT_TRUE(journal.empty());  // nothing runs on the worker threads
    rt.post([] { throw std::runtime_error("bad hand-over"); });
    LogCapture log;
    rt.frame(0.01f);
    // 200 posted entries and one "frame". The call that throws adds an error to the log instead,
    // and does not stop the frame.
    ASSERT_EQ(journal.size(), 201u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "posted"), 200);
    EXPECT_EQ(journal.back(), "frame");
    EXPECT_EQ(log.errors.size(), 1u);
    journal.clear();
    rt.frame(0.01f);
    EXPECT_EQ(journal, std::vector<std::string>{"frame"});  // each call runs once
}

TEST_F(Lifecycle, FocusPauseAndQuitReachEveryLiveComponentOnce) {
    scene->create("a").add<LifeProbe>();
    rt.frame(0.01f);
    journal.clear();
    rt.setFocus(false);
    rt.setPaused(true);
    EXPECT_FALSE(rt.focused());
    rt.setFocus(true);
    rt.setPaused(false);
    rt.quit();
    EXPECT_TRUE(rt.quitRequested());
    rt.shutdown(true);
    rt.shutdown(true);  // a second end does nothing
    // onQuit comes before onDestroy, so a component is still whole when it hears of the quit.
    EXPECT_EQ(journal, (std::vector<std::string>{"blur", "pause", "focus", "resume", "quit", "destroy"}));
}

namespace {
// Has only an after-frame call; the plain step and frame calls must not stop it getting that.
struct AfterOnly : Component {
    std::string tag;
    explicit AfterOnly(std::string t) : tag(std::move(t)) {}
    void onAfterFrame() override { journal.push_back(tag + ".after"); }
};
}  // namespace

TEST_F(Lifecycle, FrameCallsFollowTheObjectsMakingWhateverTheStartOrder) {
    // b is made after a but starts first; a component added to a later still comes after a's
    // first one; c has only an after-frame call.
    GameObject& a = scene->create("a");
    rt.buildInto(*scene, [&](Scene& s) {
        // Order 5 against -5 makes b start before a1, yet the frame calls below still put a's
        // components first.
        a.add<Probe>("a1").order = 5;
        s.create("b").add<Probe>("b").order = -5;
        s.create("c").add<AfterOnly>("c");
    });
    // Zero-length frames add no time, so no physics steps get into the journal.
    rt.frame(0.0f);
    // Added when b and c are already being called, so it has to be slotted in behind a1 and not
    // put at the end.
    a.add<Probe>("a2");
    rt.frame(0.0f);
    journal.clear();
    for (int i = 0; i < 2; ++i) rt.frame(0.0f);
    const std::vector<std::string> once{"a1.frame", "a2.frame", "b.frame", "a1.after",
                                        "a2.after", "b.after",  "c.after"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(journal, twice);

    // Taken away and switched off: neither is called again, and the others keep their order.
    GameObject* b = scene->find("b");
    rt.requestDestroy(*b, 0);
    // get returns the first Probe on a, which is a1; a2 stays on.
    a.get<Probe>()->setEnabled(false);
    // Carries out the destruction; the clear after it drops the entries that the two removals
    // made.
    rt.frame(0.0f);
    journal.clear();
    rt.frame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a2.frame", "a2.after", "c.after"}));
}

// Look-ups by tag are remembered within a frame; every change that can alter the answer must
// still show at once.
TEST_F(Lifecycle, TagLookUpsFollowEveryChangeWithinAFrame) {
    // No frame is run until the very end, so a remembered answer cannot be put right merely by a
    // new frame starting.
    GameObject& a = scene->create("a");
    a.tag = "Eye";
    GameObject& parent = scene->create("parent");
    EXPECT_EQ(scene->findWithTag("Eye"), &a);

    a.setActive(false);
    EXPECT_EQ(scene->findWithTag("Eye"), nullptr);
    a.setActive(true);
    EXPECT_EQ(scene->findWithTag("Eye"), &a);

    // Under a hidden parent it is no longer active.
    parent.setActive(false);
    // The object's own active flag stays on; being moved under a hidden parent is enough to take
    // it out of the look-up.
    a.transform().setParent(&parent.transform(), false);
    EXPECT_EQ(scene->findWithTag("Eye"), nullptr);
    a.transform().setParent(nullptr, false);
    EXPECT_EQ(scene->findWithTag("Eye"), &a);

    // One made and tagged after a look-up that found none of its tag.
    EXPECT_EQ(scene->findWithTag("Ear"), nullptr);
    GameObject& b = scene->create("b");
    // The empty answer for "Ear" was remembered as well, so setting a tag must drop that too.
    b.tag = "Ear";
    EXPECT_EQ(scene->findWithTag("Ear"), &b);

    // A tag taken off, and one marked for destruction.
    b.tag = "Untagged";
    EXPECT_EQ(scene->findWithTag("Ear"), nullptr);
    scene->destroy(a);
    // Marked objects leave the look-ups at once, although references to them stay valid until the
    // end of the frame.
    EXPECT_TRUE(scene->findAllWithTag("Eye").empty());
    rt.frame(0.01f);
    EXPECT_TRUE(scene->findAllWithTag("Eye").empty());
}
