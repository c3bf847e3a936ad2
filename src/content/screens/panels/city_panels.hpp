#pragma once
/// The city's panels, over the HUD on a canvas of their own: the dimming background they share,
/// the gift, the pause menu, settings, the bag, death, sleep, the loading screen, the sleep
/// overlay and the hidden console. Each is built hidden; the scene binds their buttons.
///
/// Control names (what scripts and bindings find them by): "Claim Button"; "Resume Button",
/// "Settings Button", "Inventory Button", "Save Button", "Restart Button", "Launcher Button",
/// "Quit Button"; "Graphics Minus Button", "Graphics Plus Button", "Sensitivity Slider",
/// "Bloom Dropdown", "Fog Dropdown", "Apply Button", "Settings Close Button";
/// "Inventory Close Button"; "Revive Button", "Death Restart Button"; "Sleep Close Button"; "Console Field",
/// "Console Enter Button", "Console Close Button".
#include "engine/scene/scene.hpp"

namespace engine::ui {
class Button;
class Label;
class Slider;
class Dropdown;
class InputField;
}  // namespace engine::ui
namespace facilities::inventory {
class InventoryDisplay;
}

namespace content {

struct CityPanels {
    engine::GameObject* canvas = nullptr;
    /// The dimming background (a FadeBackground) and the sleep overlay (another one).
    engine::GameObject* background = nullptr;
    engine::GameObject* sleepOverlay = nullptr;

    engine::GameObject* gift = nullptr;
    engine::ui::Button* claim = nullptr;

    engine::GameObject* menu = nullptr;
    engine::ui::Button *resume = nullptr, *settingsOpen = nullptr, *inventoryOpen = nullptr, *save = nullptr,
                       *restart = nullptr, *launcher = nullptr, *quit = nullptr;

    engine::GameObject* settings = nullptr;
    engine::ui::Label* graphicsLabel = nullptr;
    engine::ui::Button *graphicsMinus = nullptr, *graphicsPlus = nullptr, *apply = nullptr,
                       *settingsClose = nullptr;
    engine::ui::Slider* sensitivity = nullptr;
    engine::ui::Dropdown *bloom = nullptr, *fog = nullptr;

    engine::GameObject* inventory = nullptr;
    facilities::inventory::InventoryDisplay* inventoryDisplay = nullptr;
    engine::ui::Button* inventoryClose = nullptr;

    engine::GameObject* death = nullptr;
    engine::ui::Button *revive = nullptr, *deathRestart = nullptr;

    engine::GameObject* sleep = nullptr;
    engine::ui::Button* sleepClose = nullptr;

    engine::GameObject* loading = nullptr;

    /// The console's card (its input and status) and its enter button.
    engine::GameObject* console = nullptr;
    engine::GameObject* consoleEnterObject = nullptr;
    engine::ui::InputField* consoleField = nullptr;
    engine::ui::Button *consoleEnter = nullptr, *consoleClose = nullptr;
    engine::ui::Label* consoleStatus = nullptr;

    /// The panels the dimming background stands behind.
    std::vector<engine::GameObject*> modal() const { return {gift, menu, settings, inventory, death, sleep}; }
};

/// Builds every panel, hidden, on a canvas over the HUD's.
CityPanels buildCityPanels(engine::Scene& scene);

}  // namespace content
