// Shots: the fire button by fire type, the rate, the last round, shots at nothing, holes where
// bullets land and none on damage targets, and the recoil the controller applies.
#include "engine/camera/camera_rig.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/shooter/i_damageable.hpp"
#include "game/player/weapons/dv_ui.hpp"
#include "game/shooter/shooter_fixture.hpp"

namespace {

using dv::DVWeaponType;
using dv::FireType;
using dv::WeaponSlot;

// Sums the damage it is given and ignores the vector argument, so a test can tell no hit from one,
// and one from two, by the total.
struct Dummy : engine::Component, Dorvane::IDamageable {
    float taken = 0;
    void ApplyDamage(float damage, engine::Vec3) override { taken += damage; }
};

// Shares one armed gun and one point-of-view camera among the shooting tests. The hole template is
// a member because the weapon data keeps its address: it has to live as long as any shot may still
// use it. Its name is what holes() counts by.
struct FiringWorld : ShooterWorld {
    engine::Template hole{"Bullet Hole", [](engine::GameObject& root) { root.name = "Bullet Hole"; }};
    engine::VirtualCamera* pov = nullptr;
    dv::DVWeapon* gun = nullptr;

    /// A gun in hand; the camera looks along +z at whatever the test puts there.
    dv::DVWeapon& armed(FireType fire, float fireRate = 0.1f) {
        make();
        engine::GameObject& v = scene->create("Aim Camera");
        pov = &v.add<engine::VirtualCamera>();
        // With its own input reading off, a change of pitch in a test can be put down to recoil.
        pov->readInput = false;
        ctx()._pov = pov;
        dv::DVWeapon& w = weapon("Rifle", DVWeaponType::Primary, {5, 0.1f, 5}, fire);
        // The settings are changed on a copy that then replaces the weapon's own data, so whatever
        // else shares the original is left as it was.
        auto d = std::make_shared<dv::DVWeaponData>(*w.Data);
        d->FireRate = fireRate;
        d->BulletHole = &hole;
        d->CrossHairSpread = 5;
        d->RecoilDuration = 0.2f;
        d->VerticalRecoil = 0.5f;
        w.Data = d;
        // Carried only once its data is in place, so anything that reads the data while equipping
        // sees these values.
        carry(w, "RightHandRef", WeaponSlot::First);
        frames(2);
        gun = &w;
        return w;
    }
    /// A wall across the view, 10 m ahead, on the damage layer unless told otherwise.
    engine::GameObject& wall(int layer = 0, float z = 10) {
        engine::GameObject& w = scene->create("Wall");
        w.layer = layer;
        w.transform().setPosition({0, 2, z});
        // The box is 0.5 deep and centred on its object, so at z = 10 the face towards the camera
        // lies at 9.75.
        w.add<engine::BoxCollider>().size = {20, 6, 0.5f};
        frames(1);
        return w;
    }
    int holes() {
        int n = 0;
        // The test for each object adds 0 or 1. Objects marked for destruction can still be listed
        // and must not count.
        for (auto* o : scene->all()) n += o->name == "Bullet Hole" && !o->destroying();
        return n;
    }
    void holdFire(float s, float frame = kFrame) {
        in->pressKey(engine::Key::MouseLeft);
        // Rounding matters, since 1 / (1/60) in floats may fall just under 60 and a plain cast
        // would lose a frame. The release gets a frame of its own, so holdFire(1, 1.0f / 60) runs
        // 61 frames.
        for (int i = 0, n = static_cast<int>(std::lround(s / frame)); i < n; ++i) rt.frame(frame);
        in->releaseKey(engine::Key::MouseLeft);
        rt.frame(frame);
    }
};

TEST_F(FiringWorld, AnAutomaticShotWaitsStrictlyPastTheFireRateWhileEveryRequestWidensTheCrosshair) {
    armed(FireType::Auto, 0.1f);
    wall();
    ctx().CrossHair().CrossHairSpread = ctx().CrossHair().MinSpread;
    // Six frames make 0.1 s, so the seventh after a shot is the first strictly past it: frames 1,
    // 8, 15 and so on to 57 give nine shots. The tolerance of one covers float rounding that lets
    // a sixth frame through.
    holdFire(1, 1.0f / 60);
    // 60 requests a second, but a shot needs the time strictly past the last one plus 0.1 s.
    EXPECT_NEAR(30 - gun->CurrentAmmo(), 9, 1);
    // The spread began at its minimum, so reaching the maximum shows that requests which fired no
    // shot widened it as well.
    EXPECT_FLOAT_EQ(ctx().CrossHair().CrossHairSpread, ctx().CrossHair().MaxSpread);
    EXPECT_GT(ctx().RecoilTime, 0) << "still running past the last request";
}

TEST_F(FiringWorld, ASemiPressedTwiceWithinTheRateFiresOnceButKicksTwice) {
    // With a rate of one second the second press, a few frames later, is certain to fall inside
    // the wait.
    armed(FireType::Semi, 1.0f);
    wall();
    const float pitch = pov->povVertical.value;
    ctx().CrossHair().CrossHairSpread = ctx().CrossHair().MinSpread;
    tap(engine::Key::MouseLeft);
    frames(1);
    tap(engine::Key::MouseLeft);
    EXPECT_EQ(gun->CurrentAmmo(), 29);
    EXPECT_GT(ctx().CrossHair().CrossHairSpread, ctx().CrossHair().MinSpread);
    // Longer than the 0.2 s recoil, so the kick has run out by the time the pitch is read. A lower
    // axis value means looking further up.
    seconds(0.5f);
    EXPECT_LT(pov->povVertical.value, pitch) << "the view was kicked up";
    EXPECT_LE(ctx().RecoilTime, 0);
}

TEST_F(FiringWorld, TheLastRoundKicksNothingAndAnEmptyMagazineOnlyRefreshesThePanel) {
    armed(FireType::Semi, 0.01f);
    wall();
    gun->_currentAmmo = 1;
    // Zeroed just before the press, so a positive value afterwards could only come from this shot.
    ctx().RecoilTime = 0;
    tap(engine::Key::MouseLeft);
    EXPECT_EQ(gun->CurrentAmmo(), 0);
    EXPECT_LE(ctx().RecoilTime, 0);
    int refreshed = 0;
    // Subscribed after the last round has gone, so a panel update caused by that shot is not
    // counted. The sum grows only for slot 1 with an empty magazine.
    dv::DVUIActions::SetPrimaryWeaponUI().subscribe(
        [&](int slot, engine::ui::SpritePtr, int mag, int) { refreshed += slot == 1 && mag == 0; },
        controller);
    frames(2);
    tap(engine::Key::MouseLeft);
    EXPECT_EQ(gun->CurrentAmmo(), 0);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(FiringWorld, BulletsHoleWhatTheyHitOnTheDamageLayerOnly) {
    armed(FireType::Semi, 0.01f);
    engine::GameObject& w = wall();
    tap(engine::Key::MouseLeft);
    frames(1);
    EXPECT_EQ(holes(), 1);
    engine::GameObject* h = scene->find("Bullet Hole");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->transform().parent(), &w.transform()) << "it moves with what it sits on";
    // Half the wall's depth and a gap of 0.01 in front of its face: 10 - 0.25 - 0.01 = 9.74.
    EXPECT_NEAR(h->transform().position().z, 10 - 0.25f - 0.01f, 0.02f);
    // The hole's forward points into the wall. Negated, it must match the normal of the face,
    // which looks back at the camera along -z.
    EXPECT_NEAR(glm::dot(-h->transform().forward(), engine::Vec3(0, 0, -1)), 1, 1e-3f)
        << "back along the normal";
    seconds(10.2f);
    EXPECT_EQ(holes(), 0) << "gone after ten seconds";

    // A wall off the damage layer counts as nothing aimed at: the round is spent, no hole.
    scene->destroy(w);
    // The new wall stands exactly where the old one did. wall() runs a frame, which lets the
    // destruction take effect before the shot.
    wall(3);
    const int before = gun->CurrentAmmo();
    tap(engine::Key::MouseLeft);
    frames(1);
    EXPECT_EQ(gun->CurrentAmmo(), before - 1);
    EXPECT_EQ(holes(), 0);
}

TEST_F(FiringWorld, ADamageTargetTakesNoBulletAndKeepsNoHole) {
    armed(FireType::Semi, 0.01f);
    engine::GameObject& target = wall();
    // Same wall, place and layer as the one that kept a hole in the test above, so the different
    // outcome is due to this component.
    auto& dummy = target.add<Dummy>();
    tap(engine::Key::MouseLeft);
    frames(1);
    EXPECT_EQ(dummy.taken, 0);
    EXPECT_EQ(holes(), 0);
}

TEST_F(FiringWorld, ReloadIsRefusedWhenFullEmptyOfReserveOrBusyAndSwallowsTheFireButton) {
    armed(FireType::Semi, 0.01f);
    wall();
    auto* anim = character->get<engine::Animator>();
    // Both buttons go down before the same frame, so the controller has to choose between them.
    in->pressKey(engine::Key::R);
    in->pressKey(engine::Key::MouseLeft);
    frames(1);
    in->releaseKey(engine::Key::R);
    in->releaseKey(engine::Key::MouseLeft);
    EXPECT_EQ(gun->CurrentAmmo(), 30) << "the frame of the reload press fires nothing";
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Idle")) << "full magazine";
    // Five of 30 leaves room for a reload, so the refusal that follows is due to the missing 9mm
    // reserve.
    gun->_currentAmmo = 5;
    tap(engine::Key::R);
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Idle")) << "no reserve";
    ctx().Inventory().AddItem({"9mm", dv::DVItemType::Bullet, 50});
    tap(engine::Key::R);
    // Gives the reload state time to begin and its event time to mark the character as reloading.
    frames(2);
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Reload"));
    EXPECT_TRUE(ctx().Animator().IsReloading());
    tap(engine::Key::MouseLeft);
    EXPECT_EQ(gun->CurrentAmmo(), 5) << "no shot during the reload";
}

TEST_F(FiringWorld, AMeleeWeaponStrikesOnItsAnimationEventAndNeverShoots) {
    make();
    dv::DVWeapon& blade = weapon("Machete", DVWeaponType::Melee, {5, 0.1f, 5});
    carry(blade, "RightHandRef");
    frames(2);
    engine::GameObject& foe = scene->create("Foe");
    // Half a metre ahead of the blade with a radius of 0.3, so the foe's near side is 0.2 m away.
    foe.transform().setPosition(blade.transform().position() + engine::Vec3(0, 0, 0.5f));
    foe.add<engine::SphereCollider>().radius = 0.3f;
    auto& dummy = foe.add<Dummy>();
    frames(1);
    tap(engine::Key::MouseLeft);
    EXPECT_TRUE(character->get<engine::Animator>()->currentStateInfo(0).isName("Melee"));
    seconds(0.8f);
    // Damage adds up, so a swing that struck on several frames would leave a larger sum.
    EXPECT_FLOAT_EQ(dummy.taken, 10) << "struck once, through the damage interface";
    EXPECT_FALSE(ctx().Animator().IsMeleeAttacking());
}

}  // namespace
