#pragma once
// A runtime with the animation system, and small clips and bodies to play on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/human.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"

namespace animtest {

using namespace engine;

/// A clip that holds (or slides) the x of a path between two values.
inline ClipPtr slide(std::string name, std::string path, float from, float to, float length = 1,
                     bool loop = true) {
    auto c = std::make_shared<AnimationClip>(std::move(name), length, loop);
    auto& t = c->track(path);
    t.position.add(0, Vec3(from, 0, 0), Interpolation::Linear);
    t.position.add(length, Vec3(to, 0, 0), Interpolation::Linear);
    c->finish();
    return c;
}

/// A small humanoid in the rest-pose convention: hips 1 m up, limbs hanging.
inline Skeleton testSkeleton() {
    Skeleton s;
    const int hips = s.add("Hips", -1, {0, 1, 0});
    const int spine = s.add("Spine", hips, {0, 0.1f, 0});
    const int chest = s.add("Chest", spine, {0, 0.2f, 0});
    const int neck = s.add("Neck", chest, {0, 0.25f, 0});
    s.add("Head", neck, {0, 0.1f, 0});
    for (float side : {-1.0f, 1.0f}) {
        const std::string n = side < 0 ? "Left" : "Right";
        const int sh = s.add(n + "Shoulder", chest, {side * 0.05f, 0.2f, 0});
        const int ua = s.add(n + "UpperArm", sh, {side * 0.15f, 0, 0});
        const int la = s.add(n + "LowerArm", ua, {0, -0.3f, 0});
        s.add(n + "Hand", la, {0, -0.25f, 0});
        const int ul = s.add(n + "UpperLeg", hips, {side * 0.1f, -0.05f, 0});
        const int ll = s.add(n + "LowerLeg", ul, {0, -0.45f, 0});
        const int ft = s.add(n + "Foot", ll, {0, -0.45f, 0});
        s.add(n + "Toes", ft, {0, -0.05f, 0.12f});
    }
    return s;
}

struct AnimFixture : ::testing::Test {
    LogCapture log;
    Runtime rt;
    Scene* scene = nullptr;

    void SetUp() override {
        rt.addSystem(std::make_unique<AnimationSystem>());
        scene = &rt.newEmptyScene("anim");
    }
    void TearDown() override { EXPECT_TRUE(log.errors.empty()) << log.errors.front(); }

    /// An object with an animator and the named children (paths of one level).
    Animator& rigWith(std::initializer_list<const char*> children, ControllerPtr c,
                      const char* name = "rig") {
        GameObject& o = scene->create(name);
        for (const char* ch : children) scene->create(ch, &o.transform());
        Animator& a = o.add<Animator>();
        a.setController(std::move(c));
        return a;
    }
    GameObject& humanoid(const char* name = "person") {
        GameObject& o = scene->create(name);
        testSkeleton().build(*scene, o.transform());
        return o;
    }
    float x(Animator& a, const char* path) { return a.transform().find(path)->localPosition().x; }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
};

}  // namespace animtest
