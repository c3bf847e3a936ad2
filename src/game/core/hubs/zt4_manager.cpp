/*
 * Turns button clicks and calls from other components into work on the scene's services, reached
 * through references that are tested first, so an absent service just skips its step. Revive,
 * restart and sleep each start a sequence that puts up a screen, waits, and then carries on. Money
 * is changed in the purse but read back from the HUD label. LoadData only fills fields; onStart
 * and the settings methods pass them to the engine and the touch zone, so loading has to come
 * before onStart for saved settings to apply at once.
 */
#include "game/core/hubs/zt4_manager.hpp"

#include <fmt/format.h>
#include <charconv>

#include "engine/render/quality.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/time/time_controller_v2.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/player/walker/ui_virtual_touch_zone.hpp"

void Zt4Manager::onCreate() {
    // The first hub created claims the shared reference, and a later one leaves it alone while it
    // still resolves.
    if (!Vantor) Vantor = engine::Ref<Zt4Manager>(this);
    notificationHelper =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
}

void Zt4Manager::onStart() {
    applyGraphics();
    if (auto* zone = cineVirtualCamera.get()) zone->magnitudeMultiplier = sensitivity;
    // Without the lock the frame rate is left as it was, not reset to another value.
    if (locked30FPS) engine::runtime().setTargetFrameRate(30);
}

void Zt4Manager::onQuit() {
    // SaveGame calls back into SaveData of the participants it has collected, so the fields here
    // must still hold their final values.
    if (auto* saves = DataPersistance::instance.get()) saves->SaveGame();
}

// --- money -----------------------------------------------------------------------------------

void Zt4Manager::moneyPopup(const char* sign, int amount) {
    // The pop-up and the clip are independent: either one still works when the other is not set.
    if (auto* popup = notificationHelper.get()) {
        popup->setStyle("MoneyNotification");
        popup->setStyleVariation(0);
        popup->setTexts(sign, fmt::format("{}", amount));
        popup->show();
    }
    if (auto* sound = soundManager.get()) sound->OnCashSFX();
}

void Zt4Manager::AddMoney(int amount) {
    if (auto* purse = currencyOwner.get()) purse->add("Money", amount);
    moneyPopup("+$", amount);
}

void Zt4Manager::CutMoney(int amount) {
    // The wallet stops at zero: the pop-up shows what actually left it.
    int taken = amount;
    // remove returns the amount taken: with 30 in the wallet, a cut of 50 shows 30.
    if (auto* purse = currencyOwner.get()) taken = purse->remove("Money", amount);
    moneyPopup("-$", taken);
}

// The label is the main source and the purse is asked only when there is no label. A change in the
// purse therefore counts here once the label shows it.
int Zt4Manager::GetPlayerMoney() const {
    const auto* label = Money.get();
    if (!label) return currencyOwner ? currencyOwner->amount("Money") : 0;
    const std::string& t = label->text;
    std::size_t b = t.find_first_not_of(" \t\r\n");
    std::size_t e = t.find_last_not_of(" \t\r\n");
    // Blank text must leave before b is used as an offset, since npos is not a position in the
    // string.
    if (b == std::string::npos) return 0;
    int value = 0;
    const char* first = t.data() + b;
    // One past the last kept character: for " 250 " b is 1 and e is 3, so the range covers exactly
    // the three digits.
    const char* last = t.data() + e + 1;
    auto [p, ec] = std::from_chars(first, last, value);
    // A label that holds no whole number affords nothing.
    if (ec != std::errc() || p != last) return 0;
    return value;
}

// --- notices and forwarding ------------------------------------------------------------------

void Zt4Manager::RightSideNotification(const std::string& title, const std::string& description, bool Error) {
    if (auto* popup = notificationHelper.get()) {
        popup->setStyle("MoneyNotification");
        popup->setStyleVariation(0);
        popup->setTexts(title, description);
        popup->show();
    }
    if (auto* sound = soundManager.get()) {
        if (Error)
            sound->OnErrorNotification();
        else
            sound->OnNotification();
    }
}

void Zt4Manager::PickupObjectGateway(const std::shared_ptr<Products>& product, engine::GameObject& obj) {
    if (auto* pickup = playerPickup.get()) pickup->Setup(product, obj);
    engine::logInfo("Data passed from ZT4_M Gateway.");
}

// --- player and world ------------------------------------------------------------------------

void Zt4Manager::Revive() { start(reviveSequence()); }

// The player recovers at once, behind the screen, but is moved only after the three seconds. The
// move needs both the player and the hospital object; otherwise the player stays in place.
engine::Sequence Zt4Manager::reviveSequence() {
    if (auto* ui = revivingUI.get()) ui->setActive(true);
    if (auto* player = p_datas.get()) player->RecoverPlayer();
    co_await engine::seconds(3);
    if (auto* ui = revivingUI.get()) ui->setActive(false);
    if (auto* player = playerTransform.get())
        if (auto* hospital = hosptitalLocation.get())
            player->transform().setPosition(hospital->transform().position());
    engine::logInfo("Moved");
}

void Zt4Manager::OnReviveClick() {
    if (auto* ads = advertisingController.get()) {
        ads->RequestReviveRewardedAd();
        ads->ShowReviveAD();
    }
}

void Zt4Manager::OnRestartClick() { start(restartSequence()); }

