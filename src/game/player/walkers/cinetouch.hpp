#pragma once
/// Turns the free-look camera by a touch field: the finger's movement each frame goes into the
/// orbit's two axes, directly or smoothed.
#include "engine/scene/component.hpp"

namespace engine {
class VirtualCamera;
}
class TouchField;

class Cinetouch : public engine::Component {
public:
    /// The free-look camera turned (an orbiting virtual camera).
    engine::Ref<engine::VirtualCamera> cineCam;
    /// Where the finger's movement comes from.
    engine::Ref<TouchField> touchField;
    float SenstivityX = 2;
    float SenstivityY = 2;
    /// Blend factor of the experimental horizontal mode.
    float SmothTime = 2;
    /// Seconds of the smooth modes.
    float DamPTime = 2;
    /// The time step handed to the experimental vertical smoothing.
    float DeltaTime = 0.1f;
    /// The speed limit of that smoothing.
    float MaxSpeed = 0.1f;
    bool Smooth = false;
    bool Experiment = false;

    /// Touch movement gathered so far, times the sensitivity.
    float xRotation = 0, yRotation = 0;
    float xRotationV = 0, yRotationV = 0;

private:
    void onFrame() override;
    bool toldMissing_ = false;
};
