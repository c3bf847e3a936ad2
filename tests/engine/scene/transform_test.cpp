#include <gtest/gtest.h>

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
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    const auto v = child.transform().version();
    parent.transform().translate({0, 1, 0}, true);
    EXPECT_GT(child.transform().version(), v) << "an ancestor's move counts as the child's";
    child.transform().setParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 1.0f, 1e-4f);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST(Transform, NonFiniteValuesAreRefused) {
    Runtime rt;
    Scene& s = rt.newEmptyScene();
    GameObject& o = s.create("o");
    LogCapture quiet;
    o.transform().setPosition({NAN, 0, 0});
    o.transform().setRotation(Quat(NAN, 0, 0, 0));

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
    EXPECT_EQ(a.child("c"), nullptr);
}
