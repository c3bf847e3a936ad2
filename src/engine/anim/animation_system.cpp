#include "engine/anim/animation_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/animator.hpp"
#include "engine/anim/registry.hpp"
#include "engine/anim/rig.hpp"

namespace engine {

namespace detail {

namespace {
std::vector<Handle>& animatorList() {
    static std::vector<Handle> list;
    return list;
}
std::vector<Handle>& rigList() {
    static std::vector<Handle> list;
    return list;
}
void remove(std::vector<Handle>& list, Handle h) {
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
}
}  // namespace

void registerAnimator(Animator& a) { animatorList().push_back(a.handle()); }
void unregisterAnimator(Animator& a) { remove(animatorList(), a.handle()); }
void registerRigBuilder(RigBuilder& r) { rigList().push_back(r.handle()); }
void unregisterRigBuilder(RigBuilder& r) { remove(rigList(), r.handle()); }
const std::vector<Handle>& animators() { return animatorList(); }
const std::vector<Handle>& rigBuilders() { return rigList(); }

}  // namespace detail

void AnimationSystem::animate(float dt) {
    const float unscaled = Runtime::exists() ? runtime().time().unscaledDeltaTime : dt;
    // A copy: an animation event may create or destroy animators.
    const std::vector<Handle> animators = detail::animators();
    for (Handle h : animators) {
        auto* a = dynamic_cast<Animator*>(Object::resolve(h));
        if (!a || !a->isActiveAndEnabled() || a->gameObject().destroying()) continue;
        a->update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
    const std::vector<Handle> rigs = detail::rigBuilders();
    for (Handle h : rigs) {
        auto* r = dynamic_cast<RigBuilder*>(Object::resolve(h));
        if (r && r->isActiveAndEnabled()) r->evaluate();
    }
}

void AnimationSystem::hashState(std::uint64_t& h) const {
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (Handle handle : detail::animators()) {
        auto* a = dynamic_cast<Animator*>(Object::resolve(handle));
        if (!a) continue;
        for (int l = 0; l < a->layerCount(); ++l) {
            const AnimatorStateInfo info = a->currentStateInfo(l);
            mix(static_cast<std::uint32_t>(info.fullPathHash));
            // Times are rounded so that the hash only moves with real differences.
            mix(static_cast<std::uint64_t>(std::llround(static_cast<double>(info.normalizedTime) * 1e4)));
        }
    }
}

}  // namespace engine
