#pragma once
/// The ready walkers that stand beside the main player, each the town's person in the player's
/// look with its own animator controller and capsule:
///
///  - `rigidWalkerTemplate`: pushed about as a rigid body, punches and kicks ("attack",
///    "attack2", "attack4", "attack5"), footsteps on "Step", animator "speed" from its velocity;
///  - `rootMotionWalkerTemplate`: walks where the animation takes it ("InputX", "InputY"), jumps
///    ("Jumping"), and keeps facing the camera's heading;
///  - `joystickWalkerTemplate`: walks by the simple joystick or the keys ("Move"), strikes on the
///    attack button ("Attack");
///  - `keyWalkerTemplate`: walks by the keyboard axes along its own facing.
///
/// Each is named "Player" and tagged "Player". The scene gives each its camera.
///
/// And one townsman, `pathWalkerTemplate`: walks round the points of a path on the navigation
/// mesh, his walk fed from his agent's speed ("speed"); the scene gives him his path.
#include "engine/anim/controller.hpp"
#include "engine/scene/scene.hpp"

namespace content {

const engine::Template& rigidWalkerTemplate();
const engine::Template& rootMotionWalkerTemplate();
const engine::Template& joystickWalkerTemplate();
const engine::Template& keyWalkerTemplate();
const engine::Template& pathWalkerTemplate();

/// The controllers, shared by every walker of a kind.
engine::ControllerPtr rigidWalkerController();
engine::ControllerPtr rootMotionWalkerController();
engine::ControllerPtr joystickWalkerController();

}  // namespace content
