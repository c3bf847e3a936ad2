#include "content/screens/phone/tunes.hpp"

#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <thread>

#include "engine/audio/music.hpp"
#include "engine/audio/synth.hpp"

namespace content::tunes {

namespace synth = engine::synth;

namespace {

synth::Instrument instrument(Lead lead, std::uint32_t seed) {
    switch (lead) {
        case Lead::Sitar:
            return [seed](float hz, float s) {
                // A bright pluck with the buzz of its curved bridge, and a softer octave under it.
                synth::Signal out = synth::pluck(hz, s + 0.6f, 0.75f, seed);
                synth::softClip(out, 1.6f);
                synth::mixInto(out, synth::pluck(hz * 0.5f, s + 0.6f, 0.4f, seed + 7), 0, 0.25f);
                return synth::lowPass(out, 5200);
            };
        case Lead::Santoor:
            return [seed](float hz, float s) {
                // Two strings per note, a hair apart, struck with a light hammer.
                synth::Signal out = synth::pluck(hz, s + 0.8f, 0.95f, seed);
                synth::mixInto(out, synth::pluck(synth::transpose(hz, 0.08f), s + 0.8f, 0.9f, seed + 3),
                               0.004f, 0.8f);
                return out;
            };
        case Lead::Flute:
            return [](float hz, float s) { return synth::flute(hz, s); };
        case Lead::Harmonium:
            return [](float hz, float s) { return synth::reed(hz, s); };
    }
    return [](float hz, float s) { return synth::flute(hz, s); };
}

/// The four strings of the drone, plucked once a cycle; each rings on past the cycle's end so
/// cycles join without a seam.
synth::Signal tanpura(float saHz, float seconds, std::uint32_t seed) {
    synth::Signal out(seconds);
    const float strings[] = {saHz * 0.75f, saHz, saHz, saHz * 0.5f};
    for (int half = 0; half < 2; ++half)
        for (int s = 0; s < 4; ++s) {
            const float at = seconds * (0.5f * static_cast<float>(half) + 0.125f * static_cast<float>(s));
            synth::Signal string = synth::pluck(strings[s], seconds * 0.9f, 0.7f,
                                                seed + static_cast<std::uint32_t>(half * 4 + s));
            synth::softClip(string, 2.5f);
            synth::mixInto(out, synth::lowPass(string, 3200), at, 0.3f);
        }
    return out;
}

/// The parts a piece's cycles are mixed from, each made once: the drone, the two drum cycles,
/// and each line of melody and bass. Safe from any thread.
class Parts {
public:
    template <class Make>
    std::shared_ptr<const synth::Signal> get(const std::string& key, Make make) {
        {
            std::lock_guard lock(mutex_);
            if (auto it = made_.find(key); it != made_.end()) return it->second;
        }
        auto s = std::make_shared<const synth::Signal>(make());
        std::lock_guard lock(mutex_);
        return made_.emplace(key, std::move(s)).first->second;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const synth::Signal>> made_;
};

synth::Signal cycle(const Piece& p, int i, Parts& parts) {
    const synth::Tempo tempo{p.bpm};
    const float seconds = cycleSeconds(p);
    synth::Signal out(seconds);
    synth::mixInto(out, *parts.get("drone", [&] { return tanpura(p.saHz * 0.5f, seconds, 5); }), 0,
                   p.droneGain / 0.3f);

    // The drum comes in half way through the introduction, and fills every fourth cycle.
    if (i >= p.introCycles / 2) {
        const bool fill = !p.drumFill.empty() && i % 4 == 3;
        const auto drum = parts.get(fill ? "fill" : "drum", [&] {
            return synth::handDrum(fill ? p.drumFill : p.drum, tempo, p.saHz, p.drumStepsPerBeat,
                                   fill ? 107 : 101);
        });
        synth::mixInto(out, *drum, 0, p.drumGain);
    }
    if (i >= p.introCycles && !p.melody.empty()) {
        const int line = i - p.introCycles;
        const std::size_t which = static_cast<std::size_t>(line) % p.melody.size();
        // Every other round of the melody an octave up, so the song climbs and settles.
        const bool high = (line / static_cast<int>(p.melody.size())) % 2 == 1;
        if (p.melody[which] != "-") {
            const auto lead = parts.get(fmt::format("lead {} {}", which, high), [&] {
                synth::PhraseOptions o;
                o.saHz = high ? p.saHz * 2 : p.saHz;
                o.legato = p.lead == Lead::Flute || p.lead == Lead::Harmonium ? 1.05f : 1.6f;
                o.gain = high ? p.leadGain * 0.8f : p.leadGain;
                return synth::phrase(p.melody[which], tempo,
                                     instrument(p.lead, static_cast<std::uint32_t>(which + 11)), o);
            });
            synth::mixInto(out, *lead);
        }
        if (!p.bass.empty()) {
            const std::size_t low = static_cast<std::size_t>(line) % p.bass.size();
            const auto bass = parts.get(fmt::format("bass {}", low), [&] {
                synth::PhraseOptions o;
                o.saHz = p.saHz * 0.5f;
                o.legato = 1.1f;
                o.gain = p.bassGain;
                return synth::phrase(p.bass[low], tempo, instrument(Lead::Harmonium, 3), o);
            });
            synth::mixInto(out, *bass);
        }
    }
    out = synth::reverb(out, 0.45f, 0.5f, 0.18f);
    synth::softClip(out, 1.1f);
    synth::gain(out, 0.8f);
    return out;
}

/// Renders pieces' cycles ahead of where they play, on a thread of its own, so the frame that
/// crosses into a new cycle finds it made instead of making it.
class Prefetcher {
public:
    static Prefetcher& get() {
        static Prefetcher p;
        return p;
    }
    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    ~Prefetcher() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    Prefetcher() : thread_([this] { run(); }) {}
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

/// A piece's cycles, made once each and kept while they are near where it plays.
class Cycles : public std::enable_shared_from_this<Cycles> {
public:
    explicit Cycles(Piece piece, std::int64_t length) : piece_(std::move(piece)), length_(length) {}

