#pragma once
/// The first character's weapons: the crowbar he can buy (hidden until then), and the rigged
/// gun, a pistol and a rifle held in both hands by the rig, aimed with an aim camera and
/// holstered look-alikes on his thigh and back.
///
///     Player
///       Armature / ... / RightHand / Crowbar Grip / Crowbar
///       Armature / ... / Chest / Gun Holder / Pistol, Rifle (each with its hand targets)
///       Gun Rigs: Body Aim, Gun Aim, Hands      the rig layers, in order
#include "engine/anim/controller.hpp"
#include "engine/scene/scene.hpp"

class MeleeWeapon;
class VantorShooter;

namespace content {

/// The walker's controller with a swing for the crowbar and a reload for the gun.
engine::ControllerPtr armedWalkerController();

struct WalkerArms {
    MeleeWeapon* melee = nullptr;
    VantorShooter* shooter = nullptr;
    engine::GameObject* aimCamera = nullptr;
};

/// The crowbar's blow: the heaviest that still lands on every step of a townsman's health
/// ladder (full, scared, angry, down), so that blow by blow he flinches, flees, fights back and
/// falls, and no step is jumped over.
float crowbarDamage();

/// Arms a player made from `playerTemplate()`; the scene's main camera must already exist.
WalkerArms armWalker(engine::Scene& scene, engine::GameObject& player);

}  // namespace content
