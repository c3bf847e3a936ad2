#pragma once
/// Whether a layer of an animator is still inside its current state's pass.
#include <string_view>

namespace engine {
class Animator;
}

namespace Dorvane::AnimationHelper {

struct AnimationHelper {
    /// The current state's length on the layer is greater than its normalised time.
    static bool AnimatorIsPlaying(const engine::Animator& animator, int layer);
    /// The above, and the current state on the layer has that name.
    static bool AnimatorIsPlaying(const engine::Animator& animator, std::string_view stateName, int layer);
};

}  // namespace Dorvane::AnimationHelper
