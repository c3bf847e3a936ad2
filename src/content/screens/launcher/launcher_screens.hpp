#pragma once
/// The launcher's screens, laid over each other on one canvas: the night backdrop and the
/// downloaded background, the title, the splash bar, the download panel, the menu, the version,
/// and the pop-ups over a dimming background (help in three tabs, news, the update prompt and a
/// loading spinner).
#include <array>

#include "engine/scene/game_object.hpp"

namespace engine::ui {
class Button;
class Label;
class Slider;
}  // namespace engine::ui

namespace content::screens {

struct LauncherScreens {
    engine::GameObject* canvas = nullptr;
    /// Where the downloaded background is placed.
    engine::GameObject* backgroundHolder = nullptr;

    // The splash.
    engine::GameObject* splash = nullptr;
    engine::ui::Slider* splashBar = nullptr;

    // The download panel.
    engine::GameObject* download = nullptr;
    engine::ui::Slider* downloadBar = nullptr;
    engine::ui::Label* downloadText = nullptr;
    engine::ui::Label* downloadPercent = nullptr;

    // The menu (hidden until the download is done) and what stands beside it.
    engine::GameObject* menu = nullptr;
    engine::ui::Button* play = nullptr;
    engine::ui::Button* help = nullptr;
    engine::ui::Button* news = nullptr;
    engine::ui::Button* music = nullptr;
    engine::ui::Button* page = nullptr;
    engine::ui::Button* chat = nullptr;
    engine::ui::Label* version = nullptr;

    // The pop-ups.
    engine::GameObject* dimming = nullptr;
    engine::GameObject* helpPanel = nullptr;
    engine::ui::Button* helpClose = nullptr;
    std::array<engine::ui::Button*, 3> helpTabs{};
    std::array<engine::GameObject*, 3> helpPages{};
    engine::ui::Button* consent = nullptr;
    engine::ui::Button* inspector = nullptr;
    engine::GameObject* newsPanel = nullptr;
    engine::ui::Label* newsText = nullptr;
    engine::ui::Button* newsClose = nullptr;
    engine::GameObject* update = nullptr;
    engine::GameObject* updatePanel = nullptr;
    engine::ui::Label* updateText = nullptr;
    engine::ui::Button* updateNow = nullptr;
    engine::ui::Button* updateLater = nullptr;
    engine::ui::Button* updateNews = nullptr;
    engine::GameObject* loading = nullptr;
};

/// Builds every screen of the launcher; pop-ups and the menu start hidden.
LauncherScreens buildLauncherScreens(engine::Scene& scene);

}  // namespace content::screens
