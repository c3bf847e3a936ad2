#pragma once
/// The second character's animator controller: walking by "Hor" and "Ver", jumping and the
/// pick-up on the base layer; the hold of the weapon in hand by "WeaponIndex" on an upper-body
/// layer that also grips with the left hand; the sixteen switches, the reloads and the strike on
/// an upper-body layer above it.
#include "engine/anim/controller.hpp"

namespace content {

/// "WeaponIndex" values of the holds: nothing, a long gun, a pistol, a blade.
inline constexpr int kHoldNothing = 0, kHoldLongGun = 1, kHoldPistol = 2, kHoldBlade = 3;
/// The layers by index.
inline constexpr int kShooterBaseLayer = 0, kShooterHoldLayer = 1, kShooterActionLayer = 2;

/// Built once, on first use.
engine::ControllerPtr secondCharacterController();

}  // namespace content
