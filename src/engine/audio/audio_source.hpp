#pragma once
/// The components that make and hear sound: `AudioSource` plays clips from its object, and
/// `AudioListener` is the ear (usually on the camera).
///
/// A source keeps its own play position, advanced by the audio system in real time at each
/// frame, so `time()` and `isPlaying()` answer the same with a sound device, with none, and in
/// a playtest that runs faster than real time.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {

namespace detail {
struct SourceState;
}

/// How a spatial sound fades with distance.
enum class AudioRolloff {
    /// minDistance / distance, no quieter beyond maxDistance.
    Logarithmic,
    /// Full at minDistance down to silence at maxDistance.
    Linear
};

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // --- settings, read at every frame (so pitch and volume can follow a throttle) -------
    float volume = 1;
    /// Playback rate: 2 is an octave up and twice as fast. Kept within 0.05..4.
    float pitch = 1;
    bool loop = false;
    /// Plays the clip when the source is enabled.
    bool playOnAwake = false;
    /// Silences the source; it keeps playing.
    bool mute = false;
    /// 0 is heard the same everywhere, 1 fully placed at the object; between, a blend.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;

    // --- the clip ------------------------------------------------------------------------
    const AudioClip& clip() const;
    /// Changes the clip; a clip that differs from the one playing stops it and goes back to 0.
    void setClip(const AudioClip& clip);

    // --- playing -------------------------------------------------------------------------
    /// Plays the clip from the current position (0 after a stop, a clip change, or the clip's
    /// end). While it already plays it starts over; while paused it goes on from there.
    /// A disabled source does not play (with a warning).
    void play();
    /// Stops the clip and every one-shot; the position goes back to 0.
    void stop();
    /// Holds the clip and every one-shot where they are.
    void pause();
    void unPause();
    /// Plays a clip once over whatever this source is playing, at this source's settings
    /// times volumeScale.
    void playOneShot(const AudioClip& clip, float volumeScale = 1);

    /// The clip or a one-shot is playing (and not paused).
    bool isPlaying() const;
    bool isPaused() const;
    /// Seconds into the clip.
    float time() const;
    /// Moves within the clip, playing or not. Past the end, a looping source wraps round and
    /// any other ends.
    void setTime(float seconds);
    void setTimeSamples(std::int64_t frames);

    /// Inside the audio module.
    detail::SourceState& state() { return *state_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::unique_ptr<detail::SourceState> state_;
};

/// Where the game hears from. With several, the first enabled one is used; with none, the
/// world origin facing forward.
class AudioListener : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
