// The shooter's aim and its shot.
#include "engine/camera/camera_rig.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/player_fixture.hpp"
#include "game/player/shooter/third_person_shooter.hpp"

// The projectile's test makes it.
const engine::Template& testBullet();

namespace {

TEST_F(PlayerWorld, AimingShowsTheAimCameraTurnsTheBodyAndRaisesTheAimLayer) {
    engine::GameObject& wall = scene->create("Wall");
    wall.transform().setPosition({6, 1.5f, 0});
    // The wall is centred at x = 6 and 0.2 thick, so the face towards the camera is at 5.9, where
    // the aim marker is expected.
    wall.add<engine::BoxCollider>().size = {0.2f, 6, 6};
    engine::GameObject& cam = camera(90);
    cam.transform().setPosition({0, 1.5f, 0});

    auto ctl = walkerParameters();
    // The new layers get the indexes 1 to 3 above the base layer and start at weight 0. Aiming has
    // to raise layer 3 and leave layer 2 alone.
    for (int i = 1; i <= 3; ++i) ctl->addLayer("Layer " + std::to_string(i), 0);
    engine::GameObject& p = scene->create("Player");
    auto& anim = p.add<engine::Animator>();
    anim.setController(ctl);
    auto& record = p.add<TrailkitInputs>();
    engine::GameObject& aimRig = scene->create("Aim Camera");
    auto& aimCam = aimRig.add<engine::VirtualCamera>();
    // The rig starts switched off, so finding it active later shows that aiming turned it on.
    aimRig.setActive(false);
    engine::GameObject& muzzle = scene->create("Muzzle", &p.transform());
    muzzle.transform().setLocalPosition({0, 1.5f, 0.5f});
    engine::GameObject& marker = scene->create("Aim Marker");
    auto& gun = p.add<ThirdPersonShooter>();
    gun.aimVirstualCam = &aimCam;
    gun.animator = &anim;
    gun.aimPos = &marker;
    gun.bulletPrefab = &testBullet();
    gun.spawnBulletPos = &muzzle;
    // The gun has found the input record on its own object, although the test did not assign it
    // and no frame has run. The record therefore has to be added before the gun.
    EXPECT_EQ(gun.trailkit.get(), &record);

    record.aim = true;
    seconds(1);
    EXPECT_TRUE(aimRig.activeSelf());
    EXPECT_NEAR(marker.transform().position().x, 5.9f, 0.01f);
    EXPECT_NEAR(p.transform().eulerAngles().y, 90.0f, 2.0f);
    // The weight moves towards its goal over several frames, so the checks use limits near 1 and
    // near 0 and not the exact ends.
    EXPECT_GT(anim.layerWeight(3), 0.95f);
    EXPECT_EQ(anim.layerWeight(2), 0.0f);

    record.shoot = true;
    frames(1);
    // Firing clears the flag, so one press gives one shot and the flag has to be set again for the
    // next.
    EXPECT_FALSE(record.shoot);
    engine::GameObject* shot = scene->find("Bullet");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(shot->transform().forward().x, 0.95f);

    record.aim = false;
    seconds(1);
    EXPECT_FALSE(aimRig.activeSelf());
    EXPECT_LT(anim.layerWeight(3), 0.05f);
}

}  // namespace
