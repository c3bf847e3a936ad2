/*
 * Keeps one millisecond clock and derives the label, the sun's turn and the colour blend from it
 * each frame. After onStart a coroutine waits 2 s, then CheckInitialPeriod picks day or night; a
 * second one waits 7 s more before it sets initialize, and until then the sunrise and sunset
 * triggers stay idle. The night trigger runs in the physics step, the morning trigger after the
 * frame. isNight and isMorning remember that a boundary was handled, while isdaynow records which
 * lighting was applied last.
 */
#include "game/core/time/time_controller_v2.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "facilities/traffic/vehicle_lights.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/start_order.hpp"
#include "game/interface/panels/ui_manager.hpp"

namespace {
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// Folds hours into one day: 6.5 gives 23400000, -1 gives 82800000 (23:00), 24 gives 0, and a
// non-finite value gives 0.
std::int64_t hoursToMs(float hours) {
    if (!std::isfinite(hours)) return 0;
    const double ms = std::fmod(static_cast<double>(hours) * 3600000.0, static_cast<double>(kDay));
    // The last modulo catches rounding: a value a hair under 24 hours can round up to a full day,
    // which must become 0.
    return static_cast<std::int64_t>(std::llround(ms < 0 ? ms + kDay : ms)) % kDay;
}
/// From a to b, plus a day when negative.
std::int64_t CalculateTimeDifference(std::int64_t a, std::int64_t b) {
    const std::int64_t d = b - a;
    return d < 0 ? d + kDay : d;
}
void raise(engine::Event<>* e) {
    if (e && !e->empty()) e->invoke();
}
}  // namespace

std::int64_t localMidnightToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Days from the civil epoch for the local date (the clock only needs a day count that
    // rolls over at local midnight).
    const int y = local.tm_year + 1900 - (local.tm_mon < 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int m = local.tm_mon + 1;
    // The counting year starts in March: 1 March gives (153 * 0 + 2) / 5 + 1 - 1 = 0. January and
    // February come last, so a leap day is simply the final day.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0.
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    return days * kDay;
}

TimeControllerV2::TimeControllerV2() { order = startorder::kMainClock; }

std::int64_t TimeControllerV2::timeOfDay() const {
    const std::int64_t t = currentTime % kDay;
    // The remainder keeps the sign of currentTime, so -1 ms needs a day added to become 86399999.
    return t < 0 ? t + kDay : t;
}

void TimeControllerV2::onStart() {
    if (c_time == 0) c_time = 12;
    if (c_time < 0 || c_time > 23) c_time = 12;
    // Only the hour comes from c_time; the date is the device's current one.
    currentTime = localMidnightToday() + static_cast<std::int64_t>(c_time) * 3600000;
    sunriseTime = hoursToMs(sunriseHour);
    sunsetTime = hoursToMs(sunsetHour);
    start(CheckInitialTime());
}

engine::Sequence TimeControllerV2::CheckInitialTime() {
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* ui = hub->UI_Manager.get()) ui->OpenLoadingUI();
    co_await engine::seconds(2);
    CheckInitialPeriod();
}

engine::Sequence TimeControllerV2::InitializeDone() {
    co_await engine::seconds(7);
    initialize = true;
}

void TimeControllerV2::dayLighting() {
    if (auto* sun = sunLight.get()) sun->intensity = 1.5f;
    if (skyboxDay) engine::renderSettings().sky = skyboxDay;
    raise(VantorEvent::vantor ? &VantorEvent::vantor->itsDay : nullptr);
    facilities::traffic::setVehicleLights(false);
    // Set after the event, so an itsDay listener that reads the flag still sees the state before
    // the switch.
    isdaynow = true;
}

void TimeControllerV2::nightLighting() {
    if (auto* sun = sunLight.get()) sun->intensity = 0;
    if (skyboxNight) engine::renderSettings().sky = skyboxNight;
    raise(VantorEvent::vantor ? &VantorEvent::vantor->itsNight : nullptr);
    facilities::traffic::setVehicleLights(true);
    isdaynow = false;
}

void TimeControllerV2::CheckInitialPeriod() {
    // Does nothing once settled; the jumps clear initialize first to get past this.
    if (initialize) return;
    const std::int64_t t = timeOfDay();
    // Sunrise counts as day and sunset as night, so a jump to exactly either time lands on the
    // side it names.
    if (sunriseTime <= t && t < sunsetTime)
        dayLighting();
    else
        nightLighting();
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* ui = hub->UI_Manager.get()) ui->CloseLoadingUI();
    start(InitializeDone());
}

void TimeControllerV2::onFrame() {
    // The order matters: the clock moves first, the sun turns to the new time, and the lighting
    // then reads the sun's direction.
    UpdateTimeOfDay();
    RotateSun();
    UpdateLightSettings();
}

