/*
 * Advances each voice's clock, then makes OpenAL follow it, so play positions do not depend on a
 * device being open. An update finds the ear, works out gain, pitch and position into a Mix, and
 * hands each voice to Impl::sync, which acquires, fills, seeks, pauses or releases a device
 * source. Voices beyond the device's limit advance unheard and join in at their current frame once
 * a source is free. Clips in memory share one buffer per device opening, while streamed ones go
 * through a small queue per voice. Without a context the system is silent and sync does nothing.
 */
#include "engine/audio/audio_system.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/detail/clip_data.hpp"
#include "engine/audio/detail/source_state.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {

AudioSystem* gCurrent = nullptr;
// Counts openings of a device, so a clip's device copy from an earlier one is never touched.
std::uint64_t gDeviceOpenings = 0;

// Sources go back to the idle list instead of being deleted, so this caps how many one system ever
// creates.
constexpr int kMostDeviceVoices = 64;
// A streamed clip keeps four pieces of a quarter second each queued on the device.
constexpr int kStreamPieces = 4;
// Together the pieces last one second at pitch 1, or a quarter second at pitch 4; a longer gap
// between updates drains the queue.
constexpr double kStreamPieceSeconds = 0.25;

// A voice from playClipAtPoint: it has no source object, so it carries its own fixed place and
// volume.
struct FreeVoice {
    detail::Voice voice;
    Vec3 position{0};
    float volume = 1;
};

// What a voice should sound like this frame.
struct Mix {
    float gain = 1;
    float pitch = 1;
    bool looping = false;
    Vec3 position{0};  // the device's frame: x right, y up, z towards the listener
    bool held = false;
};

// Gain for a distance, at most 1. With minD 1 and maxD 5, a distance of 3 gives 0.5 linearly and
// about 0.33 logarithmically; at 10 the linear gain is 0 and the other stays at 0.2.
float rolloffGain(AudioRolloff r, float d, float minD, float maxD) {
    // The floor avoids a division by zero, and a maxD not below minD keeps std::clamp's bounds in
    // order.
    minD = std::max(minD, 1e-3f);
    maxD = std::max(maxD, minD);
    if (r == AudioRolloff::Linear) {
        if (d <= minD) return 1;
        if (d >= maxD) return 0;
        return 1 - (d - minD) / (maxD - minD);
    }
    return minD / std::clamp(d, minD, maxD);
}

ALenum formatOf(const AudioClip& c, bool floats) {
    if (floats) return c.channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    return c.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

void releaseBufferHook(std::uint64_t device, unsigned buffer);

}  // namespace

