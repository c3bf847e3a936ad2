/*
 * Renders short signals and checks them by measurement, not against stored audio: the strength of
 * one frequency, the RMS, the peak and the length. window cuts a time range out of a Signal and
 * level measures one pitch inside it, so a test can ask what sounds at a given moment. The tests
 * build up from single waves through envelopes, filters and effects to note names, phrases, drums
 * and block streaming. The last one puts whole sounds together from those pieces and writes them
 * out as WAV files.
 */
#include "engine/audio/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/music.hpp"
#include "engine/math/math.hpp"
#include "measure.hpp"

using namespace engine;
using namespace engine::synth;

namespace {

constexpr float kRate = kSampleRate;

// Returns a view into s.samples, not a copy, so the Signal must outlive the span and must not be
// resized while it is in use.
std::span<const float> window(const Signal& s, float from, float to) {
    const auto a = static_cast<std::size_t>(from * kRate);
    // Only the end is held to the signal's length. The start must lie inside the signal and not
    // after the end, because b - a is unsigned.
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    return std::span<const float>(s.samples).subspan(a, b - a);
}

// The default end of 1e9 seconds means up to the end of the signal. toneLevel averages over the
// whole window, so a tone that fills half of it reads at about half its amplitude.
float level(const Signal& s, float hz, float from = 0, float to = 1e9f) {
    return measure::toneLevel(window(s, from, std::min(to, s.seconds())), hz, kRate);
}

}  // namespace

