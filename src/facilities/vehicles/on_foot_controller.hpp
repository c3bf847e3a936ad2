#pragma once
/// A walker that can get into vehicles: it walks a `CharacterMover` with the move axes relative
/// to its facing, turns with the horizontal look input and pitches its camera parent with the
/// vertical one (within -45..45 degrees). `tryEnterCar` gets into the vehicle right in front of
/// the camera; when the player gets out, the walker is put back beside the vehicle on the
/// driver's side.
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "facilities/vehicles/driver_controller.hpp"

namespace engine {
class GameObject;
class Camera;
class Transform;
class CharacterMover;
}  // namespace engine

namespace facilities {

class DrivingInput;
class Vehicle;

class OnFootController : public engine::Component {
public:
    /// Does no frame work at all: no walking, no looking (the game switches it off so).
    bool turnedOff = false;
    /// The on-foot controls, hidden while driving.
    engine::Ref<engine::GameObject> controlsCanvas;
    /// The camera carried into vehicles; the main camera when empty.
    engine::Ref<engine::Camera> playerCamera;
    /// The on-foot camera rig (virtual cameras), hidden while driving.
    engine::Ref<engine::GameObject> cameraRig;
    /// The camera's parent on foot; its pitch follows the vertical look.
    engine::Ref<engine::GameObject> cameraParent;
    /// The camera's parent while driving; the driver controller's when empty.
    engine::Ref<engine::GameObject> cameraParentInCar;
    /// Required: axes, look, and the enter key and button.
    engine::Ref<DrivingInput> input;
    /// Degrees per unit of look input.
    float cameraSensitivity = 5;
    /// Carried for the camera: degrees per second it turns when set by code.
    float changeCameraSpeed = 5;
    /// Walking speed, metres per second.
    float maxSpeed = 5;
    /// How far in front of the camera a vehicle can be got into.
    float reach = 4;

    /// The driver controller (found or made on the first entry).
    DriverController* carController() const { return carController_.get(); }
    /// Degrees the camera parent is pitched (positive looks down).
    float cameraPitch() const { return pitch_; }

    /// Looks for a vehicle right in front of the camera and gets into it.
    void tryEnterCar();
    /// Puts the walker back beside the vehicle it got out of.
    void onExitFromCar(Vehicle& vehicle);

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    engine::Camera* camera();
    engine::Ref<DriverController> carController_;
    engine::Ref<engine::CharacterMover> mover_;
    int exitSub_ = 0;
    int enterSub_ = 0;
    float pitch_ = 0;
};

}  // namespace facilities
