#pragma once
/// The weapon screens over the HUD: for the second character a crosshair that breathes with
/// her spread, the pick-up prompt, a panel per weapon slot with its rounds, and thumb buttons
/// for fire, reload, pick-up and the four switches; for the first character's rigged gun its
/// clip and reserve with the aim and fire icons.
#include "engine/scene/scene.hpp"

class VantorShooter;

namespace content {

struct ShooterHud {
    /// Shown while she is the one being played.
    engine::GameObject* root = nullptr;
    engine::GameObject* crosshair = nullptr;
};

/// Her screens, bound to her controller; `canvas` is the HUD's canvas.
ShooterHud buildShooterHud(engine::GameObject& canvas, engine::GameObject& her);

/// The rigged gun's counts and icons, bound to the shooter; returns the group.
engine::GameObject& buildRiggedGunHud(engine::GameObject& canvas, VantorShooter& shooter);

}  // namespace content
