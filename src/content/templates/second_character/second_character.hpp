#pragma once
/// The second playable character: a woman of the town with the layered shooter controller, her
/// five weapon anchors, the aim camera that turns her view and a point ahead for her spine to
/// aim at.
///
///     Player                      tag "Player", layer "Player": animator, mover, input router,
///                                 the layered controller, footsteps, the reach of her hands
///       Armature / ... bones      RightHandRef under the right hand, PrimarySlot1, PrimarySlot2
///                                 and MeleeSlot under the spine, SecondarySlot under the left thigh
///       ShooterCameraRoot         at the shoulders; her aim camera follows it
///       GroundChecker             at her feet
#include "content/art/person/person_look.hpp"
#include "engine/scene/scene.hpp"

namespace content {

PersonLook secondCharacterLook();

/// Her object, without a camera.
const engine::Template& secondCharacterTemplate();

struct SecondCharacter {
    engine::GameObject* player = nullptr;
    /// Follows her at the shoulder, turned by the look input; live while she is.
    engine::GameObject* aimCamera = nullptr;
};

/// Places her and her aim camera. The scene's main camera must already exist: her aim target
/// rides it.
SecondCharacter buildSecondCharacter(engine::Scene& scene, engine::Vec3 at, float yaw);

/// Gives the legacy input the buttons her controller reads: fire (left mouse, left ctrl),
/// interaction (E), reload (R), the switches (1 to 4) and jump (space).
void defineShooterButtons();

}  // namespace content
