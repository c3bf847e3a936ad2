#pragma once
/// The two animator state behaviours that tell the shooter steps a strike or a reload is
/// playing: each holds its bool set while the animator is in its state.
#include "engine/anim/animator.hpp"

class DVMeleeAttackEvent : public engine::StateBehaviour {
public:
    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.setBool("IsMeleeAttacking", true);
    }
    void onStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.setBool("IsMeleeAttacking", false);
    }
};

class WeaponReloadEvent : public engine::StateBehaviour {
public:
    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.setBool("IsReload", true);
    }
    void onStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.setBool("IsReload", false);
    }
};
