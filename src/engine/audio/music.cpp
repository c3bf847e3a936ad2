/*
 * Builds notes, drum patterns, drones and engine sounds as sample buffers out of the synthesiser's
 * tones, noise, filters and envelopes. Written text is cut into words; phrase turns each word into
 * pitches with noteHz or swaraHz, asks the given instrument for a Signal and mixes it in at a
 * running time in seconds, and handDrum does much the same with strokes. Sounds may overlap,
 * because mixInto lengthens its target when a tail runs past the end. Only streamedBlocks sets up
 * state that outlives its call: a small cache of rendered blocks, owned by the clip's callback.
 */
#include "engine/audio/music.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <list>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Xorshift generator: the seed fixes the whole sequence, so the order in which callers draw
// decides what each one gets. A state of zero would stay zero for ever, hence the 1 in its place.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed * 747796405u + 2891336453u) {
        if (s == 0) s = 1;
    }
    float next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// The views point into `text`, so they are good only as long as its characters are. Blank text
// gives no words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

Signal sine(float hz, float seconds, float amplitude = 1) {
    Tone t;
    t.hz = hz;
    t.seconds = seconds;
    t.amplitude = amplitude;
    return tone(t);
}

}  // namespace

// --- pitch ------------------------------------------------------------------------------------

