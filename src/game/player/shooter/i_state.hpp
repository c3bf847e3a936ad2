#pragma once
/// One step of the layered controller's work, and the layers a controller can have.
#include <cstdint>

namespace Dorvane::ThirdPersonController {

/// Which layers a controller has. A controller whose list holds `Shooter` gets the shooter steps.
enum class PlayerState : std::int32_t { Shooter = 0, None = 1 };

/// A step: runs once per frame (or physics step) against the controller's shared context.
class IState {
public:
    virtual ~IState() = default;
    virtual void Execute() = 0;
};

}  // namespace Dorvane::ThirdPersonController