    /// Cycle i: made now unless it is made or being made already (then it is waited for). The
    /// next one is made ahead meanwhile.
    std::shared_ptr<const synth::Signal> at(int i) {
        auto got = wait(i);
        ahead(i + 1);
        return got;
    }
    /// Starts making cycle i on the prefetch thread.
    void ahead(int i) {
        if (i < 0 || i >= piece_.cycles) return;
        {
            std::lock_guard lock(mutex_);
            if (made_.count(i) || !making_.insert(i).second) return;
        }
        Prefetcher::get().post([weak = weak_from_this(), i] {
            if (auto self = weak.lock()) self->make(i);
        });
    }
    /// Makes every part on the prefetch thread (a round of the melody in both octaves meets each
    /// one), so a jump into the piece later only has to mix its cycle.
    void warm() {
        if (warmed_.exchange(true)) return;
        Prefetcher::get().post([weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self) return;
            const int round = 2 * std::max<int>(1, static_cast<int>(self->piece_.melody.size()));
            for (int k = 0; k < std::min(round + 4, self->piece_.cycles); ++k)
                cycle(self->piece_, self->piece_.introCycles + k, self->parts_);
        });
    }
    /// The longest a cycle rings on into the next: a note held over, and the room's echo.
    static constexpr float kTailSeconds = 6;

private:
    std::shared_ptr<const synth::Signal> wait(int i) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (auto it = made_.find(i); it != made_.end()) return it->second;
            if (making_.insert(i).second) break;
            done_.wait(lock);
        }
        lock.unlock();
        return make(i);
    }
    /// Makes cycle i (it is marked as being made).
    std::shared_ptr<const synth::Signal> make(int i) {
        synth::Signal s = cycle(piece_, i, parts_);
        // Cut to the longest tail, so whether the cycle before is at hand never changes a sample.
        const auto most = static_cast<std::size_t>(length_) + static_cast<std::size_t>(kTailSeconds * s.rate);
        if (s.samples.size() > most) s.samples.resize(most);
        auto made = std::make_shared<const synth::Signal>(std::move(s));
        {
            std::lock_guard lock(mutex_);
            // Only the cycles round this one stay: the one before rings into the one playing.
            std::erase_if(made_, [i](const auto& kv) { return kv.first < i - 2 || kv.first > i + 2; });
            made_[i] = made;
            making_.erase(i);
        }
        done_.notify_all();
        return made;
    }