float noteHz(std::string_view name) {
    auto bad = [&] { return std::invalid_argument(fmt::format("\"{}\" is not a note", name)); };
    if (name.empty()) throw bad();
    // Semitones above C, indexed from A, because octave numbers step up at C and not at A.
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw bad();
    int semis = kSemis[letter - 'A'];
    std::size_t i = 1;
    // Accidentals add up: "F##5" is 5 + 2 = 7, the same as G5, and "Cb4" goes to -1, which lands
    // on B3.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semis += name[i] == '#' ? 1 : -1;
    int octave = 0;
    auto r = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // The octave must be there and must end the name, so "A" and "A4x" are both refused.
    if (r.ec != std::errc() || r.ptr != name.data() + name.size()) throw bad();
    // A4 gives (4 + 1) * 12 + 9 = 69, the 440 Hz reference; Bb2 gives 36 + 10 = 46, about 116.5
    // Hz.
    const int midi = (octave + 1) * 12 + semis;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

float swaraHz(std::string_view swara, float saHz) {
    std::string_view s = swara;
    int octave = 0;
    // Octave marks come off both ends before the name is looked up: ".Ni" becomes 11 - 12 = -1,
    // one semitone below Sa.
    while (!s.empty() && s.front() == '.') {
        --octave;
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == '\'') {
        ++octave;
        s.remove_suffix(1);
    }
    struct Named {
        std::string_view name;
        int semis;
    };
    // Lower case marks the flattened (komal) notes, and the raised (tivra) Ma.
    static constexpr Named kSwaras[] = {{"Sa", 0},  {"sa", 0},  {"re", 1},  {"Re", 2}, {"ga", 3},
                                        {"Ga", 4},  {"Ma", 5},  {"ma", 6},  {"Pa", 7}, {"pa", 7},
                                        {"dha", 8}, {"Dha", 9}, {"ni", 10}, {"Ni", 11}};
    for (const Named& n : kSwaras)
        if (n.name == s) return transpose(saHz, static_cast<float>(n.semis + 12 * octave));
    throw std::invalid_argument(fmt::format("\"{}\" is not a swara", swara));
}

float transpose(float hz, float semitones) { return hz * std::pow(2.0f, semitones / 12.0f); }

// `at` is the written time in seconds. Each token's notes start there, and `at` then moves on by
// the token's beats, whatever length the instrument returns.
Signal phrase(std::string_view notes, Tempo tempo, const Instrument& instrument, const PhraseOptions& o) {
    Signal out;
    float at = 0;
    for (std::string_view token : words(notes)) {
        std::string_view what = token;
        float beats = 1;
        if (const auto colon = token.find(':'); colon != std::string_view::npos) {
            what = token.substr(0, colon);
            const std::string_view b = token.substr(colon + 1);
            auto r = std::from_chars(b.data(), b.data() + b.size(), beats);
            if (r.ec != std::errc() || r.ptr != b.data() + b.size() || beats <= 0)
                throw std::invalid_argument(fmt::format("\"{}\" has no length in beats after ':'", token));
        }
        const float seconds = tempo.beats(beats);
        if (what != "-") {
            std::size_t i = 0;
            // The test is <= so that an empty last part is still read: "C4/" gives "C4" and then
            // "", which is refused rather than dropped.
            while (i <= what.size()) {
                std::size_t j = what.find('/', i);
                if (j == std::string_view::npos) j = what.size();
                const std::string_view one = what.substr(i, j - i);
                i = j + 1;
                float hz = 0;
                try {
                    // Trying notes first cannot misread a swara, because a note must end in its
                    // octave number and no swara name has one.
                    hz = noteHz(one);
                } catch (const std::invalid_argument&) {
                    if (o.saHz <= 0) throw std::invalid_argument(fmt::format("\"{}\" is not a note", token));
                    try {
                        hz = swaraHz(one, o.saHz);
                    } catch (const std::invalid_argument&) {
                        throw std::invalid_argument(fmt::format("\"{}\" is not a note or a swara", token));
                    }
                }
                // `legato` stretches the sound but not the step: at 90 bpm a beat is 0.667
                // seconds, and at 1.2 the note lasts 0.8, so 0.133 seconds overlap what follows.
                // The notes of a chord share `at`.
                mixInto(out, instrument(hz, seconds * o.legato), at, o.gain);
            }
        }
        at += seconds;
    }
    // The phrase lasts at least as long as it is written, rests included.
    if (out.seconds() < at) out.samples.resize(static_cast<std::size_t>(std::ceil(at * out.rate)), 0.0f);
    return out;
}

// --- instruments ------------------------------------------------------------------------------

Signal pluck(float hz, float seconds, float brightness, std::uint32_t seed) {
    // A Karplus-Strong string: `line` holds one period of the wave and is read round and round,
    // each sample being replaced by a damped average of itself and its neighbour.
    Signal out(seconds);
    if (out.empty()) return out;
    brightness = std::clamp(brightness, 0.0f, 1.0f);
    // One period in samples: 440 Hz at 44100 frames a second gives 100. The floor of 20 Hz bounds
    // the buffer, and the floor of 2 keeps a sample's neighbour distinct from itself.
    const auto period =
        static_cast<std::size_t>(std::max(2.0, std::round(double(out.rate) / std::max(20.0f, hz))));
    // The string starts as a burst of noise, darker for a softer pluck.
    std::vector<float> line(period);
    Rng rng(seed);
    float lp = 0;
    const float smooth = 0.95f - 0.6f * brightness;
    for (float& x : line) {
        lp = lp * smooth + rng.next() * (1 - smooth);
        x = lp;
    }
    // Loss per trip round the string, so the note dies away over about its length.
    const double ring = std::max(0.2, double(seconds));
    // The level reaches a thousandth after hz * ring * 1.5 trips. A 440 Hz note of 1 second has
    // 660 of them at about 0.9896 each, and from this loss alone is near a hundredth at its
    // written end.
    const float loss = static_cast<float>(std::pow(0.001, 1.0 / (hz * ring * 1.5)));
    // Averaging neighbours takes the highs off at each trip; an even average takes most.
    const float stretch = 0.5f - 0.4f * brightness;
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = at + 1 == period ? 0 : at + 1;
        const float y = line[at];
        out.samples[i] = y;
        line[at] = loss * ((1 - stretch) * y + stretch * line[next]);
        at = next;
    }
    // The burst has a constant offset: take it off, keep the pick from hissing, and end
    // without a click.
    out = lowPass(highPass(out, 30), 9000);
    // Levelled after the filters, which change the peak, and faded last so the final sample is 0.
    normalize(out, 0.8f);
    fadeOut(out, std::min(0.02f, seconds));
    return out;
}

Signal reed(float hz, float seconds) {
    Signal out(seconds);
    // Two reeds a few cents apart beat gently against each other.
    for (float cents : {-4.0f, 4.0f}) {
        // At 440 Hz the pair sits near 439 and 441, which beats about twice a second.
        Tone t;
        t.wave = Wave::Saw;
        t.hz = hz * std::pow(2.0f, cents / 1200.0f);
        t.seconds = seconds;
        t.amplitude = 0.4f;
        t.vibratoHz = 5;
        t.vibratoSemitones = 0.04f;
        mixInto(out, tone(t));
        t.wave = Wave::Square;
        t.duty = 0.3f;
        t.amplitude = 0.15f;
        mixInto(out, tone(t));
    }
    // The cutoff follows the note up to 1000 Hz, where hz * 6 reaches the fixed limit.
    out = lowPass(out, std::min(6000.0f, hz * 6), 0.8f);
    applyEnvelope(out, {0.06f, 0.15f, 0.8f, std::min(0.2f, seconds * 0.3f)});
    return out;
}

