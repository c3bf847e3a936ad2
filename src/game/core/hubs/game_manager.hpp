#pragma once
/// The scene hub: the state many parts read and write (its money, level and experience,
/// ownership flags, the carried item, the pending rickshaw offer, the wanted level) and the
/// scene references they need; its start-up runs last of the city's starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/stats/vantor_level.hpp"

namespace engine {
class AudioSource;
class Animator;
namespace ui {
class Label;
}
}  // namespace engine

class QuestGiver;
class MinimapCameraFollow;
class AdvertisingController;
class GameAssets;
class CineVirtualCamera;
class Settings_UI_Manager;
class PlayerVitals;
class RaycastForPick;
class Sleep;
class InfoUI;
class TimeManager;
class Vantor_VFX;
class TutorialManager;
class MissionWaypoint;
class GetCustomer;
class ShopManager;
class ShopKeeper;
class ThirdPersonController;
class Levelbased;
class BikeEnterExit;
class Spawner;
class BuildingManager;
class Ui_Manager;
class Ricksha_M;
class RickshawPoint;

class GameManager : public engine::Component {
public:
    GameManager();

    /// The scene hub: the first one alive.
    static inline engine::Ref<GameManager> Vantor;

    /// The experience and level counter, made with the hub.
    std::unique_ptr<::Vantor_Level> vantor_Level = std::make_unique<::Vantor_Level>();
    engine::Ref<::QuestGiver> questGiver;
    engine::Ref<::MinimapCameraFollow> minimapCameraFollow;
    /// Objects of the male character, and of the female one.
    std::vector<engine::Ref<engine::GameObject>> wolfOBJs;
    std::vector<engine::Ref<engine::GameObject>> QuenlaOBJS;
    bool IsWolfRunning = true;
    /// Police patrol points.
    std::vector<engine::Ref<engine::GameObject>> patrolLocations;
    /// Optional; switched on after start-up.
    engine::Ref<engine::GameObject> fadeBlackStart;
    engine::Ref<AdvertisingController> advertisingController;
    engine::Vec3 shoplocation{0};
    engine::Vec3 homeLocation{0};
    engine::Vec3 marketLocation{0};
    engine::Ref<GameAssets> gameAssets;
    engine::Ref<engine::GameObject> player;
    /// Not saved; written back by the level counter.
    int level = 0;
    int experience = 0;
    bool isaim = false;
    bool isReloading = false;
    /// The player carries or handles something.
    bool busy = false;
    /// The laptop close-up camera.
    engine::Ref<engine::GameObject> laptopCamera;
    engine::Ref<engine::GameObject> _Trashbag;
    /// The carried box model.
    engine::Ref<engine::GameObject> paperBox;
    engine::Ref<engine::Animator> playerAniamtor;
    engine::Ref<CineVirtualCamera> cineVirtualCamera;
    engine::Ref<Settings_UI_Manager> settings_UI_Manager;
    engine::Ref<PlayerVitals> playerVitals;
    engine::Ref<RaycastForPick> raycastForPick;
    engine::Ref<Sleep> sleepSc;
    /// The carried tablet, ketchup and soda models.
    engine::Ref<engine::GameObject> _tablet;
    engine::Ref<engine::GameObject> _Ketchup;
    engine::Ref<engine::GameObject> _Soda;
    /// Where dropped items appear.
    engine::Ref<engine::GameObject> DropLoc;
    engine::Ref<InfoUI> infoUi;
    engine::Ref<TimeManager> _TimeManager;
    engine::Ref<Vantor_VFX> vantor_VFX;
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<MissionWaypoint> missionWaypoint;
    engine::Ref<GetCustomer> getCustomer;
    engine::Ref<ShopManager> shopmanager;
    engine::Ref<ShopKeeper> shopKeeper;
    /// The player walker, holder of the current quest.
    engine::Ref<ThirdPersonController> player_Controller;
    engine::Ref<Levelbased> levelbased;
    engine::Ref<BikeEnterExit> currentVehicle;
    engine::Ref<engine::GameObject> worldPostion;
    engine::Ref<engine::GameObject> _buyShop;
    /// Where the delivery man is created, and where he goes.
    engine::Ref<engine::GameObject> spawnpoint;
    engine::Ref<engine::GameObject> deliveryPoint;
    engine::Ref<engine::GameObject> shopCustomerposition01;
    /// Parent of the toasts.
    engine::Ref<engine::GameObject> notificationPanel;
    std::vector<engine::Ref<engine::GameObject>> roomLights;
    engine::Ref<engine::GameObject> SellPoint;
    std::vector<engine::Ref<engine::GameObject>> GarbageLocations;
    engine::Ref<Ui_Manager> ui_Manager;
    engine::Ref<engine::GameObject> ghost;
    engine::Ref<engine::GameObject> LightUIPanel;
    engine::Ref<engine::GameObject> player_Cam;
    engine::Ref<engine::GameObject> QuestPanel;
    engine::Ref<engine::ui::Label> questTitleText;
    engine::Ref<engine::ui::Label> questDes;
    engine::Ref<engine::ui::Label> questQuantityText;
    engine::Ref<engine::GameObject> quest01ui_Marker;
    /// The placed laptop object.
    engine::Ref<engine::GameObject> _tabletOBJ;
    engine::Ref<engine::GameObject> _shopCheckpointBuy;
    /// Not saved.
    bool GiftClaimed = false;
    bool tablet = false;
    bool task01 = false;
    bool task_BuyALaptop = false;
    bool task_Unboxpaper = false;
    bool quest06 = false;
    /// An item is carried.
    bool Itempicked = false;
    /// The carried item: "Laptop", "Ketchup", "Soda" or "Trashbag".
    std::string _ItemName;
    int quantity = 0;
    /// The box being handled.
    engine::Ref<engine::GameObject> paperbox;
    /// "Paperbox" for a closed box, "Item" for a single product.
    std::string itemType;
    engine::Ref<engine::GameObject> HardwareShopUI;
    engine::Ref<engine::GameObject> FoodShopUI;
    engine::Ref<engine::GameObject> BuyVehiclePanel;
    engine::Ref<engine::GameObject> GiftPanel;
    /// The rickshaw offer panel and its labels.
    engine::Ref<engine::GameObject> Rickshaw_P;
    engine::Ref<engine::ui::Label> TotalPas_T;
    engine::Ref<engine::ui::Label> Location_T;
    /// The wanted panel and its four stars (each lit star is the first child).
    engine::Ref<engine::GameObject> casePanelObj;
    engine::Ref<engine::GameObject> wanted1;
    engine::Ref<engine::GameObject> wanted2;
    engine::Ref<engine::GameObject> wanted3;
    engine::Ref<engine::GameObject> wanted4;
    /// The hub's money label.
    engine::Ref<engine::ui::Label> moneyTMP;
    engine::Ref<engine::GameObject> placementBTNUI;
    engine::Ref<engine::GameObject> ammoout;
    /// The death panel of the older vitals.
    engine::Ref<engine::GameObject> DeadUI;
    engine::Ref<engine::GameObject> tabletSetupUI;
    /// The on-screen touch controls.
    engine::Ref<engine::GameObject> TouchPad;
    /// The pause menu.
    engine::Ref<engine::GameObject> MenuPanel;
    engine::Ref<engine::GameObject> DoorPanel;
    engine::Ref<engine::GameObject> SleepPanel;
    /// The sleep panel.
    engine::Ref<engine::GameObject> BedUI;
    engine::Ref<engine::GameObject> MobilePanel;
    engine::Ref<engine::GameObject> CurrentProductForUse;
    engine::Ref<engine::GameObject> laptopUI;
    engine::Ref<engine::GameObject> DropUI;
    engine::Ref<engine::ui::Label> PickedItemNameTEXT;
    bool ChachedItem = false;
    engine::Ref<engine::GameObject> TaskUI;
    engine::Ref<engine::ui::Label> taskText;
    engine::Ref<engine::GameObject> propertyUIPanel;
    engine::Ref<engine::GameObject> buyBUtton;
    engine::Ref<engine::ui::Label> propertyText;
    engine::Ref<engine::ui::Label> propertyPrice;
    std::string propertyName;
    engine::Ref<engine::ui::Label> ammo_tmp;
    engine::Ref<engine::ui::Label> mag_tmp;
    /// The console's status line.
    engine::Ref<engine::ui::Label> status;
    engine::Ref<engine::GameObject> debugPanel;
    /// A laptop delivery is under way.
    bool DeliveryisRunning = false;
    /// The hub's money (not saved).
    int money = 0;
    /// The player owns the shop (not saved).
    bool shop1 = false;
    bool car01 = false;
    bool car02 = false;
    bool bike01 = false;
    bool shopIsOpen = false;
    int cash = 0;
    int totalcustomer = 0;
    bool weHaveCustomer = false;
    bool tutorial01 = false;
    /// The settings panel's choices (not saved).
    int Graphics = 0;
    int Bloom = 0;
    int Fog = 0;
    int Res = 0;
    float Sensitivity = 0;
    engine::Ref<Spawner> _spawner;
    engine::Ref<::BuildingManager> buildingManager;
    /// The context button panel, the attack and the enter-vehicle buttons.
    engine::Ref<engine::GameObject> dynamicPanel;
    engine::Ref<engine::GameObject> AttackButton;
    engine::Ref<engine::GameObject> carEnterBTN;
    /// One-shots, toasts, console, door.
    engine::Ref<engine::AudioSource> audioSource;
    /// PlayAudio02 replaces its clip.
    engine::Ref<engine::AudioSource> audioSource2;
    /// One-shots of PlayAudioSFX; stopped at the end of an arrest.
    engine::Ref<engine::AudioSource> audioSource3;
    /// The start position, applied when all three are non-zero.
    float playerPositionX = 0;
    float playerPositionY = 0;
    float playerPositionZ = 0;
    bool lightIsOn = true;
    bool Night = false;
    bool ObjFromInventory = false;
    engine::Ref<engine::GameObject> door;
    /// 0 to 4.
    int wantedLevel = 0;
    /// Where an arrested player is put.
    std::vector<engine::Ref<engine::GameObject>> policeThrowDistance;
    /// The arrest screen.
    engine::Ref<engine::GameObject> PoliceCanva;
    /// Seconds the arrest screen stays.
    int BustedTimer = 10;
    /// The pending rickshaw offer: destination, passengers, job and stop.
    std::string passengeDeliveryLoc;
    int currentPassenger = 0;
    engine::Ref<Ricksha_M> ricksha_M;
    engine::Ref<RickshawPoint> rickshawPoint;
    bool isWantedLevelIsCoolDowning = false;
    bool isBuildingMode = false;
    /// The text typed into the console.
    std::string cmdtyped;

