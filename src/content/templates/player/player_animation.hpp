#pragma once
/// The player's animator controller: the person's walker controller (idle, walk and run by
/// "Speed" and "MotionSpeed"; jump, air and landing by "Jump", "Grounded" and "FreeFall"; the
/// carrying layer), a hands layer kept free, and the aim layer at index 3.
#include "engine/anim/controller.hpp"

namespace content {

/// Index of the aim layer: both arms raised forward on a pistol, over the upper body.
inline constexpr int kPlayerAimLayer = 3;

/// Built once and shared by every player.
engine::ControllerPtr playerController();
/// The aiming pose, for the aim layer.
engine::ClipPtr aimClip();

}  // namespace content
