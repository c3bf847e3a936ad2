#pragma once
/// The player at the wheel: takes the controls of a given vehicle, drives it from the keys and
/// the on-screen controls, and gets out with the enter key or button, telling whoever listens.
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace facilities {

class Vehicle;
class DrivingInput;
class ChaseCamera;

class DriverController : public engine::Component {
public:
    /// The controls read; the one on this object when empty (made there at need).
    engine::Ref<DrivingInput> input;
    /// The camera's parent while driving; the scene's chase camera when empty (made at need).
    engine::Ref<ChaseCamera> chaseCamera;
    /// Seconds after getting in during which the enter key does not get out again.
    float exitGuard = 0.3f;
    /// Whether the lamps come on with the driver.
    bool lightsWithDriver = false;

    /// Takes the controls of a vehicle (leaving the one driven before, which raises `exited`).
    void enter(Vehicle& vehicle);
    /// Leaves the vehicle parked (engine off, brake on) and raises `exited` with it.
    void exit();
    /// The vehicle driven, or null.
    Vehicle* vehicle() const { return vehicle_.get(); }

    /// The player got out of this vehicle.
    engine::Event<Vehicle&> exited;
    /// The player took the controls of this vehicle.
    engine::Event<Vehicle&> entered;

    /// Where the camera goes while driving (the chase camera's object).
    engine::Transform& cameraParent();

    /// The scene's driver controller, made (as "Car Controller") when there is none.
    static DriverController& findOrCreate(engine::Scene& scene);

protected:
    void onFrame() override;
    void onDisable() override;

private:
    DrivingInput& controls();
    engine::Ref<Vehicle> vehicle_;
    double enteredAt_ = 0;
};

}  // namespace facilities
