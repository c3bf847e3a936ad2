#pragma once
// A flat yard with a baked navigation mesh, physics, animation and silent sound, a player with
// vitals, and the event hub: enough for pedestrians, officers and fighters to live in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/support/game_fixture.hpp"

/// The physics layer the player stands on in these yards.
inline constexpr int kPlayerLayer = 8;

/// A clip of a length that moves no bone, with events where asked.
inline engine::ClipPtr stillClip(const std::string& name, float length, bool loop,
                                 std::vector<std::pair<float, std::string>> events = {}) {
    auto c = std::make_shared<engine::AnimationClip>(name, length, loop);
    for (auto& [t, fn] : events) c->addEvent(t, fn);
    c->finish();
    return c;
}

struct PeopleWorld : GameFixture {
    static constexpr float kFrame = 1.0f / 30.0f;

    engine::Scene* scene = nullptr;
    engine::GameObject* player = nullptr;
    PlayerVitals* vitals = nullptr;
    VantorEvent* events = nullptr;

    PeopleWorld() {
        // Navigation first: an agent's collider meets triggers in the step it moves.
        rt.addSystem(std::make_unique<engine::Navigation>());
        rt.addSystem(std::make_unique<engine::Physics>());
        rt.addSystem(std::make_unique<engine::AnimationSystem>());
        rt.addSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioOptions{engine::AudioOutput::Silent}));
        engine::Camera::setScreenSize({1280, 720});
        scene = &rt.newEmptyScene("yard");
        floor(Vec3f(0), 60);
        events = &scene->create("Events").add<VantorEvent>();
        player = &scene->create("Player");
        player->tag = "Player";
        player->layer = kPlayerLayer;
        vitals = &player->add<PlayerVitals>();
        auto& body = player->add<engine::CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.7f;
        body.center = {0, 0.85f, 0};
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    using Vec3f = engine::Vec3;

    /// A square of ground of `size` metres centred at `at`, walkable.
    void floor(Vec3f at, float size) {
        engine::NavGeometry g;
        g.addBox(engine::Mat4(1), at + Vec3f(0, -0.5f, 0), {size, 1, size});
        auto mesh = engine::bakeNavMesh(g, {});
        ASSERT_TRUE(mesh);
        engine::navigation().setNavMesh(mesh);
        auto& o = scene->create("Ground");
        o.transform().setPosition(at + Vec3f(0, -0.5f, 0));
        o.add<engine::BoxCollider>().size = {size, 1, size};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    engine::GameObject& marker(const std::string& name, Vec3f at) {
        auto& o = scene->create(name);
        o.transform().setPosition(at);
        return o;
    }
    /// The main camera at a point, looking along +z.
    engine::Camera& camera(Vec3f at) {
        auto& o = scene->create("Main Camera");
        o.tag = "MainCamera";
        o.transform().setPosition(at);
        return o.add<engine::Camera>();
    }
};
