#pragma once
/// The main clock: keeps the time of day, shows it, turns the sun, blends exposure, colour filter
/// and fog between night and day by the sun's height, switches the sun and the sky at sunrise
/// and sunset, and raises the day and night events.
#include <cstdint>

#include "engine/math/math.hpp"
#include "engine/render/environment.hpp"
#include "engine/scene/component.hpp"
#include "game/core/save/i_data_persistance.hpp"
#include "game/core/time/light_curve.hpp"

namespace engine {
class Light;
namespace ui {
class Label;
}
}  // namespace engine

class TimeControllerV2 : public engine::Component, public iDataPersistance {
public:
    TimeControllerV2();

    engine::SkyPtr skyboxDay;
    engine::SkyPtr skyboxNight;
    /// Shows "HH:mm"; may be absent.
    engine::Ref<engine::ui::Label> timeText;
    engine::Ref<engine::Light> sunLight;
    /// Game seconds per (scaled) second.
    float timeMultiplier = 60;
    /// Hours, fractions allowed (6.5 is 06:30); they must differ.
    float sunriseHour = 6;
    float sunsetHour = 18;
    engine::Color dayFogColor{0.79f, 0.83f, 0.85f, 1};
    engine::Color nightFogColor{0.08f, 0.1f, 0.16f, 1};
    engine::Color dayAmbientLight{1, 1, 1, 1};
    engine::Color nightAmbientLight{0.45f, 0.55f, 0.8f, 1};
    /// Maps the sun's height to the day weight.
    LightCurve lightChangeCurve{{{-0.1f, 0}, {0.25f, 1}}};
    /// Post-exposure at full day.
    float maxSunLightIntensity = 1;
    /// The volume whose colour adjustments the clock drives.
    engine::Ref<engine::PostProcessVolume> volume;

    /// Set once the opening (or a jump) has settled; gates the sunrise and sunset checks.
    bool initialize = false;
    /// Times of day, milliseconds since midnight.
    std::int64_t sunriseTime = 0;
    std::int64_t sunsetTime = 0;
    /// The game clock: milliseconds since the local calendar's epoch (date and time of day).
    std::int64_t currentTime = 0;
    bool isNight = false;
    bool isMorning = false;
    /// The hour the clock starts at; replaced by the saved hour on load.
    int c_time = 12;
    /// The lighting is in its day state.
    bool isdaynow = false;

    /// Jumps to today's sunrise and settles again.
    void SetTimeDay();
    /// Jumps to today's sunset and settles again.
    void SetTimeNight();
    /// Jumps to today's sunrise and switches to day (after sleeping).
    void SetMorning();
    /// The day switch: acts only when `isMorning` is set and the lighting is not already day.
    void MorningFunction();
    /// The night switch: acts only when `isNight` is set and the lighting is day.
    void NightFunction();

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

    /// The time of day in milliseconds since midnight.
    std::int64_t timeOfDay() const;
    int hour() const { return static_cast<int>(timeOfDay() / 3600000); }
    /// The sun's angle about the world's right axis for the time of day.
    float sunAngle() const;

private:
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override { CheckNightTrigger(); }
    void onAfterFrame() override { CheckMorningTrigger(); }

    engine::Sequence CheckInitialTime();
    engine::Sequence InitializeDone();
    void CheckInitialPeriod();
    void UpdateTimeOfDay();
    void RotateSun();
    void UpdateLightSettings();
    void CheckNightTrigger();
    void CheckMorningTrigger();
    void dayLighting();
    void nightLighting();
};

/// Today's date in the device's local calendar, as milliseconds since the epoch at 00:00.
std::int64_t localMidnightToday();