TEST(Oscillators, EachWaveSitsOnItsPitchAndHighNotesDoNotAlias) {
    struct Case {
        Wave wave;
        float fundamental;  // of a full-scale wave
    };
    // A square's fundamental is 4/pi, a saw's 2/pi, a triangle's 8/pi^2 of full scale.
    const Case cases[] = {
        {Wave::Sine, 1.0f}, {Wave::Square, 4 / kPi}, {Wave::Saw, 2 / kPi}, {Wave::Triangle, 8 / (kPi * kPi)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        // Over one second both 441 Hz and the 300 Hz probe make whole numbers of cycles, so the
        // tone does not leak into the probe.
        Signal s = tone({.wave = c.wave, .hz = 441, .seconds = 1});
        EXPECT_NEAR(level(s, 441), c.fundamental, 0.03f);
        EXPECT_LT(level(s, 300), 0.01f);
        // A square or saw built from a limited set of harmonics overshoots beside its jumps, so
        // the peak may pass full scale a little.
        EXPECT_LE(peakOf(s), 1.3f);
    }
    // The ninth harmonic of a 5 kHz saw would fold back to 900 Hz if it were not band-limited.
    Signal high = tone({.wave = Wave::Saw, .hz = 5000, .seconds = 1});
    EXPECT_LT(level(high, 900), 0.01f);
    // A saw's fundamental is 2/pi, about 0.64, so this shows that dropping the high harmonics left
    // the note itself at strength.
    EXPECT_GT(level(high, 5000), 0.5f);

    Signal n1 = noise(0.5f, 3), n2 = noise(0.5f, 3), n3 = noise(0.5f, 4);
    EXPECT_EQ(n1.samples, n2.samples);
    EXPECT_NE(n1.samples, n3.samples);
    // Values spread evenly over -1 to 1 have an RMS of 1/sqrt(3), about 0.577.
    EXPECT_NEAR(measure::rms(n1.samples), 1 / std::sqrt(3.0f), 0.02f);
}

TEST(Oscillators, SweepsMoveEvenlyInPitch) {
    Signal s = tone({.hz = 200, .toHz = 800, .seconds = 2});
    // Two octaves in two seconds: an octave a second, so halfway in time is 400 Hz.
    for (float t : {0.02f, 1.0f, 1.98f}) {
        // Equal ratios in equal times: at t = 1 this is 400 Hz, where a sweep even in hertz would
        // already be at 500.
        const float hz = 200 * std::pow(2.0f, t);
        // In a 40 ms window the pitch moves 0.04 octave, about 11 Hz around 400, so it still reads
        // as one tone, yet the window is long enough to tell hz from 1.5 times hz.
        EXPECT_GT(level(s, hz, t - 0.02f, t + 0.02f), 0.8f) << t;
        EXPECT_LT(level(s, hz * 1.5f, t - 0.02f, t + 0.02f), 0.1f) << t;
    }
    Signal v = tone({.hz = 440, .seconds = 1, .vibratoHz = 5, .vibratoSemitones = 1});
    EXPECT_LT(level(v, 440), 0.8f);  // the pitch wanders off 440 and back
}

TEST(Envelopes, AdsrAndDecayShapeTheLevel) {
    Signal s = tone({.hz = 1000, .seconds = 1});
    // On a one-second signal the level climbs to 1 at 0.1 s, falls to 0.5 at 0.3 s, holds until
    // 0.7 s and reaches zero at the end. The release takes up the last 0.3 s of the signal and
    // does not lengthen it, so at 0.85 s it is half done, at 0.25.
    applyEnvelope(s, {.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.3f});
    // At 1000 Hz a cycle lasts 1 ms, so even a 2 ms window holds full peaks and the result follows
    // the envelope, not the wave.
    auto peakIn = [&](float a, float b) { return measure::peak(window(s, a, b)); };
    EXPECT_LT(peakIn(0, 0.01f), 0.11f);
    EXPECT_NEAR(peakIn(0.095f, 0.105f), 1.0f, 0.03f);
    EXPECT_NEAR(peakIn(0.4f, 0.5f), 0.5f, 0.02f);
    EXPECT_NEAR(peakIn(0.84f, 0.86f), 0.25f, 0.03f);
    EXPECT_LT(peakIn(0.995f, 1.0f), 0.02f);

    Signal d = tone({.hz = 1000, .seconds = 1});
    // 0.1 is the time to fall by half: 0.5 after 0.1 s, and after 0.3 s three halvings leave
    // 0.125.
    applyDecay(d, 0.1f);
    EXPECT_NEAR(measure::peak(window(d, 0.1f, 0.102f)), 0.5f, 0.02f);
    EXPECT_NEAR(measure::peak(window(d, 0.3f, 0.302f)), 0.125f, 0.01f);
}

TEST(Filters, PassWhatTheyShouldAndSweep) {
    Signal both = tone({.hz = 200, .seconds = 1});
    mixInto(both, tone({.hz = 5000, .seconds = 1}));
    Signal low = lowPass(both, 1000), high = highPass(both, 1000), band = bandPass(both, 5000, 2);
    // Measuring from 0.1 s on leaves out the start, where a filter is still settling.
    EXPECT_GT(level(low, 200, 0.1f), 0.9f);
    EXPECT_LT(level(low, 5000, 0.1f), 0.05f);
    EXPECT_LT(level(high, 200, 0.1f), 0.05f);
    EXPECT_GT(level(high, 5000, 0.1f), 0.9f);
    EXPECT_LT(level(band, 200, 0.1f), 0.02f);
    EXPECT_GT(level(band, 5000, 0.1f), 0.9f);

    Signal sweep = filter(both, Filter::LowPass, 100, 20000);
    EXPECT_LT(level(sweep, 5000, 0.05f, 0.2f), 0.05f);  // shut at first
    EXPECT_GT(level(sweep, 5000, 0.85f, 1.0f), 0.8f);   // open at the end
}

TEST(Effects, DelayEchoesAndReverbRingsOnPastTheSound) {
    Signal click(0.01f);
    // A single sample of 1 makes the output the effect's own response, so each echo can be read at
    // one index.
    click[0] = 1;
    Signal echoed = delay(click, 0.25f, 0.5f, 1);
    auto at = [&](float t) { return echoed[static_cast<std::size_t>(t * kRate)]; };
    // The first echo comes back at full level and each later one at half the one before. Powers of
    // two are exact in float, so equality holds. The echo at 2 s is still 0.5^7, about 0.008,
    // which is why the tail must run past it.
    EXPECT_EQ(at(0), 1.0f);
    EXPECT_EQ(at(0.25f), 1.0f);
    EXPECT_EQ(at(0.5f), 0.5f);
    EXPECT_EQ(at(0.75f), 0.25f);
    EXPECT_GT(echoed.seconds(), 2.0f);

    Signal note = tone({.hz = 440, .seconds = 0.2f});
    Signal room = reverb(note, 0.8f);
    EXPECT_GT(room.seconds(), 2.0f);
    EXPECT_GT(measure::rms(window(room, 0.4f, 0.8f)), 0.01f);  // the note has stopped; the room has not
    // The tail has to have died away before the signal stops, or its end would be heard as a cut.
    EXPECT_LT(measure::rms(window(room, room.seconds() - 0.01f, room.seconds())), 1e-3f);
}

TEST(Music, NotesAndSwarasByName) {
    struct Case {
        std::string_view name;
        float hz;
    };
    for (Case c : {Case{"A4", 440}, Case{"C4", 261.626f}, Case{"A#3", 233.082f}, Case{"Bb3", 233.082f},
                   Case{"c5", 523.251f}, Case{"E2", 82.407f}}) {
        EXPECT_NEAR(noteHz(c.name), c.hz, 0.01f) << c.name;
    }
    // Each name fails differently: nothing at all, a letter past G, no octave, text left over, and
    // a sharp with no letter.
    for (std::string_view bad : {"", "H4", "A", "A4x", "#4"})
        EXPECT_THROW(noteHz(bad), std::invalid_argument) << bad;

    const float sa = noteHz("C#4");
    EXPECT_FLOAT_EQ(swaraHz("Sa", sa), sa);
    // Pa is seven equal semitones up, 2^(7/12) = 1.4983. The tolerance is tight enough to refuse
    // the pure fifth of 1.5.
    EXPECT_NEAR(swaraHz("Pa", sa) / sa, 1.4983f, 1e-3f);
    // Case matters: lower-case re is one semitone above Sa. A trailing mark raises by an octave
    // and a leading dot lowers by one, so .Ni is 11 - 12 = -1 semitone.
    EXPECT_NEAR(swaraHz("re", sa) / sa, std::pow(2.0f, 1 / 12.0f), 1e-4f);
    EXPECT_NEAR(swaraHz("Sa'", sa) / sa, 2.0f, 1e-4f);
    EXPECT_NEAR(swaraHz(".Ni", sa) / sa, std::pow(2.0f, -1 / 12.0f), 1e-4f);
    EXPECT_THROW(swaraHz("Do", sa), std::invalid_argument);
}

TEST(Music, PhrasesKeepTimeAndNameBadTokens) {
    auto sineNote = [](float hz, float seconds) {
        return tone({.hz = hz, .seconds = seconds, .amplitude = 0.5f});
    };
    // A beat is 0.5 s at 120, so C4 fills 0 to 0.5 s, the rest 0.5 to 1 s and the chord 1 to 2 s.
    // Legato 1 ends each note with its slot; a longer note would spill into the rest measured
    // below.
    Signal p = phrase("C4:1 -:1 E4/G4:2", Tempo{120}, sineNote, {.legato = 1});
    EXPECT_NEAR(p.seconds(), 2.0f, 1e-3f);
    EXPECT_GT(level(p, noteHz("C4"), 0, 0.5f), 0.4f);
    EXPECT_LT(measure::rms(window(p, 0.5f, 1.0f)), 1e-4f);
    EXPECT_GT(level(p, noteHz("E4"), 1, 2), 0.4f);
    EXPECT_GT(level(p, noteHz("G4"), 1, 2), 0.4f);
    EXPECT_LT(level(p, noteHz("C4"), 1, 2), 0.02f);

    // A token without a length lasts one beat, which puts Ga at 2 to 3 s.
    Signal s = phrase("Sa Re Ga", Tempo{60}, sineNote, {.legato = 1, .saHz = 200});
    EXPECT_GT(level(s, swaraHz("Ga", 200), 2, 3), 0.4f);

    try {
        phrase("C4 Q7:1 E4", Tempo{}, sineNote);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message must quote the whole token with its length, so that a mistake can be found
        // in a long phrase.
        EXPECT_NE(std::string(e.what()).find("Q7:1"), std::string::npos);
    }
    EXPECT_THROW(phrase("C4:x", Tempo{}, sineNote), std::invalid_argument);
}

TEST(Music, DrumStrokesLandOnTheirSteps) {
    // At 120 beats a minute in eighths each stroke is a quarter second apart.
    Signal d = handDrum("dha - na | ke tin", Tempo{120});
    EXPECT_GE(d.seconds(), 1.25f);  // five steps, and the last one rings on
    auto loudness = [&](float t) { return measure::rms(window(d, t, t + 0.02f)); };
    EXPECT_GT(loudness(0), 0.05f);
    EXPECT_LT(loudness(0.23f), loudness(0) * 0.5f);  // the rest lets the first stroke die away
    // Each stroke is compared with the sound just before it, so the ringing of the last stroke
    // cannot pass for a new one.
    for (float t : {0.5f, 0.75f, 1.0f}) EXPECT_GT(loudness(t), loudness(t - 0.03f) * 1.5f) << t;
    // The bass drum sits low and the treble on its tuning.
    Signal ge = handDrum("ge", Tempo{60}), na = handDrum("na", Tempo{60}, 330);
    EXPECT_GT(level(ge, 85, 0, 0.3f), level(ge, 330, 0, 0.3f) * 3);
    EXPECT_GT(level(na, 330, 0, 0.2f), level(na, 85, 0, 0.2f) * 3);
    EXPECT_THROW(handDrum("dha boom", Tempo{}), std::invalid_argument);
}

TEST(Music, KeypadTonesAreTheirTwoPitches) {
    Signal five = keypadTone('5', 0.2f);
    // Key 5 is the pair 770 and 1336 Hz; 697 Hz belongs to the row above.
    EXPECT_GT(level(five, 770), 0.3f);
    EXPECT_GT(level(five, 1336), 0.3f);
    EXPECT_LT(level(five, 697), 0.02f);
    EXPECT_THROW(keypadTone('x'), std::invalid_argument);
}

TEST(Music, TheEngineLoopHasNoSeam) {
    Signal e = engineLoop(28, 1);
    ASSERT_EQ(e.size(), static_cast<std::size_t>(kRate));
    float biggestStep = 0;
    for (std::size_t i = 1; i < e.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(e[i] - e[i - 1]));
    // When looped, the last sample is followed by the first. That step may be no bigger than the
    // largest one inside the loop, or it would click on each round.
    EXPECT_LE(std::fabs(e[0] - e[e.size() - 1]), biggestStep);
    // A silent loop would pass the seam check too, so the level is checked as well.
    EXPECT_GT(measure::rms(e.samples), 0.1f);
}

TEST(Music, BlocksStreamWithTailsRingingIntoTheNext) {
    int rendered = 0;
    auto block = [&](int i) {
        ++rendered;
        Signal s(0.6f);  // half a second of block, a tenth of tail
        // Block i holds the constant i + 1, so a sum in the output tells which blocks went into
        // it: 7 is block 3 plus the tail of block 2.
        for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<float>(i + 1);
        return s;
    };
    AudioClip c = streamedBlocks("station", 100, 0.5f, block);
    EXPECT_TRUE(c.isStreamed());
    EXPECT_NEAR(c.length(), 50.0f, 1e-3f);
    std::vector<float> out(4);
    const std::int64_t b = kSampleRate / 2;
    c.read(3 * b - 2, out);  // the end of block 2 and the start of block 3 with its tail
    EXPECT_EQ(out, (std::vector<float>{3, 3, 4 + 3, 4 + 3}));
    c.read(3 * b + kSampleRate / 10, out);  // past the tail
    EXPECT_EQ(out, (std::vector<float>{4, 4, 4, 4}));
    c.read(3 * b + kSampleRate / 10, out);
    // The three reads lie in blocks 2 and 3. Rendering afresh for each read would take at least
    // four calls.
    EXPECT_LE(rendered, 3);  // blocks are kept while they are in use
}

// Example sounds of the kinds the game needs, made only from the pieces above. Each must be
// clean (no clipping, no offset, a soft start and end) and as long as it should be. Set
// KHANPURA_SOUND_DIR to keep them as WAV files to listen to.
namespace {

// The seed changes the noise but not the shape, so different seeds give varied steps of one kind.
Signal footstep(std::uint32_t seed) {
    Signal scuff = filter(noise(0.12f, seed), Filter::BandPass, 900, 500, 0.9f);
    applyDecay(scuff, 0.025f, 0.003f);
    Signal thud = tone({.hz = 110, .toHz = 70, .seconds = 0.12f});
    applyDecay(thud, 0.02f, 0.002f);
    mixInto(scuff, thud, 0, 0.6f);
    normalize(scuff, 0.6f);
    return scuff;
}

Signal cashRegister() {
    Signal drawer = filter(noise(0.25f, 9), Filter::BandPass, 1800, 900, 1.2f);
    applyEnvelope(drawer, {.attack = 0.01f, .decay = 0.1f, .sustain = 0.3f, .release = 0.1f});
    Signal out = drawer;
    gain(out, 0.35f);
    mixInto(out, bell(noteHz("E6"), 0.9f), 0.15f, 0.6f);
    mixInto(out, bell(noteHz("B6"), 0.9f), 0.22f, 0.4f);
    out = reverb(out, 0.2f, 0.5f, 0.15f);
    // Normalizing comes last, since the mixing and the reverb before it change the peak.
    normalize(out, 0.7f);
    return out;
}

Signal shutter() {
    // A metal shutter rolling down: rattling noise, each slat a small knock.
    Signal out(1.4f);
    Signal roll = filter(noise(1.4f, 5), Filter::BandPass, 700, 350, 1.5f);
    // The gain swings between 0.2 and 1.0 fourteen times a second, which turns steady noise into a
    // rattle.
    for (std::size_t i = 0; i < roll.size(); ++i)
        roll[i] *= 0.6f + 0.4f * std::sin(2 * kPi * 14 * float(i) / kRate);
    applyEnvelope(roll, {.attack = 0.05f, .decay = 0.2f, .sustain = 0.8f, .release = 0.3f});
    mixInto(out, roll, 0, 0.5f);
    Signal clang = bell(180, 0.5f);
    mixInto(out, lowPass(clang, 1500), 1.2f, 0.5f);
    normalize(out, 0.7f);
    return out;
}

Signal gunshot() {
    Signal crack = filter(noise(0.5f, 3), Filter::LowPass, 8000, 400, 0.8f);
    applyDecay(crack, 0.04f, 0.0005f);
    Signal boom = tone({.hz = 120, .toHz = 45, .seconds = 0.5f});
    applyDecay(boom, 0.08f, 0.001f);
    mixInto(crack, boom, 0, 0.8f);
    // Clipping after the mix distorts crack and boom together, and doing it before the reverb
    // leaves the tail undistorted.
    softClip(crack, 2);
    fadeOut(crack, 0.1f);
    Signal out = reverb(crack, 0.6f, 0.5f, 0.3f);
    normalize(out, 0.85f);
    return out;
}

Signal radioTune() {
    // A dadra-like feel: drone on C#, a flute line in sargam over six-beat drum cycles.
    const Tempo tempo{100};
    // One tonic tunes everything: the drone sits an octave below it, the drums and the flute an
    // octave above.
    const float sa = noteHz("C#4");
    Signal tune = drone(sa / 2, 8);
    gain(tune, 0.5f);
    mixInto(tune, handDrum("dha dhin na | dha tin na | dha dhin na | dha tin na", tempo, 2 * sa, 1), 0, 0.9f);
    mixInto(tune, handDrum("dha dhin na | dha tin na | ke tin na | dha dhin dhin", tempo, 2 * sa, 1),
            tempo.beats(12), 0.9f);
    Signal line = phrase("Sa:1 Re:0.5 Ga:0.5 Pa:2 Ga:1 Re:1 Sa:2 -:1 .Ni:1 Sa:2", tempo, flute,
                         {.legato = 1.05f, .saHz = sa * 2});
    mixInto(tune, reverb(line, 0.5f, 0.5f, 0.25f), tempo.beats(1), 0.5f);
    // Beat 12 at 100 a minute is 7.2 s in, so the second drum pattern runs past eight seconds. The
    // cut must come before the fade, which has to end on the new last sample.
    tune.samples.resize(static_cast<std::size_t>(8 * kRate));
    fadeOut(tune, 0.8f);
    normalize(tune, 0.8f);
    return tune;
}

}  // namespace

TEST(ExampleSounds, AreCleanAndRenderToWav) {
    struct Example {
        std::string name;
        Signal signal;
        float minSeconds, maxSeconds;
    };
    // The limits leave room for tails: the reed phrase is four beats at 90 a minute, 2.67 s, and
    // may take 2.5 to 3.5.
    const Example examples[] = {
        {"footstep", footstep(1), 0.1f, 0.2f},
        {"cash-register", cashRegister(), 0.8f, 2.5f},
        {"shutter", shutter(), 1.3f, 1.8f},
        {"keypad-5", keypadTone('5'), 0.1f, 0.2f},
        {"gunshot", gunshot(), 0.4f, 3.0f},
        {"engine-loop", engineLoop(30, 2), 1.9f, 2.1f},
        {"reed", phrase("C4:1 E4:1 G4:2", Tempo{90}, reed), 2.5f, 3.5f},
        {"sitar",
         phrase("C#4:0.5 D#4:0.5 F4:1", Tempo{90}, [](float hz, float s) { return pluck(hz, s, 0.8f); }),
         1.0f, 2.0f},
        {"radio-tune", radioTune(), 7.9f, 8.1f},
    };
    const char* keep = std::getenv("KHANPURA_SOUND_DIR");
    const auto dir =
        keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "khanpura-sounds";
    std::filesystem::create_directories(dir);
    for (const Example& ex : examples) {
        SCOPED_TRACE(ex.name);
        const Signal& s = ex.signal;
        EXPECT_GE(s.seconds(), ex.minSeconds);
        EXPECT_LE(s.seconds(), ex.maxSeconds);
        EXPECT_LE(peakOf(s), 0.95f);
        EXPECT_GT(measure::rms(s.samples), 0.02f);
        double mean = 0;
        for (float v : s.samples) mean += v;
        EXPECT_LT(std::fabs(mean / double(s.size())), 0.01);
        // The engine loop is meant to run on into its own start, so it need not end near zero.
        if (ex.name != "engine-loop") {
            EXPECT_LT(std::fabs(s.samples.back()), 0.02f);  // no click at the end
        }

        const auto file = dir / (ex.name + ".wav");
        ASSERT_TRUE(writeWav(toClip(ex.name, s), file));
        // A 44-byte header and two bytes a sample: 16-bit mono.
        EXPECT_EQ(std::filesystem::file_size(file), 44 + s.size() * 2);
    }
    // Only the temporary folder is removed; a folder named by the caller keeps its files.
    if (!keep) std::filesystem::remove_all(dir);
}
