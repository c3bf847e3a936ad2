// Weapons reaching pedestrians through their damage entry: the walker's swing by sphere and by
// camera ray, the layered controller's strike and its bullets.
#include "engine/nav/nav_agent.hpp"
#include "engine/ui/graphic.hpp"
#include "game/city/npc/npc.hpp"
#include "game/player/melee/melee_weapon.hpp"
#include "game/player/weapons/dv_weapon.hpp"
#include "game/shooter/shooter_fixture.hpp"

namespace {

// Adds to the shooter world the two sides of a hit: pedestrians with full health, and a walker
// whose crowbar swings by sphere or by camera ray. The tests read a hit as health lost from 100,
// so each expected value is 100 minus damage times the number of hits counted.
struct HitWorld : ShooterWorld {
    // Stacks the sphere colliders upwards from 0.5 m above `at`, half a metre apart: with two, the
    // centres are at 0.5 and 1.0 and the spheres just touch. A hit that counts colliders rather
    // than people therefore shows as double damage.
    NPC& pedestrian(const std::string& name, engine::Vec3 at, int colliders = 1) {
        engine::GameObject& p = scene->create(name);
        p.transform().setPosition(at);
        for (int i = 0; i < colliders; ++i) {
            auto& c = p.add<engine::SphereCollider>();
            c.radius = 0.25f;
            c.center = {0, 0.5f + 0.5f * static_cast<float>(i), 0};
        }
        return p.add<NPC>();
    }
    // Fills the weapon list, mode, layer mask and crosshair before the frame runs, and equips slot
    // 0 after it, so whatever the component does on its first frame finds its fields set.
    MeleeWeapon& walkerWithCrowbar(bool rayMode) {
        camera();
        engine::GameObject& p = scene->create("Walker");
        engine::GameObject& bar = scene->create("Crowbar", &p.transform());
        // The 30 is the damage the tests see: one swing takes 100 to 70.
        bar.add<ZtWeaponData>().data = {"Crowbar", 30, 2.5f, 0.4f};
        engine::GameObject& cross = scene->create("Crosshair");
        auto& img = cross.add<engine::ui::ImageView>();
        auto& m = p.add<MeleeWeapon>();
        m.weapons = {&bar};
        m.RaycastMode = rayMode;
        m.damageLayer = engine::kAllLayers;
        m.crosshair = &img;
        frames(1);
        m.EquipWeapon(0);
        return m;
    }
};

TEST_F(HitWorld, ASphereSwingHurtsEveryPedestrianInRangeAndFlashesTheCrosshair) {
    MeleeWeapon& m = walkerWithCrowbar(false);
    NPC& a = pedestrian("A", {1, 0, 0});
    NPC& b = pedestrian("B", {0, 0, -1.5f});
    NPC& far = pedestrian("Far", {6, 0, 0});
    frames(1);
    m.ActivateWeapon();
    EXPECT_FLOAT_EQ(a.health, 70);
    EXPECT_FLOAT_EQ(b.health, 70);
    EXPECT_FLOAT_EQ(far.health, 100);
    EXPECT_EQ(m.crosshair->color, engine::Color(1, 0, 0, 1));
    // The check falls 0.5 + 0.6 = 1.1 s after the first hit but 0.6 s after the second, so a flash
    // restarted by the second hit would still be red there.
    seconds(0.5f);
    m.ActivateWeapon();  // another hit half-way: white a second after the first all the same
    seconds(0.6f);
    EXPECT_EQ(m.crosshair->color, engine::Color(1, 1, 1, 1));
}

TEST_F(HitWorld, ARaySwingTakesOnlyTheFirstColliderAndAWallShieldsWhatIsBehind) {
    MeleeWeapon& m = walkerWithCrowbar(true);
    // The camera stands at (0, 2, -4) looking along +z.
    NPC& near = pedestrian("Near", {0, 1.5f, -2.5f});
    // With the sphere centre 0.5 m above 1.5, both pedestrians have a collider centred at height
    // 2, exactly on the ray: Near is 1.5 m from the camera, Behind 2 m.
    NPC& behind = pedestrian("Behind", {0, 1.5f, -2});
    frames(1);
    m.ActivateWeapon();
    EXPECT_TRUE(log.logged("Raycast hit Near"));
    EXPECT_FLOAT_EQ(near.health, 70);
    EXPECT_FLOAT_EQ(behind.health, 100);
    // Near has to go first, or it would go on taking the hit and the wall would prove nothing. The
    // wall fills z from -3.1 to -2.9, ahead of Behind's collider, which begins at -2.25.
    scene->destroy(near.gameObject());
    engine::GameObject& wall = scene->create("Wall");
    wall.transform().setPosition({0, 2, -3});
    wall.add<engine::BoxCollider>().size = {3, 3, 0.2f};
    frames(1);
    m.ActivateWeapon();
    EXPECT_FLOAT_EQ(behind.health, 100);
}

TEST_F(HitWorld, AStrikeHurtsAPedestrianOncePerColliderInTheSphere) {
    make();
    dv::DVWeapon& blade = weapon("Machete", dv::DVWeaponType::Melee, {5, 0.1f, 5});
    carry(blade, "RightHandRef");
    // The pedestrian is placed relative to the blade, so the blade's position is read after these
    // frames, once it has been carried.
    frames(2);
    NPC& p = pedestrian("Passer-by", blade.transform().position() + engine::Vec3(0, -1, 0.3f), 2);
    frames(1);
    controller->OnMeleeAttack();
    // The collider centres lie about 0.58 m and 0.3 m from the blade. Each costs 10, so 100 - 2 *
    // 10 = 80; one count per person would leave 90.
    EXPECT_FLOAT_EQ(p.health, 80);
}

TEST_F(HitWorld, ABulletHurtsAPedestrianAndLeavesAHole) {
    make();
    engine::Template hole{"Bullet Hole", [](engine::GameObject& root) { root.name = "Bullet Hole"; }};
    dv::DVWeapon& gun = weapon("Pistol", dv::DVWeaponType::Secondary, {5, 0.1f, 5});
    // The hole goes into a copy of the weapon data, which then replaces the gun's own, so whoever
    // else shares the original is unaffected.
    auto d = std::make_shared<dv::DVWeaponData>(*gun.Data);
    d->BulletHole = &hole;
    gun.Data = d;
    carry(gun, "RightHandRef");
    NPC& p = pedestrian("Target", {0, 1.5f, 8});
    // A radius of 1 around a centre at height 2 makes the target span heights 1 to 3, so the shot
    // needs no fine aim at 8 m.
    p.gameObject().get<engine::SphereCollider>()->radius = 1;
    frames(2);
    tap(engine::Key::MouseLeft);
    frames(1);
    EXPECT_FLOAT_EQ(p.health, 90);
    EXPECT_NE(scene->find("Bullet Hole"), nullptr);
}

}  // namespace
