/*
 * Holds the player's money, level, vitals and one item record, copies the saved part to and from
 * the save record, and shows changes in the interface. Each frame drains hunger, then health, and
 * enters the death state once; RecoverPlayer leaves it. For items, buyItem or PickItemUI fills the
 * quantity, name and type, which DropItemBTN turns into a box in the world and Unpack into a
 * building selection. The busy flag, set by pickUpBox and cleared by dropping, keeps a second item
 * from replacing the carried one.
 */
#include "game/core/stats/player_datas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/paper_box.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/world/dropped.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "game/interface/panels/ui_manager.hpp"

void PlayerDatas::onCreate() {
    // Looked up once here, so the money and death code need no search of their own.
    popup_ =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
    audio_ = engine::Ref<engine::AudioSource>(get<engine::AudioSource>());
    animator_ = engine::Ref<engine::Animator>(get<engine::Animator>());
}

// Copies values only. The crowbar lock is set later by CheckCrowbar in onStart, so at scene start
// the record must be loaded first; the save manager's early place in the start order provides for
// that.
void PlayerDatas::LoadData(GameData& d) {
    Money = d.Money;
    level = d.level;
    experience = d.experience;
    health = d.health;
    hunger = d.hunger;
    ShopName = d.ShopName;
    hasCrowbar = d.hasCrowbar;
}

void PlayerDatas::SaveData(GameData& d) {
    d.Money = Money;
    d.level = level;
    d.experience = experience;
    d.health = health;
    d.hunger = hunger;
    d.ShopName = ShopName;
    d.hasCrowbar = hasCrowbar;
}

void PlayerDatas::onFrame() {
    // While dead, the drain, the clamping and the bars all stand still until RecoverPlayer clears
    // the flag.
    if (!UseVitals || isDead) return;
    const float dt = engine::time().deltaTime;
    // Rates are points per second. At the default rate of 1, full hunger reaches 30 after 70
    // seconds; health starts to fall once hunger is below that threshold, not at it.
    hunger -= hungerFallRate * dt;
    if (hunger < lowHungerThreshold) health -= static_cast<float>(healthFallRate) * dt;
    // A value that is not a number would stay so for ever, and be saved so.
    if (!std::isfinite(hunger)) hunger = 0;
    if (!std::isfinite(health)) health = 0;
    // Clamping alone would not do for the check above, since clamp hands a NaN back unchanged.
    hunger = std::clamp(hunger, 0.0f, 100.0f);
    health = std::clamp(health, 0.0f, 100.0f);
    // Setting isDead makes this block run once per death. The frame still goes on to the bars
    // below, so they show the final 0 before the early return stops further updates.
    if (health <= 0 && !isDead) {
        engine::logInfo("Player is dead");
        isDead = true;
        if (auto* a = animator_.get()) a->setBool("Die", true);
        if (auto* hub = Zt4Manager::Vantor.get()) {
            if (auto* ui = hub->UI_Manager.get()) ui->OnDeadUI();
            if (auto* sound = hub->soundManager.get()) sound->OnDieSFX();
        }
    }
    if (auto* s = hungerBarS.get()) s->setValue(hunger);
    if (auto* s = healthBarS.get()) s->setValue(health);
    // The cast cuts off the fraction, so 29.9 reads 29, and a living player with health 0.4 reads
    // 0.
    if (auto* l = hunger_text.get()) l->text = fmt::format("{}", static_cast<int>(hunger));
    if (auto* l = health_text.get()) l->text = fmt::format("{}", static_cast<int>(health));
}

// Health has to be above 0 before isDead is cleared, or the next vitals step would bring death
// straight back. Hunger 70 lies above the default threshold of 30, so with the default rates
// health does not start falling for 40 seconds.
void PlayerDatas::RecoverPlayer() {
    if (auto* a = animator_.get()) a->setBool("Die", false);
    health = 100;
    hunger = 70;
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* ui = hub->UI_Manager.get()) ui->OnCloseDeadUI();
    isDead = false;
}

void PlayerDatas::refreshCash() {
    if (auto* l = cashText.get()) l->text = fmt::format("{}$", Money);
}

// The plus sign in the popup is fixed text, so the amount reads properly only when value is
// positive.
void PlayerDatas::AddMoney(int value) {
    Money += value;
    refreshCash();
    if (auto* p = popup_.get()) {
        p->setStyle("MoneyNotification");
        p->setStyleVariation(0);
        p->setTexts("+$", fmt::format("{}", value));
        p->show();
    }
    if (auto* a = audio_.get(); a && cashClip) a->playOneShot(cashClip);
}

// Takes the amount as a positive number: 50 lowers Money by 50 and shows "-$" with "50".
void PlayerDatas::CutMoney(int value) {
    Money -= value;
    refreshCash();
    if (auto* p = popup_.get()) {
        p->setStyle("MoneyNotification");
        p->setStyleVariation(0);
        p->setTexts("-$", fmt::format("{}", value));
        p->show();
    }
    if (auto* a = audio_.get(); a && cashClip) a->playOneShot(cashClip);
}

