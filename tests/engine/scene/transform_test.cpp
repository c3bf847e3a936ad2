/*
 * Checks transforms in a parent chain: world poses, version counters, changes of parent, refusal
 * of non-finite values and lookup by path. A version lets a reader notice that a world pose may
 * have changed, so it has to rise for a change to the transform itself or to an ancestor. The
 * tests mix reads and writes on purpose, because a pose worked out late can go stale between them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"

using namespace engine;

TEST(Transform, ParentChainAndWorldPose) {
    Runtime rt;
    Scene& s = rt.newEmptyScene();
    GameObject& parent = s.create("parent");
    GameObject& child = s.create("child", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(euler(0, 90, 0));
    child.transform().setLocalPosition({0, 0, 2});
    const Vec3 p = child.transform().position();
    // A quarter turn round y carries the child's local +z to world +x, so (0, 0, 2) lands at 10 +
    // 2 = 12.
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    const auto v = child.transform().version();
    parent.transform().translate({0, 1, 0}, true);
    EXPECT_GT(child.transform().version(), v) << "an ancestor's move counts as the child's";
    child.transform().setParent(nullptr);
    // Detaching keeps the world pose: the child's local y was 0, so keeping the local pose would
    // give 0 here and not 1.
    EXPECT_NEAR(child.transform().position().y, 1.0f, 1e-4f);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

// A chain posed link by link, as an animator poses a limb, with poses read at odd moments: the
// world poses stay right and every change, at any depth or by a new parent, moves the versions on.
TEST(Transform, DeepChainsStayRightAndVersionsMoveOnWhenPosedPieceByPiece) {
    Runtime rt;
    Scene& s = rt.newEmptyScene();
    // The chain holds raw pointers, so transforms must keep their addresses while more objects are
    // created.
    std::vector<Transform*> chain{&s.create("link 0").transform()};
    for (int i = 1; i < 6; ++i)
        chain.push_back(&s.create(fmt::format("link {}", i), chain.back()).transform());
    for (Transform* t : chain) t->setLocalPosition({0, 1, 0});
    EXPECT_NEAR(chain.back()->position().y, 6.0f, 1e-4f);
    Transform& tip = *chain.back();
    Transform& middle = *chain[3];
    for (int round = 0; round < 3; ++round) {
        const auto seen = tip.version();
        const auto seenMiddle = middle.version();
        chain[1]->setLocalRotation(euler(0, 0, 90.0f * static_cast<float>(round % 2)));  // tip still dirty
        EXPECT_GT(tip.version(), seen);
        const auto afterFirst = tip.version();
        // In round 0 this writes the position link 0 already has, and the version must still rise,
        // so a setter may not skip equal values.
        chain[0]->setLocalPosition({static_cast<float>(round), 1, 0});
        EXPECT_GT(tip.version(), afterFirst) << "a change while already dirty still counts";
        EXPECT_GT(middle.version(), seenMiddle);
        // Links 2..5 stand on link 1, which is turned a quarter (odd rounds) round z.
        const Vec3 want = round % 2 ? Vec3(round - 4.0f, 2, 0) : Vec3(round, 6, 0);
        // Round 1 puts link 0 at (1, 1, 0) and link 1 at (1, 2, 0). The four links after it then
        // point along -x, so the tip is at (-3, 2, 0), and the middle, two links along, at (-1, 2,
        // 0).
        EXPECT_NEAR(glm::distance(tip.position(), want), 0.0f, 1e-4f) << round;
        EXPECT_NEAR(
            glm::distance(middle.position(), round % 2 ? Vec3(round - 2.0f, 2, 0) : Vec3(round, 4, 0)), 0.0f,
            1e-4f);
    }
    // A new parent: the versions below go on rising, whatever the new ancestors' counts.
    GameObject& fresh = s.create("fresh");
    const auto beforeMove = tip.version();
    const auto middleBefore = middle.version();
    middle.setParent(&fresh.transform(), true);
    EXPECT_GT(middle.version(), middleBefore);
    EXPECT_GT(tip.version(), beforeMove);
    fresh.transform().setPosition({0, 10, 0});
    // Two changes since beforeMove, the new parent and the new parent's move, must add at least
    // one each.
    EXPECT_GT(tip.version(), beforeMove + 1);
    // Round 2 left link 1 unturned, so the two links from middle to tip stand upright, and moving
    // the new parent lifts both alike.
    EXPECT_NEAR(tip.position().y - middle.position().y, 2.0f, 1e-4f);
}

TEST(Transform, NonFiniteValuesAreRefused) {
    Runtime rt;
    Scene& s = rt.newEmptyScene();
    GameObject& o = s.create("o");
    LogCapture quiet;
    o.transform().setPosition({NAN, 0, 0});
    o.transform().setRotation(Quat(NAN, 0, 0, 0));

    // NaN equals nothing, itself included, so this fails if any component got through; the old
    // position has to survive.
    EXPECT_EQ(o.transform().position(), Vec3(0));
    EXPECT_TRUE(isFinite(o.transform().rotation()));
}

TEST(Transform, FindsByPath) {
    Runtime rt;
    Scene& s = rt.newEmptyScene();
    GameObject& a = s.create("a");
    GameObject& b = s.create("b", &a.transform());
    GameObject& c = s.create("c", &b.transform());
    EXPECT_EQ(a.child("b/c"), &c);
    EXPECT_EQ(a.transform().findDeep("c"), &c.transform());
    // child() follows a path one level at a time, and c is a grandchild of a; findDeep() above
    // reaches it by name alone.
    EXPECT_EQ(a.child("c"), nullptr);
}
