#pragma once
/// Makes the screen follow the system's rotation lock: portrait always, the other three
/// orientations only while the system lets the screen turn.
#include "engine/scene/component.hpp"

class RotationLockTester : public engine::Component {
public:
    /// The last known system setting, or the value ToggleMode flipped.
    bool allowAutorotate = false;

    /// Reads the system's setting and applies it.
    void InitLandscapeSupport();
    /// Flips the flag and says so; the screen follows at the next resume.
    void ToggleMode();

private:
    void onCreate() override { InitLandscapeSupport(); }
    void onPause(bool paused) override {
        if (!paused) InitLandscapeSupport();
    }
};