Signal flute(float hz, float seconds) {
    Signal out(seconds);
    Tone t;
    t.hz = hz;
    t.seconds = seconds;
    t.vibratoHz = 5.2f;
    t.vibratoSemitones = 0.12f;
    t.amplitude = 0.6f;
    mixInto(out, tone(t));
    // Vibrato is set in semitones, which is a ratio, so these overtones stay in tune with the note
    // as it wavers.
    t.hz = hz * 2;
    t.amplitude = 0.12f;
    mixInto(out, tone(t));
    t.hz = hz * 3;
    t.amplitude = 0.04f;
    mixInto(out, tone(t));
    // Breath: noise around the note.
    Signal breath = bandPass(noise(seconds, static_cast<std::uint32_t>(hz)), hz * 2, 2);
    gain(breath, 0.25f);
    applyEnvelope(breath, {0.03f, 0.2f, 0.4f, 0.1f});
    mixInto(out, breath);
    applyEnvelope(out, {0.08f, 0.1f, 0.85f, std::min(0.25f, seconds * 0.4f)});
    return out;
}

Signal bell(float hz, float seconds) {
    Signal out(seconds);
    // Partials of a struck bell, the higher ones dying sooner.
    struct Partial {
        float ratio, amplitude;
    };
    static constexpr Partial kPartials[] = {
        {1.0f, 1.0f}, {2.0f, 0.55f}, {2.76f, 0.35f}, {5.4f, 0.2f}, {8.93f, 0.1f}};
    for (const Partial& p : kPartials) {
        // At 44100 frames a second the limit is 13230 Hz: a 2000 Hz bell keeps ratio 5.4 (10800
        // Hz) and drops 8.93 (17860 Hz).
        if (hz * p.ratio > 0.3f * kSampleRate) continue;  // a partial that high only shrills
        Signal s = sine(hz * p.ratio, seconds, p.amplitude);
        // For a 1 second bell the half-life is 0.22 at ratio 1 and about 0.095 at ratio 5.4.
        applyDecay(s, std::max(0.02f, seconds * 0.22f / std::sqrt(p.ratio)), 0.001f);
        mixInto(out, s);
    }
    // The amplitudes add up to 2.2, so the sum has to be brought back under full scale.
    normalize(out, 0.8f);
    fadeOut(out, std::min(0.02f, seconds));
    return out;
}

Signal drone(float saHz, float seconds, float cycleSeconds) {
    Signal out(seconds);
    // A cycle of zero would keep the loop below from ever reaching `seconds`.
    cycleSeconds = std::max(0.5f, cycleSeconds);
    // Pa below Sa, Sa, Sa, and Sa an octave down: the usual tuning of the four strings.
    const float strings[] = {saHz * 0.75f, saHz, saHz, saHz * 0.5f};
    int n = 0;
    for (float cycle = 0; cycle < seconds; cycle += cycleSeconds) {
        for (int s = 0; s < 4; ++s) {
            // With a cycle of 3.2 seconds the strings are struck at 0, 0.8, 1.6 and 2.4, and each
            // rings for 4.16, well into the next cycle.
            const float at = cycle + cycleSeconds * 0.25f * static_cast<float>(s);
            if (at >= seconds) break;
            Signal string = pluck(strings[s], cycleSeconds * 1.3f, 0.75f, static_cast<std::uint32_t>(++n));
            // The flat bridge makes each string buzz.
            softClip(string, 2.5f);
            // Clipping adds high overtones, so this filter has to come after it.
            string = lowPass(string, 3500);
            mixInto(out, string, at, 0.3f);
        }
    }
    // Late plucks ring past `seconds` and have lengthened `out`. The cut must come before the
    // fade-out, which would otherwise fall on the part thrown away.
    out.samples.resize(static_cast<std::size_t>(seconds * out.rate));
    fadeIn(out, std::min(0.3f, seconds * 0.1f));
    fadeOut(out, std::min(0.5f, seconds * 0.1f));
    return out;
}

