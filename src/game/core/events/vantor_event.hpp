#pragma once
/// The event hub: nine notifications between the clocks, the jobs and whatever reacts to day,
/// night and the garbage job, so that raisers and listeners need not know each other.
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

class VantorEvent : public engine::Component {
public:
    /// The scene's hub; the last one created.
    static inline engine::Ref<VantorEvent> vantor;

    // Subscribers pass themselves as owner, so a destroyed listener is never called.
    engine::Event<> itsNight;
    engine::Event<> itsDay;
    engine::Event<> GarbageC;
    engine::Event<> RickshawMode;
    engine::Event<> RickshawModeOff;
    engine::Event<> GarbageNC;
    engine::Event<> GarbageInVFX;
    engine::Event<> GarbageManActive;
    engine::Event<> GarbageManNotActive;

    void isNight() { itsNight.invoke(); }
    void isDay() { itsDay.invoke(); }
    void GarbageCollect() { GarbageC.invoke(); }
    void RickshawOn() { RickshawMode.invoke(); }
    void RickshawOff() { RickshawModeOff.invoke(); }
    void GarbageNotCollect() { GarbageNC.invoke(); }
    void GarbageVfx() { GarbageInVFX.invoke(); }
    void GarbageManAc() { GarbageManActive.invoke(); }
    void GarbageManN() { GarbageManNotActive.invoke(); }

private:
    void onCreate() override { vantor = engine::Ref<VantorEvent>(this); }
};
