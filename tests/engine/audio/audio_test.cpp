#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "measure.hpp"
#include "support/log_capture.hpp"

using namespace engine;

namespace {

constexpr int kRate = 44100;

// A sine at hz for the first `split` seconds and at hz2 after (hz2 0: the same all through).
AudioClip sine(std::string name, float hz, float seconds, float hz2 = 0, float split = 1e9f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float f = (hz2 > 0 && t >= split) ? hz2 : hz;
        s[i] = 0.5f * std::sin(2 * kPi * f * t);
    }
    return AudioClip::fromSamples(std::move(name), 1, kRate, std::move(s));
}

struct World : ::testing::Test {
    Runtime rt;
    AudioSystem& audio;
    Scene& scene;
    explicit World(AudioOutput out = AudioOutput::Loopback)
        : audio(rt.addSystem(std::make_unique<AudioSystem>(AudioOptions{out, kRate}))),
          scene(rt.newEmptyScene("audio")) {}

    AudioSource& source(const char* name = "speaker") { return scene.create(name).add<AudioSource>(); }
    /// The next stretch of the mix, both channels summed.
    std::vector<float> listen(float seconds) { return measure::mono(audio.render(int(seconds * kRate))); }
};

struct Mixing : World {};

struct Silent : World {
    Silent() : World(AudioOutput::Silent) {}
};

}  // namespace

TEST_F(Mixing, APlayedClipReachesTheMixAtItsFrequency) {
    ASSERT_TRUE(audio.audible());
    AudioSource& s = source();
    s.setClip(sine("hum", 440, 1));
    EXPECT_LT(measure::rms(listen(0.1f)), 1e-4f);  // nothing plays yet

    s.play();
    audio.update(0);
    auto mix = listen(0.25f);
    EXPECT_GT(measure::toneLevel(mix, 440, kRate), 0.3f);
    EXPECT_LT(measure::toneLevel(mix, 1000, kRate), 0.01f);
    EXPECT_EQ(audio.audibleVoiceCount(), 1);

    // Volume, mute and the master volume all scale what is heard.
    s.volume = 0.5f;
    audio.update(0);
    listen(0.05f);
    const float half = measure::toneLevel(listen(0.1f), 440, kRate);
    audio.setMasterVolume(0.5f);
    audio.update(0);
    listen(0.05f);
    const float quarter = measure::toneLevel(listen(0.1f), 440, kRate);
    EXPECT_NEAR(quarter / half, 0.5f, 0.05f);
    audio.setMuted(true);
    audio.update(0);
    listen(0.05f);  // the device eases every change of gain in
    EXPECT_LT(measure::rms(listen(0.1f)), 1e-4f);
}