struct AudioSystem::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // The value of gDeviceOpenings when this device opened; clip buffers carry the same stamp, so
    // a buffer number from another opening is not reused.
    std::uint64_t opening = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<ALuint> idle;  // device sources not in use
    int created = 0;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;
    std::vector<FreeVoice> freeVoices;
    // The listener's pose this frame.
    Vec3 earPosition{0};
    Quat earRotation = identity();

    bool open() const { return context != nullptr; }

    // Gives a device source, or 0 when the cap is reached or the device has no more. The first
    // alGetError clears an older error, so that the check after alGenSources judges that call
    // alone.
    unsigned acquire() {
        if (!idle.empty()) {
            const ALuint s = idle.back();
            idle.pop_back();
            return s;
        }
        if (created >= kMostDeviceVoices) return 0;
        ALuint s = 0;
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++created;
        return s;
    }

    // Takes the voice off the device but leaves its clock alone. The source is stopped and its
    // buffers detached first, since OpenAL will not delete a buffer that is still attached.
    // Setting seek makes a later device source start at the voice's current frame.
    void release(detail::Voice& v) {
        if (v.al == 0) return;
        if (open()) {
            alSourceStop(v.al);
            alSourcei(v.al, AL_BUFFER, 0);
            if (v.stream[0] != 0) alDeleteBuffers(kStreamPieces, v.stream);
            idle.push_back(v.al);
        }
        v.al = 0;
        std::fill(std::begin(v.stream), std::end(v.stream), 0u);
        v.seek = true;
    }

    // The device's copy of a clip held in memory, made on first use.
    unsigned bufferOf(const AudioClip& c) {
        AudioClip::Data& d = *c.data();
        // Buffer numbers mean something just within one opening; after a reopen the clip is
        // uploaded again.
        if (d.buffer != 0 && d.device == opening) return d.buffer;
        ALuint b = 0;
        alGetError();
        alGenBuffers(1, &b);
        const bool floats = !d.floats.empty();
        const void* data =
            floats ? static_cast<const void*>(d.floats.data()) : static_cast<const void*>(d.pcm16.data());
        const auto bytes =
            static_cast<ALsizei>(floats ? d.floats.size() * sizeof(float) : d.pcm16.size() * 2);
        alBufferData(b, formatOf(c, floats), data, bytes, d.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            logError("the sound device refused the clip \"{}\"", d.name);
            alDeleteBuffers(1, &b);
            return 0;
        }
        d.buffer = b;
        d.device = opening;
        return b;
    }

    // Fills one stream piece from the voice's next frame; false at the end of a clip that
    // does not loop.
    bool fillPiece(detail::Voice& v, ALuint buffer, bool looping) {
        const AudioClip& c = v.clip;
        const std::int64_t total = c.frames();
        if (total <= 0) return false;
        if (v.streamNext >= total) {
            if (!looping) return false;
            v.streamNext %= total;
        }
        const auto piece = static_cast<std::int64_t>(kStreamPieceSeconds * c.sampleRate());
        std::vector<float> samples(static_cast<std::size_t>(piece * c.channels()));
        std::int64_t filled = 0;
        // A piece may cross the loop point: with 30000 frames, 11025 per piece and streamNext at
        // 25000, it takes 5000 frames from the end and 6025 from the start. Without looping the
        // last piece is simply shorter.
        while (filled < piece) {
            if (v.streamNext >= total) {
                if (!looping) break;
                v.streamNext = 0;
            }
            const std::int64_t n = std::min(piece - filled, total - v.streamNext);
            c.read(v.streamNext,
                   std::span<float>(samples).subspan(static_cast<std::size_t>(filled * c.channels()),
                                                     static_cast<std::size_t>(n * c.channels())));
            v.streamNext += n;
            filled += n;
        }
        if (filled == 0) return false;
        alBufferData(buffer, formatOf(c, true), samples.data(),
                     static_cast<ALsizei>(filled * c.channels() * static_cast<std::int64_t>(sizeof(float))),
                     c.sampleRate());
        alSourceQueueBuffers(v.al, 1, &buffer);
        return true;
    }

    // Brings the device's side of one voice in line with it.
    void sync(detail::Voice& v, const Mix& m) {
        if (!open()) return;
        // Releasing sets al to 0, which is what lets the caller erase the finished voice.
        if (v.finished) {
            release(v);
            return;
        }
        const bool streamed = v.clip.isStreamed();
        if (v.al == 0) {
            v.al = acquire();
            if (v.al == 0) return;  // every device voice is busy: this one plays unheard
            v.seek = true;
            // Positions from toDevice are already relative to the ear, and the gain already
            // includes distance, so the device must apply neither again.
            alSourcei(v.al, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(v.al, AL_ROLLOFF_FACTOR, 0);
            if (streamed) {
                alGenBuffers(kStreamPieces, v.stream);
            } else {
                const unsigned b = bufferOf(v.clip);
                if (b == 0) {
                    release(v);
                    return;
                }
                alSourcei(v.al, AL_BUFFER, static_cast<ALint>(b));
            }
        }
        alSourcef(v.al, AL_GAIN, m.gain);
        alSourcef(v.al, AL_PITCH, m.pitch);
        // A queue on the device holds just a part of the clip, so streams wrap round in fillPiece
        // instead.
        alSourcei(v.al, AL_LOOPING, !streamed && m.looping ? AL_TRUE : AL_FALSE);
        alSource3f(v.al, AL_POSITION, m.position.x, m.position.y, m.position.z);

        // A seek waits while the voice is held, and happens as it plays on.
        if (v.seek && !m.held) {
            v.seek = false;
            alSourceStop(v.al);
            const auto at = static_cast<std::int64_t>(v.frame);
            if (streamed) {
                // Detaching the buffer empties the queue of the stopped source, so that all four
                // pieces can be filled afresh.
                alSourcei(v.al, AL_BUFFER, 0);
                v.streamNext = at;
                for (ALuint b : v.stream)
                    if (!fillPiece(v, b, m.looping)) break;
            } else {
                // An offset must lie inside the buffer, hence the limit to the last frame. It is
                // set while stopped and takes effect at alSourcePlay.
                alSourcei(v.al, AL_SAMPLE_OFFSET,
                          static_cast<ALint>(std::min<std::int64_t>(at, v.clip.frames() - 1)));
            }
            alSourcePlay(v.al);
            return;
        }

        if (v.seek) return;
        if (streamed) {
            ALint done = 0;
            alGetSourcei(v.al, AL_BUFFERS_PROCESSED, &done);
            // Played pieces are taken off the queue, refilled and queued again. At the end of a
            // clip that does not loop, a piece stays off the queue but remains in v.stream, where
            // release deletes it.
            while (done-- > 0) {
                ALuint b = 0;
                alSourceUnqueueBuffers(v.al, 1, &b);
                fillPiece(v, b, m.looping);
            }
        }
        ALint state = 0;
        alGetSourcei(v.al, AL_SOURCE_STATE, &state);
        if (m.held && state == AL_PLAYING) alSourcePause(v.al);
        if (!m.held && state == AL_PAUSED) alSourcePlay(v.al);
        if (!m.held && streamed && state == AL_STOPPED) {
            // Ran dry between frames: start again with what is queued.
            ALint queued = 0;
            alGetSourcei(v.al, AL_BUFFERS_QUEUED, &queued);
            if (queued > 0) alSourcePlay(v.al);
        }
    }

    // The listener's frame to the device's: the device looks down its -z.
    Vec3 toDevice(const Vec3& world, float blend) const {
        // An ear at the origin without rotation turns a sound at (0, 0, 10) with blend 1 into (0,
        // 0, -1): the direction is kept, and the distance is dropped because rolloffGain has
        // accounted for it.
        Vec3 local = glm::inverse(earRotation) * (world - earPosition);
        const float d = glm::length(local);
        // At the ear itself there is no direction, and normalising would divide by zero.
        if (d < 1e-5f || blend <= 0) return Vec3(0);
        local = local / d * std::min(blend, 1.0f);
        return {local.x, local.y, -local.z};
    }
};

