#pragma once
/// What the city's buttons do: each control of the HUD and the panels is bound here to the game
/// operation it stands for, with the few steps of glue a player expects around it (leaving for
/// the launcher saves first; a new game started from the pause menu resumes time first, so its
/// wait can run; a saved game says so).
#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/status_hud.hpp"
#include "content/screens/panels/city_panels.hpp"
#include "engine/scene/component.hpp"

class GameManager;
class Zt4Manager;
class DataPersistance;
class Ui_Manager;
class Settings_UI_Manager;
class MissionManager;

namespace content::city {

/// The hubs and services the controls reach.
struct CityCore {
    GameManager* hub = nullptr;
    Zt4Manager* services = nullptr;
    DataPersistance* saves = nullptr;
    Ui_Manager* ui = nullptr;
    Settings_UI_Manager* settings = nullptr;
    MissionManager* console = nullptr;
};

/// The menu's steps that need more than one call.
class MenuActions : public engine::Component {
public:
    engine::Ref<GameManager> hub;
    engine::Ref<Zt4Manager> services;
    engine::Ref<DataPersistance> saves;

    void resume();
    /// Saves, and says so.
    void save();
    /// Resumes (a paused game would never finish the restart's wait), then starts afresh.
    void restart();
    /// Saves, then goes back to the launcher.
    void leaveForLauncher();
    void quit();
};

/// Binds the HUD's and the panels' controls.
void bindCityControls(engine::Scene& scene, const CityCore& core, Hud& hud, const StatusHud& status,
                      const CityPanels& panels);

}  // namespace content::city
