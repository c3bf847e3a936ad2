/*
 * Raises game events and sounds in a test city and counts what arrives. Listeners subscribe when
 * they start, so a frame must run between creating one and raising the event, and another after
 * destroying one. The sound half plays clips through the manager's single source and reads the
 * voices and play counts from the audio side.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/support/city.hpp"

namespace {
struct Events : CityFixture {};

struct Listener : engine::Component {
    int heard = 0;
    void onStart() override {
        // Passing this ties the subscription to the component, so it ends with the component and
        // needs no unsubscribe.
        VantorEvent::vantor->RickshawMode.subscribe([this] { ++heard; }, this);
    }
};
}  // namespace

TEST_F(Events, ARaiseReachesEachLiveSubscriberOnceAndNobodyIsFine) {
    auto& c = city();
    c.events->RickshawOn();  // nobody listens yet
    auto& first = rt.scene().create("Rickshaw Event").add<Listener>();
    auto& second = rt.scene().create("Another").add<Listener>();
    rt.frame(0.02f);
    c.events->RickshawOn();
    c.events->RickshawOn();
    EXPECT_EQ(first.heard, 2);
    EXPECT_EQ(second.heard, 2);
    rt.scene().destroy(second.gameObject());
    rt.frame(0.02f);
    c.events->RickshawOn();
    EXPECT_EQ(first.heard, 3) << "a destroyed listener is simply gone";
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(Events, OneShotsOverlapAndTheDeathCryTakesTheSourcesOwnClip) {
    auto& c = city();
    c.sound->OnCashSFX();
    c.sound->OnClickSFX();
    auto* source = c.sound->audioSource.get();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    // Both sounds come from one source, so a second that replaced the first would leave one voice.
    EXPECT_EQ(audio->voiceCount(), 2) << "both play to the end";
    c.sound->dialPadSFXs = {clip("key 5")};
    for (int i = 0; i < 4; ++i) c.sound->OnDialSFX();
    EXPECT_EQ(played("key 5"), 4);
    c.sound->OnDieSFX();
    EXPECT_EQ(source->clip().name(), "crying");
    EXPECT_EQ(played("crying"), 1);
    EXPECT_EQ(played("fall"), 1);
    EXPECT_TRUE(log.logged("On Die SFX"));
    // No clips, then an empty clip: both calls must simply return.
    c.sound->dialPadSFXs.clear();
    c.sound->OnDialSFX();
    c.sound->PlayCustomSFX(engine::AudioClip());
}
