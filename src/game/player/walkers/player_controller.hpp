#pragma once
/// A simple walker: walks a capsule mover by the on-screen joystick (or the keyboard axes), turns
/// towards where it goes by at most `moveSpeed` radians a frame, and strikes on the attack
/// button while it stands. It applies no gravity, so it never walks off a ledge on its own.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class CharacterMover;
}  // namespace engine

class MobileController;

class PlayerController : public engine::Component {
public:
    /// Metres per second, and the turn limit in radians a frame.
    float moveSpeed = 3;
    /// This frame's movement, metres per second.
    engine::Vec3 moveVector{0};

    /// Fires the animator trigger "Attack" unless the bool "Move" is set.
    void Attack();

private:
    void onStart() override;
    void onFrame() override;

    engine::Ref<engine::CharacterMover> ch_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<MobileController> mController_;
};

/// The attack button's receiver: hands the press to the `PlayerController` of the object
/// tagged "Player".
class ButtonsUI : public engine::Component {
public:
    /// Bound to the on-screen attack button.
    void ClickButtonAttack();

private:
    void onStart() override;
    engine::Ref<PlayerController> player_;
    bool toldNoPlayer_ = false;
};

/// Where the simple walker faces next: `forward` turned towards `wanted` by at most maxRadians
/// (its length kept); unchanged when wanted is zero.
engine::Vec3 turnTowards(const engine::Vec3& forward, const engine::Vec3& wanted, float maxRadians);
