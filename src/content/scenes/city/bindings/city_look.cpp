/*
 * Keeps the town's light and street sound in step with the clock. The sky is recomputed from the
 * hour after each frame, while lamps and sound loops switch on the night and day events.
 */
#include "content/scenes/city/bindings/city_look.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/runtime.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/time/time_controller_v2.hpp"

namespace content::city {

void CityLook::onStart() {
    engine::Ref<CityLook> self(this);
    if (auto* hub = VantorEvent::vantor.get()) {
        hub->itsNight.subscribe(
            [self] {
                if (auto* s = self.get()) s->lighting.setNight(true);
            },
            this);
        hub->itsDay.subscribe(
            [self] {
                if (auto* s = self.get()) s->lighting.setNight(false);
            },
            this);
    }
    // Until the clock's first event the lamps match the hour the game opens at.
    if (const TimeControllerV2* c = clock.get()) {
        // The clock counts milliseconds: 23400000 / 3600000 gives 6.5, half past six.
        const float hour = static_cast<float>(c->timeOfDay()) / 3600000.0f;
        // Sunrise itself counts as day and sunset as night: with 6 and 18, hour 6.0 is day and
        // 18.0 is night.
        lighting.setNight(hour < c->sunriseHour || hour >= c->sunsetHour);
    }
    // Applies the sky at once rather than after the first frame.
    onAfterFrame();
}

void CityLook::onAfterFrame() {
    const TimeControllerV2* c = clock.get();
    if (!c) return;
    lighting.applyAt(static_cast<float>(c->timeOfDay()) / 3600000.0f, c->sunriseHour, c->sunsetHour);
}

void StreetAmbience::onStart() {
    engine::Ref<StreetAmbience> self(this);
    if (auto* hub = VantorEvent::vantor.get()) {
        hub->itsNight.subscribe(
            [self] {
                if (auto* s = self.get()) s->night_ = true;
            },
            this);
        hub->itsDay.subscribe(
            [self] {
                if (auto* s = self.get()) s->night_ = false;
            },
            this);
    }
    // Both loops start silent and keep playing, so a cross-fade only has to move volumes.
    for (auto* src : {day.get(), night.get()})
        if (src) {
            src->loop = true;
            src->volume = 0;
            src->play();
        }
}

void StreetAmbience::onFrame() {
    // Real time: the street still breathes under the pause menu.
    const float step = engine::time().unscaledDeltaTime / std::max(0.1f, fadeSeconds) * volume;
    // Clamping at the target stops a long frame from overshooting.
    auto toward = [step](engine::AudioSource* s, float target) {
        if (!s) return;
        s->volume =
            s->volume < target ? std::min(target, s->volume + step) : std::max(target, s->volume - step);
    };
    toward(day.get(), night_ ? 0 : volume);
    toward(night.get(), night_ ? volume : 0);
}

}  // namespace content::city
