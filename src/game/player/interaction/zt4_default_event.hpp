#pragma once
/// A generic usable object: using it fires the event bound in the scene, then the interact sound.
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

class ZT4DefaultEvent : public engine::Component, public ZT4_IInteractable {
public:
    /// Its targets run in the order they were bound.
    engine::Event<> OnEvent;

private:
    // Reachable only through the interface: the ray is the one way to use it.
    void Interact() override;
};
