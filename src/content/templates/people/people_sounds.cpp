/*
 * Synthesises the voices from oscillators and noise, so no recordings are needed. A shared voice
 * model feeds the short grunts and the falling cries, while the ghost's wails are layered from
 * plain tones and wind. Each sound is shaped by an envelope, given reverb and only then
 * normalised, so the peak is set on the finished signal. The whole set is made on the first call
 * to peopleSounds and kept.
 */
#include "content/templates/people/people_sounds.hpp"

#include <string>

#include "engine/audio/synth.hpp"

namespace content {

namespace {

namespace synth = engine::synth;

/// A voiced sound: a buzzing source through two vowel formants, with a gliding pitch.
synth::Signal voice(float hz, float toHz, float seconds, float f1, float f2, std::uint32_t seed,
                    float breath) {
    // `f1` and `f2` are the centres of the two vowel bands, mixed at 1 and 0.55, and the
    // low-passed part at 0.35 adds chest to the sound. `breath` is the level of the noise mixed
    // into the source.
    synth::Signal buzz = synth::tone({synth::Wave::Saw, hz, toHz, seconds, 0.8f, 0.5f, 5.5f, 0.25f});
    synth::Signal air = synth::noise(seconds, seed, breath);
    synth::mixInto(buzz, air);
    synth::Signal out;
    synth::mixInto(out, synth::bandPass(buzz, f1, 4), 0, 1.0f);
    synth::mixInto(out, synth::bandPass(buzz, f2, 6), 0, 0.55f);
    synth::mixInto(out, synth::lowPass(buzz, 500), 0, 0.35f);
    return out;
}

// The pitch drops during the grunt: for 125 Hz it glides from about 144 down to 100 in 0.28 s.
engine::AudioClip grunt(const std::string& name, float hz, float f1, float f2, std::uint32_t seed) {
    synth::Signal g = voice(hz * 1.15f, hz * 0.8f, 0.28f, f1, f2, seed, 0.25f);
    synth::applyEnvelope(g, {0.012f, 0.06f, 0.55f, 0.14f});
    synth::softClip(g, 1.6f);
    g = synth::reverb(g, 0.2f, 0.5f, 0.08f);
    synth::normalize(g, 0.7f);
    return synth::toClip(name, g);
}

engine::AudioClip cry(const std::string& name, float hz, std::uint32_t seed) {
    synth::Signal a = voice(hz * 1.5f, hz * 0.7f, 0.9f, 750, 1200, seed, 0.3f);
    synth::applyEnvelope(a, {0.03f, 0.15f, 0.7f, 0.45f});
    synth::Signal thud = synth::lowPass(synth::noise(0.25f, seed + 9, 0.9f), 180);
    synth::applyDecay(thud, 0.05f);
    synth::mixInto(a, thud, 0.78f, 0.8f);
    a = synth::reverb(a, 0.3f, 0.5f, 0.12f);
    synth::normalize(a, 0.75f);
    return synth::toClip(name, a);
}

/// Hollow and far away: a slow vibrato sine over wind, drowned in a big room.
engine::AudioClip wail(const std::string& name, float hz, float toHz, float seconds, std::uint32_t seed) {
    // A second, quieter tone moves in parallel at one and a half times the pitch, a fifth above.
    // The envelope's times are shares of the length, so a wail of 2.8 s swells for 0.84 s.
    synth::Signal w = synth::tone({synth::Wave::Sine, hz, toHz, seconds, 0.6f, 0.5f, 4.2f, 0.6f});
    synth::Signal h =
        synth::tone({synth::Wave::Triangle, hz * 1.5f, toHz * 1.5f, seconds, 0.2f, 0.5f, 3.1f, 0.5f});
    synth::mixInto(w, h);
    synth::Signal wind =
        synth::filter(synth::noise(seconds, seed, 0.4f), synth::Filter::BandPass, 600, 1400, 1.5f);
    synth::mixInto(w, wind, 0, 0.5f);
    synth::applyEnvelope(w, {seconds * 0.3f, seconds * 0.2f, 0.7f, seconds * 0.4f});
    w = synth::reverb(w, 0.9f, 0.3f, 0.55f);
    synth::normalize(w, 0.7f);
    return synth::toClip(name, w);
}

}  // namespace

// The seeds are fixed and differ from sound to sound, so variants do not share the same noise.
const PeopleSounds& peopleSounds() {
    static const PeopleSounds s = [] {
        PeopleSounds p;
        p.hurtMan = {grunt("hurt-man-1", 125, 600, 1050, 3), grunt("hurt-man-2", 110, 700, 1150, 5),
                     grunt("hurt-man-3", 140, 520, 900, 7)};
        p.hurtWoman = {grunt("hurt-woman-1", 230, 800, 1400, 11), grunt("hurt-woman-2", 260, 700, 1600, 13),
                       grunt("hurt-woman-3", 210, 900, 1300, 17)};
        p.dieMan = cry("die-man", 130, 19);
        p.dieWoman = cry("die-woman", 250, 23);
        p.ghostCries = {wail("ghost-wail", 240, 520, 2.8f, 29), wail("ghost-moan", 300, 180, 2.2f, 31),
                        wail("ghost-sob", 420, 330, 1.6f, 37)};
        return p;
    }();
    return s;
}

}  // namespace content
