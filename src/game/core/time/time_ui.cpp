/*
 * Registers with the tick clock at start and rewrites its labels at each tick, while a second
 * component pushes the same clock on by one extra tick per frame as long as its key is held.
 */
#include "game/core/time/time_ui.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/ui/label.hpp"
#include "game/core/time/time_manager.hpp"

void TimeUI::onStart() {
    // The clock must have set its Instance by now; the registration is not tried again.
    if (auto* clock = TimeManager::Instance.get()) clock->RegisterTracker(*this);
}

void TimeUI::ClockUpdate(GameTimeStamp& ts) {
    if (auto* l = dayText.get()) l->text = fmt::format("{}", ts.day);
    const int h = ts.hour;
    // Hour 0 reads 12 with AM, 12 reads 12 with PM, and 15 reads 3 with PM.
    const int shown = h == 0 ? 12 : h <= 12 ? h : h - 12;
    const char* suffix = h < 12 ? "AM " : "PM ";
    // Rounded to the nearest minute, but a minute of 59.5 or more is still 59: the hour has not
    // turned yet.
    const double m = std::isfinite(ts.minute) ? std::floor(static_cast<double>(ts.minute) + 0.5) : 0;
    const int minute = static_cast<int>(std::clamp(m, 0.0, 59.0));
    if (auto* l = timeText.get()) l->text = fmt::format("{}:{:02}", shown, minute);
    if (auto* l = dateText.get()) l->text = fmt::format("{}  ({})", suffix, dayName(ts.GetDayOfTheWeek()));
}

void Test::onFrame() {
    auto* input = engine::Input::current();
    if (input && input->key(engine::Key::RightBracket)) ClickSpeedboost();
}

void Test::ClickSpeedboost() {
    if (auto* clock = TimeManager::Instance.get()) clock->Tick();
}
