#pragma once
/// The live animators and rig builders, in creation order, for the animation system to drive.
#include <vector>

#include "engine/scene/ref.hpp"

namespace engine {
class Animator;
class RigBuilder;
}  // namespace engine

namespace engine::detail {

void registerAnimator(Animator& a);
void unregisterAnimator(Animator& a);
void registerRigBuilder(RigBuilder& r);
void unregisterRigBuilder(RigBuilder& r);
/// Handles of every registered animator (some may have gone; resolve each).
const std::vector<Handle>& animators();
const std::vector<Handle>& rigBuilders();

}  // namespace engine::detail
