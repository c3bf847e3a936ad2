/*
 * Builds the shop's sound effects in code from tones and filtered noise, so no recordings are
 * loaded. Two recipes do most of the work: one lays short decaying tones in a row for chimes, the
 * other puts noise over a falling thump for knocks. The two fill functions write the results into
 * the clip fields of the objects they are given, and the bell and shutter clips are returned to
 * the caller.
 */
#include "content/templates/shop/shop_sounds.hpp"

#include <initializer_list>

#include "engine/audio/synth.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/game_assets.hpp"

namespace content {

using namespace engine;

namespace {

// Notes start `step` apart but sound for 0.5 s, so they overlap into a chord. The buffer must
// outlast the last one: for "cash", 3 * 0.05 + 0.6 = 0.75 s, while its third note starts at 0.1 s
// and ends at 0.6 s.
AudioClip notes(const char* name, std::initializer_list<float> hz, float step, synth::Wave wave,
                float ring = 0.14f, float room = 0.25f) {
    synth::Signal out(step * static_cast<float>(hz.size()) + 0.6f);
    float t = 0;
    for (float f : hz) {
        synth::Signal n = synth::tone({wave, f, 0, 0.5f, 0.5f});
        synth::applyDecay(n, ring);
        synth::mixInto(out, n, t);
        t += step;
    }
    synth::normalize(out, 0.65f);
    return synth::toClip(name, synth::reverb(out, room, 0.5f, 0.18f));
}

/// A knock of cardboard or wood: filtered noise over a low thump.
AudioClip knock(const char* name, float body, float thumpHz, float seconds, std::uint32_t seed) {
    // The seed is fixed per clip, so a knock comes out the same on every run.
    synth::Signal n = synth::bandPass(synth::noise(seconds, seed, 0.9f), body, 0.9f);
    synth::applyDecay(n, seconds * 0.18f, 0.001f);
    synth::Signal t = synth::tone({synth::Wave::Sine, thumpHz, thumpHz * 0.6f, seconds, 0.8f});
    synth::applyDecay(t, seconds * 0.2f);
    synth::mixInto(n, t);
    // Levelled after the mix, because adding the thump changes the peak.
    synth::normalize(n, 0.7f);
    return synth::toClip(name, n);
}

}  // namespace

void fillShopSounds(SoundManager& s) {
    s.pickUpSFX = knock("pick-up", 900, 140, 0.25f, 3);
    s.placeSFX = knock("place", 1500, 220, 0.16f, 5);
    s.dropSFX = knock("drop", 500, 90, 0.35f, 7);
    s.cashSFX = notes("cash", {1568, 2093, 2637}, 0.05f, synth::Wave::Sine, 0.18f);
    s.missionAccept = notes("mission-accept", {523, 659, 784}, 0.1f, synth::Wave::Triangle);
    s.missionSuccess =
        notes("mission-success", {523, 659, 784, 1047}, 0.12f, synth::Wave::Triangle, 0.22f, 0.4f);
    s.errorNotification = notes("error", {220, 185}, 0.11f, synth::Wave::Square, 0.08f, 0.1f);
    s.notification = notes("notice", {880, 1320}, 0.08f, synth::Wave::Sine);
    s.uiClickSFX = knock("click", 3200, 900, 0.05f, 11);
    s.uiClickSFX2 = knock("click2", 2400, 700, 0.06f, 13);
    s.interactSFX = knock("interact", 1800, 520, 0.08f, 17);
}

void fillHubSounds(GameAssets& a) {
    a.burtSFX = notes("laptop-start", {392, 523, 659, 784}, 0.09f, synth::Wave::Sine, 0.3f, 0.5f);
    a.cash_SFX = notes("cash", {1568, 2093}, 0.05f, synth::Wave::Sine);
    a.notification_SFX = notes("notice", {880, 1320}, 0.08f, synth::Wave::Sine);
    // Same arguments as the sound player's pick-up, so both objects give the same knock.
    a.pickUp_SFX = knock("pick-up", 900, 140, 0.25f, 3);
    a.click_SFX = knock("click", 3200, 900, 0.05f, 11);
}

AudioClip customerBell() { return notes("shop-bell", {1760, 2217}, 0.07f, synth::Wave::Sine, 0.25f, 0.35f); }

AudioClip shutterRattle() {
    synth::Signal n = synth::bandPass(synth::noise(0.9f, 21, 0.8f), 2600, 1.2f);
    synth::Signal buzz = synth::tone({synth::Wave::Square, 38, 34, 0.9f, 0.25f});
    synth::mixInto(n, buzz);
    // Noise and buzz both last 0.9 s; the fade over the final 0.3 s keeps them from stopping dead.
    synth::fadeOut(n, 0.3f);
    synth::normalize(n, 0.6f);
    return synth::toClip("shutter", n);
}

}  // namespace content
