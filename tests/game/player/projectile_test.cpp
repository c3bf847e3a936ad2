// The shooter's projectile: its flight and its end. (The body's header cannot share a file with
// the animator's, so this one stands apart from the player fixture.)
#include <memory>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/shooter/bullet_projectile.hpp"
#include "game/support/game_fixture.hpp"

using engine::Vec3;

// Shared with the shooter's test.
const engine::Template& testBullet() {
    // The template is static, so it is built once and its address stays valid for those who keep a
    // pointer to it, such as the gun in the shooter's test.
    static const engine::Template t("Bullet", [](engine::GameObject& root) {
        auto& body = root.add<engine::Rigidbody>();
        // Without gravity the flight stays level, which the check on the height after one second
        // relies on.
        body.useGravity = false;
        auto& c = root.add<engine::SphereCollider>();
        c.radius = 0.05f;
        // As a trigger the sphere reports what it touches without being pushed back by it.
        c.isTrigger = true;
        root.add<BulletProjectile>()._rigidbody = &body;
    });
    return t;
}

namespace {

const engine::Template& impact() {
    // The template builds an empty object. Its name is all that is needed, since the tests look
    // for "Impact" in the scene.
    static const engine::Template t("Impact", [](engine::GameObject&) {});
    return t;
}

struct Flight : GameFixture {
    engine::Scene* scene = nullptr;
    Flight() {
        rt.addSystem(std::make_unique<engine::Physics>());
        scene = &rt.newEmptyScene("yard");
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    engine::GameObject& fire(Vec3 at, Vec3 forward) {
        engine::GameObject& b = scene->instantiate(testBullet(), at, engine::lookRotation(forward));
        // The impact is set on the new copy, not on the shared template, and before the first
        // step, so it is there for the earliest possible contact.
        b.get<BulletProjectile>()->impactParticle = &impact();
        return b;
    }
    void seconds(float s) { run(s, 1.0f / 30.0f); }
};

TEST_F(Flight, AProjectileThatMeetsNothingFliesStraightAndGoesAfterSevenSeconds) {
    // The reference turns false once the object is destroyed. A plain C++ reference could not be
    // asked that and would dangle.
    engine::Ref<engine::GameObject> b = &fire({0, 5, 0}, {1, 0, 0});
    seconds(1);
    ASSERT_TRUE(b);
    // The projectile covers about 10 units in a second. The tolerance of 0.5 is a little more than
    // the third of a unit it moves in one frame.
    EXPECT_NEAR(b->transform().position().x, 10.0f, 0.5f);
    EXPECT_NEAR(b->transform().position().y, 5.0f, 1e-3f);
    // The two waits close in on the lifetime: after 1 + 5.8 = 6.8 s it is still there, and after
    // 0.4 s more, at 7.2 s, it is gone.
    seconds(5.8f);
    EXPECT_TRUE(b);
    seconds(0.4f);
    EXPECT_FALSE(b);
    // Running out of time leaves no impact behind; that belongs to a contact.
    EXPECT_EQ(scene->find("Impact"), nullptr);
}

TEST_F(Flight, AProjectileBurstsOnItsFirstContactAndLeavesAnImpact) {
    engine::GameObject& wall = scene->create("Wall");
    wall.transform().setPosition({0, 1, 4});
    wall.add<engine::BoxCollider>().size = {4, 2, 0.2f};
    engine::Ref<engine::GameObject> b = &fire({0, 1, 0}, {0, 0, 1});
    // The wall's face is at z = 3.9, which takes about 0.39 s at 10 units a second, so 0.6 s
    // leaves some frames to spare.
    seconds(0.6f);
    EXPECT_FALSE(b);
    engine::GameObject* hit = scene->find("Impact");
    ASSERT_NE(hit, nullptr);
    // Contact is noticed at a step, and a step covers about 0.33 units, so the impact may lie that
    // far from the face.
    EXPECT_NEAR(hit->transform().position().z, 3.9f, 0.4f);
    EXPECT_EQ(hit->transform().rotation(), engine::identity());
    EXPECT_TRUE(scene->find("Wall"));
}

}  // namespace
