#pragma once
/// One time of day for the whole city. The main clock rules: it turns the sun and raises day and
/// night. The tick clock, which shops, sleep and the garbage man read, is bound to it: every
/// frame it is given the main clock's hour and minute, its speed (which the console switches)
/// sets the main clock's pace, and an hour written into it (waking up at seven) moves the main
/// clock there. The garbage man's shift follows the main clock's hours, announced once per change,
/// and each change between day and night is told to the player once.
#include <cstdint>

#include "engine/scene/component.hpp"

class TimeControllerV2;
class TimeManager;

namespace content::city {

class OneClock : public engine::Component {
public:
    engine::Ref<TimeControllerV2> clock;
    engine::Ref<TimeManager> ticks;
    /// Game seconds per second at the tick clock's normal speed: a day of 24 minutes.
    float gameSecondsPerSecond = 60;
    /// The garbage man's working hours, [start, end).
    int shiftStart = 10;
    int shiftEnd = 16;
    /// Tell the player when morning comes and when night falls.
    bool announce = true;

    /// Moves the main clock to a time of today; the lighting comes to that time's period at the
    /// end of the frame.
    void jumpTo(int hour, float minute);

private:
    void onStart() override;
    /// Before the clock's own frame when the bindings' object is older than the clock's, so a
    /// change of speed counts from that frame.
    void onFrame() override { pace(); }
    void onAfterFrame() override;
    void pace();
    void follow();
    /// Brings the lighting to the period of the clock's time when no check has.
    void settle();
    void heard(bool night);

    int writtenHour_ = -1;
    float writtenMinute_ = -1;
    int onDuty_ = -1;
    int night_ = -1;
};

}  // namespace content::city