    // --- state, toasts and relays -------------------------------------------------------------
    /// A toast with the text for that many whole seconds, with the notification clip.
    void Notification(const std::string& notif, int timer);
    void PlayAudio(const engine::AudioClip& clip);
    void PlayAudio02(const engine::AudioClip& clip);
    void PlayAudioSFX(const engine::AudioClip& clip);
    /// Writes the money, then "$", into the money label.
    void RefreshUI();
    /// A checkpoint of the save manager.
    void save_load();
    void AddExp(int exp);
    void ClaimGift();
    void ResetData();
    void ResetGame();
    void Quit();
    bool CheckVehicleOwn(const std::string& VehicleName) const;
    void OnCarToggle();
    void CarUIToggle(bool enable, bool inCar, BikeEnterExit* car);
    void OnCar(bool isInCar);
    void CheckAttackButton();
    void TurnOnBuildingMode();
    void TurnOffBuildingMode();
    void ToggleRoomLights();
    void DoorToggle();
    void menuToggle(bool enable);
    void menuToggle();
    void AllowGetCustomer();
    void locate_Market();
    void locate_home();
    void locate_Shop();

    // --- carried items, orders, property and job relays ---------------------------------------
    void PickItemUI(int Qt, const std::string& _temName, const std::string& _itemType);
    void PickItemUI(int Qt, const std::string& _temName, const std::string& itemType,
                    engine::GameObject& _paperbox);
    void ClearItemCache();
    void Unpack();
    void DropItemBTN();
    void SoldProduct();
    void CheckPick();
    void setuplaptop();
    void LaptopInitData(engine::GameObject& tab);
    void PowerOnLaptop();
    void PowerOffLaptop();
    void LaptopShutDown();
    /// A laptop order: the caller has checked the money and that no delivery runs.
    void Order(int quantiy, const std::string& productName, int price);
    void buyproperty();
    /// Keeps a rickshaw offer.
    void Rickshaw(Ricksha_M& ricksha_M, int Total_P, const std::string& Loc, RickshawPoint& rickP);
    void OnAcceptPassenger();
    void OnCancelRickshawUI();
    void OnCompletePassenger();
    void CurrentQuest(const std::string& title, const std::string& desc, int current, int required);
    void CheckTutoiral01();
    // Hooks the quests and jobs call; they do nothing.
    void refreshQuestUI() {}
    void SpawnGarbage() {}
    void TalkQuest() {}
    void CompleteQuest() {}
    void init_shopCustomer() {}
    void onPlacement() {}
    void AddItemToInventory() {}
    void InterectOBJ() {}
    void buyItem(int /*productIDs*/) {}

    // --- wanted level, arrest, sleep, revive, character switch, console -----------------------
    void CheckWantedLevel();
    /// The arrest; a second arrest while one runs is ignored.
    void Busted();
    bool arresting() const { return arresting_; }
    void Revive();
    void OnReviveClick();
    void OnSleep();
    void SwitchPlayer();
    /// The character being played: the first object of the active character's list, or
    /// `player` when that list is empty. Inside a vehicle it is the hidden body in the seat.
    engine::GameObject* activeCharacter() const;
    void Command(const std::string& cmd) { cmdtyped = cmd; }
    void cmdEnter();

private:
    void onCreate() override;
    void onStart() override;
    void onQuit() override { save_load(); }
    void onFocus(bool focused) override;
    void menuTimeScale();
    void clearCarried();
    void awardAndGate();
    engine::Sequence customerPause(int seconds);
    engine::Sequence wantedCoolDown();
    engine::Sequence arrest();
    void SwitchToQuenla();
    void SwitchToWolf();
    bool arresting_ = false;
};
