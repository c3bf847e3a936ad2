// The simple walkers and cameras: the simple joystick's value, knob and keyboard hand-over, the
// joystick walker's turn limit, lack of gravity and attack, the keyboard walker, the follow
// camera, the touch-turned free-look camera, and the swipe-zoom camera.
#include "engine/camera/camera_rig.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/player/player_fixture.hpp"
#include "game/player/walker/touch_field.hpp"
#include "game/player/walkers/camera_follow.hpp"
#include "game/player/walkers/cinetouch.hpp"
#include "game/player/walkers/mobile_camera_controller.hpp"
#include "game/player/walkers/mobile_controller.hpp"
#include "game/player/walkers/player_controller.hpp"
#include "game/player/walkers/player_move.hpp"

namespace {

using engine::Key;
using engine::Vec2;
using engine::Vec3;

// Feeds touches and keys to small movement and camera components and checks positions, headings
// and animator parameters after a few frames. Thumb input goes from the joystick background
// through MobileController, whose axes fall back to the keyboard, to PlayerController, which moves
// the character and sets the animator. Tests that need both lay out the joystick before the
// walker, and the buttons reach the walker through its tag. The camera tests build their own
// objects and use neither. Swipe is a second fixture, with target and camera already in place and
// no frame run yet.
struct Simple : PlayerWorld {
    MobileController* pad = nullptr;
    engine::ui::RectTransform* knob = nullptr;
    PlayerController* walker = nullptr;
    engine::Animator* animator = nullptr;

    /// A 200 px joystick with its lower left corner at (100, 100).
    void joystick() {
        rt.buildInto(*scene, [&](engine::Scene& s) {
            engine::GameObject& canvas = engine::ui::theme::canvas(s, "Canvas");
            engine::GameObject& bg = engine::ui::makeElement(canvas, "Joystick");
            bg.tag = "Joystick";
            engine::ui::rectOf(bg).place({0, 0}, {200, 200}, {100, 100});
            engine::ui::rectOf(bg).setPivot({0, 0});
            // The anchored position places the pivot, which is now the lower left corner, so the
            // background covers 100..300 on both axes and its centre is at (200, 200).
            engine::ui::rectOf(bg).setAnchoredPosition({100, 100});
            bg.add<engine::ui::ImageView>();
            engine::GameObject& k = engine::ui::makeElement(bg, "Knob");
            engine::ui::rectOf(k).place({0.5f, 0.5f}, {60, 60});
            // Lets a touch that lands on the knob reach the background, where MobileController
            // sits.
            k.add<engine::ui::ImageView>().raycastTarget = false;
            knob = &engine::ui::rectOf(k);
            pad = &bg.add<MobileController>();
        });
        frames(1);
    }

    static engine::ControllerPtr parameters() {
        auto c = std::make_shared<engine::AnimatorController>("simple");
        c->addBool("Move").addTrigger("Attack");
        return c;
    }

    void make(float moveSpeed, Vec3 at = Vec3(0)) {
        rt.buildInto(*scene, [&](engine::Scene& s) {
            auto& p = s.create("Player");
            p.tag = "Player";
            p.transform().setPosition(at);
            auto& mover = p.add<engine::CharacterMover>();
            mover.radius = 0.3f;
            mover.height = 1.7f;
            mover.center = {0, 0.9f, 0};
            animator = &p.add<engine::Animator>();
            animator->setController(parameters());
            walker = &p.add<PlayerController>();
            walker->moveSpeed = moveSpeed;
        });
        frames(1);
    }

