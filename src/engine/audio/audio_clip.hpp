#pragma once
/// A sound: samples in memory, or a long piece made on demand as it plays.
///
/// A clip is a cheap handle: copies share the same samples, and the samples live while any copy
/// (or a voice playing it) does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Fills `out` with the interleaved frames that start at `firstFrame` (always within the
    /// clip). It must give the same samples for the same frames whenever it is asked, since
    /// seeking asks again.
    using Fill = std::function<void(std::int64_t firstFrame, std::span<float> out)>;

    /// No clip.
    AudioClip() = default;
    /// Interleaved float samples, -1..1, one or two channels.
    static AudioClip fromSamples(std::string name, int channels, int sampleRate,
                                 std::vector<float> interleaved);
    /// Interleaved signed 16-bit samples.
    static AudioClip fromPcm16(std::string name, int channels, int sampleRate,
                               std::vector<std::int16_t> interleaved);
    /// A clip of `frames` frames whose samples come from `fill` while it plays: long music
    /// without holding it all in memory.
    static AudioClip streamed(std::string name, int channels, int sampleRate, std::int64_t frames, Fill fill);

    bool valid() const { return data_ != nullptr; }
    explicit operator bool() const { return valid(); }
    /// The name that the playtest's `expect-sound` matches.
    const std::string& name() const;
    int channels() const;
    int sampleRate() const;
    /// Length in frames (one sample per channel each).
    std::int64_t frames() const;
    /// Length in seconds.
    float length() const;
    bool isStreamed() const;

    /// Reads `out.size() / channels()` frames from `firstFrame` as interleaved floats; frames
    /// outside the clip read as silence.
    void read(std::int64_t firstFrame, std::span<float> out) const;
    /// All of it, interleaved (for measuring and saving).
    std::vector<float> samples() const;

    /// Whether two handles share the same samples.
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

    struct Data;
    /// The shared samples (for the audio system).
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<Data> data_;
};

/// Saves a clip as a 16-bit WAV file; false (with a logged error) when it cannot be written.
bool writeWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace engine
