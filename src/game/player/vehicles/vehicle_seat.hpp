#pragma once
/// What the ways of getting in that hide the player's body share: the camera and the on-foot
/// controls go into the vehicle with the player, who takes the wheel, and come back when the
/// body is on its feet again.
namespace engine {
class GameObject;
}
namespace facilities {
class DriverController;
class Vehicle;
}  // namespace facilities

namespace vehicleseat {

/// Carries the camera out of the body (before it is hidden), hides the on-foot camera rig and
/// controls, and puts the player at the wheel. Returns the driver controller.
facilities::DriverController& takeWheel(engine::GameObject& body, facilities::Vehicle& car);
/// The camera back on the body's camera parent, the on-foot rig and controls shown.
void backOnFoot(engine::GameObject& body);
/// The scene's driver controller, when the player is at the wheel of this vehicle.
facilities::DriverController* driving(facilities::Vehicle& car);

}  // namespace vehicleseat