namespace {
// Installed as detail::releaseClipBuffer. A buffer from an earlier opening went away with its
// device, and its number may now belong to another clip, so it is left alone.
void releaseBufferHook(std::uint64_t device, unsigned buffer) {
    if (!gCurrent || !gCurrent->audible() || device != gDeviceOpenings) return;
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
}
}  // namespace

AudioSystem* AudioSystem::current() { return gCurrent; }

AudioSystem::AudioSystem(Options options) : options_(options), impl_(std::make_unique<Impl>()) {
    if (gCurrent) logWarning("a second audio system replaces the first");
    // Set before the device is tried: a system that stays silent is still the current one, and
    // sources join it and advance.
    gCurrent = this;
    detail::releaseClipBuffer = &releaseBufferHook;

    Impl& m = *impl_;
    if (options_.output == Output::Silent) return;
    if (options_.output == Output::Loopback) {
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m.renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !m.renderSamples) {
            logWarning("this sound library cannot mix by hand; sound is silent");
            return;
        }
        m.device = openLoopback(nullptr);
        if (!m.device) {
            logWarning("the loopback sound device did not open; sound is silent");
            return;
        }
        // Pairs of attribute and value, ended by a 0. The stereo float format must match the
        // buffer that render passes to renderSamples.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                options_.loopbackRate,
                                ALC_HRTF_SOFT,
                                ALC_FALSE,
                                0};
        m.context = alcCreateContext(m.device, attrs);
    } else {
        m.device = alcOpenDevice(nullptr);
        if (!m.device) {
            logInfo("no sound device: the game plays silently");
            return;
        }
        const ALCint attrs[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
        m.context = alcCreateContext(m.device, attrs);
    }
    if (!m.context || !alcMakeContextCurrent(m.context)) {
        logWarning("the sound device gave no mixing context; sound is silent");
        if (m.context) alcDestroyContext(m.context);
        alcCloseDevice(m.device);
        // Nulling both leaves the system silent, and the destructor, which goes by the context,
        // will not close the device a second time.
        m.context = nullptr;
        m.device = nullptr;
        return;
    }
    // Distance is worked out here, so the device only pans.
    alDistanceModel(AL_NONE);
    // The first opening gets 1, its destructor moves the count to 2, and the next opening gets 3,
    // so no two share a stamp.
    m.opening = ++gDeviceOpenings;
}

