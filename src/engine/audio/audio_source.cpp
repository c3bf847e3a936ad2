/*
 * Keeps the playing state of one source as a list of voices: at most one unfinished main voice for
 * the clip, plus one-shots over it. Playing, stopping and seeking edit that list and its flags;
 * the audio system's update then advances the voices through Voice::advance and brings the device
 * in line. The saved position is where a new main voice begins, and positionSet marks one chosen
 * by a seek that no play has used yet.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/detail/source_state.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace detail {

// Moves the voice's own clock and tells whether it is still alive; a paused voice counts as alive
// but stands still. At 44100 Hz and pitch 2, half a second moves it 44100 frames.
bool Voice::advance(double seconds, float pitch, bool looping) {
    if (finished || paused || !clip) return !finished;
    frame += seconds * playablePitch(pitch) * clip.sampleRate();
    const auto frames = static_cast<double>(clip.frames());
    if (frame < frames) return true;
    // A clip without frames ends even when looping, which also keeps fmod from dividing by zero.
    if (looping && frames > 0) {
        frame = std::fmod(frame, frames);
        return true;
    }
    finished = true;
    return false;
}

// Finished voices may still wait in the list for their device source to be released, so they are
// passed over.
Voice* SourceState::main() {
    for (Voice& v : voices)
        if (!v.oneShot && !v.finished) return &v;
    return nullptr;
}
const Voice* SourceState::main() const { return const_cast<SourceState*>(this)->main(); }

}  // namespace detail

AudioSource::AudioSource() : state_(std::make_unique<detail::SourceState>()) {}
AudioSource::~AudioSource() = default;

const AudioClip& AudioSource::clip() const { return state_->clip; }

void AudioSource::setClip(const AudioClip& c) {
    // Setting the same clip again must not interrupt it. One-shots play on through a change, since
    // just the main voice is finished.
    if (c == state_->clip) return;
    if (detail::Voice* m = state_->main()) m->finished = true;
    state_->clip = c;
    state_->position = 0;
    state_->positionSet = false;
}

namespace {
bool canPlay(AudioSource& s, const char* what) {
    if (!s.isActiveAndEnabled()) {
        logWarning("cannot {} on the disabled audio source of \"{}\"", what, s.gameObject().name);
        return false;
    }
    // Voices the device no longer holds can go; a source made before the system joins it now.
    std::erase_if(s.state().voices, [](const detail::Voice& v) { return v.finished && v.al == 0; });
    if (auto* sys = AudioSystem::current()) sys->addSource(s);
    return true;
}
}  // namespace

void AudioSource::play() {
    detail::SourceState& s = *state_;
    if (!s.clip || !canPlay(*this, "play")) return;
    if (detail::Voice* m = s.main()) {
        if (m->paused) {
            m->paused = false;
        } else {
            // Starting over honours a seek made since the last play: after setTime(2) on a 44100
            // Hz clip it begins at frame 88200, otherwise at 0.
            m->frame = s.positionSet ? s.position : 0;
            m->seek = true;
        }
    } else {
        detail::Voice v;
        v.clip = s.clip;
        v.frame = s.position;
        s.voices.push_back(std::move(v));
    }
    s.positionSet = false;
    if (auto* sys = AudioSystem::current()) sys->notePlayed(s.clip);
}

void AudioSource::stop() {
    // Device sources are not touched here; the next update or removeSource gives them back.
    for (detail::Voice& v : state_->voices) v.finished = true;
    state_->position = 0;
    state_->positionSet = false;
}

void AudioSource::pause() {
    for (detail::Voice& v : state_->voices) v.paused = true;
}

void AudioSource::unPause() {
    for (detail::Voice& v : state_->voices) v.paused = false;
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (!c || !canPlay(*this, "play a one-shot")) return;
    // A burst of one-shots never grows without bound: the oldest gives way.
    constexpr int kMostOneShots = 16;
    int count = 0;
    for (auto& v : state_->voices) count += (v.oneShot && !v.finished) ? 1 : 0;
    // New voices go to the back of the list, so the first live one-shot found is the oldest.
    if (count >= kMostOneShots)
        for (auto& v : state_->voices)
            if (v.oneShot && !v.finished) {
                v.finished = true;
                break;
            }
    detail::Voice v;
    v.clip = c;
    v.oneShot = true;
    v.volumeScale = volumeScale;
    state_->voices.push_back(std::move(v));
    if (auto* sys = AudioSystem::current()) sys->notePlayed(c);
}

bool AudioSource::isPlaying() const {
    return std::any_of(state_->voices.begin(), state_->voices.end(),
                       [](const detail::Voice& v) { return !v.finished && !v.paused; });
}

bool AudioSource::isPaused() const {
    return std::any_of(state_->voices.begin(), state_->voices.end(),
                       [](const detail::Voice& v) { return !v.finished && v.paused; });
}

float AudioSource::time() const {
    if (!state_->clip) return 0;
    const detail::Voice* m = state_->main();
    return static_cast<float>((m ? m->frame : state_->position) / state_->clip.sampleRate());
}

void AudioSource::setTimeSamples(std::int64_t frames) {
    detail::SourceState& s = *state_;
    if (!s.clip) return;
    const auto length = static_cast<double>(s.clip.frames());
    double f = static_cast<double>(std::max<std::int64_t>(frames, 0));
    bool ended = false;
    // With 44100 frames, a seek to 100000 lands on 11800 when looping; otherwise the main voice
    // ends and the position returns to 0.
    if (f >= length) {
        if (loop && length > 0)
            f = std::fmod(f, length);
        else
            ended = true;
    }
    detail::Voice* m = s.main();
    if (ended) {
        if (m) m->finished = true;
        s.position = 0;
        s.positionSet = false;
        return;
    }
    if (m) {
        m->frame = f;
        // The frame alone moves just the clock; this flag makes the device jump too.
        m->seek = true;
    }
    s.position = f;
    s.positionSet = true;
}

void AudioSource::setTime(float seconds) {
    if (!state_->clip) return;
    setTimeSamples(
        static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * state_->clip.sampleRate())));
}

void AudioSource::onEnable() {
    if (auto* sys = AudioSystem::current()) sys->addSource(*this);
    if (playOnAwake && state_->clip) play();
}

void AudioSource::onDisable() {
    // The stop comes first because removeSource drops just the finished voices; others would stay
    // in the list with nothing to advance them.
    stop();
    if (auto* sys = AudioSystem::current()) sys->removeSource(*this);
}

void AudioListener::onEnable() {
    if (auto* sys = AudioSystem::current()) sys->addListener(*this);
}

void AudioListener::onDisable() {
    if (auto* sys = AudioSystem::current()) sys->removeListener(*this);
}

}  // namespace engine
