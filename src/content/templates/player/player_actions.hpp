#pragma once
/// The player's input actions on foot: one set with the map "Player" (Move, Look, Jump, Sprint,
/// Aim, Shoot) for keyboard and mouse and for a gamepad.
#include <memory>
#include <string_view>

namespace engine {
class InputActionAsset;
}

namespace content {

/// The set as JSON text.
std::string_view playerActionsJson();
/// A set of its own for one player: switching one player's map off leaves another's alone.
std::shared_ptr<engine::InputActionAsset> playerActions();

}  // namespace content