void TimeControllerV2::UpdateTimeOfDay() {
    const float advance = engine::time().deltaTime * timeMultiplier;
    // A non-finite step is skipped because it has no valid rounding. At a multiplier of 60, a
    // frame of 0.016 s adds 960 ms.
    if (std::isfinite(advance)) currentTime += std::llround(static_cast<double>(advance) * 1000.0);
    if (auto* label = timeText.get()) {
        const std::int64_t t = timeOfDay();
        label->text = fmt::format("{:02}:{:02}", t / 3600000, (t / 60000) % 60);
    }
}

// Day runs over 0 to 160 degrees, night over 180 to 360. With sunrise at 6 and sunset at 18, noon
// is 360 of 720 minutes and gives 80; midnight is halfway through the night and gives 270.
float TimeControllerV2::sunAngle() const {
    const std::int64_t t = timeOfDay();
    // Sunrise itself falls in the night arc, where it comes out as 360 degrees, the same direction
    // as 0.
    const bool dayArc = sunriseTime < t && t < sunsetTime;
    const std::int64_t from = dayArc ? sunriseTime : sunsetTime;
    const std::int64_t to = dayArc ? sunsetTime : sunriseTime;
    // The difference wraps past midnight: from 18:00 to 06:00 is 12 hours, not minus 12.
    const double span = static_cast<double>(CalculateTimeDifference(from, to)) / 60000.0;
    const double elapsed = static_cast<double>(CalculateTimeDifference(from, t)) / 60000.0;
    const float ratio = engine::clamp01(span > 0 ? static_cast<float>(elapsed / span) : 0.0f);
    return dayArc ? 160.0f * ratio : 180.0f + 180.0f * ratio;
}

void TimeControllerV2::RotateSun() {
    if (auto* sun = sunLight.get())
        sun->transform().setRotation(engine::angleAxis(sunAngle(), engine::kRight));
}

void TimeControllerV2::UpdateLightSettings() {
    auto* sun = sunLight.get();
    auto* post = volume.get();
    if (!sun || !post) return;
    // 1 when the sun's forward vector points straight down, 0 when it is level, negative when it
    // points up.
    const float h = glm::dot(sun->transform().forward(), engine::Vec3(0, -1, 0));
    const float w = engine::clamp01(lightChangeCurve.evaluate(h));
    // Weight 0 gives an exposure of 0.5, weight 1 gives maxSunLightIntensity.
    post->colorAdjustments.postExposure = 0.5f + (maxSunLightIntensity - 0.5f) * w;
    auto blend = [w](const engine::Color& night, const engine::Color& day) {
        return engine::Color(night.r + (day.r - night.r) * w, night.g + (day.g - night.g) * w,
                             night.b + (day.b - night.b) * w, night.a + (day.a - night.a) * w);
    };
    post->colorAdjustments.colorFilter = blend(nightAmbientLight, dayAmbientLight);
    engine::renderSettings().fogColor = blend(nightFogColor, dayFogColor);
}

void TimeControllerV2::MorningFunction() {
    if (isMorning && !isdaynow) dayLighting();
}

void TimeControllerV2::NightFunction() {
    if (isNight && isdaynow) nightLighting();
}

void TimeControllerV2::CheckNightTrigger() {
    if (!initialize) return;
    const std::int64_t t = timeOfDay();
    if (t >= sunsetTime && !isNight) {
        isNight = true;
        NightFunction();
    } else if (t < sunsetTime && isNight) {
        // After midnight the time of day is below sunset again, so the flag drops while the
        // lighting stays night; the next sunset can then set it anew.
        isNight = false;
    }
}

void TimeControllerV2::CheckMorningTrigger() {
    if (!initialize) return;
    const std::int64_t t = timeOfDay();
    // Only a time between sunrise and sunset is morning: past sunset the sunrise has not come
    // yet, and switching to day there would light the city at night.
    if (t >= sunriseTime && t < sunsetTime && !isMorning) {
        isMorning = true;
        // After a start at noon this is reached with the lighting already day, and MorningFunction
        // then changes nothing.
        MorningFunction();
    } else if (t < sunriseTime && isMorning) {
        // The flag stays set through the evening and clears only between midnight and sunrise.
        isMorning = false;
    }
}

void TimeControllerV2::SetTimeDay() {
    isMorning = true;
    currentTime = localMidnightToday() + hoursToMs(sunriseHour);
    // Reopens CheckInitialPeriod, which applies the lighting at once; the triggers then pause for
    // 7 s.
    initialize = false;
    CheckInitialPeriod();
}

void TimeControllerV2::SetTimeNight() {
    isNight = true;
    currentTime = localMidnightToday() + hoursToMs(sunsetHour);
    initialize = false;
    CheckInitialPeriod();
}

void TimeControllerV2::SetMorning() {
    currentTime = localMidnightToday() + hoursToMs(sunriseHour);
    // In the evening isMorning is still set, so the switch comes at once. After midnight it is
    // clear, and CheckMorningTrigger makes the switch instead.
    MorningFunction();
}

// Only stores the hour; onStart turns it into the clock, so the load has to come before that to
// move the clock.
void TimeControllerV2::LoadData(GameData& data) { c_time = data.startHour; }

void TimeControllerV2::SaveData(GameData& data) { data.startHour = hour(); }
