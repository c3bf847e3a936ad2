/*
 * Holds sound as float samples, 16-bit samples or a callback that produces them on demand, and
 * saves it as a WAV file. The three factories share one validation step and fill in one of the
 * storage forms. read() hides the difference by delivering interleaved floats from whichever is
 * present, and samples() and writeWav() are built on it. A default-made clip has no data:
 * frames(), length() and isStreamed() accept that, while the other accessors throw.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/audio/detail/clip_data.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace detail {
// Hook for freeing a clip's device buffer, null until something installs it. The destructor below
// checks it, so clips can be destroyed with no hook in place.
void (*releaseClipBuffer)(std::uint64_t, unsigned) = nullptr;
}  // namespace detail

AudioClip::Data::~Data() {
    if (buffer != 0 && detail::releaseClipBuffer) detail::releaseClipBuffer(device, buffer);
}

namespace {

std::shared_ptr<AudioClip::Data> makeData(std::string name, int channels, int sampleRate) {
    // These checks run before any data exists, and later code depends on them: the channel count
    // and sample rate are used as divisors without another test.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(
            fmt::format("clip \"{}\": {} channels (one or two are played)", name, channels));
    if (sampleRate < 1000 || sampleRate > 192000)
        throw std::invalid_argument(fmt::format("clip \"{}\": sample rate {} Hz", name, sampleRate));
    auto d = std::make_shared<AudioClip::Data>();
    d->name = std::move(name);
    d->channels = channels;
    d->sampleRate = sampleRate;
    return d;
}

}  // namespace

AudioClip AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                 std::vector<float> interleaved) {
    AudioClip c;
    c.data_ = makeData(std::move(name), channels, sampleRate);
    // Integer division drops an incomplete last frame, and the resize trims the samples to match:
    // 7 stereo samples become 3 frames and 6 samples.
    c.data_->frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    interleaved.resize(static_cast<std::size_t>(c.data_->frames * channels));
    c.data_->floats = std::move(interleaved);
    return c;
}

AudioClip AudioClip::fromPcm16(std::string name, int channels, int sampleRate,
                               std::vector<std::int16_t> interleaved) {
    AudioClip c;
    c.data_ = makeData(std::move(name), channels, sampleRate);
    c.data_->frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    interleaved.resize(static_cast<std::size_t>(c.data_->frames * channels));
    // Samples stay in 16 bits, half the size of floats, and are converted in read().
    c.data_->pcm16 = std::move(interleaved);
    return c;
}

AudioClip AudioClip::streamed(std::string name, int channels, int sampleRate, std::int64_t frames,
                              Fill fill) {
    if (!fill) throw std::invalid_argument("a streamed clip needs something to fill it");
    AudioClip c;
    c.data_ = makeData(std::move(name), channels, sampleRate);
    // A negative frame count becomes 0, giving a clip that read() answers with silence without
    // calling fill.
    c.data_->frames = std::max<std::int64_t>(0, frames);
    c.data_->fill = std::move(fill);
    return c;
}

namespace {
const AudioClip::Data& need(const std::shared_ptr<AudioClip::Data>& d) {
    if (!d) throw std::logic_error("an empty audio clip was used");
    return *d;
}
}  // namespace

const std::string& AudioClip::name() const { return need(data_).name; }
int AudioClip::channels() const { return need(data_).channels; }
int AudioClip::sampleRate() const { return need(data_).sampleRate; }
std::int64_t AudioClip::frames() const { return data_ ? data_->frames : 0; }
float AudioClip::length() const {
    // Divides in double because a float cannot hold every frame count above about 16.7 million
    // exactly.
    return data_ ? static_cast<float>(static_cast<double>(data_->frames) / data_->sampleRate) : 0.0f;
}
bool AudioClip::isStreamed() const { return data_ && static_cast<bool>(data_->fill); }

void AudioClip::read(std::int64_t firstFrame, std::span<float> out) const {
    const Data& d = need(data_);
    // Clearing first makes everything outside the clip silent, before its start as well as past
    // its end, and also covers samples left over after the last whole frame in out.
    std::fill(out.begin(), out.end(), 0.0f);
    const std::int64_t count = static_cast<std::int64_t>(out.size()) / d.channels;
    const std::int64_t from = std::max<std::int64_t>(firstFrame, 0);
    const std::int64_t to = std::min(firstFrame + count, d.frames);
    if (to <= from) return;
    // skip is where the sound starts in out, and at is where it starts in the clip, both in
    // samples. Reading 4 stereo frames from frame -2 of a long clip gives from 0, to 2, skip 4, n
    // 4 and at 0, so the first two frames stay silent.
    const auto skip = static_cast<std::size_t>((from - firstFrame) * d.channels);
    const auto n = static_cast<std::size_t>((to - from) * d.channels);
    const auto at = static_cast<std::size_t>(from * d.channels);
    if (d.fill) {
        // The callback is asked only for frames inside the clip, and its span covers exactly
        // those.
        d.fill(from, out.subspan(skip, n));
    } else if (!d.floats.empty()) {
        std::copy_n(d.floats.begin() + static_cast<std::ptrdiff_t>(at), n,
                    out.begin() + static_cast<std::ptrdiff_t>(skip));
    } else {
        // Dividing by 32768 maps the lowest value, -32768, to exactly -1 and keeps the highest
        // just below 1.
        for (std::size_t i = 0; i < n; ++i) out[skip + i] = static_cast<float>(d.pcm16[at + i]) / 32768.0f;
    }
}

std::vector<float> AudioClip::samples() const {
    // An empty clip throws here through channels(), even though frames() returns 0 for it.
    std::vector<float> out(static_cast<std::size_t>(frames() * channels()));
    read(0, out);
    return out;
}

// --- WAV -------------------------------------------------------------------------------------

namespace {
void put32(std::ofstream& f, std::uint32_t v) {
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    f.write(b, 4);
}
void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    f.write(b, 2);
}
}  // namespace

bool writeWav(const AudioClip& clip, const std::filesystem::path& path) {
    if (!clip) {
        logError("cannot save an empty clip to {}", path.string());
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        logError("cannot write {}", path.string());
        return false;
    }
    const auto ch = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.frames() * ch * 2);
    f.write("RIFF", 4);
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, ch);
    put32(f, rate);
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(f, rate * ch * 2);
    put16(f, static_cast<std::uint16_t>(ch * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    // In pieces, so a long streamed clip never sits in memory whole.
    constexpr std::int64_t kChunk = 16384;
    std::vector<float> buf;
    for (std::int64_t at = 0; at < clip.frames(); at += kChunk) {
        // The last piece is shorter, so 40000 frames are written as 16384, 16384 and 7232.
        const std::int64_t n = std::min(kChunk, clip.frames() - at);
        buf.resize(static_cast<std::size_t>(n * ch));
        clip.read(at, buf);
        for (float s : buf) {
            // Louder samples must be limited before the conversion: 1.5 would scale to about
            // 49150, which does not fit in 16 bits and would change sign.
            const float c = std::clamp(s, -1.0f, 1.0f);
            put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
        }
    }
    // Flushing pushes buffered bytes out so that a late failure, such as a full disk, shows in the
    // check below. A partly written file is left in place.
    f.flush();
    if (!f) {
        logError("cannot write {}", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