void PlayerDatas::CheckCrowbar() {
    // The lock is set both ways, so calling this again after hasCrowbar changes in either
    // direction brings it up to date.
    if (auto* lock = crowbarLocked.get()) lock->setActive(!hasCrowbar);
    if (hasCrowbar) engine::logInfo("Its has so we turn off lock");
}

void PlayerDatas::buyLaptop() {
    buyItem(0);
    engine::logInfo("Hell");
}

void PlayerDatas::buyItem(int productIDs) {
    // Another product, a box already in hand or too little money leaves everything unchanged,
    // without a message. Exactly 230 is enough and leaves 0.
    if (productIDs != 0 || busy || Money < 230) return;
    Money -= 230;
    refreshCash();
    // Forgets any box remembered in the world, so Unpack cannot destroy that one on the strength
    // of the newly bought item.
    paperbox.reset();
    quantity = 1;
    // holdsSodaBox compares these two strings exactly; a different spelling here would make
    // DropItemBTN and Unpack ignore the box.
    _ItemName = "Sodacan";
    itemType = "Paperbox";
    pickUpBox();
}

void PlayerDatas::pickUpBox() {
    if (auto* box = paperBox.get()) box->setActive(true);
    if (auto* a = animator_.get()) a->setBool("PickingBox", true);
    if (auto* ui = DropUI.get()) ui->setActive(true);
    Itempicked = true;
    busy = true;
}

void PlayerDatas::DropItemBTN() {
    if (!holdsSodaBox()) return;
    if (auto* box = paperBox.get()) box->setActive(false);
    if (auto* a = animator_.get()) a->setBool("PickingBox", false);
    const engine::Template* t =
        PrefabSaveDATA::Instance ? PrefabSaveDATA::Instance->RequestPrefab("Paper_Box") : nullptr;
    if (t) {
        // Without a drop point the box appears at the player's own position.
        const engine::Vec3 at = DropLoc ? DropLoc->transform().position() : transform().position();
        engine::GameObject& dropped = gameObject().scene().instantiate(*t, at);
        fallFreely(dropped);
        // The new box and the store must get the item's values here, before the fields are cleared
        // at the end of the method.
        if (auto* record = dropped.get<PaperBox>()) {
            record->ItemName = _ItemName;
            record->type = itemType;
            record->quantity = quantity;
        }
        if (auto* store = PrefabDataManager::Instance.get()) {
            // The box is registered before the save is requested, so the save can include it.
            store->AddItem(dropped, "Paper_Box", _ItemName, quantity, itemType);
            store->SavePrefab();
        }
    }
    Itempicked = false;
    busy = false;
    quantity = 0;
    _ItemName.clear();
    itemType.clear();
    if (auto* ui = DropUI.get()) ui->setActive(false);
}

// Needs both the soda box record and a remembered box in the world. A box bought through buyItem
// has no such reference, so it has to be dropped first.
void PlayerDatas::Unpack() {
    if (!holdsSodaBox() || !paperbox) return;
    paperbox->setActive(false);
    gameObject().scene().destroy(*paperbox);
    // With the reference and the item text cleared, a second call stops at the first line.
    paperbox.reset();
    quantity = 0;
    _ItemName.clear();
    itemType.clear();
    // The drop button belongs to a carried box too, so it is hidden only when the hands are empty.
    if (!busy)
        if (auto* ui = DropUI.get()) ui->setActive(false);
    if (auto* store = PrefabDataManager::Instance.get())
        if (auto* building = store->buildingManager.get()) building->SelectOBJ(0);
}

// Clears the item record but not the paperbox reference; Unpack then does nothing, because the
// item text no longer matches.
void PlayerDatas::ClearItemCache() {
    quantity = 0;
    _ItemName.clear();
    itemType.clear();
    if (!busy)
        if (auto* ui = DropUI.get()) ui->setActive(false);
}

void PlayerDatas::PickItemUI(int Qt, const std::string& _temName, const std::string& _itemType) {
    // Ignored while carrying, since the same three fields describe the box in hand and would be
    // overwritten.
    if (busy) return;
    quantity = Qt;
    _ItemName = _temName;
    itemType = _itemType;
}

void PlayerDatas::PickItemUI(int Qt, const std::string& _temName, const std::string& _itemType,
                             engine::GameObject& paper) {
    // The test is repeated because the shorter overload returns without telling its caller.
    // Without it, paperbox would point at a new box while the item fields still described the
    // carried one.
    if (busy) return;
    PickItemUI(Qt, _temName, _itemType);
    paperbox = engine::Ref<engine::GameObject>(paper);
}