    /// Presses the joystick at a point of its background (0..200 on each axis) and holds it.
    std::int64_t touch(Vec2 local) {
        // Shifts a point on the background to the screen. The caller needs the returned id to move
        // or end the touch.
        const auto id = in->beginTouch(Vec2(100, 100) + local);
        frames(1);
        return id;
    }
};

TEST_F(Simple, TheJoystickReadsTheThumbAndKeepsTheKnobOnItsRim) {
    joystick();
    // 50 px right of the centre at (100, 100), with half the width being 100 px: 50 / 100 = 0.5.
    const auto finger = touch({150, 100});
    EXPECT_NEAR(pad->inputVector.x, 0.5f, 1e-4f);
    EXPECT_NEAR(pad->inputVector.y, 0, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition().x, 50, 1e-3f);
    in->moveTouch(finger, {100 + 400, 100 + 400});  // far beyond the top right
    frames(1);
    // The thumb is 300 px off the centre on both axes; the value is cut to length 1, so each part
    // is 1 / sqrt(2) = 0.7071 and the knob stops 100 px out.
    EXPECT_NEAR(glm::length(pad->inputVector), 1, 1e-4f);
    EXPECT_NEAR(pad->inputVector.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(glm::length(knob->anchoredPosition()), 100, 1e-2f);
    in->endTouch(finger);
    frames(1);
    EXPECT_EQ(pad->inputVector, Vec2(0));
    EXPECT_EQ(knob->anchoredPosition(), Vec2(0));
}

TEST_F(Simple, AJoystickCentredOnAnAxisHandsThatAxisToTheKeyboard) {
    joystick();
    in->pressKey(Key::D);
    in->pressKey(Key::S);
    seconds(0.5f);
    EXPECT_NEAR(pad->Horizontal(), 1, 1e-3f);
    EXPECT_NEAR(pad->Vertical(), -1, 1e-3f);
    const auto finger = touch({100, 160});  // on the vertical centre line, pushed up
    EXPECT_NEAR(pad->Horizontal(), 1, 1e-3f) << "x is exactly 0: the keys decide";
    // The thumb is 60 px above the centre, so y is 0.6 although S is still held for -1: joystick
    // and key values are not added up.
    EXPECT_NEAR(pad->Vertical(), 0.6f, 1e-3f) << "any joystick value wins";
    in->endTouch(finger);
    frames(1);
}

TEST_F(Simple, TheWalkerTurnsByAtMostItsSpeedInRadiansAFrame) {
    joystick();
    struct Case {
        float moveSpeed;
        Vec2 thumb;
        float yawAfterOne;
    };
    // Straight back at 1 radian a frame, and at pi or more in a single frame; right by up to 2.
    for (const Case c : {Case{1, {100, 10}, 57.2958f}, Case{3.2f, {100, 10}, 180}, Case{2, {190, 100}, 90}}) {
        // A new scene per case gives a walker facing 0 and a single joystick; `scene` is set again
        // because the helpers build into it.
        scene = &rt.newEmptyScene("yard");
        ground();
        joystick();
        make(c.moveSpeed);
        const auto finger = touch(c.thumb);
        // touch has run exactly one frame. The size of the angle is compared, as a half turn may
        // read as 180 or -180.
        EXPECT_NEAR(std::fabs(engine::deltaAngle(0, walker->transform().eulerAngles().y)), c.yawAfterOne,
                    0.5f)
            << c.moveSpeed;
        EXPECT_TRUE(animator->getBool("Move"));
        in->endTouch(finger);
        frames(1);
        EXPECT_FALSE(animator->getBool("Move"));
    }
}

TEST_F(Simple, WithinADegreeOfNorthTheWalkerKeepsItsHeading) {
    ground();
    joystick();
    make(3);
    walker->transform().setRotation(engine::euler(0, 30, 0));
    // 0.5 degrees off north: inside the dead band, so no turn at all.
    const float x = std::tan(0.5f * engine::kDeg2Rad) * 90;
    const auto finger = touch({100 + x, 190});
    frames(3);
    EXPECT_NEAR(walker->transform().eulerAngles().y, 30, 1e-3f);
    EXPECT_GT(walker->transform().position().z, 0.2f) << "it still walks";
    in->endTouch(finger);
    frames(1);
}

TEST_F(Simple, TheWalkerWalksOffALedgeWithoutFallingAndStrikesOnlyStanding) {
    ground(0, {3, 1, 3});
    joystick();
    make(2, {0, 0, 1});
    in->pressKey(Key::Up);
    // Two seconds at 2 m/s are about 4 m from z = 1, far past the slab, so staying at height 0
    // shows that nothing pulls the walker down.
    seconds(2);
    EXPECT_GT(walker->transform().position().z, 3);
    EXPECT_NEAR(walker->transform().position().y, 0, 0.05f) << "no gravity of its own";
    walker->Attack();
    EXPECT_FALSE(animator->getBool("Attack")) << "no attack while moving";
    in->releaseKey(Key::Up);
    // Move has to end first, as a blow is refused while walking.
    seconds(0.5f);
    rt.buildInto(*scene, [&](engine::Scene& s) { s.create("Buttons").add<ButtonsUI>(); });
    frames(1);
    scene->findObjectOfType<ButtonsUI>()->ClickButtonAttack();
    EXPECT_TRUE(animator->getBool("Attack"));
}

TEST_F(Simple, MissingJoystickOrPlayerAreEachToldOnce) {
    ground();
    make(2);
    in->pressKey(Key::Up);
    seconds(0.5f);
    EXPECT_GT(walker->transform().position().z, 0.3f) << "the keyboard still steers";
    ButtonsUI* buttons = nullptr;
    rt.buildInto(*scene, [&](engine::Scene& s) { buttons = &s.create("Buttons").add<ButtonsUI>(); });
    // Without the tag the buttons cannot find the walker, though it is still in the scene.
    walker->gameObject().tag = "Untagged";
    frames(1);
    buttons->ClickButtonAttack();
    buttons->ClickButtonAttack();
    EXPECT_EQ(count("no joystick"), 1);
    EXPECT_EQ(count("no player"), 1);
    log.errors.clear();
}

TEST_F(Simple, TheKeyboardWalkerGoesAlongItsOwnFacingUnderGravity) {
    ground();
    // Hides the fixture's walker, which is of another type and stays null here.
    PlayerMove* walker = nullptr;
    rt.buildInto(*scene, [&](engine::Scene& s) {
        auto& p = s.create("Player");
        p.transform().setPositionAndRotation({0, 1, 0}, engine::euler(0, 90, 0));
        p.add<engine::CharacterMover>();
        walker = &p.add<PlayerMove>();
    });
    in->pressKey(Key::W);
    in->pressKey(Key::A);
    seconds(1);
    const Vec3 p = walker->transform().position();
    EXPECT_GT(p.x, 1.2f) << "forward is east";
    EXPECT_GT(p.z, 1.2f) << "left is north";
    EXPECT_LT(p.y, 0.1f) << "it fell to the ground";
}

TEST_F(Simple, TheFollowCameraKeepsItsStartingOffset) {
    engine::GameObject& target = scene->create("Target");
    CameraFollow* follow = nullptr;
    rt.buildInto(*scene, [&](engine::Scene& s) {
        auto& c = s.create("Camera");
        c.transform().setPosition({0, 5, -6});
        follow = &c.add<CameraFollow>();
        follow->target = &target;
    });
    frames(1);
    // The offset is the camera's start less the target's, here at the origin, taken by the end of
    // the first frame; from then on the camera heads for target plus offset.
    EXPECT_EQ(follow->offset, Vec3(0, 5, -6));
    target.transform().setPosition({10, 0, 0});
    frames(1);
    EXPECT_NEAR(follow->transform().position().x, 10 * 5 * kFrame, 1e-3f) << "a share of the gap a frame";
    // Each frame takes 5 * frame time of what is left, so the approach slows down as it nears;
    // after 3 s the gap is under 0.01.
    seconds(3);
    EXPECT_NEAR(follow->transform().position().x, 10, 1e-2f);
    follow->target = nullptr;
    frames(2);
    EXPECT_EQ(count("no target"), 1);
    log.errors.clear();
}

TEST_F(Simple, TheTouchFieldTurnsTheFreeLookDirectlyOrSmoothly) {
    engine::VirtualCamera* look = nullptr;
    Cinetouch* turn = nullptr;
    rt.buildInto(*scene, [&](engine::Scene& s) {
        engine::GameObject& canvas = engine::ui::theme::canvas(s, "Canvas");
        engine::GameObject& pad = engine::ui::makeElement(canvas, "Look Pad");
        engine::ui::rectOf(pad).stretch();
        pad.add<engine::ui::ImageView>();
        auto& field = pad.add<TouchField>();
        look = &s.create("Free Look").add<engine::VirtualCamera>();
        look->body = engine::FollowMode::FreeLook;
        // The camera must not read input itself, or the orbit would be turned from two sides.
        look->readInput = false;
        turn = &s.create("Turner").add<Cinetouch>();
        turn->cineCam = look;
        turn->touchField = &field;
    });
    frames(1);
    const auto finger = in->beginTouch({600, 300});
    frames(1);
    in->moveTouch(finger, {610, 300});
    frames(1);
    // The 10 px turn the orbit by 10 * 200 * 2 times the frame time, while xRotation gathers 10 *
    // 2 = 20 without the frame time.
    EXPECT_NEAR(look->orbitX.value, 10 * 200 * 2 * kFrame, 0.05f);
    EXPECT_FLOAT_EQ(turn->xRotation, 20);
    turn->Smooth = true;
    // Both distances below are measured to xRotation as it stands after the move, so the target's
    // own step forward does not blur the comparison.
    const float before = look->orbitX.value;
    in->moveTouch(finger, {640, 300});
    frames(1);
    EXPECT_LT(std::fabs(look->orbitX.value - turn->xRotation), std::fabs(before - turn->xRotation))
        << "smoothing closes in on the gathered movement";
    in->endTouch(finger);
    frames(1);
}

struct Swipe : PlayerWorld {
    MobileCameraController* cam = nullptr;
    engine::GameObject* target = nullptr;
    Swipe() {
        target = &scene->create("Target");
        target->transform().setPosition({3, 1, 4});
        rt.buildInto(*scene, [&](engine::Scene& s) {
            cam = &s.create("Camera").add<MobileCameraController>();
            cam->target = target;
        });
    }
};

TEST_F(Swipe, TheCameraPullsInToItsNearestAtFirstAndStaysSouthOfTheTarget) {
    frames(1);
    EXPECT_EQ(cam->targetDistance, 5) << "the zoom target starts at 0, clamped up to the nearest";
    seconds(2);
    const Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    // The camera settles 5 south of the target and 5 above it: z = 4 - 5 = -1 and y = 1 + 5 = 6.
    EXPECT_NEAR(p.z, 4 - 5, 0.05f);
    EXPECT_NEAR(p.y, 6, 0.05f);
    const Vec3 toTarget = glm::normalize(target->transform().position() - p);
    EXPECT_GT(glm::dot(cam->transform().forward(), toTarget), 0.999f) << "it settles looking at the target";
    target->transform().setRotation(engine::euler(0, 180, 0));
    frames(1);
    EXPECT_LT(cam->transform().position().z, 4) << "whatever way the target faces";
}

TEST_F(Swipe, ADownwardSwipeZoomsOutByItsWholeLengthEveryFrameItMoves) {
    frames(1);
    const auto finger = in->beginTouch({600, 400});
    frames(1);
    EXPECT_TRUE(cam->isSwiping);
    in->moveTouch(finger, {600, 390});
    frames(1);
    EXPECT_NEAR(cam->targetDistance, 5 + 10 * 10 * kFrame, 1e-3f);
    in->moveTouch(finger, {600, 380});
    frames(1);
    // The second move is only 10 px more but counts as 20, the whole way from 400 to 380, on top
    // of what the first added.
    EXPECT_NEAR(cam->targetDistance, 5 + 10 * 10 * kFrame + 10 * 20 * kFrame, 1e-3f)
        << "measured from where the swipe began";
    // A frame without movement clears the delta, so a resting finger does not go on zooming.
    frames(1);
    EXPECT_EQ(cam->swipeDelta, Vec2(0));
    // A second finger freezes the swipe: its moves change nothing.
    const float held = cam->targetDistance;
    const auto second = in->beginTouch({900, 400});
    frames(1);
    in->moveTouch(finger, {600, 200});
    frames(1);
    EXPECT_FLOAT_EQ(cam->targetDistance, held);
    // Both fingers lift before the next frame runs, so the end is not handled as that of a single
    // finger.
    in->endTouch(second);
    in->endTouch(finger);
    frames(2);
    EXPECT_TRUE(cam->isSwiping) << "the end came with two fingers down";
}

}  // namespace
