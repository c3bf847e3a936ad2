#pragma once
/// A drivable vehicle: a rigid body carried by wheels that feel for the road with sphere casts.
///
/// Handling is arcade rather than a tyre model: each wheel's spring holds the body up, its grip
/// cancels most of the sideways slide in a step (up to what its load allows), and the engine and
/// brakes push along the wheel. Turning forces act near the centre of mass, anti-roll bars share
/// the load across an axle, and a roll assist keeps three-wheelers on their wheels in any ordinary
/// turn. A two-wheeler is held upright by the model and leans (its `leanRoot`) into turns. A
/// vehicle left on its side or roof rights itself after a moment.
///
/// The brake always wins: held with the throttle, the engine lets go. Reverse comes from the
/// throttle held backwards once the vehicle has (nearly) stopped.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
class Rigidbody;
class AudioSource;
class Light;
struct Material;
}  // namespace engine

namespace facilities {

/// One wheel, in the vehicle's own space.
struct WheelSettings {
    /// The hub at rest with the vehicle standing on level ground.
    engine::Vec3 hub{0};
    float radius = 0.3f;
    bool steers = false;
    bool driven = false;
    bool brakes = true;
    /// The wheel's object (turned to steer, moved with the spring); its first child spins.
    engine::Ref<engine::GameObject> visual;
};

/// What the vehicle does with its controls. The defaults suit a small car.
struct HandlingSettings {
    /// Kilograms.
    float mass = 1100;
    /// Centre of mass in the vehicle's space; low keeps it on its wheels.
    engine::Vec3 centerOfMass{0, 0.35f, 0};
    /// Top speed forwards and backwards, metres per second.
    float topSpeed = 30;
    float reverseSpeed = 7;
    /// Forward acceleration from rest, metres per second squared.
    float acceleration = 5.5f;
    /// Deceleration of a full brake, metres per second squared.
    float braking = 11;
    /// Steering lock at walking pace and at top speed, degrees.
    float steerAngle = 34;
    float steerAngleAtSpeed = 9;
    /// Degrees per second the front wheels turn towards the wanted lock.
    float steerSpeed = 140;
    /// Spring: its natural frequency (Hz) and the share of critical damping.
    float springHz = 1.7f;
    float dampingRatio = 0.45f;
    /// Friction of the tyres against the road: the most force per newton of load.
    float grip = 1.15f;
    /// Share of the sideways slide a wheel cancels in one step (1: on rails).
    float lateralStiffness = 0.55f;
    /// 0 puts the tyres' sideways push at the centre of mass's height (no roll), 1 at the road.
    float rollInfluence = 0.15f;
    /// Newtons per metre of difference in compression across an axle.
    float antiRoll = 9000;
    /// Roll assist: angular acceleration per radian of roll while on the ground (0: none).
    float rollAssist = 0;
    /// Two wheels in line: upright by the model, leaning into turns up to `maxLean` degrees.
    bool balance = false;
    float maxLean = 32;
    /// Downward push per (metre per second) squared, for grip at speed.
    float downforce = 1.5f;
    /// Seconds on its side or roof before the vehicle rights itself.
    float rightingDelay = 2.0f;
    /// Layers the wheels stand on.
    engine::LayerMask roadLayers = engine::kAllLayers;
};

/// What a driver asks for this step.
struct VehicleControls {
    /// -1 (backwards) .. 1 (forwards): the throttle, which brakes first when held against the way
    /// the vehicle is moving.
    float throttle = 0;
    /// 0..1; wins over the throttle.
    float brake = 0;
    /// -1 (left) .. 1 (right).
    float steer = 0;
};

/// Lamps of a vehicle and their glowing glass.
struct VehicleLamps {
    std::vector<engine::Ref<engine::Light>> head;
    std::vector<engine::Ref<engine::Light>> tail;
    /// Shared materials of the lamp glass: lit when the lamps are on (the tail glass brighter
    /// under braking).
    std::shared_ptr<engine::Material> headGlass;
    std::shared_ptr<engine::Material> tailGlass;
    engine::Color headColor{1.0f, 0.93f, 0.75f, 1};
    engine::Color tailColor{1.0f, 0.08f, 0.05f, 1};
};

/// The state of one wheel after the last step.
struct WheelState {
    bool grounded = false;
    /// Metres the spring is pressed in (0 fully out).
    float compression = 0;
    /// Newtons the road pushes up.
    float load = 0;
    engine::Vec3 contact{0};
    /// Current steering angle (degrees) and spin (degrees about the axle).
    float steer = 0;
    float spin = 0;
    /// Spring velocity of the last step, for the damper.
    float compressionSpeed = 0;
};

/// The vehicle component: on the root object, with a `Rigidbody` and the body's colliders.
/// Colliders of the vehicle's children find it with `getInParent<Vehicle>()`.
class Vehicle : public engine::Component {
public:
    HandlingSettings handling;
    std::vector<WheelSettings> wheels;
    VehicleControls controls;

