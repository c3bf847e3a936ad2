#pragma once
/// The interaction ray: when the player presses interact (E, F or the on-screen button) a ray
/// goes straight ahead from a source point and the object it hits first is used.
#include <memory>

#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class InputAction;
struct InputActionContext;
}  // namespace engine

class ZT4_IInteractable;

class ZT4_Interacter : public engine::Component {
public:
    ZT4_Interacter();
    ~ZT4_Interacter() override;

    /// Layers the ray can hit.
    engine::LayerMask layermask = engine::kNoLayers;
    /// Origin and direction of the ray: its position and forward.
    engine::Ref<engine::GameObject> InteractorSource;
    /// Units.
    float InteractRange = 0;
    /// The "Interact" action on the E key, made at creation.
    std::unique_ptr<engine::InputAction> interactAction;

    /// The action's performed callback.
    void Interact(const engine::InputActionContext& ctx);
    /// The on-screen interact button.
    void InterectBTN();

    /// What a press would use now: the enabled usable component on the first object the ray hits,
    /// or null. The on-screen prompt asks this too.
    ZT4_IInteractable* target() const;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void press();

    int performedSub_ = 0;
};
