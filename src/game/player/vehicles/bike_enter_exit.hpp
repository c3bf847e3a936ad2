#pragma once
/// Getting on the motorbike: walking up to it offers it through the scene hub's enter button;
/// getting on seats the rider model, hides the walking body with its camera and controls, and
/// switches to the bike's follow camera; getting off leaves the body beside the bike.
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace engine {
class VirtualCamera;
}
namespace facilities {
class Vehicle;
}
class CineVirtualCamera;

class BikeEnterExit : public engine::Component {
public:
    /// The on-foot controls canvas.
    engine::Ref<engine::GameObject> playerUI;
    /// Held for the scene.
    engine::Ref<engine::GameObject> bikeUI, carUI;
    engine::Ref<CineVirtualCamera> cineVirtualCamera;
    /// The seated rider model.
    engine::Ref<engine::GameObject> fakePlayer;
    /// The bike's follow camera, what it follows and what it looks at.
    engine::Ref<engine::VirtualCamera> viewrigVirtualCamera;
    engine::Ref<engine::GameObject> cameraRoot;
    engine::Ref<engine::GameObject> loockAt;
    /// Shown while riding.
    engine::Ref<engine::GameObject> minimap;
    /// The player's body and its on-foot camera.
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> playerCineCamera;
    /// Held for the scene.
    engine::Ref<engine::GameObject> rightRaycastPos, LeftRaycastPos;
    float hitRange = 0;
    std::optional<engine::RaycastHit> hit;
    /// The player is riding.
    bool entered = false;
    bool incar = false;
    bool CanDrive = false;

    /// Gets on: the rider model shows, the body and its camera and controls are hidden.
    void playerEnter();
    /// The bike's follow camera and the minimap come on, and the player rides.
    void Enter();
    /// Gets off: the body is released beside the bike and shown, the rider model hidden.
    void playerExit();
    /// Gets off with the on-foot camera and controls back (the key, the button, a recall).
    void getOff();

private:
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    facilities::Vehicle* vehicle() const;
    int exitedSub_ = 0;
};
