#pragma once
/// The sound player: the game's named interface and action clips, played as one-shots on the one
/// audio source of its object, so they overlap.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
public:
    engine::AudioClip dieBaseSFX;
    engine::AudioClip dieCrying;
    engine::AudioClip errorNotification;
    engine::AudioClip notification;
    engine::AudioClip missionAccept;
    engine::AudioClip missionSuccess;
    engine::AudioClip uiClickSFX;
    engine::AudioClip uiClickSFX2;
    engine::AudioClip interactSFX;
    engine::AudioClip pickUpSFX;
    engine::AudioClip dropSFX;
    engine::AudioClip placeSFX;
    engine::AudioClip cashSFX;
    engine::AudioClip lightSwitchSFX;
    std::vector<engine::AudioClip> dialPadSFXs;

    /// The audio source of its own object, taken at creation.
    engine::Ref<engine::AudioSource> audioSource;

    void OnPickupSFX2() { once(pickUpSFX); }
    void OnPlaceSFX2() { once(placeSFX); }
    void OnDropSFX2() { once(dropSFX); }
    void OnCashSFX() { once(cashSFX); }
    void OnSwitchSFX() { once(lightSwitchSFX); }
    void OnMissionAccept() { once(missionAccept); }
    void OnMissionSuccess() { once(missionSuccess); }
    void OnInteractSFX2() { once(interactSFX); }
    void OnErrorNotification() { once(errorNotification); }
    void OnNotification() { once(notification); }
    void OnClickSFX() { once(uiClickSFX); }
    void OnClickSFX2() { once(uiClickSFX2); }
    /// One of the dial-pad clips, chosen at random.
    void OnDialSFX();
    void PlayCustomSFX(const engine::AudioClip& clip) { once(clip); }
    /// The crying becomes the source's own clip (stopping whatever that was) and the fall plays
    /// over it.
    void OnDieSFX();

private:
    void onCreate() override;
    void once(const engine::AudioClip& clip);
};