TEST_F(Mixing, TwoOneShotsOverlapWithTheSourcesOwnClip) {
    AudioSource& s = source();
    s.setClip(sine("drone", 220, 2));
    s.play();
    s.playOneShot(sine("ding", 660, 1));
    s.playOneShot(sine("dong", 990, 1), 0.5f);
    audio.update(0);
    auto mix = listen(0.3f);
    const float drone = measure::toneLevel(mix, 220, kRate);
    const float ding = measure::toneLevel(mix, 660, kRate);
    const float dong = measure::toneLevel(mix, 990, kRate);
    EXPECT_GT(drone, 0.3f);
    EXPECT_NEAR(ding / drone, 1.0f, 0.1f);
    EXPECT_NEAR(dong / drone, 0.5f, 0.1f);
    EXPECT_EQ(audio.voiceCount(), 3);

    // The one-shots end by themselves; the clip plays on.
    audio.update(1.1f);
    EXPECT_EQ(audio.voiceCount(), 1);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(Mixing, PauseHoldsAndSeekJumpsWithinTheClip) {
    AudioSource& s = source();
    s.setClip(sine("two tones", 440, 2, 880, 1));
    s.play();
    audio.update(0);
    EXPECT_GT(measure::toneLevel(listen(0.2f), 440, kRate), 0.3f);

    s.setTime(1.5f);
    audio.update(0);
    auto later = listen(0.2f);
    EXPECT_GT(measure::toneLevel(later, 880, kRate), 0.3f);
    EXPECT_LT(measure::toneLevel(later, 440, kRate), 0.02f);
    EXPECT_NEAR(s.time(), 1.5f, 1e-3f);

    s.pause();
    audio.update(0.3f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_NEAR(s.time(), 1.5f, 1e-3f);
    EXPECT_LT(measure::rms(listen(0.1f)), 1e-3f);

    // A seek while paused takes effect when it plays on.
    s.setTime(0.25f);
    s.unPause();
    audio.update(0);
    EXPECT_GT(measure::toneLevel(listen(0.2f), 440, kRate), 0.3f);
    audio.update(0.25f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
}

TEST_F(Mixing, PitchChangedEveryFrameFollowsLikeAnEngine) {
    AudioSource& engine = source("engine");
    engine.setClip(sine("engine loop", 200, 0.5f));
    engine.loop = true;
    engine.play();
    struct Step {
        float throttle, hz;
    };
    for (Step st : {Step{0, 200}, Step{0.5f, 300}, Step{1, 400}}) {
        engine.pitch = 1 + st.throttle;  // what a vehicle writes every frame
        rt.frame(1.0f / 30);
        listen(0.05f);  // let the new pitch settle
        auto mix = listen(0.2f);
        EXPECT_GT(measure::toneLevel(mix, st.hz, kRate), 0.3f) << st.hz;
        EXPECT_LT(measure::toneLevel(mix, st.hz * 1.3f, kRate), 0.05f) << st.hz;
    }
    EXPECT_TRUE(engine.isPlaying());
}

TEST_F(Mixing, SpatialSourcesPanAndFadeWithDistanceFromTheListener) {
    GameObject& ear = scene.create("camera");
    ear.add<AudioListener>();
    ear.transform().setPosition({0, 0, -10});
    AudioSource& s = source("radio");
    s.setClip(sine("music", 500, 2));
    s.spatialBlend = 1;
    s.rolloff = AudioRolloff::Linear;
    s.minDistance = 1;
    s.maxDistance = 20;
    s.transform().setPosition({3, 0, -10});  // to the listener's right
    s.play();
    audio.update(0);
    auto stereo = audio.render(kRate / 5);
    const float left = measure::toneLevel(measure::channel(stereo, 0), 500, kRate);
    const float right = measure::toneLevel(measure::channel(stereo, 1), 500, kRate);
    EXPECT_GT(right, left * 2);

    // Turned round, the same source is on the left.
    ear.transform().setEulerAngles({0, 180, 0});
    audio.update(0);
    listen(0.05f);
    stereo = audio.render(kRate / 5);
    EXPECT_GT(measure::toneLevel(measure::channel(stereo, 0), 500, kRate),
              measure::toneLevel(measure::channel(stereo, 1), 500, kRate) * 2);

    // Past the far distance it is not heard, though it plays on.
    s.transform().setPosition({0, 0, 30});
    audio.update(0);
    listen(0.05f);
    EXPECT_LT(measure::rms(listen(0.1f)), 1e-4f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(Mixing, AStreamedClipPlaysAndSeeksAcrossItsPieces) {
    // Ten minutes, a different tone each minute, made only as it plays.
    constexpr std::int64_t kFrames = std::int64_t(600) * kRate;
    int asked = 0;
    AudioClip station =
        AudioClip::streamed("station", 1, kRate, kFrames, [&](std::int64_t first, std::span<float> out) {
            ++asked;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const std::int64_t f = first + static_cast<std::int64_t>(i);
                const float hz = 300.0f + 100.0f * static_cast<float>(f / (60 * kRate));
                out[i] = 0.5f * std::sin(2 * kPi * hz * float(f % kRate) / kRate);
            }
        });
    EXPECT_NEAR(station.length(), 600.0f, 1e-3f);
    AudioSource& s = source();
    s.setClip(station);
    s.play();
    audio.update(0);
    // Longer than everything queued at once: the pieces are topped up as it plays.
    auto first = listen(1.5f);
    EXPECT_GT(measure::toneLevel(std::span<const float>(first).subspan(kRate), 300, kRate), 0.3f);

    s.setTime(7 * 60 + 5);
    audio.update(0);
    auto seventh = listen(0.3f);
    EXPECT_GT(measure::toneLevel(seventh, 1000, kRate), 0.3f);
    EXPECT_LT(measure::toneLevel(seventh, 300, kRate), 0.02f);
    EXPECT_GT(asked, 6);
}

TEST_F(Silent, SourcesKeepTimeWithoutADevice) {
    EXPECT_FALSE(audio.audible());
    AudioSource& s = source();
    s.setClip(sine("one second", 440, 1));
    s.play();
    audio.update(0.4f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
    s.pitch = 2;
    audio.update(0.2f);
    EXPECT_NEAR(s.time(), 0.8f, 1e-4f);
    audio.update(0.2f);  // past the end
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);

    s.pitch = 1;
    s.loop = true;
    s.play();
    audio.update(1.25f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
    s.setTime(2.5f);  // a looping source wraps
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.loop = false;
    s.setTime(1.5f);  // any other ends
    EXPECT_FALSE(s.isPlaying());

    // The frame loop advances by real time, so a paused game's music plays on.
    s.play();
    rt.setTimeScale(0);
    rt.frame(0.1f);
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
    audio.setPaused(true);
    rt.frame(0.1f);
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
}

TEST_F(Silent, TheRadioJumpsIntoAClipAndOnAfterAPause) {
    AudioSource& radio = source("radio");
    AudioClip a = sine("VantX 1", 300, 60);
    AudioClip b = sine("VantX 2", 300, 60);
    radio.setClip(a);
    radio.setTime(radio.time() + 7);  // set the clip, jump, play
    radio.play();
    EXPECT_NEAR(radio.time(), 7.0f, 1e-3f);
    audio.update(1);
    radio.pause();
    radio.setTime(radio.time() + 10);
    radio.unPause();
    EXPECT_NEAR(radio.time(), 18.0f, 1e-3f);
    // Another clip starts from its own beginning; the same clip again keeps its place.
    radio.setClip(a);
    EXPECT_NEAR(radio.time(), 18.0f, 1e-3f);
    radio.setClip(b);
    EXPECT_EQ(radio.time(), 0.0f);
    EXPECT_FALSE(radio.isPlaying());
    // Play while playing starts over.
    radio.play();
    audio.update(2);
    radio.play();
    EXPECT_EQ(radio.time(), 0.0f);
}

TEST_F(Silent, PlaysAreAnnouncedAndDisabledSourcesStaySilent) {
    std::vector<std::string> heard;
    audio.played.subscribe([&](const AudioClip& c) { heard.push_back(c.name()); });
    AudioSource& s = source();
    s.setClip(sine("door", 440, 1));
    s.play();
    s.playOneShot(sine("cash", 440, 0.2f));
    audio.playClipAtPoint(sine("step", 440, 0.1f), {1, 0, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"door", "cash", "step"}));
    EXPECT_EQ(audio.voiceCount(), 3);

    // Switching the source off stops it, and a switched-off source does not play.
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    LogCapture log;
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.logged("disabled audio source"));
    EXPECT_EQ(heard.size(), 3u);

    // Play on awake starts the clip as the source comes on.
    s.playOnAwake = true;
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    audio.update(0.5f);
    EXPECT_EQ(audio.voiceCount(), 1);
}

TEST(DeviceOutput, TheGamePlaysOnWhetherOrNotADeviceOpens) {
    Runtime rt;
    AudioSystem& audio = rt.addSystem(std::make_unique<AudioSystem>());
    AudioSource& s = rt.newEmptyScene().create("menu music").add<AudioSource>();
    s.setClip(sine("menu", 300, 1));
    s.play();
    for (int i = 0; i < 15; ++i) rt.frame(1.0f / 30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    EXPECT_EQ(audio.audibleVoiceCount(), audio.audible() ? 1 : 0);
}
