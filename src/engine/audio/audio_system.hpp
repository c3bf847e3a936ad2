#pragma once
/// The audio system: advances every playing source at the end of each frame and hands the sound
/// to the device.
///
/// Without a sound device the game plays silently: sources still advance and report. For tests
/// the mix can be rendered by hand instead of played (`Output::Loopback`).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/math.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

class AudioSource;
class AudioListener;

enum class AudioOutput {
    /// The default sound device; silent when there is none.
    Device,
    /// Mixes only when `AudioSystem::render` is called, at the loopback rate.
    Loopback,
    /// No mixing at all.
    Silent
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    int loopbackRate = 44100;
};

class AudioSystem final : public System {
public:
    using Output = AudioOutput;
    using Options = AudioOptions;

    explicit AudioSystem(Options options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The live audio system, or null. There is at most one at a time.
    static AudioSystem* current();

    /// Whether sound reaches a device (or the loopback); false when silent.
    bool audible() const;

    /// Advances the sources by the frame's real time and updates the mix.
    void endFrame() override;
    /// The same by a given time (tools and tests).
    void update(float realSeconds);

    // --- the whole mix -------------------------------------------------------------------
    void setMasterVolume(float v);
    void setMuted(bool m);
    bool muted() const { return muted_; }
    /// Holds every sound (the application went to the background).
    void setPaused(bool p);
    bool paused() const { return paused_; }

    /// Plays a clip once at a point in the world, fully spatial, with no source object.
    void playClipAtPoint(const AudioClip& clip, const Vec3& position, float volume = 1);

    /// Fires whenever a clip starts: a source's play, a one-shot, or a clip at a point.
    Event<const AudioClip&> played;

    /// Loopback only: mixes the next `frames` frames and returns them as interleaved stereo.
    std::vector<float> render(int frames);
    int loopbackRate() const { return options_.loopbackRate; }

    /// How many sounds play right now, and how many of them reach the device.
    int voiceCount() const;
    int audibleVoiceCount() const;

    // --- inside the audio module ---------------------------------------------------------
    void addSource(AudioSource& s);
    void removeSource(AudioSource& s);
    void addListener(AudioListener& l);
    void removeListener(AudioListener& l);
    void notePlayed(const AudioClip& clip) { played.invoke(clip); }

    struct Impl;

private:
    Options options_;
    std::unique_ptr<Impl> impl_;
    float master_ = 1;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
