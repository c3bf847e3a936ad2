#pragma once
/// The phone: a home screen of app icons, six app screens, an app store whose installs run a
/// pretend download with a progress bar, and a level app. Which of the radio, the browser and
/// the third app are installed lives in the service hub, which saves it.
#include <array>

#include "engine/scene/component.hpp"

namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui
class Ui_Manager;

class VantorOs : public engine::Component {
public:
    /// Closes the phone when Back is pressed at home.
    engine::Ref<Ui_Manager> uiManager;
    /// [1] radio, [2] level, [3] app store, [4] browser, [5] call, [6] vehicle; [0] is never
    /// switched here.
    std::array<engine::Ref<engine::GameObject>, 7> screens;
    /// Hidden by Back.
    engine::Ref<engine::GameObject> ErrorPage;
    /// The app store's entries, [0] radio, [1] browser, [2] the third app. Each has its install
    /// button (whose first child is its label) as child 2 and its progress bar (0..100) as
    /// child 3.
    std::array<engine::Ref<engine::GameObject>, 3> downloadButtons;
    engine::Ref<engine::ui::Label> levelTMP;
    engine::Ref<engine::ui::Slider> levelSlider;
    /// The home screen's icons, in the same order as the store's entries.
    std::array<engine::Ref<engine::GameObject>, 3> apps;

    // --- state ---------------------------------------------------------------------------------
    /// Installed: the radio, the browser, the third app.
    bool p_radioInstalled = false;
    bool p_browser = false;
    bool p_dcash = false;
    /// The home screen is showing (no app screen is open).
    bool home = true;

    void OnOpenCallUI();
    void OnOpenLevelUI();
    void OnRadioOpenUI();
    void OnVehicleOpenUI();
    void OnAppStoreOpenUI();
    void OnBrowserOpenUI();
    /// Back to the home screen, or, at home, puts the phone away.
    void OnBackClick();
    /// 40 experience, saved into the hub, with the level gates and the level app refreshed.
    void AddxP();
    /// Starts installing app 0..2.
    void DownloadApps(int index);

    /// Shows each home icon exactly when its app is installed.
    void checkApps();
    /// Marks each installed app's store button "Installed" and disables it.
    void InitAppStore();
    /// The level app's text ("Level3") and experience bar.
    void SetLevelSystem();

private:
    void onStart() override;
    void open(int screen);
    bool& installed(int index);
    engine::Sequence install(int index);
};
