/*
 * Gives the physics tests a world they can step and a recorder for the calls it sends. World sets
 * everything up in its constructor, so a derived fixture can already build objects in SetUp. A
 * test adds shapes through the builders, which return references for further setup, advances time
 * with run or rt.frame, and reads the results from Contacts or from queries.
 */
#pragma once
// A runtime with physics and navigation, an empty scene, and builders for the shapes tests use.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_agent.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"

/// Writes down every contact and trigger call its object receives.
struct Contacts : engine::Component {
    int enters = 0, stays = 0, exits = 0, hits = 0, partings = 0;
    // Trigger enters and exits in the order they came; stays are just counted.
    std::vector<std::string> journal;
    std::vector<engine::Collision> collisions;
    std::function<void(engine::Collider&)> whenEntered;

    void onTriggerEnter(engine::Collider& o) override {
        ++enters;
        journal.push_back("enter " + o.gameObject().name);
        // Called last, so the count and the journal are complete even if the hook destroys the
        // object.
        if (whenEntered) whenEntered(o);
    }
    void onTriggerStay(engine::Collider&) override { ++stays; }
    void onTriggerExit(engine::Collider& o) override {
        ++exits;
        journal.push_back("exit " + o.gameObject().name);
    }
    void onCollisionEnter(const engine::Collision& c) override {
        ++hits;
        // Copied, so tests can read the contact after the call has ended.
        collisions.push_back(c);
    }
    void onCollisionExit(const engine::Collision&) override { ++partings; }
};

struct World : ::testing::Test {
    // Declared before rt, so it is built first and destroyed last and spans the runtime's whole
    // life.
    LogCapture log;
    engine::Runtime rt;
    engine::Navigation* nav = nullptr;
    engine::Physics* physics = nullptr;
    engine::Scene* scene = nullptr;

    World() {
        // Agents move before the world steps, so their colliders meet triggers in the same step.
        nav = &rt.addSystem(std::make_unique<engine::Navigation>());
        physics = &rt.addSystem(std::make_unique<engine::Physics>());
        scene = &rt.newEmptyScene("test");
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }

    /// Frames of dt until seconds have passed.
    void run(float seconds, float dt = 1.0f / 60.0f) {
        // The small slack keeps rounding in the sum of dt from adding a frame. Part frames are
        // rounded up: run(0.02f) makes two frames at 60 a second.
        for (float t = 0; t < seconds - 1e-6f; t += dt) rt.frame(dt);
    }

    engine::GameObject& object(const std::string& name, const engine::Vec3& at = engine::Vec3(0)) {
        auto& o = scene->create(name);
        o.transform().setPosition(at);
        return o;
    }
    /// A box standing still, marked static.
    engine::BoxCollider& box(const std::string& name, const engine::Vec3& at, const engine::Vec3& size,
                             bool trigger = false) {
        auto& o = object(name, at);
        // Triggers stay non-static, so skipStatic doesn't leave them out.
        o.isStatic = !trigger;
        auto& b = o.add<engine::BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    // Centred half its thickness down, so the walking surface is at y = 0 whatever the size.
    engine::BoxCollider& ground(float size = 100) { return box("ground", {0, -0.5f, 0}, {size, 1, size}); }
    engine::Rigidbody& ball(const std::string& name, const engine::Vec3& at, float radius = 0.5f) {
        auto& o = object(name, at);
        o.add<engine::SphereCollider>().radius = radius;
        return o.add<engine::Rigidbody>();
    }
};
