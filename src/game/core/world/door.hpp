#pragma once
/// A door that plays its open and close animations.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
}

class Door : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> obj;
    engine::Vec3 doorOfpos{0};
    engine::Vec3 doorOnpos{0};
    bool doorISClosed = true;

    /// Opens the door when it is closed, else closes it.
    void DoorInterect();
};