    /// Where the driver sits (its position tells which side the driver gets out on).
    engine::Ref<engine::GameObject> seat;
    /// The seated driver, shown while someone is at the controls.
    engine::Ref<engine::GameObject> driverFigure;
    /// The part that leans on a two-wheeler (body, wheels and rider); pivots on the road.
    engine::Ref<engine::GameObject> leanRoot;
    /// Handlebar or steering wheel: turned about its local `steeringAxis` with the front wheels.
    engine::Ref<engine::GameObject> steeringWheel;
    engine::Vec3 steeringAxis{0, 1, 0};
    /// The box that holds the body, in its own space: exits and parking use its size.
    engine::Bounds localBounds;

    VehicleLamps lamps;
    /// The engine's loop; pitch and volume follow the throttle and the speed.
    engine::Ref<engine::AudioSource> engineSound;
    float idlePitch = 0.75f, topPitch = 1.9f;
    float idleVolume = 0.35f;

    // --- state ---------------------------------------------------------------------------
    /// Speed along the vehicle's forward, metres per second (negative backwards).
    float forwardSpeed() const { return forwardSpeed_; }
    float speed() const;
    /// Degrees the two-wheeler leans (positive to the right).
    float lean() const { return lean_; }
    /// Whether it is tipped past the point of driving (side or roof).
    bool overturned() const;
    /// 1 upright, 0 on its side, -1 on its roof.
    float uprightness() const;
    /// In the middle of righting itself.
    bool righting() const { return rightingLeft_ > 0; }
    const std::vector<WheelState>& wheelStates() const { return states_; }
    int groundedWheels() const;

    /// Starts or stops the engine (its sound; a stopped engine gives no drive).
    void setEngineOn(bool on);
    bool engineOn() const { return engineOn_; }
    /// Switches the head and tail lamps (the traffic switches them at night).
    void setLights(bool on);
    bool lightsOn() const { return lightsOn_; }
    /// Someone is at the controls (a player or the traffic).
    bool occupied = false;
    /// While nobody is at the controls the vehicle stands on this layer, and on its own again
    /// once someone is: a layer that passers-by do not meet keeps them from shoving a parked
    /// vehicle about. -1 keeps it on its own layer throughout.
    int parkedLayer = -1;

    /// The world bounds of the body (from `localBounds`).
    engine::Bounds worldBounds() const;
    /// Which side the driver sits: -1 left of the centre line, 1 right.
    float seatSide() const;

    /// Puts the vehicle upright at once, at its position and heading (a hard reset).
    void rightNow();

protected:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onDisable() override;

private:
    void stepWheels(engine::Rigidbody& body, float dt);
    void stepBalance(engine::Rigidbody& body, float dt);
    void stepRighting(engine::Rigidbody& body, float dt);
    void showWheels(float dt);
    void showLamps();
    void showEngine(float dt);

    std::vector<WheelState> states_;
    float forwardSpeed_ = 0;
    float yawRate_ = 0;
    float lean_ = 0;
    float steerNow_ = 0;
    float tippedFor_ = 0;
    float rightingLeft_ = 0;
    engine::Quat rightingFrom_ = engine::identity();
    engine::Vec3 rightingStart_{0};
    engine::Vec3 rightingLift_{0};
    int ownLayer_ = 0;
    bool engineOn_ = false;
    bool lightsOn_ = false;
    float braking_ = 0;
    float throttleShown_ = 0;
};

}  // namespace facilities