AudioSystem::~AudioSystem() {
    Impl& m = *impl_;
    // Releasing the voices first puts the device sources in use back on idle, so the loop over
    // idle deletes them too.
    for (auto& r : m.sources)
        if (AudioSource* s = r.get())
            for (auto& v : s->state().voices) m.release(v);
    for (auto& f : m.freeVoices) m.release(f.voice);
    if (m.open()) {
        for (ALuint s : m.idle) alDeleteSources(1, &s);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m.context);
        alcCloseDevice(m.device);
    }
    // Device copies of clips that outlive this system are forgotten, never freed twice.
    ++gDeviceOpenings;
    if (gCurrent == this) gCurrent = nullptr;
}

bool AudioSystem::audible() const { return impl_->open(); }

// Unscaled time keeps sound at normal speed when game time is slowed or stopped.
void AudioSystem::endFrame() { update(Runtime::exists() ? Runtime::get().time().unscaledDeltaTime : 0.0f); }

void AudioSystem::update(float realSeconds) {
    Impl& m = *impl_;
    // While paused no time passes but the rest still runs, since sync is what pauses the device
    // sources.
    const double dt = paused_ ? 0.0 : std::max(0.0f, realSeconds);

    // The ear: the first enabled listener, else the origin.
    std::erase_if(m.listeners, [](const Ref<AudioListener>& r) { return r.empty(); });
    m.earPosition = Vec3(0);
    m.earRotation = identity();
    for (auto& r : m.listeners) {
        AudioListener* l = r.get();
        if (!l || !l->isActiveAndEnabled()) continue;
        m.earPosition = l->transform().position();
        m.earRotation = l->transform().rotation();
        break;
    }
    // Muting acts on the listener's gain alone; voices keep advancing and hold their device
    // sources.
    if (m.open()) alListenerf(AL_GAIN, muted_ ? 0.0f : std::max(0.0f, master_));

    std::erase_if(m.sources, [](const Ref<AudioSource>& r) { return r.empty(); });
    // Walking a copy keeps the loop valid if a source joins or leaves the list meanwhile.
    for (auto& r : std::vector<Ref<AudioSource>>(m.sources)) {
        AudioSource* src = r.get();
        if (!src) continue;
        auto& voices = src->state().voices;
        Mix mix;
        mix.pitch = detail::playablePitch(src->pitch);
        float spatial = 1;
        const float blend = std::clamp(src->spatialBlend, 0.0f, 1.0f);
        if (blend > 0) {
            const Vec3 at = src->transform().position();
            const float d = glm::length(at - m.earPosition);
            // With blend 0.5 and a rolloff gain of 0.2 this is 0.5 + 0.1 = 0.6.
            spatial = 1 - blend + blend * rolloffGain(src->rolloff, d, src->minDistance, src->maxDistance);
            mix.position = m.toDevice(at, blend);
        }
        const float base = src->mute ? 0.0f : std::max(0.0f, src->volume) * spatial;
        for (auto& v : voices) {
            const bool looping = !v.oneShot && src->loop;
            const bool wasFinished = v.finished;
            v.advance(dt, src->pitch, looping);
            // Just an end reached in this step resets the position. A voice finished earlier, as
            // by setClip, leaves it alone, because a seek may have set it since.
            if (!wasFinished && v.finished && !v.oneShot) src->state().position = 0;
            mix.looping = looping;
            mix.gain = base * std::max(0.0f, v.volumeScale);
            mix.held = v.paused || paused_;
            m.sync(v, mix);
        }
        std::erase_if(voices, [](const detail::Voice& v) { return v.finished && v.al == 0; });
    }

    for (auto& f : m.freeVoices) {
        f.voice.advance(dt, 1, false);
        Mix mix;
        const float d = glm::length(f.position - m.earPosition);
        mix.gain = f.volume * rolloffGain(AudioRolloff::Logarithmic, d, 1, 500);
        mix.position = m.toDevice(f.position, 1);
        mix.held = paused_;
        m.sync(f.voice, mix);
    }
    std::erase_if(m.freeVoices, [](const FreeVoice& f) { return f.voice.finished && f.voice.al == 0; });
}