namespace {

// The tone glides from 100 down to 72 Hz and halves every 0.13 seconds, so it is under 3 percent
// when it ends at 0.7.
Signal bayan(Rng& rng) {
    Tone t;
    t.hz = 100;
    t.toHz = 72;
    t.seconds = 0.7f;
    Signal s = tone(t);
    applyDecay(s, 0.13f);
    Signal thump = lowPass(noise(0.04f, static_cast<std::uint32_t>(rng.next() * 1e6f)), 300);
    applyDecay(thump, 0.01f);
    mixInto(s, thump, 0, 0.5f);
    return s;
}

// `ring` is the half-life of the lowest partial in seconds. The buffer is four of them long, so
// that partial ends at a sixteenth, and the higher ones fall faster in proportion to their pitch.
Signal dayan(float hz, float ring, Rng& rng) {
    Signal s(ring * 4);
    static constexpr float kAmp[] = {1.0f, 0.5f, 0.3f, 0.15f};
    for (int k = 0; k < 4; ++k) {
        Signal p = sine(hz * static_cast<float>(k + 1), ring * 4, kAmp[k]);
        applyDecay(p, ring / static_cast<float>(k + 1), 0.001f);
        mixInto(s, p);
    }
    Signal click = bandPass(noise(0.01f, static_cast<std::uint32_t>(rng.next() * 1e6f)), 3000, 0.7f);
    applyDecay(click, 0.002f);
    mixInto(s, click, 0, 0.25f);
    return s;
}

Signal slap(float hz, float q, float halfLife, Rng& rng) {
    Signal s = bandPass(noise(0.08f, static_cast<std::uint32_t>(rng.next() * 1e6f)), hz, q);
    applyDecay(s, halfLife, 0.001f);
    // Band-passing leaves little of the noise, and how little depends on `hz` and `q`, so the
    // level is set afterwards.
    normalize(s, 0.6f);
    return s;
}

}  // namespace

Signal handDrum(std::string_view strokes, Tempo tempo, float tuneHz, int stepsPerBeat, std::uint32_t seed) {
    Signal out;
    Rng rng(seed);
    // 90 bpm with 2 steps a beat gives 0.333 seconds a step; zero or negative steps count as 1.
    const float step = tempo.beats(1) / static_cast<float>(std::max(1, stepsPerBeat));
    float at = 0;
    for (std::string_view w : words(strokes)) {
        // Skipped before a random number is drawn, so bar lines change neither the timing nor the
        // loudness of the strokes.
        if (w == "|") continue;
        std::string s(w);
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A hand never strikes twice the same.
        const float g = 0.9f + 0.1f * rng.next();
        // Stays empty for a rest, which mixes nothing but still takes its step.
        Signal hit;
        if (s == "-") {
        } else if (s == "ge" || s == "ghe" || s == "ga") {
            hit = bayan(rng);
        } else if (s == "na" || s == "ta") {
            hit = dayan(tuneHz, 0.09f, rng);
        } else if (s == "tin" || s == "tun") {
            hit = dayan(s == "tun" ? tuneHz * 0.5f : tuneHz, 0.22f, rng);
        } else if (s == "dha" || s == "dhin") {
            hit = bayan(rng);
            mixInto(hit, dayan(tuneHz, s == "dha" ? 0.09f : 0.22f, rng), 0, 0.8f);
        } else if (s == "ke" || s == "ka" || s == "kat") {
            hit = slap(260, 2, 0.025f, rng);
        } else if (s == "te" || s == "ti") {
            hit = slap(2600, 1.5f, 0.015f, rng);
        } else {
            throw std::invalid_argument(fmt::format("\"{}\" is not a drum stroke", w));
        }
        if (!hit.empty()) mixInto(out, hit, at, 0.5f * g);
        at += step;
    }
    if (out.seconds() < at) out.samples.resize(static_cast<std::size_t>(std::ceil(at * out.rate)), 0.0f);
    return out;
}

Signal keypadTone(char key, float seconds) {
    static constexpr char kKeys[4][3] = {{'1', '2', '3'}, {'4', '5', '6'}, {'7', '8', '9'}, {'*', '0', '#'}};
    static constexpr float kRows[] = {697, 770, 852, 941};
    static constexpr float kCols[] = {1209, 1336, 1477};
    // Each key is the sum of its row's and its column's tone: '5' is 770 and 1336 Hz. At 0.35
    // apiece they cannot pass 0.7 together.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (kKeys[r][c] == key) {
                Signal s = sine(kRows[r], seconds, 0.35f);
                mixInto(s, sine(kCols[c], seconds, 0.35f));
                fadeIn(s, 0.005f);
                fadeOut(s, 0.01f);
                return s;
            }
    throw std::invalid_argument(fmt::format("'{}' is not a keypad key", key));
}

