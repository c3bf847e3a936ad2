/*
 * Reduces the current state of one animator layer to a yes or no.
 */
#include "game/player/shooter/animation_helper.hpp"

#include "engine/anim/animator.hpp"

namespace Dorvane::AnimationHelper {

bool AnimationHelper::AnimatorIsPlaying(const engine::Animator& animator, int layer) {
    const engine::AnimatorStateInfo info = animator.currentStateInfo(layer);
    return info.length > info.normalizedTime;
}

// Both tests must hold: the unnamed overload runs first, and the name is compared only when that
// one passes.
bool AnimationHelper::AnimatorIsPlaying(const engine::Animator& animator, std::string_view stateName,
                                        int layer) {
    return AnimatorIsPlaying(animator, layer) && animator.currentStateInfo(layer).isName(stateName);
}

}  // namespace Dorvane::AnimationHelper
