/*
 * Drives a sun and a sky from one day fraction, which the frame step advances and wraps at 1. The
 * frame step also sets the sun's angle and intensity, while a coroutine picks the sky at its own
 * interval from the same fraction.
 */
#include "game/core/time/time_controller.hpp"

#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

void TimeController::onStart() {
    if (auto* s = sun.get()) sunInitialIntensity = s->intensity;
    start(skyCheck());
}

void TimeController::onFrame() {
    if (auto* s = sun.get()) {
        // The pitch is -90 at midnight, 0 at a fraction of 0.25 and 90 at noon.
        s->transform().setLocalEulerAngles({currentTimeOfDay * 360 - 90, 170, 0});
        float f = 0;
        // Dawn is a short ramp: 0.24 gives (0.24 - 0.23) * 50 = 0.5, and full light is reached at
        // 0.25.
        if (currentTimeOfDay <= 0.23f || currentTimeOfDay >= 0.75f)
            f = 0;
        else if (currentTimeOfDay > 0.25f)
            f = 1;
        else
            f = engine::clamp01((currentTimeOfDay - 0.23f) * 50);
        s->intensity = sunInitialIntensity * f;
    }
    if (secondsInFullDay > 0)
        currentTimeOfDay += engine::time().deltaTime / secondsInFullDay * timeMultiplier;
    // Written as a negation so that a NaN fraction also returns to 0.
    if (!(currentTimeOfDay < 1)) currentTimeOfDay = 0;
}

engine::Sequence TimeController::skyCheck() {
    for (;;) {
        co_await engine::seconds(static_cast<float>(TimeofChecking));
        const double t = currentTimeOfDay;
        const bool night = t > 0.7 || t < 0.2;
        const engine::SkyPtr& sky = night ? SkyNight : SkyDay;
        if (sky) engine::renderSettings().sky = sky;
        if (auto* s = sun.get()) s->intensity = night ? 0.1f : 0.27f;
    }
}
