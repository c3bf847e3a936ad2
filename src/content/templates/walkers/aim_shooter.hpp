#pragma once
/// The aim-and-shoot kit for the main player: a glowing round that flies straight and bursts in
/// sparks on what it meets, and the kit's parts put on a player made from `playerTemplate()`.
#include "engine/scene/scene.hpp"

namespace content {

/// The round: named "Bullet", a small hot slug with a trigger sphere on a weightless body.
const engine::Template& aimShooterBulletTemplate();

/// Puts the aim-and-shoot on the player: the muzzle at the right hand's height, the aim marker,
/// the shoulder camera that takes over while aiming ("Aim Camera"), and the shot's sound.
void addAimShooter(engine::Scene& scene, engine::GameObject& player);

}  // namespace content
