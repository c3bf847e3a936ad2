#pragma once
/// Getting into a car through its trigger volume: the player's collider meets a volume tagged
/// "PLAYABLECAR" around the car and the enter button shows; entering hides the walking body in
/// the car behind a seated driver model and puts the player at the wheel; getting out puts the
/// body on the car's right, or failing that its left, or refuses with a toast when both are
/// blocked.
#include <optional>

#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

class Highlight;
namespace facilities {
class Vehicle;
}

/// On the car.
class CarEnterExit : public engine::Component {
public:
    /// Held for the scene.
    engine::Ref<engine::GameObject> Car;
    /// The player's body.
    engine::Ref<engine::GameObject> Player;
    engine::Ref<Highlight> highlight;
    /// The seated driver model, shown while the player is inside.
    engine::Ref<engine::GameObject> fakePlayer;
    /// The exit points; each exit ray runs along the point's forward, `hitRange` long.
    engine::Ref<engine::GameObject> rightRaycastPos;
    engine::Ref<engine::GameObject> LeftRaycastPos;
    /// The last exit ray's hit.
    std::optional<engine::RaycastHit> hit;
    float hitRange = 0;
    /// The player is at this car (set by the player's trigger contact); getting out needs it.
    bool CanDrive = false;
    /// The player is inside.
    bool entered = false;
    bool incar = false;

    /// Gets in: the driver model shows, the body goes into the car hidden, the player drives.
    void Enter();
    /// Gets out on the right, or the left, or not at all with the toast. A side is blocked when
    /// something stands in front of its exit point, or between the car and the point.
    void Exit();
    /// The shared last step of getting out; does nothing unless `CanDrive`.
    void exitmax();
    void intitializeEnter() { CanDrive = true; }
    void intitializeExit() { CanDrive = false; }
    /// Puts the player out on the right whatever stands there (the car is about to go).
    void leaveAnyway();

private:
    void onStart() override;
    facilities::Vehicle* vehicle() const;
    /// Puts the body at the point's x and z, its feet on the ground under the point (keeping the
    /// height it had when there is no ground there).
    void moveBodyTo(const engine::GameObject& point);
    /// The height of the ground under a point, if any.
    std::optional<float> groundUnder(const engine::Vec3& point) const;
    /// Something of the world stands between the car and this exit point.
    bool wayOutBlocked(const engine::Vec3& point) const;
    int exitedSub_ = 0;
};

/// On the player, whose collider meets the cars' trigger volumes.
class CarEnterEXITv2 : public engine::Component {
public:
    /// The enter button.
    engine::Ref<engine::GameObject> enterUI;
    /// Held for the scene.
    engine::Ref<engine::GameObject> exitUI;
    /// The car in range, or none.
    engine::Ref<CarEnterExit> carEnterExit;

    /// Bound to the enter and exit buttons; with no car in range they do nothing.
    void CarEnter();
    void CarExit();

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