    const Piece piece_;
    const std::int64_t length_;
    Parts parts_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::map<int, std::shared_ptr<const synth::Signal>> made_;
    std::set<int> making_;
    std::atomic<bool> warmed_{false};
};

/// The piece as a streamed clip over its cycles. One that starts at its beginning (the menu's) has
/// its first cycle and its parts made ahead on the prefetch thread at once; the radio's songs make
/// their parts when first played, since a town keeps six of them and may never tune in: their
/// parts would hold tens of megabytes, and their making would take a core from the town's first
/// seconds.
engine::AudioClip stream(const Piece& piece, bool fromStart) {
    const auto length =
        static_cast<std::int64_t>(std::llround(double(cycleSeconds(piece)) * synth::kSampleRate));
    auto cycles = std::make_shared<Cycles>(piece, length);
    if (fromStart) {
        cycles->ahead(0);
        cycles->warm();
    }
    const auto tail = static_cast<std::int64_t>(Cycles::kTailSeconds * synth::kSampleRate);
    return engine::AudioClip::streamed(
        piece.name, 1, synth::kSampleRate, length * piece.cycles,
        [cycles, length, tail](std::int64_t first, std::span<float> out) {
            cycles->warm();
            std::int64_t f = first;
            std::size_t n = 0;
            while (n < out.size()) {
                const int i = static_cast<int>(f / length);
                const std::int64_t end =
                    std::min<std::int64_t>((i + 1) * length, first + static_cast<std::int64_t>(out.size()));
                const auto now = cycles->at(i);
                // The cycle before rings on into the start of this one, and only there.
                const std::int64_t start = f - std::int64_t(i) * length;
                const auto before = i > 0 && start < tail ? cycles->at(i - 1) : nullptr;
                for (; f < end; ++f, ++n) {
                    const std::int64_t local = f - std::int64_t(i) * length;
                    float v = local < std::int64_t(now->size()) ? now->samples[std::size_t(local)] : 0.0f;
                    if (before && local + length < std::int64_t(before->size()))
                        v += before->samples[std::size_t(local + length)];
                    out[n] = v;
                }
            }
        });
}

}  // namespace

float cycleSeconds(const Piece& p) { return static_cast<float>(p.beatsPerCycle) * 60.0f / p.bpm; }

engine::AudioClip compose(const Piece& piece) { return stream(piece, false); }

// --- the pieces --------------------------------------------------------------------------------

namespace {
const char* kTeental =
    "dha - dhin - dhin - dha - | dha - dhin - dhin - dha - | dha - tin - tin - ta - | ta - dhin - dhin - dha "
    "-";
const char* kTeentalFill =
    "dha - dhin - dhin - dha - | dha - dhin - dhin - dha - | dha te te ka dha te te ka | dha - ti ta dha - "
    "dha -";
const char* kKeherwa = "dha - ge na ti na ka - | na - ka - dhin - na -";
const char* kKeherwaFill = "dha ge na ti na ka dhin na | dha te te ka dha - dha -";
const char* kDadra = "dha - dhin - na - | dha - tin - na -";
const char* kDadraFill = "dha dhin na dha tin na | dha te te dha - -";
}  // namespace

