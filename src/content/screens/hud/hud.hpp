#pragma once
/// The on-foot HUD: the thumb controls bound to the player's input record, its touch camera and
/// its interaction ray, the minimap frame, and the places kept for the buttons other screens
/// bring (attack, enter, phone, menu).
///
/// Left thumb: "Joystick". Right thumb: "Jump Button", "Sprint Button", and "Interact Button",
/// "Attack Button" and "Enter Button" when they apply. At the top: "Minimap" on the left,
/// "Phone Button" and "Menu Button" on the right. Behind them all, "Look Pad" turns the view
/// wherever a finger (or the mouse) drags.
#include "engine/scene/scene.hpp"

namespace content {

class InteractPrompt;

struct Hud {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* lookPad = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject* jump = nullptr;
    engine::GameObject* sprint = nullptr;
    /// Shown by the HUD itself while something usable is in front of the player.
    engine::GameObject* interact = nullptr;
    /// What shows and hides it; a scene whose look-at ray shows the button itself switches this
    /// off, so that one thing decides.
    InteractPrompt* prompt = nullptr;
    /// Built hidden; the screens that give them a use show them.
    engine::GameObject* attack = nullptr;
    engine::GameObject* enter = nullptr;
    engine::GameObject* phone = nullptr;
    engine::GameObject* menu = nullptr;
    /// The frame the minimap's picture shows in (see `buildMinimap`).
    engine::GameObject* minimap = nullptr;
};

/// The HUD's thumb-sized controls: diameters in canvas units at the 1280x720 reference.
inline constexpr float kJumpDiameter = 128;
inline constexpr float kThumbDiameter = 100;
inline constexpr float kTopDiameter = 76;

/// Builds the HUD for a player made from `playerTemplate()` and binds every control to it.
Hud buildHud(engine::Scene& scene, engine::GameObject& player);

}  // namespace content
