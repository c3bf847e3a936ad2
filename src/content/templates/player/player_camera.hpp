#pragma once
/// The player's eye: the main camera with the rig's brain and the ear, and the follow camera
/// over the shoulder of the player's camera root.
#include "engine/scene/scene.hpp"

namespace content {

struct PlayerCamera {
    engine::GameObject* main = nullptr;
    engine::GameObject* follow = nullptr;
};

/// Builds both for a player made from `playerTemplate()`.
PlayerCamera buildPlayerCamera(engine::Scene& scene, engine::GameObject& player);

}  // namespace content