engine::AudioClip menuTheme() {
    Piece p;
    p.name = "Menu Theme";
    p.saHz = 261.63f;
    p.bpm = 100;
    p.beatsPerCycle = 16;
    p.lead = Lead::Sitar;
    // Raag Bhupali: Sa Re Ga Pa Dha, the five notes of a festive evening.
    p.melody = {"Sa:1 Re:1 Ga:2 Pa:1 Ga:1 Re:2 Sa:1 Re:1 Ga:1 Pa:1 Dha:2 Pa:2",
                "Ga:1 Pa:1 Dha:2 Sa':2 Dha:1 Pa:1 Ga:2 Re:1 Ga:1 Pa:2 -:2",
                "Sa':1 Re':1 Sa':1 Dha:1 Pa:2 Ga:1 Pa:1 Dha:1 Pa:1 Ga:1 Re:1 Sa:2 -:2",
                "Ga:0.5 Re:0.5 Ga:1 Pa:2 Dha:1 Sa':1 Dha:1 Pa:1 Ga:2 Re:0.5 Sa:0.5 Re:1 Sa:4"};
    p.bass = {"Sa:8 Pa:8", "Ga:8 Pa:8", "Dha:8 Pa:8", "Re:8 Sa:8"};
    p.drum = kTeental;
    p.drumFill = kTeentalFill;
    p.cycles = 18;
    p.introCycles = 2;
    p.leadGain = 0.55f;
    p.bassGain = 0.16f;
    // The menu starts at its beginning: its first cycle is made while the splash runs.
    return stream(p, true);
}

std::vector<engine::AudioClip> vantxSongs() {
    std::vector<engine::AudioClip> songs;
    Piece a;
    a.name = "VantX: Rickshaw Raja";
    a.saHz = 293.66f;
    a.bpm = 116;
    a.beatsPerCycle = 8;
    a.drumStepsPerBeat = 2;
    a.lead = Lead::Santoor;
    a.melody = {"Sa:0.5 Ga:0.5 Pa:1 Pa:1 Dha:0.5 Pa:0.5 Ma:1 Ga:1 Re:1 Sa:1",
                "Re:0.5 Ma:0.5 Dha:1 Dha:1 Ni:0.5 Dha:0.5 Pa:1 Ma:1 Ga:1 Re:1",
                "Ga:1 Pa:0.5 Dha:0.5 Ni:1 Sa':1 Ni:0.5 Dha:0.5 Pa:1 Dha:1 Pa:1",
                "Ma:1 Ga:0.5 Re:0.5 Ga:1 Ma:0.5 Ga:0.5 Re:1 Sa:2 -:1"};
    a.bass = {"Sa:2 Sa:1 Pa:1 Sa:2 Pa:2", "Ma:2 Ma:1 Sa':1 Ma:2 Sa':2", "Pa:2 Pa:1 Re':1 Pa:2 Re':2",
              "Sa:2 Pa:2 Sa:4"};
    a.drum = kKeherwa;
    a.drumFill = kKeherwaFill;
    a.cycles = 56;
    a.introCycles = 2;
    songs.push_back(compose(a));

    Piece b = a;
    b.name = "VantX: Neon Ghat";
    b.saHz = 261.63f;
    b.bpm = 104;
    b.lead = Lead::Harmonium;
    // Raag Kafi: the flattened third and seventh of a late-night song.
    b.melody = {"Pa:1 ni:0.5 Dha:0.5 Pa:1 Ma:1 ga:1 Re:1 Sa:2",
                "Re:0.5 ga:0.5 Ma:1 Pa:1 Dha:0.5 ni:0.5 Sa':2 ni:1 Pa:1",
                "Sa':1 ni:1 Dha:1 Pa:1 Ma:0.5 Pa:0.5 ga:1 Re:2", "ga:1 Re:1 Sa:1 .ni:1 Sa:4"};
    b.bass = {"Sa:2 Sa:2 Pa:2 Pa:2", "ni:2 ni:2 Ma:2 Ma:2", "ga:2 ga:2 Pa:2 Pa:2", "Re:2 Pa:2 Sa:4"};
    b.leadGain = 0.4f;
    b.cycles = 52;
    songs.push_back(compose(b));

    Piece c = a;
    c.name = "VantX: Monsoon Disco";
    c.saHz = 329.63f;
    c.bpm = 124;
    // Raag Yaman: the raised fourth that makes a love song shine.
    c.melody = {"Ni:0.5 Re:0.5 Ga:1 ma:1 Pa:1 ma:0.5 Ga:0.5 Re:1 Sa:2",
                "Ga:1 ma:0.5 Dha:0.5 Ni:1 Sa':1 Ni:0.5 Dha:0.5 Pa:1 -:2",
                "Pa:0.5 ma:0.5 Ga:1 ma:0.5 Ga:0.5 Re:1 Ga:1 Re:0.5 Sa:0.5 .Ni:2",
                ".Ni:1 Re:1 Ga:2 Re:1 Sa:3"};
    c.bass = {"Sa:4 Pa:4", "Ga:4 Dha:4", "Re:4 Pa:4", "Sa:8"};
    c.cycles = 60;
    songs.push_back(compose(c));
    return songs;
}

