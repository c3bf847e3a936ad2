#pragma once
/// The controller's own steps: the ground and jump steps every frame, the movement step every
/// physics step, and the spine aim after every frame.
#include "engine/math/math.hpp"
#include "game/player/shooter/i_state.hpp"

namespace Dorvane::ThirdPersonController {

struct DVPlayerContext;

/// "IsGrounded" and "GroundDistance" from the mover.
class DVPlayerGroundChecker : public IState {
public:
    explicit DVPlayerGroundChecker(DVPlayerContext& context) : _context(&context) {}
    void Execute() override;

private:
    // The controller owns both the context and its steps.
    DVPlayerContext* _context;
};

/// Jumps when grounded and the jump button went down.
class DVPlayerJump : public IState {
public:
    explicit DVPlayerJump(DVPlayerContext& context) : _context(&context) {}
    void Execute() override;

private:
    DVPlayerContext* _context;
};

/// Turns the spine to the aim target while a gun is held.
class DVPlayerIKHandle : public IState {
public:
    explicit DVPlayerIKHandle(DVPlayerContext& context) : _context(&context) {}
    void Execute() override;

private:
    DVPlayerContext* _context;
};

/// Input to a move relative to the camera, the turn to its heading, the animator's move values
/// and the crosshair's spread. Run on a fresh copy at every physics step.
class DVPlayerMovement : public IState {
public:
    explicit DVPlayerMovement(DVPlayerContext& context) : _context(&context) {}
    void Execute() override;

    DVPlayerContext* _context;
    float _hor = 0, _ver = 0, _speed = 0;
    engine::Vec3 _desiredMoveDirection{0}, _forward{0}, _right{0};
};

}  // namespace Dorvane::ThirdPersonController
