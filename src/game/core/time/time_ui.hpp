#pragma once
/// Shows the tick clock: the day, a 12-hour time and the weekday.
#include "engine/scene/component.hpp"
#include "game/core/time/game_time_stamp.hpp"

namespace engine::ui {
class Label;
}

class TimeUI : public engine::Component, public ITimeTracker {
public:
    engine::Ref<engine::ui::Label> timeText;
    engine::Ref<engine::ui::Label> dateText;
    engine::Ref<engine::ui::Label> dayText;

    void ClockUpdate(GameTimeStamp& timestamp) override;

private:
    void onStart() override;
};

/// A debug helper: ticks the clock while the right-bracket key is held, or when its control is
/// tapped.
class Test : public engine::Component {
public:
    void ClickSpeedboost();

private:
    void onFrame() override;
};