std::vector<engine::AudioClip> deshSongs() {
    std::vector<engine::AudioClip> songs;
    Piece a;
    a.name = "DeshFM: Bhatiali Evening";
    a.saHz = 293.66f;
    a.bpm = 100;
    a.beatsPerCycle = 6;
    a.drumStepsPerBeat = 2;
    a.lead = Lead::Flute;
    // Raag Desh: up by Re Ma Pa Ni, down through the flattened seventh, as the boatmen sing it.
    a.melody = {"Re:1 Ma:1 Pa:1 Ni:1.5 Sa':0.5 -:1", "Sa':1 ni:1 Dha:1 Pa:2 -:1", "Ma:1 Ga:1 Re:1 Ga:1 Sa:2",
                "Re:0.5 Ma:0.5 Pa:1 Ma:1 Ga:1 Re:1 Sa:1"};
    // The two strings of the dotara under it.
    a.bass = {"Sa:1 Sa:0.5 Pa:0.5 Sa:1 Pa:1 Sa:1 Pa:1"};
    a.drum = kDadra;
    a.drumFill = kDadraFill;
    a.cycles = 36;
    a.introCycles = 2;
    a.leadGain = 0.45f;
    a.bassGain = 0.22f;
    songs.push_back(compose(a));

    Piece b = a;
    b.name = "DeshFM: Boatman's Song";
    b.saHz = 261.63f;
    b.bpm = 92;
    // Raag Bhairavi: every note but Sa, Ma and Pa flattened, the colour of dawn on the river.
    b.melody = {"Sa:1 re:1 ga:1 Ma:2 ga:1", "Pa:1 dha:1 Pa:1 Ma:1 ga:2", "Ma:1 ga:1 re:1 Sa:1 .ni:1 Sa:1",
                "re:1 ga:0.5 re:0.5 Sa:4"};
    b.cycles = 34;
    songs.push_back(compose(b));

    Piece c = a;
    c.name = "DeshFM: Harvest Dance";
    c.saHz = 329.63f;
    c.bpm = 132;
    c.lead = Lead::Sitar;
    c.melody = {"Sa:0.5 Re:0.5 Ga:1 Pa:1 Ga:0.5 Re:0.5 Sa:2", "Ga:0.5 Pa:0.5 Dha:1 Sa':1 Dha:0.5 Pa:0.5 Ga:2",
                "Pa:1 Dha:1 Pa:0.5 Ga:0.5 Re:1 Ga:2", "Re:1 Ga:0.5 Re:0.5 Sa:1 .Dha:1 Sa:2"};
    c.cycles = 44;
    songs.push_back(compose(c));
    return songs;
}

}  // namespace content::tunes
