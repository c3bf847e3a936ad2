/*
 * Synthesises the town's interface, action and ambience sounds in code. Small recipes layer tones,
 * filtered noise and bells into a signal by mixing parts in at chosen times; finish then adds
 * room, fades the end and sets the peak, and the result becomes a named clip. The two ambiences
 * take another path: numbered four-second blocks are rendered and joined into a loop whose tail is
 * folded back onto its start. Variety comes from fixed seeds and modulo patterns on loop counters.
 * make runs all of it once, when cityClips is first called.
 */
#include "content/art/sounds/city_clips.hpp"

#include <cmath>
#include <string>

#include "engine/audio/music.hpp"
#include "engine/audio/synth.hpp"

namespace content {

namespace {

namespace synth = engine::synth;
using synth::Signal;
using synth::Wave;

/// A struck tone that rings down: the base of the ticks and pings.
Signal ping(Wave wave, float hz, float seconds, float halfLife, float toHz = 0) {
    Signal s = synth::tone({wave, hz, toHz, seconds, 1});
    synth::applyDecay(s, halfLife);
    return s;
}

/// A burst of filtered noise: cloth, paper, grit.
Signal hiss(float seconds, std::uint32_t seed, synth::Filter kind, float hz, float toHz, float q,
            synth::Adsr env) {
    Signal s = synth::filter(synth::noise(seconds, seed), kind, hz, toHz, q);
    synth::applyEnvelope(s, env);
    return s;
}

// The order matters: reverb comes first so that the fade also closes its tail, and normalize comes
// last so that neither step can shift the final peak. The fade lasts 0.02 s, or a fifth of a
// signal shorter than 0.1 s, so a 0.05 s tick loses only its last 0.01 s. A room of 0 skips the
// reverb and leaves the sound dry.
Signal finish(Signal s, float peak, float room = 0.12f) {
    if (room > 0) s = synth::reverb(s, room, 0.5f, 0.12f);
    synth::fadeOut(s, std::min(0.02f, s.seconds() * 0.2f));
    synth::normalize(s, peak);
    return s;
}

engine::AudioClip clip(const char* name, const Signal& s) { return synth::toClip(name, s); }

// The tone drops to 70% of its pitch as it rings, 1300 Hz to 910 Hz, and a 0.03 s burst of noise
// on top gives the contact itself.
Signal woodTick(float hz) {
    Signal s = ping(Wave::Triangle, hz, 0.08f, 0.012f, hz * 0.7f);
    synth::mixInto(s, hiss(0.03f, 3, synth::Filter::BandPass, 3000, 0, 1.5f, {0.001f, 0.01f, 0.2f, 0.01f}), 0,
                   0.4f);
    return s;
}

// Each note starts gap seconds after the one before and keeps ringing under it when ring is longer
// than gap. The empty signal grows as notes are mixed in; an empty list gives an empty signal.
Signal bells(std::initializer_list<float> notes, float gap, float ring) {
    Signal out;
    float at = 0;
    for (float hz : notes) {
        synth::mixInto(out, synth::bell(hz, ring), at, 0.7f);
        at += gap;
    }
    return out;
}

// The phrase supplies pitch and length for each note; brightness and seed are captured by value
// and are the same for the whole phrase.
Signal plucks(std::string_view notes, float bpm, float brightness, std::uint32_t seed) {
    return synth::phrase(notes, {bpm}, [brightness, seed](float hz, float sec) {
        return synth::pluck(hz, sec, brightness, seed);
    });
}

Signal till() {
    // The drawer's ding, then coins settling in it.
    Signal s = synth::bell(synth::noteHz("E6"), 0.6f);
    synth::gain(s, 0.7f);
    for (int i = 0; i < 5; ++i) {
        // i * 7 % 5 runs 0, 2, 4, 1, 3, so the coins sound at 3100, 3840, 4580, 3470 and 4210 Hz:
        // scattered, yet the same on every run.
        Signal c = ping(Wave::Sine, 3100.0f + 370.0f * static_cast<float>((i * 7) % 5), 0.12f, 0.02f);
        synth::mixInto(s, c, 0.08f + 0.045f * static_cast<float>(i), 0.35f);
    }
    return s;
}

Signal jingle() {
    Signal s;
    for (int i = 0; i < 8; ++i) {
        // The same trick over eight pings: i * 5 % 7 runs 0, 5, 3, 1, 6, 4, 2, 0, so the last ping
        // returns to the first one's 2600 Hz.
        const float hz = 2600.0f + 420.0f * static_cast<float>((i * 5) % 7);
        synth::mixInto(s, ping(Wave::Sine, hz, 0.1f, 0.018f), 0.03f * static_cast<float>(i), 0.4f);
    }
    synth::mixInto(s, hiss(0.3f, 17, synth::Filter::HighPass, 5000, 0, 0.7f, {0.01f, 0.1f, 0.3f, 0.1f}), 0,
                   0.2f);
    return s;
}

// The half-life is a fixed share of the length, about five and a half half-lives in all, so a thud
// of any length has nearly died away by its end. The pitch falls an octave, and the noise covers
// only the first half.
Signal thud(float hz, float seconds, std::uint32_t seed) {
    Signal s = ping(Wave::Sine, hz, seconds, seconds * 0.18f, hz * 0.5f);
    synth::mixInto(
        s, hiss(seconds * 0.5f, seed, synth::Filter::LowPass, 700, 300, 0.7f, {0.002f, 0.03f, 0.2f, 0.05f}),
        0, 0.5f);
    return s;
}

Signal creak() {
    // A hinge: a rasping saw that bends in pitch, then the latch.
    Signal hinge = synth::tone({Wave::Saw, 240, 330, 0.45f, 0.6f, 0.5f, 7, 0.6f});
    hinge = synth::bandPass(hinge, 900, 2.5f);
    synth::applyEnvelope(hinge, {0.05f, 0.1f, 0.6f, 0.15f});
    Signal latch = woodTick(900);
    // The latch catches at 0.42 s, just before the 0.45 s hinge tone ends, and the door's thud
    // follows 0.02 s later, so the three run together without a gap.
    synth::mixInto(hinge, latch, 0.42f, 1.2f);
    synth::mixInto(hinge, thud(130, 0.18f, 5), 0.44f, 0.6f);
    return hinge;
}

Signal lightSwitch(float hz) {
    Signal s = ping(Wave::Square, hz, 0.05f, 0.006f);
    // Filtered before the lower ping is mixed in: at 1500 Hz that ping sits at 525 Hz, and the
    // high-pass would strip it out.
    s = synth::highPass(s, 1200);
    synth::mixInto(s, ping(Wave::Sine, hz * 0.35f, 0.06f, 0.01f), 0.004f, 0.5f);
    return s;
}

Signal shutter() {
    // Slats rattling up a rail.
    Signal s;
    // The slats start 0.035 s apart and last 0.05 s, so each overlaps the next. Their pitch climbs
    // from 180 to 306 Hz, and the last ends at 0.785 s, within the 0.85 s of noise laid under
    // them.
    for (int i = 0; i < 22; ++i) {
        Signal slat = ping(Wave::Square, 180.0f + 6.0f * static_cast<float>(i), 0.05f, 0.01f);
        synth::mixInto(s, synth::bandPass(slat, 1400, 1.2f), 0.035f * static_cast<float>(i), 0.5f);
    }
    synth::mixInto(s, hiss(0.85f, 9, synth::Filter::BandPass, 700, 1400, 0.9f, {0.05f, 0.2f, 0.6f, 0.2f}), 0,
                   0.4f);
    return s;
}

// vowel scales both formants together: 1 puts them at 700 and 1200 Hz, while 1.4 moves them to 980
// and 1680 Hz for a smaller throat.
Signal voice(float hz, float toHz, float seconds, float vowel) {
    // A buzzy glottal tone through two formants.
    Signal src = synth::tone({Wave::Saw, hz, toHz, seconds, 1, 0.5f, 6, 0.3f});
    Signal a = synth::bandPass(src, 700 * vowel, 4);
    Signal b = synth::bandPass(src, 1200 * vowel, 5);
    synth::mixInto(a, b, 0, 0.7f);
    synth::applyEnvelope(a, {0.03f, 0.08f, 0.7f, 0.12f});
    // Clipping after the envelope drives the loud middle harder than the quiet start and end.
    synth::softClip(a, 1.5f);
    return a;
}

Signal whistle() {
    Signal s;
    // Each of the three rounds is a high note and then a low one. With notes of 0.22 s, the low
    // one starts 0.02 s after the high one stops, and 0.04 s of silence separates the rounds.
    for (int i = 0; i < 3; ++i) {
        Signal hi = synth::tone({Wave::Sine, 2300, 0, 0.22f, 1, 0.5f, 28, 0.4f});
        Signal lo = synth::tone({Wave::Sine, 1800, 0, 0.22f, 1, 0.5f, 28, 0.4f});
        synth::applyEnvelope(hi, {0.01f, 0.02f, 0.9f, 0.03f});
        synth::applyEnvelope(lo, {0.01f, 0.02f, 0.9f, 0.03f});
        synth::mixInto(s, hi, 0.5f * static_cast<float>(i));
        synth::mixInto(s, lo, 0.5f * static_cast<float>(i) + 0.24f);
    }
    return s;
}

Signal sparkle() {
    Signal s;
    // The pings climb from 1800 to 3880 Hz. The last starts at 0.2 s, before the first ends at
    // 0.25 s, so they blur into one shimmer.
    for (int i = 0; i < 9; ++i)
        synth::mixInto(s, ping(Wave::Sine, 1800.0f + 260.0f * static_cast<float>(i), 0.25f, 0.05f),
                       0.025f * static_cast<float>(i), 0.35f);
    synth::mixInto(s, hiss(0.4f, 29, synth::Filter::HighPass, 3500, 8000, 0.7f, {0.005f, 0.1f, 0.3f, 0.2f}),
                   0, 0.4f);
    return s;
}

Signal fall() {
    Signal s = hiss(0.35f, 41, synth::Filter::LowPass, 1800, 400, 0.8f, {0.05f, 0.1f, 0.5f, 0.1f});
    synth::gain(s, 0.4f);
    // The body lands at 0.3 s, as the 0.35 s rush of cloth runs out; a lighter, higher thud
    // follows at 0.45 s.
    synth::mixInto(s, thud(70, 0.5f, 43), 0.3f, 1.2f);
    synth::mixInto(s, thud(110, 0.3f, 47), 0.45f, 0.6f);
    return s;
}

Signal crunch() {
    Signal s;
    // Each bite has its own seed, so no two share the same noise, and the band alternates between
    // 1800 and 2300 Hz. Bites of 0.07 s every 0.11 s leave short gaps between them.
    for (int i = 0; i < 4; ++i)
        synth::mixInto(
            s,
            hiss(0.07f, 51u + static_cast<std::uint32_t>(i), synth::Filter::BandPass,
                 1800.0f + 500.0f * static_cast<float>(i % 2), 0, 1.5f, {0.002f, 0.02f, 0.4f, 0.03f}),
            0.11f * static_cast<float>(i), 0.8f);
    return s;
}

Signal tape() {
    Signal s = hiss(0.28f, 61, synth::Filter::BandPass, 2500, 5200, 1.8f, {0.01f, 0.05f, 0.8f, 0.05f});
    // Both thuds come after the 0.28 s of tape noise has ended, like two pats on the closed box.
    synth::mixInto(s, thud(200, 0.12f, 63), 0.32f, 0.6f);
    synth::mixInto(s, thud(240, 0.12f, 67), 0.42f, 0.5f);
    return s;
}

// --- ambience ----------------------------------------------------------------------------------

/// A distant horn: two reedy tones, the honk a little flat.
Signal horn(float hz, float seconds) {
    Signal a = synth::tone({Wave::Square, hz, 0, seconds, 0.5f, 0.45f});
    // A ratio of 1.26 is close to a major third: a 370 Hz horn gets a second tone at about 466 Hz.
    Signal b = synth::tone({Wave::Square, hz * 1.26f, 0, seconds, 0.4f, 0.45f});
    synth::mixInto(a, b);
    a = synth::lowPass(a, 1500);
    synth::applyEnvelope(a, {0.02f, 0.05f, 0.8f, 0.06f});
    return a;
}

/// A bird: quick chirps sweeping down.
Signal chirps(std::uint32_t seed) {
    Signal s;
    // The seed alone fixes the bird: 13 gives 13 % 4 = 1, a base of 3100 Hz, and 3 + 13 % 3 = 4
    // chirps, each sweeping from 4030 down to 3100 Hz.
    const float base = 2600.0f + 500.0f * static_cast<float>(seed % 4);
    for (int i = 0; i < 3 + static_cast<int>(seed % 3); ++i) {
        Signal c = synth::tone({Wave::Sine, base * 1.3f, base, 0.07f, 0.8f});
        synth::applyEnvelope(c, {0.005f, 0.02f, 0.6f, 0.02f});
        synth::mixInto(s, c, 0.1f * static_cast<float>(i));
    }
    return s;
}

/// The murmur of a crowd: voices far off, blurred into a band.
Signal murmur(float seconds, std::uint32_t seed) {
    Signal s = synth::filter(synth::noise(seconds, seed), synth::Filter::BandPass, 450, 0, 0.6f);
    Signal talk;
    // One voice starts every half second, so 4 s hold eight. The last starts at 3.5 s and lasts
    // 0.35 s, which keeps the talk inside the block.
    for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
        // 13 leaves 3 when divided by 5, so successive voices step through all five pitches from
        // 120 to 280 Hz before one repeats.
        const float hz = 120.0f + 40.0f * static_cast<float>((seed + static_cast<std::uint32_t>(i) * 13) % 5);
        synth::mixInto(talk, voice(hz, hz * 0.9f, 0.35f, 0.9f + 0.05f * static_cast<float>(i % 4)),
                       0.5f * static_cast<float>(i), 0.08f);
    }
    synth::mixInto(s, synth::lowPass(talk, 900), 0, 1);
    return s;
}

/// One block of the street by day: the hum of traffic, a crowd, now and then a horn, a rickshaw
/// bell or a bird.
Signal streetBlock(int block) {
    constexpr float kBlock = 4;
    const auto seed = static_cast<std::uint32_t>(block * 97 + 13);
    Signal s = synth::lowPass(synth::noise(kBlock, seed), 220);
    synth::gain(s, 0.6f);
    synth::mixInto(s, murmur(kBlock, seed + 1), 0, 0.35f);
    // The differing divisors spread the events. Over the five blocks that make uses, block 0 has a
    // horn and a bird, 1 a bell, 2 a short horn and a bird, 3 a higher horn, and 4 a bird alone.
    if (block % 3 == 0)
        synth::mixInto(s, horn(370.0f + 30.0f * static_cast<float>(block % 4), 0.35f), 1.1f, 0.1f);
    if (block % 5 == 2) synth::mixInto(s, horn(300, 0.18f), 2.6f, 0.08f);
    if (block % 4 == 1) synth::mixInto(s, synth::bell(synth::noteHz("A6"), 0.4f), 0.7f, 0.06f);
    if (block % 2 == 0) synth::mixInto(s, chirps(seed), 2.2f, 0.05f);
    synth::gain(s, 0.5f);
    return s;
}

/// One block of the town at night: crickets, a quieter road, a dog far away.
Signal nightBlock(int block) {
    constexpr float kBlock = 4;
    const auto seed = static_cast<std::uint32_t>(block * 71 + 5);
    Signal s = synth::lowPass(synth::noise(kBlock, seed), 160);
    synth::gain(s, 0.35f);
    // Sixteen chirps 0.25 s apart fill the 4 s exactly, so the rhythm carries on unbroken into the
    // next block and over the loop's seam.
    for (int i = 0; i < 16; ++i) {
        Signal c = synth::tone(
            {Wave::Sine, 4300.0f + 90.0f * static_cast<float>(i % 3), 0, 0.12f, 0.5f, 0.5f, 60, 0.3f});
        synth::applyEnvelope(c, {0.01f, 0.02f, 0.7f, 0.03f});
        synth::mixInto(s, c, 0.25f * static_cast<float>(i), 0.05f);
    }
    // In the four-block loop only the last block has the dog: the same bark twice, 0.3 s apart and
    // a little fainter the second time.
    if (block % 4 == 3) {
        Signal bark = voice(420, 300, 0.16f, 1.4f);
        synth::mixInto(s, synth::lowPass(bark, 1200), 1.5f, 0.06f);
        synth::mixInto(s, synth::lowPass(bark, 1200), 1.8f, 0.05f);
    }
    synth::gain(s, 0.5f);
    return s;
}

/// A seamless loop of `blocks` blocks of four seconds, made whole at once: a loop streamed as
/// it plays would make each block in the middle of a frame. What rings on past the end comes in
/// again at the start.
Signal loopOf(int blocks, Signal (*render)(int)) {
    // Must equal the block length inside the render functions; otherwise blocks would overlap or
    // leave gaps.
    constexpr float kBlock = 4;
    Signal out(kBlock * static_cast<float>(blocks));
    // Taken before mixing, because a block that rings past the end makes out longer than the loop.
    const std::size_t length = out.size();
    for (int b = 0; b < blocks; ++b) synth::mixInto(out, render(b), kBlock * static_cast<float>(b));
    // Adds the overhang to the opening samples, then the resize cuts it off. The order cannot be
    // swapped, and the overhang must be shorter than the loop for all of it to be kept.
    for (std::size_t i = length; i < out.size(); ++i) out.samples[i - length] += out.samples[i];
    out.samples.resize(length);
    return out;
}

CityClips make() {
    CityClips c;
    // The interface clicks pass a room of 0, so they stay dry and short.
    c.click = clip("ui-click", finish(woodTick(1300), 0.5f, 0));
    {
        Signal s = woodTick(1900);
        synth::mixInto(s, woodTick(2400), 0.06f, 0.8f);
        c.clickAlt = clip("ui-click-2", finish(s, 0.5f, 0));
    }
    c.settingsClick = clip("settings-click", finish(lightSwitch(2600), 0.45f, 0));
    c.interact = clip("interact", finish(plucks("D5:0.25 A5:0.5", 240, 0.6f, 3), 0.55f));
    c.notification =
        clip("notification", finish(bells({synth::noteHz("A5"), synth::noteHz("E6")}, 0.12f, 0.7f), 0.5f));
    c.toast = clip("toast", finish(synth::bell(synth::noteHz("G5"), 0.6f), 0.4f));
    {
        Signal s = synth::tone({Wave::Square, 220, 150, 0.28f, 0.6f, 0.35f});
        s = synth::lowPass(s, 1400);
        synth::applyEnvelope(s, {0.005f, 0.05f, 0.7f, 0.08f});
        c.error = clip("error", finish(s, 0.5f));
    }
    c.failed = clip("failed", finish(plucks("E4:0.5 C4:0.5 A3:1", 200, 0.4f, 7), 0.55f));
    c.missionAccept =
        clip("mission-accept",
             finish(synth::phrase("Sa:0.5 Ga:0.5 Pa:1.2", {160}, synth::reed, {1.1f, synth::noteHz("D4")}),
                    0.6f, 0.3f));
    c.missionSuccess =
        clip("mission-success", finish(plucks("D5:0.25 F#5:0.25 A5:0.25 D6:1", 220, 0.7f, 11), 0.65f, 0.3f));
    c.levelUp = clip(
        "level-up",
        finish(bells({synth::noteHz("C6"), synth::noteHz("E6"), synth::noteHz("G6"), synth::noteHz("C7")},
                     0.09f, 1.0f),
               0.6f, 0.3f));
    c.questAccept = clip("quest-accept", finish(plucks("G4:0.5 D5:1", 200, 0.5f, 13), 0.55f));
    c.questComplete =
        clip("quest-complete",
             finish(synth::phrase("Pa:0.5 Dha:0.5 Sa':1.5", {150}, synth::flute, {1.1f, synth::noteHz("D4")}),
                    0.6f, 0.35f));
    c.cash = clip("cash", finish(till(), 0.6f));
    c.coins = clip("coins", finish(jingle(), 0.5f));
    c.pickUp =
        clip("pick-up",
             finish(hiss(0.18f, 71, synth::Filter::BandPass, 900, 2200, 1.2f, {0.02f, 0.05f, 0.5f, 0.06f}),
                    0.45f));
    c.drop = clip("drop", finish(thud(95, 0.3f, 73), 0.6f));
    c.place = clip("place", finish(woodTick(420), 0.6f));
    {
        Signal s = hiss(0.2f, 79, synth::Filter::BandPass, 600, 1100, 1.4f, {0.01f, 0.05f, 0.5f, 0.06f});
        synth::mixInto(s, thud(160, 0.15f, 81), 0.05f, 0.6f);
        c.boxPick = clip("box-pick", finish(s, 0.5f));
    }
    c.boxUnpack = clip("box-unpack", finish(tape(), 0.5f));
    c.eating = clip("eating", finish(crunch(), 0.45f, 0));
    c.door = clip("door", finish(creak(), 0.55f, 0.2f));
    c.switchOn = clip("switch-on", finish(lightSwitch(1500), 0.55f, 0.05f));
    // The same recipe as switching on, but lower and a little quieter, so the two can be told
    // apart by ear.
    c.switchOff = clip("switch-off", finish(lightSwitch(1150), 0.5f, 0.05f));
    c.shopOpen = clip("shop-open", finish(shutter(), 0.55f, 0.2f));
    c.burst = clip("burst", finish(sparkle(), 0.5f, 0.25f));
    {
        Signal s = hiss(0.25f, 83, synth::Filter::BandPass, 500, 1500, 1.0f, {0.02f, 0.06f, 0.6f, 0.08f});
        // The thud lands at 0.22 s, just before the 0.25 s rustle ends, and a faint ring follows
        // 0.02 s later.
        synth::mixInto(s, thud(120, 0.3f, 87), 0.22f, 0.9f);
        synth::mixInto(s, ping(Wave::Square, 340, 0.2f, 0.04f), 0.24f, 0.15f);
        c.garbage = clip("garbage", finish(s, 0.55f));
    }
    c.police = clip("police", finish(whistle(), 0.45f, 0.2f));
    c.dieFall = clip("die-fall", finish(fall(), 0.7f, 0.2f));
    {
        // The drone on C3 lies an octave below the C4 given to the melody, so the two agree in
        // pitch.
        Signal s = synth::drone(synth::noteHz("C3"), 3.2f, 3.2f);
        synth::mixInto(s, synth::phrase("Sa:1 re:1 .Ni:2", {70}, synth::reed, {1.2f, synth::noteHz("C4")}), 0,
                       0.5f);
        // Applied after the mix so that drone and melody rise together.
        synth::fadeIn(s, 0.3f);
        c.dieCry = clip("die-cry", finish(s, 0.45f, 0.3f));
    }
    c.maleAngry = clip("male-angry", finish(voice(150, 110, 0.45f, 0.9f), 0.5f));
    c.femaleAngry = clip("female-angry", finish(voice(300, 240, 0.4f, 1.2f), 0.5f));
    // Clips are pushed in digit order, so the index into keypad equals the digit. The short
    // fade-in softens the tone's abrupt start.
    for (char k = '0'; k <= '9'; ++k) {
        Signal s = synth::keypadTone(k, 0.15f);
        synth::fadeIn(s, 0.004f);
        c.keypad.push_back(synth::toClip(std::string("keypad-") + k, finish(s, 0.4f, 0)));
    }
    // The loops skip finish on purpose: its fade-out would leave a dip at the seam on each pass.
    // Five blocks make 20 s by day and four make 16 s by night.
    c.streetAmbience = synth::toClip("street-ambience", loopOf(5, streetBlock));
    c.nightAmbience = synth::toClip("night-ambience", loopOf(4, nightBlock));
    return c;
}

}  // namespace

const CityClips& cityClips() {
    // The first caller waits while every clip is synthesised, including 36 s of ambience; later
    // calls return the same object, whose reference stays valid until the program shuts down.
    static const CityClips clips = make();
    return clips;
}

}  // namespace content
