#pragma once
/// The ready player: the town's person in the player's look, with its animator, a capsule mover,
/// the input actions and record, the walker, the touch camera's root and the interaction ray.
///
///     Player                      tag "Player": walker, mover, input, animator, touch camera
///       Armature, Body, Body Far  the person
///       PlayerCameraRoot          at the shoulders; the touch camera turns it
///         PlayerCameraPivot       tipped down a little; the follow camera rides it
///           Interactor Source     on the camera's line of sight, level with the player: the
///                                 interaction ray's origin, so a press uses what is in the middle
///                                 of the view
///
/// The scene adds the main camera (`buildPlayerCamera`), binds the on-screen controls to it
/// (the HUD), and gives it a minimap icon.
#include "content/art/person/person_look.hpp"
#include "engine/scene/scene.hpp"

namespace content {

/// How the player looks: a young man in a shirt and trousers, in sandals.
PersonLook playerLook();

/// The player; every setting the city relies on is in place.
const engine::Template& playerTemplate();

/// The object names inside the player that scenes and bindings look for.
inline constexpr const char* kPlayerCameraRoot = "PlayerCameraRoot";
inline constexpr const char* kPlayerCameraPivot = "PlayerCameraPivot";
/// Degrees the follow camera looks down when the touch camera is level.
inline constexpr float kCameraTilt = 11;
inline constexpr const char* kInteractorSource = "Interactor Source";

/// Reach of the interaction ray past the player, metres.
inline constexpr float kInteractRange = 2.4f;
/// Where the follow camera sits in the pivot's frame: over the right shoulder, behind.
inline constexpr engine::Vec3 kShoulderOffset{0.5f, 0.45f, -4.0f};

}  // namespace content