// The stores are deleted before the scene loads because DataPersistance reads its file when it
// starts: a file still there would bring the old game back. The four seconds pass with the loading
// screen open and nothing yet deleted.
engine::Sequence Zt4Manager::restartSequence() {
    if (auto* ui = UI_Manager.get()) ui->OpenLoadingUI();
    co_await engine::seconds(4);
    facilities::inventory::deleteSlot(0);
    if (auto* store = PrefabDataManager::Instance.get()) store->DeleteFile();
    if (auto* saves = DataPersistance::instance.get()) saves->DeleteData();
    engine::runtime().loadScene(1);
    if (HudCanvaPrefab) gameObject().scene().instantiate(*HudCanvaPrefab);
    if (auto* ui = UI_Manager.get()) ui->CloseLoadingUI();
}

void Zt4Manager::OnSleep() { start(sleepSequence()); }

// The overlay goes up first, so the clock's jump to morning happens while it is active. It is then
// closed through its FadeBackground, if it carries one, rather than switched off.
engine::Sequence Zt4Manager::sleepSequence() {
    if (auto* ui = ui_.get())
        if (auto* overlay = ui->sleepBG.get()) overlay->setActive(true);
    co_await engine::seconds(sleepTimer);
    if (auto* clock = timeControllerV2.get()) clock->SetMorning();
    co_await engine::seconds(0.2f);
    // Sets full health whatever it was before; no other vital is changed here.
    if (auto* player = p_datas.get()) player->health = 100;
    if (auto* ui = ui_.get())
        if (auto* overlay = ui->sleepBG.get())
            if (auto* fade = overlay->get<FadeBackground>()) fade->CloseFade();
}

void Zt4Manager::MainMenu() { engine::runtime().loadScene(0); }

void Zt4Manager::SetDay() {
    if (auto* clock = timeControllerV2.get()) clock->SetTimeDay();
}
void Zt4Manager::SetNigh() {
    if (auto* clock = timeControllerV2.get()) clock->SetTimeNight();
}

void Zt4Manager::PlayerBoost() {
    if (auto* walker = controller.get()) walker->SprintSpeed = 25;
}
void Zt4Manager::ClearBoost() {
    // A fixed speed, not the one held before PlayerBoost, so a different normal speed has to be
    // changed here too.
    if (auto* walker = controller.get()) walker->SprintSpeed = 5;
}

void Zt4Manager::PlayerMode() {
    if (auto* canvas = Player_Canva.get()) canvas->setActive(true);
}
void Zt4Manager::VehicleMode() {
    if (auto* canvas = Player_Canva.get()) canvas->setActive(false);
}

// --- settings --------------------------------------------------------------------------------

void Zt4Manager::applyGraphics() {
    const int levels = static_cast<int>(qualityLevels.size());
    // With no levels there is nothing to choose, and the fallback below would work out as min(1,
    // -1), an invalid index.
    if (levels == 0) return;
    if (currentQualityIndex < 0 || currentQualityIndex >= levels) {
        engine::logWarning("graphics level {} is not one of the {} levels; using 1", currentQualityIndex,
                           levels);
        // Level 1 where it exists, else 0 for a list of one. The corrected index stays in the
        // field, so the next save stores it.
        currentQualityIndex = std::min(1, levels - 1);
    }
    if (auto* label = graphicsText.get())
        label->text = qualityLevels[static_cast<std::size_t>(currentQualityIndex)];
    // The label takes its name and the engine its level from the same index, so qualityLevels must
    // follow the engine's order.
    engine::setQualityLevel(currentQualityIndex);
}

void Zt4Manager::CycleGraphicsLeft() {
    currentQualityIndex -= 1;
    // Wraps to the last level: with three levels, 0 becomes -1 and then 2.
    if (currentQualityIndex < 0) currentQualityIndex = static_cast<int>(qualityLevels.size()) - 1;
    applyGraphics();
}

void Zt4Manager::CycleGraphicsRight() {
    currentQualityIndex += 1;
    // Wraps the other way: with three levels, 2 becomes 3 and then 0.
    if (currentQualityIndex >= static_cast<int>(qualityLevels.size())) currentQualityIndex = 0;
    applyGraphics();
}

void Zt4Manager::SensitivityChange(float value) {
    // NaN and infinity are dropped before they reach the field, which would carry them into the
    // camera and the save.
    if (!std::isfinite(value)) return;
    sensitivity = value;
    if (auto* zone = cineVirtualCamera.get()) zone->magnitudeMultiplier = sensitivity;
}

// --- saving ----------------------------------------------------------------------------------

void Zt4Manager::LoadData(GameData& data) {
    p_radioInstalled = data.p_radioInstalled;
    p_browser = data.p_browser;
    p_dcash = data.p_dcash;
    // Copied without a range check; applyGraphics() corrects an index that does not fit the list
    // before using it.
    currentQualityIndex = data.Graphics;
    sensitivity = data.Sensitivity;
}

// Must mirror LoadData: a field written here but not read there, or the reverse, would not survive
// a reload. The wallet is not part of this record's fields here.
void Zt4Manager::SaveData(GameData& data) {
    data.p_radioInstalled = p_radioInstalled;
    data.p_browser = p_browser;
    data.p_dcash = p_dcash;
    data.Graphics = currentQualityIndex;
    data.Sensitivity = sensitivity;
}