void AudioSystem::setMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }
void AudioSystem::setMuted(bool mt) { muted_ = mt; }
void AudioSystem::setPaused(bool p) { paused_ = p; }

void AudioSystem::playClipAtPoint(const AudioClip& clip, const Vec3& position, float volume) {
    if (!clip) return;
    FreeVoice f;
    f.voice.clip = clip;
    f.voice.oneShot = true;
    f.position = position;
    f.volume = volume;
    impl_->freeVoices.push_back(std::move(f));
    notePlayed(clip);
}

std::vector<float> AudioSystem::render(int frames) {
    Impl& m = *impl_;
    // Without a loopback the result is silence of the full length; a negative count gives an empty
    // one.
    std::vector<float> out(static_cast<std::size_t>(std::max(0, frames)) * 2, 0.0f);
    if (!m.open() || !m.renderSamples) return out;
    // In pieces, topping up streamed clips between them as the frame loop would.
    constexpr int kPiece = 1024;
    for (int at = 0; at < frames; at += kPiece) {
        const int n = std::min(kPiece, frames - at);
        m.renderSamples(m.device, out.data() + static_cast<std::size_t>(at) * 2, n);
        // No time passes here: streams are refilled, but the voices' clocks move on just when the
        // caller updates with real time.
        update(0);
    }
    return out;
}

int AudioSystem::voiceCount() const {
    int n = static_cast<int>(impl_->freeVoices.size());
    for (auto& r : impl_->sources)
        if (AudioSource* s = r.get())
            for (auto& v : s->state().voices) n += v.finished ? 0 : 1;
    return n;
}

// A muted or faded voice still counts, as the test is whether it holds a device source.
int AudioSystem::audibleVoiceCount() const {
    int n = 0;
    for (auto& f : impl_->freeVoices) n += f.voice.al != 0 ? 1 : 0;
    for (auto& r : impl_->sources)
        if (AudioSource* s = r.get())
            for (auto& v : s->state().voices) n += (!v.finished && v.al != 0) ? 1 : 0;
    return n;
}

// canPlay calls this before each play, so a source already listed must not be added again, or it
// would advance twice per update.
void AudioSystem::addSource(AudioSource& s) {
    for (auto& r : impl_->sources)
        if (r.get() == &s) return;
    impl_->sources.emplace_back(&s);
}

void AudioSystem::removeSource(AudioSource& s) {
    // The source leaves update's care, so its device sources must be given back at once.
    for (auto& v : s.state().voices) impl_->release(v);
    std::erase_if(s.state().voices, [](const detail::Voice& v) { return v.finished; });
    std::erase_if(impl_->sources, [&](const Ref<AudioSource>& r) { return r.empty() || r.get() == &s; });
}

// The order of adding matters: update hears from the first enabled listener in the list.
void AudioSystem::addListener(AudioListener& l) {
    for (auto& r : impl_->listeners)
        if (r.get() == &l) return;
    impl_->listeners.emplace_back(&l);
}

void AudioSystem::removeListener(AudioListener& l) {
    std::erase_if(impl_->listeners, [&](const Ref<AudioListener>& r) { return r.empty() || r.get() == &l; });
}

}  // namespace engine
