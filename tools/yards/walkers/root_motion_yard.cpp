/*
 * Joins a root-motion walker to a free-look camera: the VirtualCamera follows the walker, and
 * CharacterAiming is handed the main camera, so each depends on the other. The readout polls the
 * jump flag and the animator's two input values each frame.
 */
#include <fmt/format.h>

#include "content/templates/walkers/walker_templates.hpp"
#include "engine/anim/animator.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/scene/game_object.hpp"
#include "game/player/walkers/character_aiming.hpp"
#include "game/player/walkers/character_locomotion.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/walkers/walker_yards.hpp"

namespace yards {

using namespace engine;

void buildRootMotionYard(Scene& s) {
    walkerCourtyard(s);
    GameObject& player = s.instantiate(content::rootMotionWalkerTemplate());
    GameObject& eye = walkerEye(s, {0, 2.5f, -5});
    // The eye has to be made before this line, and the template has to carry a CharacterAiming.
    player.get<CharacterAiming>()->m_Camera = &eye;

    // Over the shoulder, turned by dragging: the walker turns to the camera's heading.
    GameObject& rig = s.create("Shoulder Camera");
    auto& cam = rig.add<VirtualCamera>();
    cam.follow = &player;
    cam.body = FollowMode::FreeLook;
    cam.aim = AimMode::LookAt;
    cam.lookAtOffset = {0, 1.4f, 0};
    cam.middleRing = {2.1f, 4.2f};
    cam.topRing = {4.0f, 2.8f};
    cam.bottomRing = {0.7f, 3.0f};

    GameObject& canvas = walkerCanvas(s);
    Ref<CharacterLocomotion> w = player.get<CharacterLocomotion>();
    walkerReadout(canvas, "Root-motion walker", [w]() -> std::string {
        CharacterLocomotion* c = w.get();
        if (!c) return "gone";
        // The animator is looked up apart from the walker: without one the line still appears,
        // with both inputs at 0.0.
        const Animator* a = c->animator.get();
        return fmt::format("{}, facing {}\ninput {:.1f} {:.1f}", c->isJumping ? "jumping" : "on the ground",
                           compass(c->transform().forward()), a ? a->getFloat("InputX") : 0.0f,
                           a ? a->getFloat("InputY") : 0.0f);
    });
}

}  // namespace yards
