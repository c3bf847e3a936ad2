// The layered controller's core: which steps a controller gets, the crosshair's clamp, the
// recoil that pauses with the weapon, the hit angle, the damage path, the mover and the input
// router.
#include "engine/camera/camera_rig.hpp"
#include "game/player/shooter/common_functions.hpp"
#include "game/player/shooter/i_damageable.hpp"
#include "game/shooter/shooter_fixture.hpp"

namespace {

using Dorvane::CommonFunctions;
using dv::DVWeaponType;
using dv::WeaponSlot;

struct Target : engine::Component, Dorvane::IDamageable {
    float taken = 0;
    engine::Vec3 at{0};
    void ApplyDamage(float damage, engine::Vec3 point) override {
        taken += damage;
        at = point;
    }
};

// Each point is seen from a fighter at the origin facing +z, with angles positive toward +x. The
// raw angle loses its fraction first and only then folds to 0, 90, -90 or 180. The case (-1, 0,
// 1.2) is about -39.8 degrees and gives -39, so the cut goes toward zero; rounding down would give
// -40.
TEST(HitAngle, TruncatesThenFoldsIntoFourSides) {
    engine::Runtime rt;
    engine::GameObject& o = rt.newEmptyScene().create("Fighter");
    struct Case {
        engine::Vec3 point;
        float raw, side;
    };
    // This x puts a point with z = 1 at 45.9 degrees. The cut makes it 45, which still folds to
    // the front; folding first would see an angle past 45.
    const float d45_9 = std::tan(45.9f * engine::kDeg2Rad);
    for (const Case& c :
         {Case{{0, 0, 1}, 0, 0}, Case{{1, 0, 0}, 90, 90}, Case{{-1, 0, 0}, -90, -90},
          Case{{0, 0, -1}, 180, 180}, Case{{d45_9, 0, 1}, 45, 0}, Case{{-1, 0, 1.2f}, -39, 0}}) {
        EXPECT_EQ(CommonFunctions::GetHitAngle(o.transform(), c.point, false), c.raw);
        EXPECT_EQ(CommonFunctions::GetHitAngle(o.transform(), c.point, true), c.side);
    }
}

TEST(DamagePath, ReachesTheNearestDamageTargetUpTheParents) {
    engine::Runtime rt;
    engine::Scene& s = rt.newEmptyScene();
    engine::GameObject& body = s.create("Body");
    auto& t = body.add<Target>();
    engine::GameObject& arm = s.create("Arm", &body.transform());
    // The arm has no damage target, so the call climbs to its parent, the body, and hands over the
    // amount and point unchanged.
    CommonFunctions::ApplyDamage(&arm, 7, {1, 2, 3});
    EXPECT_EQ(t.taken, 7);
    EXPECT_EQ(t.at, engine::Vec3(1, 2, 3));
    engine::GameObject& rock = s.create("Rock");
    CommonFunctions::ApplyDamage(&rock, 7, {});  // nothing to hurt: nothing happens
    CommonFunctions::ApplyDamage(nullptr, 7, {});
}

TEST(ActiveChild, IsTheFirstChildWhoseOwnFlagIsSet) {
    engine::Runtime rt;
    engine::Scene& s = rt.newEmptyScene();
    engine::GameObject& holster = s.create("Holster");
    s.create("Hidden", &holster.transform()).setActive(false);
    engine::GameObject& shown = s.create("Shown", &holster.transform());
    EXPECT_EQ(CommonFunctions::GetActiveChildTransform(&holster.transform()), &shown.transform());
    shown.setActive(false);
    EXPECT_EQ(CommonFunctions::GetActiveChildTransform(&holster.transform()), nullptr);
}

TEST_F(ShooterWorld, WithoutTheShooterLayerOnlyGroundAndJumpRun) {
    make(false);
    EXPECT_EQ(controller->_playerStates.size(), 2u);
    // The rifle's default spot is within the reach sphere, so it is the absent shooter steps, not
    // distance, that leave it unoffered.
    dv::DVWeapon& lying = weapon("Rifle", DVWeaponType::Primary);
    seconds(0.3f);
    EXPECT_EQ(ctx().CurrentPickUpItem.get(), nullptr) << "nothing is offered";
    tap(engine::Key::E);
    // The pick-up clip takes 0.5 seconds, with the equip event at 0.25, so a pick-up set off by
    // the tap would have finished by now.
    seconds(0.8f);
    EXPECT_EQ(where(lying), "world");
}

TEST_F(ShooterWorld, ShooterTwiceGetsTheShooterStepsOnce) {
    ground();
    camera();
    make();
    controller->_states = {dv::PlayerState::Shooter, dv::PlayerState::Shooter, dv::PlayerState::None};
    EXPECT_EQ(controller->_playerStates.size(), 5u);
}

TEST_F(ShooterWorld, TheCrosshairIsPulledIntoItsRangeAndHiddenForAMeleeWeapon) {
    make();
    engine::GameObject& canvas = scene->create("Crosshair");
    auto& rect = canvas.add<engine::ui::RectTransform>();
    // The rect must be in place before carry(), because the frame that carry() runs is the one
    // that clamps the spread and sizes the rect.
    ctx().CrossHair().CrossHair = &rect;
    ctx().CrossHair().CrossHairSpread = 500;
    dv::DVWeapon& rifle = weapon("Rifle", DVWeaponType::Primary, {5, 0.1f, 5});
    carry(rifle, "RightHandRef", WeaponSlot::First);
    EXPECT_EQ(ctx().CrossHair().CrossHairSpread, ctx().CrossHair().MaxSpread);
    EXPECT_EQ(rect.sizeDelta, engine::Vec2(ctx().CrossHair().MaxSpread));
    EXPECT_TRUE(canvas.activeSelf());
    dv::DVWeapon& blade = weapon("Machete", DVWeaponType::Melee, {5, 0.1f, 5});
    ctx().WeaponHandler().DropWeapon(ctx(), rifle.gameObject());
    carry(blade, "RightHandRef");
    EXPECT_FALSE(canvas.activeSelf());
}

TEST_F(ShooterWorld, RecoilPausesWithNoWeaponInHandAndResumesWithTheTimeLeft) {
    make();
    engine::GameObject& v = scene->create("Aim Camera");
    auto& pov = v.add<engine::VirtualCamera>();
    // With input reading off, a change in the vertical value below comes from recoil and not from
    // the mouse.
    pov.readInput = false;
    ctx()._pov = &pov;
    dv::DVWeapon& rifle = weapon("Rifle", DVWeaponType::Primary, {5, 0.1f, 5});
    carry(rifle, "PrimarySlot1", WeaponSlot::First);
    // The rifle is in its slot here, so a full second uses up none of the 0.5. Once it is in the
    // hand, the next second outlasts the time left, and the last step may carry the timer below
    // zero, hence LE.
    ctx().GenerateRecoil(0.5f);
    seconds(1);
    EXPECT_FLOAT_EQ(ctx().RecoilTime, 0.5f);
    EXPECT_EQ(pov.povVertical.value, 0);
    carry(rifle, "RightHandRef", WeaponSlot::First);
    seconds(1);
    EXPECT_LE(ctx().RecoilTime, 0);
    EXPECT_LT(pov.povVertical.value, 0);
}

TEST_F(ShooterWorld, AWeaponPlacedInTheHandIsSeenOnlyAfterTheFirstFrame) {
    ground();
    eye = &camera();
    make();
    dv::DVWeapon& rifle = weapon("Rifle", DVWeaponType::Primary, {5, 0.1f, 5});
    // Parenting by hand bypasses EquipWeapon and the frame that carry() runs, so the check below
    // sees the context before an update has looked at the anchor.
    rifle.transform().setParent(&hand().transform(), false);
    EXPECT_EQ(ctx().CurrentWeapon.get(), nullptr);
    frames(1);
    EXPECT_EQ(ctx().CurrentWeapon.get(), &rifle);
}

TEST_F(ShooterWorld, TheMoverMakesOneGroundCheckerAndMeasuresTheDropWhenAirborne) {
    make();
    auto* mover = character->get<Dorvane::CharacterController::DVCharacterController>();
    frames(3);
    int checkers = 0;
    for (auto* o : scene->all()) checkers += o->name == "GroundChecker";
    EXPECT_EQ(checkers, 1);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_EQ(mover->GroundDistance(), 0) << "standing from the start";
    // At 300 m the ground is out of the 100 m range, so the measure reports that limit and not the
    // real height.
    character->transform().setPosition({40, 300, 40});
    frames(1);
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_EQ(mover->GroundDistance(), 100) << "nothing within 100 m below";
}

TEST_F(ShooterWorld, AShortMoveVectorMovesNothingAndTheBodyKeepsItsRecord) {
    make();
    auto* mover = character->get<Dorvane::CharacterController::DVCharacterController>();
    controller->setEnabled(false);  // the mover alone keeps moving by what was last stored
    seconds(0.5f);
    const engine::Vec3 at = character->transform().position();
    mover->_rigidBodyData.Mass = 70;
    mover->Jump(0);  // reading the body puts its record back
    // 0.1 is under the length the mover acts on and 2 is over it. At speed 2, half a second would
    // cover 1 m, so asking for more than 0.5 leaves room for speeding up.
    mover->Move({0.1f, 0, 0});
    seconds(0.5f);
    EXPECT_NEAR(character->transform().position().x, at.x, 1e-3f);
    mover->Move({2, 0, 0});
    seconds(0.5f);
    EXPECT_GT(character->transform().position().x, at.x + 0.5f);
}

TEST_F(ShooterWorld, ABareMoveInputCountsAsStandingAndTheBodyStillTurnsToTheCamera) {
    make();
    eye->transform().setRotation(engine::euler(0, 90, 0));
    seconds(2);
    EXPECT_NEAR(engine::yawOf(character->transform().forward()), 90, 2);
    EXPECT_EQ(ctx().Speed, 0);
}

TEST_F(ShooterWorld, DiagonalKeysMoveRootTwoTimesTheSpeedWhileSpeedStaysOne) {
    make();
    ctx().Data().MoveSpeed = 2;
    in->pressKey(engine::Key::W);
    in->pressKey(engine::Key::D);
    seconds(1);
    auto* mover = character->get<Dorvane::CharacterController::DVCharacterController>();
    // W and D give (1, 1), which is not normalised: its length 1.414 times MoveSpeed 2 is about
    // 2.83. Speed is held to 1 separately, so it does not show the faster diagonal.
    EXPECT_NEAR(engine::length(mover->_moveVector), 2 * std::sqrt(2.0f), 0.05f);
    EXPECT_FLOAT_EQ(ctx().Speed, 1);
}

TEST_F(ShooterWorld, AnUnknownLookAxisIsAnError) {
    make();
    auto* router = character->get<DVInputHandler>();
    EXPECT_EQ(router->HandleAxisInputDelegate("Mouse Z"), 0);
    // ASSERT ends the test here unless exactly one error was logged, so errors[0] is there to
    // read.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Input <Mouse Z> not recognyzed.");
    log.errors.clear();
}

}  // namespace
