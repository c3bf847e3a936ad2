#pragma once
/// The interface shell: opens and closes the scene's pop-up panels and the sleep overlay, always
/// the same way: the shared background fades in behind a panel that scales up from nothing, and
/// fades out while the panel scales back to nothing and switches off.
#include "engine/scene/component.hpp"

namespace facilities::inventory {
class InventoryDisplay;
}
class SoundManager;

class Ui_Manager : public engine::Component {
public:
    /// Carries a FadeBackground: the dimming background shared by every panel.
    engine::Ref<engine::GameObject> fadeBackground;
    /// Carries a FadeBackground: the sleep overlay.
    engine::Ref<engine::GameObject> sleepBG;
    engine::Ref<engine::GameObject> WheelUI;
    engine::Ref<engine::GameObject> MenuPanel;
    engine::Ref<engine::GameObject> MobilePanel;
    engine::Ref<engine::GameObject> InteractUI;
    engine::Ref<facilities::inventory::InventoryDisplay> InventoryUI;
    engine::Ref<engine::GameObject> WholesaleUI;
    engine::Ref<engine::GameObject> DeadUI;
    engine::Ref<engine::GameObject> SettingUI;
    engine::Ref<engine::GameObject> LoadingUI;
    /// Local heights of the phone panel, shown and put away.
    float mobileOnPos = 0;
    float mobileOffPos = -1200;

    /// The scene's sound player, taken at start from the service hub.
    engine::Ref<SoundManager> soundManager;
    /// Set while the menu counts as open; the toggles test this, not the panel.
    bool menuUI = false;
    /// Set while the phone counts as open.
    bool mobileisOn = false;

    void ToggleWheelUI();
    void OpenWheelUI();
    void CloseWheelUI();
    void ToggleMenu();
    void OpenMenu();
    void CloseMenu();
    void ToggleMobile();
    void OpenMobile();
    void Closemobile();
    void OnMobileComplete();
    void OpenInteractUI();
    void CloseInteractUI();
    void OpenInvenotoryUI();
    void CloseInvenotoryUI();
    void OpenWholeSaleUI();
    void CloseWholeSaleUI();
    void OnDeadUI();
    void OnCloseDeadUI();
    void OnOpenSettingsUI();
    void OnCloseSettingUI();
    void OpenLoadingUI();
    void CloseLoadingUI();
    void OnStartSleep();
    void OnEndSleeping();
    void FadeOn();
    void FadeOff();

private:
    void onStart() override;
    void fadeIn();
    void fadeOut();
    void show(const engine::Ref<engine::GameObject>& panel);
    void hide(const engine::Ref<engine::GameObject>& panel);
    void click();
    void interact();
};
