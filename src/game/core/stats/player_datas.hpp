#pragma once
/// The newer player stats: money, level and experience as saved values, health and hunger with
/// a per-frame drain, death and recovery, the shop name, the crowbar, and a prototype soda box
/// that the player buys, carries and drops.
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"
#include "game/core/save/i_data_persistance.hpp"

namespace engine {
class AudioSource;
class Animator;
namespace ui {
class Label;
class Slider;
}  // namespace ui
}  // namespace engine
namespace facilities::popups {
class NotificationHelper;
}

class PlayerDatas : public engine::Component, public iDataPersistance {
public:
    int Money = 0;
    int level = 0;
    int experience = 0;
    /// 0 to 100.
    float health = 100;
    float hunger = 100;
    std::string ShopName;
    /// The player carries the bought box.
    bool busy = false;
    bool hasCrowbar = false;
    /// Played with every money change.
    engine::AudioClip cashClip;
    /// The health and hunger drain runs only when set.
    bool UseVitals = false;
    engine::Ref<engine::ui::Slider> hungerBarS;
    engine::Ref<engine::ui::Slider> healthBarS;
    engine::Ref<engine::ui::Label> health_text;
    engine::Ref<engine::ui::Label> hunger_text;
    /// Health lost per second while hungry.
    int healthFallRate = 0;
    /// Hunger lost per second.
    float hungerFallRate = 1;
    /// Below this hunger, health drains.
    float lowHungerThreshold = 30;
    engine::Ref<engine::ui::Label> cashText;
    /// The box shown in the hands while carrying.
    engine::Ref<engine::GameObject> paperBox;
    engine::Ref<engine::GameObject> DropUI;
    /// Where a dropped box appears.
    engine::Ref<engine::GameObject> DropLoc;
    /// The lock shown while the player has no crowbar.
    engine::Ref<engine::GameObject> crowbarLocked;
    int quantity = 0;
    std::string _ItemName;
    std::string itemType;
    bool Itempicked = false;
    /// A box standing in the world, remembered for unpacking.
    engine::Ref<engine::GameObject> paperbox;
    bool isDead = false;

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

    /// Leaves the death state with health 100 and hunger 70.
    void RecoverPlayer();
    /// No clamp here; the next vitals step clamps.
    void AddHunger(int value) { hunger += static_cast<float>(value); }
    void AdHealth(int value) { health += static_cast<float>(value); }
    void AddMoney(int value);
    /// Lets this store go below zero, as it always has.
    void CutMoney(int value);
    void CheckCrowbar();
    void buyLaptop();
    /// The soda box (product 0) for 230.
    void buyItem(int productIDs);
    void DropItemBTN();
    void Unpack();
    void ClearItemCache();
    void PickItemUI(int Qt, const std::string& _temName, const std::string& _itemType);
    void PickItemUI(int Qt, const std::string& _temName, const std::string& _itemType,
                    engine::GameObject& paper);

private:
    void onCreate() override;
    void onStart() override { CheckCrowbar(); }
    void onFrame() override;
    void refreshCash();
    void pickUpBox();
    bool holdsSodaBox() const { return _ItemName == "Sodacan" && itemType == "Paperbox"; }

    engine::Ref<facilities::popups::NotificationHelper> popup_;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::Animator> animator_;
};
