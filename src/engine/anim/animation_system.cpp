#include "engine/anim/animation_system.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/anim/registry.hpp"
#include "engine/anim/rig.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"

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

namespace {

/// The sides of the main camera's view, as planes whose positive side is inside: left, right,
/// bottom, top, and the plane of the eye (the far end is left open).
struct View {
    std::array<Vec4, 5> planes;
    bool holds(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius * glm::length(Vec3(p))) return false;
        return true;
    }
};

std::optional<View> mainView() {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Mat4 m = cam->viewProjection();
    auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return View{{row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3)}};
}

// A character counts as seen when a ball round its middle, wider than it, touches the view:
// limbs and shadows that reach in from the edge still move.
constexpr float kCharacterMiddle = 0.9f;
constexpr float kCharacterReach = 2.5f;

}  // namespace

void AnimationSystem::animate(float dt) {
    const float unscaled = Runtime::exists() ? runtime().time().unscaledDeltaTime : dt;
    // Characters that may skip their pose when unseen learn here whether the main camera sees
    // them; with no main camera everything counts as seen.
    const std::optional<View> view = mainView();
    // A copy: an animation event may create or destroy animators.
    const std::vector<Handle> animators = detail::animators();
    for (Handle h : animators) {
        auto* a = static_cast<Animator*>(Object::resolve(h));
        if (!a || !a->isActiveAndEnabled() || a->gameObject().destroying()) continue;
        if (a->cullingMode != AnimatorCullingMode::AlwaysAnimate)
            a->setVisible(!view || view->holds(a->transform().position() + Vec3(0, kCharacterMiddle, 0),
                                               kCharacterReach));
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
