#pragma once
/// The camera's parent while driving: it rides behind the vehicle, swings round with its
/// heading, lets the player look about with a drag (coming back behind after a moment), and
/// never puts the eye inside a wall. A camera placed under it at zero local pose sees the drive.
#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Scene;
}

namespace facilities {

class Vehicle;

class ChaseCamera : public engine::Component {
public:
    engine::Ref<Vehicle> target;
    /// Behind and above the vehicle's middle, plus half its length and height.
    float distance = 4.0f;
    float height = 1.4f;
    /// Degrees the view looks down.
    float pitch = 10;
    /// Seconds for the eye to catch up with the vehicle, and to swing round behind it.
    float followDamping = 0.12f;
    float headingDamping = 0.45f;
    /// Degrees per unit of look input, and the seconds after a look before it swings back.
    float lookGain = 3;
    float returnDelay = 1.5f;
    float wallRadius = 0.25f;
    engine::LayerMask wallLayers = engine::kAllLayers;

    /// Jumps straight to the place behind the target (on entering, after a teleport).
    void snap() { fresh_ = true; }

    /// The chase camera of the scene, made (as "Car Camera") when there is none.
    static ChaseCamera& findOrCreate(engine::Scene& scene);

protected:
    void onAfterFrame() override;

private:
    engine::Vec3 eye_{0};
    float heading_ = 0;
    float yawOffset_ = 0, pitchOffset_ = 0;
    float idle_ = 0;
    bool fresh_ = true;
};

}  // namespace facilities
