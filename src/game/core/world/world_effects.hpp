#pragma once
/// Small components of the city: things that spin or drift, an effect that switches itself off,
/// the frame counter that sets the frame-rate cap, a per-camera fog switch, and markers.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Camera;
namespace ui {
class Label;
}
}  // namespace engine

/// Turns about its own z axis.
class RotateBar : public engine::Component {
public:
    /// Degrees per second.
    float speed = 3;

private:
    void onFrame() override;
};

/// Turns about its own up axis.
class AutoRotate : public engine::Component {
public:
    float rotationSpeed = 10;

private:
    void onFrame() override;
};

/// Drifts in the world at a constant velocity.
class Movement : public engine::Component {
public:
    /// Units per second.
    engine::Vec3 movementVector{0};

private:
    void onFrame() override;
};

/// Switches its own object off a while after each time it is switched on.
class SetDisableParticle : public engine::Component {
public:
    float DisableTime = 1;

private:
    void onEnable() override;
    engine::Sequence disableLater(float seconds);
    engine::SequenceId wait_ = 0;
};

/// The frame counter: the first one stays, a later one removes its own object; each sets the
/// frame-rate cap to 120. Shows the average frame rate since the application started.
class ShManager : public engine::Component {
public:
    static inline engine::Ref<ShManager> Instace;
    float touchSensitivity = 0.1f;
    engine::Ref<engine::ui::Label> display_Text;

private:
    void onCreate() override;
    void onFrame() override;
};

/// Switches the fog off for one camera and on for every other.
class NoFog : public engine::Component {
public:
    engine::Ref<engine::Camera> cameraWithoutFog;

private:
    void onStart() override;
    void onDestroy() override;
    int subscription_ = 0;
};

/// Markers: they carry their fields and do nothing.
class MoveableObject : public engine::Component {
public:
    int objectNumber = 1;
};
class Sit : public engine::Component {
public:
    engine::Ref<engine::GameObject> SitPos;
    engine::Ref<engine::GameObject> ExitPos;
    engine::Ref<engine::GameObject> LookDir;
};
class Sleep : public engine::Component {};
class GhostTrigger : public engine::Component {};
