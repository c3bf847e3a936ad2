// Pieces a scene may leave out: each missing joystick, player or camera is told once in the log,
// and play goes on.
#include "game/player/player_fixture.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/shooter/third_person_shooter.hpp"
#include "game/player/walkers/camera_follow.hpp"
#include "game/player/walkers/character_aiming.hpp"
#include "game/player/walkers/cinetouch.hpp"
#include "game/player/walkers/mobile_camera_controller.hpp"
#include "game/player/walkers/tpp_animation.hpp"

namespace {

// Builds one component at a time on a bare object, without a piece it depends on, lets the scene
// run and looks for the expected message in the log. The objects are not removed between cases, so
// those added earlier keep running while later ones are checked.
TEST_F(PlayerWorld, EachMissingPieceIsToldOnceAndPlayGoesOn) {
    struct Case {
        const char* told;
        std::function<void(engine::GameObject&)> add;
    };
    const Case cases[] = {
        {"touch controls without an on-screen joystick",
         [](engine::GameObject& o) {
             o.add<DVInputHandler>()._inputType = DVInputHandler::InputType::Mobile;
         }},
        {"no main camera to aim through",
         [](engine::GameObject& o) {
             o.add<TrailkitInputs>();
             o.add<ThirdPersonShooter>();
         }},
        {"no camera to face along", [](engine::GameObject& o) { o.add<CharacterAiming>(); }},
        {"no target to follow", [](engine::GameObject& o) { o.add<CameraFollow>(); }},
        {"no target to watch", [](engine::GameObject& o) { o.add<MobileCameraController>(); }},
        {"a free-look camera to turn", [](engine::GameObject& o) { o.add<Cinetouch>(); }},
        {"needs an animator and a rigid body", [](engine::GameObject& o) { o.add<TPP_Animation>(); }},
    };
    for (const Case& c : cases) {
        rt.buildInto(*scene, [&](engine::Scene& s) { c.add(s.create("Piece")); });
        // Long enough for many frames, so a message repeated frame by frame would be counted more
        // than once.
        seconds(0.5f);
        EXPECT_EQ(count(c.told), 1) << c.told;
    }
    // Seven rows, seven errors in all: a second, different complaint from a piece, or a late
    // repeat from an earlier one, would push the total up.
    EXPECT_EQ(static_cast<int>(log.errors.size()), static_cast<int>(std::size(cases)));
    log.errors.clear();
}

}  // namespace
