/*
 * Routes the named sounds through `once`, except the crying, which takes over the source's own
 * clip.
 */
#include "game/core/events/sound_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

void SoundManager::onCreate() { audioSource = engine::Ref<engine::AudioSource>(get<engine::AudioSource>()); }

void SoundManager::once(const engine::AudioClip& clip) {
    // An unset clip is simply silent, so the named sounds need no test of their own.
    if (!clip) return;
    if (auto* source = audioSource.get()) source->playOneShot(clip);
}

void SoundManager::OnDialSFX() {
    if (dialPadSFXs.empty()) return;
    const int last = static_cast<int>(dialPadSFXs.size()) - 1;
    once(dialPadSFXs[static_cast<std::size_t>(engine::random().intRange(0, last))]);
}

void SoundManager::OnDieSFX() {
    engine::logInfo("On Die SFX");
    if (auto* source = audioSource.get()) {
        // Set even when empty, so that an earlier clip does not remain on the source.
        source->setClip(dieCrying);
        if (dieCrying) source->play();
    }
    once(dieBaseSFX);
}
