/*
 * Plays the same yard of physics, navigation and a character mover twice from scratch and compares
 * a hash of the final state. Each run builds its own runtime, and input depends only on the frame
 * number, so equal frame counts must give equal hashes.
 */
#include <gtest/gtest.h>

#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_sources.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

/// A yard of tumbling crates, a walker and a small crowd, run for a while; its state hash.
std::uint64_t playYard(int frames) {
    Runtime rt;
    auto& nav = rt.addSystem(std::make_unique<Navigation>());
    rt.addSystem(std::make_unique<Physics>());
    Scene& s = rt.newEmptyScene("yard");
    auto& floor = s.create("floor");
    floor.isStatic = true;
    floor.transform().setPosition({0, -0.5f, 0});
    floor.add<BoxCollider>().size = {30, 1, 30};
    // Baked while the floor is the only object, so the crates are not part of the mesh.
    nav.setNavMesh(bakeNavMesh(collectNavGeometry(s), {}));
    for (int i = 0; i < 12; ++i) {
        auto& crate = s.create("crate");
        // Three columns 0.7 m apart, each crate 0.8 m above the one before and tilted differently,
        // so that they collide as they fall.
        crate.transform().setPosition(
            {static_cast<float>(i % 3) * 0.7f, 1.0f + static_cast<float>(i) * 0.8f, 0});
        crate.transform().setEulerAngles({static_cast<float>(i) * 17, static_cast<float>(i) * 31, 0});
        crate.add<BoxCollider>().size = Vec3(0.6f);
        crate.add<Rigidbody>().mass = 5;
    }
    auto& mover = s.create("walker").add<CharacterMover>();
    mover.transform().setPosition({-5, 0.02f, -5});
    for (int i = 0; i < 8; ++i) {
        auto& a = s.create("agent");
        a.transform().setPosition({-10 + static_cast<float>(i) * 2.5f, 0, 10});
        a.add<CapsuleCollider>().radius = 0.4f;
        // Each agent heads for the point opposite through the centre, which makes their ways
        // cross.
        a.add<NavAgent>().setDestination({10 - static_cast<float>(i) * 2.5f, 0, -10});
    }
    for (int f = 0; f < frames; ++f) {
        mover.move(Vec3(std::sin(static_cast<float>(f) * 0.05f), -1, 1) * (1.0f / 60));
        rt.frame(1.0f / 60);
    }
    return rt.stateHash();
}

}  // namespace

TEST(PhysicsDeterminism, TheSamePlayGivesTheSameState) {
    const std::uint64_t a = playYard(300);
    EXPECT_EQ(a, playYard(300));
    // One frame less must change the hash; otherwise a constant would pass too.
    EXPECT_NE(a, playYard(299));
}
