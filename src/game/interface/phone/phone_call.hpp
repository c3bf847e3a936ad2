#pragma once
/// The phone's dialer: a number typed after the mobile prefix "015", called, shown ringing with
/// the contact's name when it is in the contact list, and, for the hidden codes that are also
/// listed as contacts, a cheat.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui {
class Label;
}

/// One entry of the contact list.
struct Contact {
    /// The number as typed, with its leading "015".
    std::string Number;
    /// The name shown while it rings; an empty name never rings.
    std::string Name = "null";
};

class PhoneCall : public engine::Component {
public:
    engine::Ref<engine::ui::Label> typedNumberShow_TMP;
    engine::Ref<engine::ui::Label> callingNumber_TMP;
    engine::Ref<engine::ui::Label> callingStatus_TMP;
    engine::Ref<engine::ui::Label> contactName_TMP;
    /// Shown during a call, in place of the keypad.
    engine::Ref<engine::GameObject> callingScreen;
    engine::Ref<engine::GameObject> dialScreen;
    std::vector<Contact> contacts;
    /// When the call rings or fails; when a hidden code acts; when an unknown call ends.
    engine::AudioClip callingSFX;
    engine::AudioClip cheatSFX;
    engine::AudioClip notAnsSFX;

    /// The number typed so far, "015" and up to eight more characters.
    std::string typedString = "015";

    /// Adds a key while the number has at most 10 characters, with the dial clip.
    void Type(const std::string& key);
    /// Clears the whole number back to "015".
    void BackSpace();
    void CallReset();
    void RefreshUI();
    void dialSFX();
    /// Swaps the keypad for the calling screen and rings the number.
    void Call();
    /// Back to the keypad with the number cleared.
    void EndCall();
    /// The name of the first contact with exactly this number, or "".
    std::string CheckContact(const std::string& number) const;
    /// Runs the hidden code the typed number is, if any.
    void CheckWhatShouldWeDo();

private:
    void onStart() override;
    engine::Sequence callSequence();
};
