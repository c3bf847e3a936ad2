#pragma once
/// The clips of the fighters who carry weapons: the second character's holds, her sixteen
/// switches between hand and holsters, the pick-up, reloads and the blade's strike, and the
/// first character's crowbar swing and gun reload. All posed on the reference body.
///
/// Events: a switch raises "OnSwitchStart", "OnWeaponSwitch" (int: the holster put away, then the
/// one drawn) and "OnSwitchEnd"; the pick-up "OnItemEquip" as the hand reaches the ground;
/// reloads "OnMagOut", "OnMagIn" and "OnBolt"; the strike "OnMeleeAttack"; the crowbar swing
/// "ActivateWeapon" at the impact and "EndAttack"; walks "FootSteps" on every step.
#include <array>
#include <vector>

#include "engine/anim/clip.hpp"

namespace content {

/// Holster numbers as the switch events count them.
enum class Holster { None = 0, PrimaryOne = 1, PrimaryTwo = 2, Thigh = 3, Back = 4 };

struct ShooterClips {
    /// Upper-body loops for a weapon in hand: a long gun across the body, a pistol at the ready,
    /// a blade held up.
    engine::ClipPtr holdRifle, holdPistol, holdBlade;
    /// The walk with "FootSteps" on each step.
    engine::ClipPtr walk;
    /// By switch trigger 1 to 16 (index 0 unused).
    std::array<engine::ClipPtr, 17> switches;
    engine::ClipPtr pickUp;
    engine::ClipPtr reloadRifle, reloadPistol;
    engine::ClipPtr strike;
    /// The first character's.
    engine::ClipPtr crowbarSwing, gunReload;
};

/// The switch clip that reaches the holsters in this order (the game's switch table gives it).
engine::ClipPtr switchClip(int trigger, const std::vector<int>& holsters);

/// Built once, on first use.
const ShooterClips& shooterClips();

}  // namespace content
