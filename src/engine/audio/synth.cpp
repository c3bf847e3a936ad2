/*
 * Makes and shapes buffers of float samples and turns them into clips. tone writes a Signal sample
 * by sample from a running phase; envelopes, fades, softClip, gain and normalize change a Signal
 * in place, while filter, delay, reverb and concat return a new one. mixInto adds one Signal to
 * another, lengthening the target when needed. Samples may pass 1 on the way, and toClip clamps
 * them when it goes to 16 bits. Nothing here converts between sample rates, so signals that are
 * combined must share one.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Rounds to the nearest frame; zero and negative lengths give 0, so signals made from them are
// empty.
std::size_t framesFor(float seconds, int rate) {
    return seconds > 0 ? static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * rate)) : 0;
}

// Small, fast and the same everywhere.
struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {
        // A state of zero would stay zero through every shift.
        if (s == 0) s = 1;
    }
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Smooths the jump of a saw or square at its wrap, which is what keeps high notes clean.
double polyBlep(double t, double dt) {
    // `t` is the phase and `dt` its step per sample. The correction climbs from 0 to 1 in the last
    // step before the wrap, jumps to -1 and returns to 0 in the step after. A saw less this passes
    // through 0 where it would leap from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Signal::Signal(float seconds, int r) : rate(r), samples(framesFor(seconds, r), 0.0f) {}

Signal tone(const Tone& t, int rate) {
    Signal out(t.seconds, rate);
    const std::size_t n = out.size();
    Noise rng(t.seed);
    const double from = std::max(1.0f, t.hz);
    const double to = t.toHz > 0 ? t.toHz : from;
    const double ratio = to / from;
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = n > 1 ? double(i) / double(n - 1) : 0;
        // Glides by equal ratios in equal times: 100 to 72 Hz is at about 84.9 halfway, not 86.
        double hz = from * std::pow(ratio, u);
        if (t.vibratoHz > 0 && t.vibratoSemitones != 0)
            hz *=
                std::pow(2.0, t.vibratoSemitones / 12.0 * std::sin(kTwoPi * t.vibratoHz * double(i) / rate));
        // Half a turn per sample is the highest pitch the rate can hold. The limit also means one
        // subtraction is enough to bring the phase back below 1.
        const double dt = std::min(hz / rate, 0.5);
        double v = 0;
        switch (t.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Saw:
                v = 2 * phase - 1 - polyBlep(phase, dt);
                break;
            case Wave::Square: {
                const double duty = std::clamp(double(t.duty), 0.05, 0.95);
                v = phase < duty ? 1 : -1;
                v += polyBlep(phase, dt);
                // The falling edge at `duty` gets the same smoothing, with the phase shifted so
                // that it wraps there.
                v -= polyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
                // A duty of 0.3 averages 0.3 - 0.7 = -0.4; taking that off leaves levels of 1.4
                // and -0.6, so the wave can pass 1 before `amplitude` is applied.
                v -= 2 * duty - 1;  // an uneven square would otherwise carry an offset
                break;
            }
            case Wave::Triangle:
                v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case Wave::Noise:
                v = rng.next();
                break;
        }
        out.samples[i] = static_cast<float>(v) * t.amplitude;
        phase += dt;
        if (phase >= 1) phase -= 1;
    }
    return out;
}

Signal noise(float seconds, std::uint32_t seed, float amplitude, int rate) {
    Tone t;
    t.wave = Wave::Noise;
    t.seconds = seconds;
    t.seed = seed;
    t.amplitude = amplitude;
    return tone(t, rate);
}

// --- envelopes --------------------------------------------------------------------------------

void applyEnvelope(Signal& s, const Adsr& e) {
    const double rate = s.rate;
    const double len = static_cast<double>(s.size()) / rate;
    // Release is served first, then attack, and decay gets what is left. In 0.3 seconds, an attack
    // of 0.06, a decay of 0.15 and a release of 0.2 keep all but the decay, which shrinks to 0.04.
    const double release = std::clamp(double(e.release), 0.0, len);
    const double attack = std::clamp(double(e.attack), 0.0, len - release);
    const double decay = std::clamp(double(e.decay), 0.0, len - release - attack);
    const double releaseAt = len - release;
    // The level the release starts from, if it cuts into the attack or decay.
    auto level = [&](double t) {
        if (t < attack) return attack > 0 ? t / attack : 1.0;
        if (t < attack + decay) return 1 - (1 - e.sustain) * (t - attack) / decay;
        return double(e.sustain);
    };
    const double fromLevel = level(releaseAt);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        double g = t < releaseAt ? level(t) : fromLevel * (release > 0 ? (len - t) / release : 0);
        s.samples[i] *= static_cast<float>(std::max(0.0, g));
    }
}

void applyDecay(Signal& s, float halfLife, float attack) {
    const double k = std::log(0.5) / std::max(1e-4f, halfLife);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / s.rate;
        // The attack ramp multiplies the decay and does not delay it, so a long attack never
        // reaches full level.
        const double a = attack > 0 && t < attack ? t / attack : 1.0;
        s.samples[i] *= static_cast<float>(a * std::exp(k * t));
    }
}

void fadeIn(Signal& s, float seconds) {
    const std::size_t n = std::min(s.size(), framesFor(seconds, s.rate));
    for (std::size_t i = 0; i < n; ++i) s.samples[i] *= float(i) / float(n);
}

void fadeOut(Signal& s, float seconds) {
    const std::size_t n = std::min(s.size(), framesFor(seconds, s.rate));
    // Counts back from the end, so the last sample is multiplied by 0. With n at 0 the loop does
    // not run and nothing is divided by it.
    for (std::size_t i = 0; i < n; ++i) s.samples[s.size() - 1 - i] *= float(i) / float(n);
}

// --- filters ----------------------------------------------------------------------------------

Signal filter(const Signal& s, Filter kind, float hz, float toHz, float q) {
    Signal out = s;
    const double nyquistSafe = 0.45 * s.rate;
    const double from = std::clamp(double(hz), 10.0, nyquistSafe);
    const double to = toHz > 0 ? std::clamp(double(toHz), 10.0, nyquistSafe) : from;
    q = std::max(q, 0.1f);
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // A second-order section. Everything is divided by a0 here so the sample loop need not do it.
    // Low-pass leaves a steady level unchanged, and band-pass leaves its centre frequency
    // unchanged.
    auto design = [&](double f) {
        const double w = kTwoPi * f / s.rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        switch (kind) {
            case Filter::LowPass:
                b0 = (1 - c) / 2;
                b1 = 1 - c;
                b2 = (1 - c) / 2;
                break;
            case Filter::HighPass:
                b0 = (1 + c) / 2;
                b1 = -(1 + c);
                b2 = (1 + c) / 2;
                break;
            case Filter::BandPass:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
    };
    const std::size_t n = s.size();
    // The last two inputs and outputs, starting as if silence came before, so the first samples of
    // a loud signal are not yet settled.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    design(from);
    for (std::size_t i = 0; i < n; ++i) {
        // A sweep works out new coefficients every 32 samples only, as they need a sine and a
        // cosine. The history carries over, so the sound runs on.
        if (to != from && i % 32 == 0)
            design(from * std::pow(to / from, n > 1 ? double(i) / double(n - 1) : 0));
        const double x = s.samples[i];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out.samples[i] = static_cast<float>(y);
    }
    return out;
}

// --- effects ----------------------------------------------------------------------------------

Signal delay(const Signal& s, float seconds, float feedback, float mix) {
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    const std::size_t gap = std::max<std::size_t>(1, framesFor(seconds, s.rate));
    // Echoes until they fall below a thousandth, at most four seconds of them.
    const double repeats = feedback > 0 ? std::ceil(std::log(1e-3) / std::log(double(feedback))) : 1;
    // Feedback 0.5 needs 10 repeats to fall below a thousandth, so a gap of 0.25 seconds adds a
    // tail of 2.5.
    const std::size_t tail = std::min(gap * static_cast<std::size_t>(repeats), framesFor(4, s.rate));
    // The echo line: the input `gap` late, plus its own echoes, each `feedback` as loud.
    std::vector<float> line(s.size() + tail, 0.0f);
    // Has to run forwards: line[i - gap] must already hold its own echoes.
    for (std::size_t i = gap; i < line.size(); ++i) {
        const float in = i - gap < s.size() ? s.samples[i - gap] : 0.0f;
        line[i] = in + line[i - gap] * feedback;
    }
    Signal out;
    out.rate = s.rate;
    out.samples.resize(line.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float dry = i < s.size() ? s.samples[i] : 0.0f;
        out.samples[i] = dry + line[i] * mix;
    }
    return out;
}

namespace {

struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0;
    // Returns what went in one line length ago and feeds it back through the smoothed `store`, so
    // highs die sooner than lows. The slot must be read before it is overwritten.
    float process(float x, float feedback, float damp) {
        const float y = line[at];
        store = y * (1 - damp) + store * damp;
        line[at] = x + store * feedback;
        if (++at == line.size()) at = 0;
        return y;
    }
};

struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    float process(float x) {
        const float b = line[at];
        const float y = b - x;
        line[at] = x + b * 0.5f;
        if (++at == line.size()) at = 0;
        return y;
    }
};

}  // namespace

Signal reverb(const Signal& s, float room, float damping, float mix) {
    room = std::clamp(room, 0.0f, 1.0f);
    damping = std::clamp(damping, 0.0f, 1.0f);
    // Keeps the delays equal in time at other rates: 1116 samples are about 25 milliseconds at
    // 44100 and become 558 at 22050.
    const double scale = s.rate / 44100.0;
    // Tunings of the classic eight-comb, four-all-pass room, spread so no two ring together.
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllPasses[] = {556, 441, 341, 225};
    std::vector<Comb> combs;
    for (int d : kCombs)
        combs.push_back({std::vector<float>(std::max<std::size_t>(1, std::size_t(d * scale)), 0.0f)});
    std::vector<AllPass> passes;
    for (int d : kAllPasses)
        passes.push_back({std::vector<float>(std::max<std::size_t>(1, std::size_t(d * scale)), 0.0f)});
    // Between 0.7 and 0.98, so below 1, and the combs die away instead of building up.
    const float feedback = 0.7f + 0.28f * room;
    const float damp = 0.4f * damping;
    const std::size_t tail = framesFor(0.5f + 2.5f * room, s.rate);
    Signal out;
    out.rate = s.rate;
    out.samples.resize(s.size() + tail);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float dry = i < s.size() ? s.samples[i] : 0.0f;
        const float in = dry * 0.015f;
        float wet = 0;
        for (Comb& c : combs) wet += c.process(in, feedback, damp);
        // The combs run side by side and are summed, but the all-passes run in a chain, each
        // thickening the echoes of the one before.
        for (AllPass& p : passes) wet = p.process(wet);
        out.samples[i] = dry * (1 - mix) + wet * mix * 3.0f;
    }
    // The tail has a fixed length and may still be sounding where it is cut.
    fadeOut(out, std::min(0.3f, out.seconds()));
    return out;
}

void softClip(Signal& s, float drive) {
    drive = std::max(drive, 1e-3f);
    // Brings 1 back to 1 after the curve, while quiet samples are raised, about 2.5 times at drive
    // 2.5. The floor on `drive` avoids dividing by zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& x : s.samples) x = std::tanh(x * drive) * norm;
}

// --- mixing -----------------------------------------------------------------------------------

void mixInto(Signal& into, const Signal& s, float atSeconds, float g) {
    // A negative start counts as 0. The place is worked out at the target's rate.
    const std::size_t at = framesFor(std::max(0.0f, atSeconds), into.rate);
    if (into.samples.size() < at + s.size()) into.samples.resize(at + s.size(), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) into.samples[at + i] += s.samples[i] * g;
}

Signal concat(const Signal& a, const Signal& b) {
    Signal out = a;
    out.samples.insert(out.samples.end(), b.samples.begin(), b.samples.end());
    return out;
}

void gain(Signal& s, float g) {
    for (float& x : s.samples) x *= g;
}

float peakOf(const Signal& s) {
    float p = 0;
    for (float x : s.samples) p = std::max(p, std::fabs(x));
    return p;
}

void normalize(Signal& s, float peak) {
    const float p = peakOf(s);
    // Silence is left alone, since there is no peak to divide by.
    if (p > 1e-9f) gain(s, peak / p);
}

namespace {
// Clips are kept as 16-bit samples: half the memory of floats, and all a mixer plays anyway.
std::int16_t pcm(float v) {
    // The clamp keeps loud samples from overflowing 16 bits; -1 gives -32767, so both signs have
    // the same range.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

AudioClip toClip(std::string name, const Signal& mono) {
    std::vector<std::int16_t> out(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) out[i] = pcm(mono.samples[i]);
    return AudioClip::fromPcm16(std::move(name), 1, mono.rate, std::move(out));
}

AudioClip toClip(std::string name, const Signal& left, const Signal& right) {
    const std::size_t n = std::max(left.size(), right.size());
    // Left goes to the even places and right to the odd. The zeros let a shorter side end in
    // silence.
    std::vector<std::int16_t> inter(n * 2, 0);
    for (std::size_t i = 0; i < left.size(); ++i) inter[i * 2] = pcm(left.samples[i]);
    for (std::size_t i = 0; i < right.size(); ++i) inter[i * 2 + 1] = pcm(right.samples[i]);
    return AudioClip::fromPcm16(std::move(name), 2, left.rate, std::move(inter));
}

}  // namespace engine::synth
