// The scene hub's player services: the wanted level, the arrest, revive and sleep of the older
// vitals, the character switch and the developer console.
#include <fmt/format.h>

#include <limits>

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/minimap/minimap_camera_follow.hpp"

namespace {
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// An unset reference is skipped, so a panel that the scene leaves out needs no check at the call.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
// Switches the first child and leaves the object itself as it was. The count is tested first
// because an object without children has no child 0.
void showFirstChild(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get(); p && p->transform().childCount() > 0)
        p->transform().child(0).gameObject().setActive(on);
}
void say(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* p = l.get()) p->text = text;
}
// The overload without a colour keeps whatever colour the label was last given.
void say(const engine::Ref<engine::ui::Label>& l, const std::string& text, engine::Color c) {
    if (auto* p = l.get()) {
        p->text = text;
        p->color = c;
    }
}
// Money is a whole number that saturates rather than wraps round.
int plus(int a, long long b) {
    // The sum is made in 64 bits and only then clamped, so the addition itself cannot overflow an
    // int. With a = 2147483600 and b = 99999 the result is 2147483647.
    return static_cast<int>(std::clamp<long long>(
        static_cast<long long>(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// Redraws the panel from wantedLevel, so call it after changing that value. Level 3, for example,
// shows the first child of wanted1 to wanted3 and hides that of wanted4.
void GameManager::CheckWantedLevel() {
    if (wantedLevel <= 0) {
        show(casePanelObj, false);
        return;
    }
    show(casePanelObj, true);
    if (wantedLevel <= 4) {
        showFirstChild(wanted1, true);
        showFirstChild(wanted2, wantedLevel >= 2);
        showFirstChild(wanted3, wantedLevel >= 3);
        showFirstChild(wanted4, wantedLevel >= 4);
    }
    // The flag allows one countdown at a time: a level that rises during the 60 seconds neither
    // restarts nor extends the wait.
    if (!isWantedLevelIsCoolDowning) start(wantedCoolDown());
}

engine::Sequence GameManager::wantedCoolDown() {
    isWantedLevelIsCoolDowning = true;
    co_await engine::seconds(60);
    // With the level at 0, the call below hides the panel and returns before it could start
    // another countdown.
    isWantedLevelIsCoolDowning = false;
    wantedLevel = 0;
    CheckWantedLevel();
}

void GameManager::Busted() {
    // Every officer in reach asks; the player is arrested, and fined, once.
    if (arresting_) return;
    // Set before the sequence starts and cleared on its last line, so calls made during the whole
    // arrest are dropped.
    arresting_ = true;
    start(arrest());
}

engine::Sequence GameManager::arrest() {
    show(PoliceCanva, true);
    co_await engine::seconds(2);
    if (!policeThrowDistance.empty()) {
        // The highest valid index; the empty check above keeps it from becoming -1.
        const int last = static_cast<int>(policeThrowDistance.size()) - 1;
        auto& spot = policeThrowDistance[static_cast<std::size_t>(engine::random().intRange(0, last))];
        // Whoever is being played is taken to the station, not a body left hidden at home.
        if (auto* p = activeCharacter(); p && spot) p->transform().setPosition(spot->transform().position());
    }
    co_await engine::seconds(static_cast<float>(BustedTimer));
    show(PoliceCanva, false);
    // The fine is negated and added through plus(), which has no floor at zero: 100 less a fine of
    // 300 leaves -200.
    money = plus(money, -engine::random().intRange(200, 499));
    // The label would otherwise keep the amount from before the fine.
    RefreshUI();
    save_load();
    wantedLevel = 0;
    CheckWantedLevel();
    if (auto* s = audioSource3.get()) s->stop();
    arresting_ = false;
}

// Fills both values before CheckVitals runs, so that it sees the restored state. DeadUI is hidden
// even when there are no vitals to restore.
void GameManager::Revive() {
    if (auto* vitals = playerVitals.get()) {
        vitals->_health = 100;
        vitals->_hunger = 100;
        vitals->CheckVitals();
    }
    show(DeadUI, false);
}

// Only requests and shows the advertisement; nothing is restored here, as Revive() is a separate
// call.
void GameManager::OnReviveClick() {
    if (auto* ads = advertisingController.get()) {
        ads->RequestReviveRewardedAd();
        ads->ShowReviveAD();
    }
}

void GameManager::OnSleep() {
    auto* clock = _TimeManager.get();
    auto* vitals = playerVitals.get();
    // True for hours 18 and up and for 0 to 3; hour 17 and hour 4 do not count. Without a clock it
    // is false.
    const bool lateOrEarly = clock && (clock->timestamp.hour > 17 || clock->timestamp.hour < 4);
    // Either reason is enough to sleep: at noon a health of 90 passes and 91 is refused.
    const bool hurt = vitals && vitals->_health <= 90;
    if (!lateOrEarly && !hurt) return;
    show(BedUI, true);
    if (vitals) {
        vitals->_health += 30;
        vitals->CheckVitals();
    }
    if (clock) clock->timestamp.hour = 7;
    if (auto* ads = advertisingController.get()) {
        ads->RequestAndLoadRewardedAd();
        ads->ShowRewardedAd();
    }
}

// Hides the other list before showing this one, so an object present in both ends up visible.
// IsWolfRunning must change along with the lists, because activeCharacter() uses it to choose
// which one to read.
void GameManager::SwitchToQuenla() {
    for (auto& o : wolfOBJs) show(o, false);
    for (auto& o : QuenlaOBJS) show(o, true);
    // The front object stands for the whole list, here and in activeCharacter(). An empty list
    // leaves the minimap on its former target.
    if (auto* follow = minimapCameraFollow.get(); follow && !QuenlaOBJS.empty())
        follow->Target = QuenlaOBJS.front();
    IsWolfRunning = false;
    engine::runtime().setTargetFrameRate(30);
}

void GameManager::SwitchToWolf() {
    for (auto& o : QuenlaOBJS) show(o, false);
    for (auto& o : wolfOBJs) show(o, true);
    if (auto* follow = minimapCameraFollow.get(); follow && !wolfOBJs.empty())
        follow->Target = wolfOBJs.front();
    IsWolfRunning = true;
    engine::runtime().setTargetFrameRate(30);
}

// Falls back to player when the current list is empty or its front reference no longer resolves,
// so callers still have to test for null.
engine::GameObject* GameManager::activeCharacter() const {
    const auto& list = IsWolfRunning ? wolfOBJs : QuenlaOBJS;
    if (!list.empty())
        if (engine::GameObject* o = list.front().get()) return o;
    return player.get();
}

void GameManager::SwitchPlayer() {
    if (IsWolfRunning)
        SwitchToQuenla();
    else
        SwitchToWolf();
}

// The typed text must match a command exactly, including case and spaces; anything else reaches
// the last branch.
void GameManager::cmdEnter() {
    auto* assets = gameAssets.get();
    if (cmdtyped == "/mork") {
        Notification("You become rich now!", 4);
        money = plus(money, 99999);
        say(status, "Added 99999$");
        RefreshUI();
    } else if (cmdtyped == "/lune") {
        // Replaces the balance instead of subtracting, so a debt also becomes 500.
        money = 500;
        say(status, "Fucking Poor");
        RefreshUI();
        Notification("You become fucking poor now!", 4);
    } else if (cmdtyped == "/quivbest") {
        // The faster rate is not timed: it stays until something sets timeScale again, as the next
        // command does with 1.
        if (auto* clock = _TimeManager.get()) clock->timeScale = 100;
        say(status, "Time is faster now", kGreen);
        if (assets) PlayAudio(assets->notification_SFX);
    } else if (cmdtyped == "/zenith") {
        if (auto* clock = _TimeManager.get()) clock->timeScale = 1;
        say(status, "Time is normal now", kGreen);
        if (assets) PlayAudio(assets->notification_SFX);
    } else {
        say(status, "Invalid CMD LOL!", kRed);
        if (assets) PlayAudio(assets->failed_SFX);
    }
}