Signal engineLoop(float firingHz, float seconds, std::uint32_t seed) {
    Signal out(seconds);
    const std::size_t n = out.size();
    if (n == 0) return out;
    // Every part repeats a whole number of times in the loop, so its end meets its start.
    const double loopHz = double(out.rate) / double(n);
    const double f0 = std::max(1.0, std::round(firingHz / loopHz)) * loopHz;
    Rng rng(seed);
    std::vector<double> phases(12);
    for (double& p : phases) p = (rng.next() + 1) * std::numbers::pi;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / out.rate;
        double v = 0;
        // Half orders: a four-stroke fires every other turn, which gives the engine its lope.
        for (int k = 1; k <= 12; ++k) {
            const double hz = f0 * k * 0.5;
            // A sine above half the sample rate would fold back as a wrong pitch. `hz` rises with
            // k, so no later k could fit either.
            if (hz > 0.4 * out.rate) break;
            v += std::sin(kTwoPi * hz * t + phases[static_cast<std::size_t>(k - 1)]) / (k % 2 ? 1.6 * k : k);
        }
        out.samples[i] = static_cast<float>(v);
    }
    // Exhaust noise, pulsing with each firing; filtering the noise twice round and keeping the
    // second pass leaves no seam at the loop point.
    Signal raw = noise(seconds, seed + 7);
    Signal twice = concat(raw, raw);
    twice = bandPass(twice, 450, 0.8f);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / out.rate;
        // Swings between 0.55 and 1 once per firing; the cube narrows the peaks.
        const double pulse = 0.55 + 0.45 * std::pow(0.5 + 0.5 * std::sin(kTwoPi * f0 * t), 3.0);
        out.samples[i] += static_cast<float>(twice.samples[n + i] * 0.8 * pulse);
    }
    softClip(out, 1.4f);
    // The filter starts from silence, so its first frames differ from its settled output. Running
    // it over two copies and keeping the second lets it enter the loop settled. A fade here would
    // dip the sound at each repeat.
    out = lowPass(concat(out, out), 2500);
    out.samples.erase(out.samples.begin(), out.samples.begin() + static_cast<std::ptrdiff_t>(n));
    normalize(out, 0.8f);
    return out;
}

// --- long pieces in blocks --------------------------------------------------------------------

namespace {

// Holds the four blocks used last, so a stream read in small pieces does not render a block for
// each piece. A dropped block is rendered again when asked for, and the shared pointer keeps it
// alive for a reader that still holds it.
struct BlockCache {
    std::function<Signal(int)> render;
    int blocks = 0;
    std::int64_t blockFrames = 0;
    std::list<std::pair<int, std::shared_ptr<const Signal>>> recent;  // most recent first

    std::shared_ptr<const Signal> block(int i) {
        for (auto it = recent.begin(); it != recent.end(); ++it)
            if (it->first == i) {
                recent.splice(recent.begin(), recent, it);
                return recent.front().second;
            }
        auto s = std::make_shared<const Signal>(render(i));
        recent.emplace_front(i, s);
        if (recent.size() > 4) recent.pop_back();
        return s;
    }
};

}  // namespace

AudioClip streamedBlocks(std::string name, int blocks, float blockSeconds,
                         std::function<Signal(int block)> render, int rate) {
    auto cache = std::make_shared<BlockCache>();
    cache->render = std::move(render);
    cache->blocks = std::max(0, blocks);
    // At least one frame, because the callback divides by this.
    cache->blockFrames = std::max<std::int64_t>(1, std::llround(double(blockSeconds) * rate));
    const std::int64_t total = cache->blockFrames * cache->blocks;
    // The callback shares ownership of the cache, which therefore lives as long as the callback
    // does. Samples are taken one for one, so `render` has to deliver them at `rate`.
    return AudioClip::streamed(
        std::move(name), 1, rate, total, [cache](std::int64_t first, std::span<float> out) {
            const std::int64_t B = cache->blockFrames;
            std::int64_t f = first;
            std::size_t i = 0;
            while (i < out.size()) {
                const int b = static_cast<int>(f / B);
                const std::int64_t runEnd =
                    std::min<std::int64_t>((b + 1) * B, first + static_cast<std::int64_t>(out.size()));
                auto cur = cache->block(b);
                // The block before rings on into this one.
                std::shared_ptr<const Signal> prev = b > 0 ? cache->block(b - 1) : nullptr;
                for (; f < runEnd; ++f, ++i) {
                    // With blocks of 88200 frames, frame 100000 is frame 11800 of block 1 and adds
                    // frame 100000 of block 0. A block rings over the next one only; what lies
                    // past twice the block length is not heard.
                    const std::int64_t local = f - std::int64_t(b) * B;
                    float v = local < std::int64_t(cur->size()) ? cur->samples[std::size_t(local)] : 0.0f;
                    if (prev && local + B < std::int64_t(prev->size()))
                        v += prev->samples[std::size_t(local + B)];
                    out[i] = v;
                }
            }
        });
}

}  // namespace engine::synth
