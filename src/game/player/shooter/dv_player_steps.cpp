/*
 * Four steps of the layered controller, which meet only in the shared player context. The ground
 * and jump steps read the mover's ground state and pass it, or a jump, to the animator. The
 * movement step turns input into a camera-relative `_moveVector` for the mover, and leaves `Speed`
 * and the crosshair spread in the context for others to read. The aim step bends the spine towards
 * the weapon's look-at target. Each returns early when an object it can't work without is missing.
 */
#include "game/player/shooter/dv_player_steps.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "game/player/shooter/dv_character_controller.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/shooter/dv_player_context.hpp"
#include "game/player/weapons/dv_weapon.hpp"

namespace Dorvane::ThirdPersonController {

void DVPlayerGroundChecker::Execute() {
    auto* mover = _context->Controller();
    if (!mover || !_context->_animator) return;
    _context->Animator().OnGround(mover->IsGrounded(), mover->GroundDistance());
}

void DVPlayerJump::Execute() {
    auto* mover = _context->Controller();
    DVInputHandler* in = _context->Input();
    if (!mover || !in || !mover->IsGrounded() || !in->GetButtonDown(DVInputKeys::Jump)) return;
    mover->Jump(_context->Data().JumpForce);
    if (_context->_animator) _context->Animator().OnJump();
}

void DVPlayerIKHandle::Execute() {
    DVWeapon* w = _context->CurrentWeapon.get();
    if (!w || !w->Data || w->Data->WeaponType == DVWeaponType::Melee) return;
    engine::GameObject* spine = _context->WeaponIK().Spine.get();
    engine::GameObject* target = _context->WeaponIK().LookAt.get();
    if (!spine || !target) return;
    // The aim comes first and the offset after it: `lookAt` sets the rotation anew, so the offset
    // doesn't pile up from frame to frame, and in the other order it would be lost.
    spine->transform().lookAt(target->transform().position(), engine::kUp);
    spine->transform().rotate(_context->WeaponIK().SpineRotation);
}

void DVPlayerMovement::Execute() {
    DVInputHandler* in = _context->Input();
    engine::GameObject* camera = _context->PlayerCamera();
    engine::GameObject* self = _context->Transform();
    if (!in || !camera || !self) return;
    const DVPlayerData& data = _context->Data();
    CrossHairSettings& cross = _context->CrossHair();

    _hor = in->Horizontal();
    _ver = in->Vertical();
    // The squared length of the input, capped at 1: half a push on one axis gives 0.25, a full
    // diagonal gives 2 and is cut to 1. `AllowPlayerMovement` is compared with this squared value.
    _speed = std::min(_hor * _hor + _ver * _ver, 1.0f);
    _context->Speed = _speed;

    _forward = camera->transform().forward();
    _forward.y = 0;
    engine::Transform& body = self->transform();
    // A camera looking straight up or down leaves no level heading, so the body keeps its
    // rotation.
    if (glm::dot(_forward, _forward) > 0)
        body.setRotation(engine::lerp(body.rotation(), engine::lookRotation(_forward, engine::kUp),
                                      data.DesireRotationSpeed));

    // The share of the remaining gap closed in one step: a step of 0.02 s closes 0.1 of it. The
    // cap keeps a step longer than 0.2 s from overshooting the target spread.
    const float t = std::min(1.0f, engine::time().fixedDeltaTime * 5);
    if (_speed > data.AllowPlayerMovement) {
        cross.CrossHairSpread = engine::lerp(cross.CrossHairSpread, cross.MaxSpread, t);
        _right = camera->transform().right();
        _right.y = 0;
        _forward = engine::normalizeSafe(_forward);
        _right = engine::normalizeSafe(_right);
        _desiredMoveDirection = _right * _hor + _forward * _ver;
        if (_context->_animator) _context->Animator().Move(_hor, _ver, data.StartAnimTime);
    } else {
        cross.CrossHairSpread = engine::lerp(cross.CrossHairSpread, cross.MinSpread, t);
        if (_context->_animator) _context->Animator().Move(0, 0, data.StopAnimTime);
    }
    // Below the threshold nothing assigns the direction, so a new step still holds zero here and
    // the mover is told to stop. A step object used twice would carry its last direction on.
    if (auto* mover = _context->Controller()) mover->_moveVector = _desiredMoveDirection * data.MoveSpeed;
}

}  // namespace Dorvane::ThirdPersonController
