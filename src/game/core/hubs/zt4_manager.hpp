#pragma once
/// The service hub: holds the scene's services for everyone, moves the wallet money with its
/// pop-up and clip, revives, restarts and puts the player to sleep, sets the quick graphics
/// level, the 30 fps lock and the look sensitivity, and keeps the phone's installed-app flags.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/save/i_data_persistance.hpp"

namespace engine {
class Template;
namespace ui {
class Label;
class Slider;
}  // namespace ui
}  // namespace engine
namespace facilities {
namespace inventory {
class CurrencyOwner;
class InventorySaveSystem;
}  // namespace inventory
namespace popups {
class NotificationHelper;
}
class OnFootController;
}  // namespace facilities

class VantorMissionManager;
class VehiclesManager;
class BuildingManager;
class PlayerPickup;
class PlayerDatas;
class SoundManager;
class WholeSaleBuyer;
class Ui_Manager;
class AdvertisingController;
class UIVirtualTouchZone;
class TimeControllerV2;
class ThirdPersonController;
struct Products;

class Zt4Manager : public engine::Component, public iDataPersistance {
public:
    /// The scene's hub: the first one alive.
    static inline engine::Ref<Zt4Manager> Vantor;

    /// The vehicle facility's on-foot controller.
    engine::Ref<facilities::OnFootController> simpleCharacter;
    engine::Ref<VantorMissionManager> missionManager;
    engine::Ref<::VehiclesManager> VehiclesManager;
    engine::Ref<::BuildingManager> BuildingManager;
    engine::Ref<PlayerPickup> playerPickup;
    engine::Ref<PlayerDatas> p_datas;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<WholeSaleBuyer> wholeSaleBuyer;
    /// The on-foot controls, switched by PlayerMode and VehicleMode.
    engine::Ref<engine::GameObject> Player_Canva;
    engine::Ref<engine::GameObject> CarInteractButton;
    /// The player's purse: the wallet is its currency "Money".
    engine::Ref<facilities::inventory::CurrencyOwner> currencyOwner;
    engine::Ref<Ui_Manager> UI_Manager;
    /// The HUD label that shows the wallet; affordability is read from it.
    engine::Ref<engine::ui::Label> Money;
    engine::Ref<engine::ui::Label> Diamond;
    engine::Ref<AdvertisingController> advertisingController;
    /// The look touch zone; receives the sensitivity.
    engine::Ref<UIVirtualTouchZone> cineVirtualCamera;
    engine::Ref<facilities::inventory::InventorySaveSystem> saveSystem;
    const engine::Template* HudCanvaPrefab = nullptr;
    engine::Ref<TimeControllerV2> timeControllerV2;
    /// Owner of the sleep overlay.
    engine::Ref<Ui_Manager> ui_;
    /// Seconds of sleep before morning.
    float sleepTimer = 2;
    bool locked30FPS = false;
    engine::Ref<ThirdPersonController> controller;
    bool p_radioInstalled = false;
    bool p_browser = false;
    bool p_dcash = false;
    engine::Ref<engine::GameObject> laodingScreen;
    /// Shown while reviving; optional.
    engine::Ref<engine::GameObject> revivingUI;
    engine::Ref<engine::GameObject> hosptitalLocation;
    engine::Ref<engine::GameObject> playerTransform;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Label> graphicsText;
    std::vector<std::string> qualityLevels{"Low", "Medium", "High"};
    int currentQualityIndex = 1;
    float sensitivity = 26;
    /// The pop-up component on the hub's own object, taken at creation.
    engine::Ref<facilities::popups::NotificationHelper> notificationHelper;

    // Money.
    /// Adds to the wallet, with the "+$" pop-up and the cash clip.
    void AddMoney(int amount);
    /// Removes from the wallet (which stops at zero), with the "-$" pop-up and the cash clip.
    void CutMoney(int amount);
    /// The wallet as the HUD label shows it; 0 when the label holds no whole number.
    int GetPlayerMoney() const;
    void Add9999() { AddMoney(9999); }

    // Notices and forwarding.
    void RightSideNotification(const std::string& title, const std::string& description, bool Error);
    /// Hands selected goods to the carrying state.
    void PickupObjectGateway(const std::shared_ptr<Products>& product, engine::GameObject& obj);

    // Player and world.
    void Revive();
    void OnReviveClick();
    void OnRestartClick();
    void OnSleep();
    /// Back to the launcher; nothing is saved first.
    void MainMenu();
    void SetDay();
    void SetNigh();
    void PlayerBoost();
    void ClearBoost();
    void PlayerMode();
    void VehicleMode();

    // Settings.
    void CycleGraphicsLeft();
    void CycleGraphicsRight();
    void SensitivityChange(float value);

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

private:
    void onCreate() override;
    void onStart() override;
    void onQuit() override;
    void moneyPopup(const char* sign, int amount);
    void applyGraphics();
    engine::Sequence reviveSequence();
    engine::Sequence restartSequence();
    engine::Sequence sleepSequence();
};
