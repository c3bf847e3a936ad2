/*
 * Runs the phone's dialler: keys build typedString, and Call swaps the screens and starts
 * callSequence, which looks the number up among the contacts. A number that is found rings and
 * then goes to CheckWhatShouldWeDo, so in a call a code takes effect only if a contact carries it.
 * typedString is shared by all these steps and EndCall resets it, so EndCall has to come after the
 * code check.
 */
#include "game/interface/phone/phone_call.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/ui/label.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/player/walker/third_person_controller.hpp"

namespace {
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* label = l.get()) label->text = text;
}
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
SoundManager* sound() {
    auto* hub = Zt4Manager::Vantor.get();
    return hub ? hub->soundManager.get() : nullptr;
}
void play(const engine::AudioClip& clip) {
    if (auto* s = sound()) s->PlayCustomSFX(clip);
}
}  // namespace

void PhoneCall::onStart() {
    typedString = "015";
    RefreshUI();
}

void PhoneCall::Type(const std::string& key) {
    // One-character keys can fill the entry to 11: a tenth character still lets one more in, and
    // further keys are dropped without a sound.
    if (typedString.size() > 10) return;
    typedString += key;
    RefreshUI();
    dialSFX();
}

// Wipes the whole entry back to the starting digits, not just the last key.
void PhoneCall::BackSpace() {
    typedString = "015";
    RefreshUI();
}

void PhoneCall::CallReset() { BackSpace(); }

void PhoneCall::RefreshUI() { write(typedNumberShow_TMP, typedString); }

void PhoneCall::dialSFX() {
    if (auto* s = sound()) s->OnDialSFX();
}

void PhoneCall::Call() {
    show(dialScreen, false);
    show(callingScreen, true);
    write(callingNumber_TMP, "+88" + typedString);
    write(callingStatus_TMP, "....");
    start(callSequence());
}

engine::Sequence PhoneCall::callSequence() {
    write(contactName_TMP, "Unknown");
    co_await engine::seconds(0.4f);
    play(callingSFX);
    const std::string name = CheckContact(typedString);
    if (!name.empty()) {
        write(contactName_TMP, name);
        write(callingStatus_TMP, "Ringing");
        co_await engine::seconds(3);
        CheckWhatShouldWeDo();
        co_await engine::seconds(2);
        EndCall();
    } else {
        write(contactName_TMP, "Unknown");
        write(callingStatus_TMP, "Not valid");
        co_await engine::seconds(1);
        EndCall();
        play(notAnsSFX);
    }
}

void PhoneCall::EndCall() {
    typedString = "015";
    RefreshUI();
    show(callingScreen, false);
    show(dialScreen, true);
}

// The match is exact and the first contact wins. An empty result means not found, so a contact
// with an empty name is treated as an invalid number too.
std::string PhoneCall::CheckContact(const std::string& number) const {
    for (const auto& c : contacts)
        if (c.Number == number) return c.Name;
    return {};
}

void PhoneCall::CheckWhatShouldWeDo() {
    GameManager* hub = GameManager::Vantor.get();
    Zt4Manager* services = Zt4Manager::Vantor.get();
    // Each code is compared with the whole number, so "0157373" does not also trigger the "015737"
    // branch.
    const std::string& n = typedString;
    if (n == "015737") {
        engine::logInfo("Spawn Vehicle");
        play(cheatSFX);
    }
    if (n == "0157373" && hub) {
        hub->money += 5555;
        hub->Notification("Added 5555$", 2);
        // The label shows the total, written here after the sum: 100 becomes "5655$".
        if (auto* label = hub->moneyTMP.get()) label->text = fmt::format("{}$", hub->money);
        hub->PlayAudio02(cheatSFX);
    }
    if (n == "0153838" && hub) {
        hub->SwitchPlayer();
        play(cheatSFX);
    }
    if (n == "0154646" && hub) {
        if (auto* walker = hub->player_Controller.get())
            if (auto* vitals = walker->gameObject().get<PlayerVitals>()) {
                vitals->_hunger = 100;
                vitals->_health = 100;
            }
        // Plays even when the walker has no vitals to refill.
        play(cheatSFX);
    }
    if (n == "0156868" && services) {
        services->PlayerBoost();
        play(cheatSFX);
    }
    if (n == "0156861" && services) {
        services->ClearBoost();
        play(cheatSFX);
    }
    if (n == "0154343" && services) services->SetDay();
    if (n == "0153434" && services) services->SetNigh();
    if (n == "01568686" && services) services->Add9999();
}
