/*
 * Adjusts already posed bones by running weighted constraints, grouped in rigs, on top of the
 * animation. RigBuilder caches the constraints of each layer in a list parallel to its layers,
 * then evaluate() walks both by index and hands each constraint its combined weight. Constraints
 * write straight to the transforms, so a later one starts from what earlier ones left.
 */
#include "engine/anim/rig.hpp"

#include <algorithm>

#include "engine/anim/ik.hpp"
#include "engine/anim/registry.hpp"

namespace engine {

// A tip without a parent or grandparent leaves the matching reference empty, and solve() then does
// nothing.
void TwoBoneIKConstraint::setTip(GameObject& tipBone) {
    tip = tipBone.ref();
    Transform* m = tipBone.transform().parent();
    mid = m ? m->gameObject().ref() : Ref<GameObject>();
    Transform* r = m ? m->parent() : nullptr;
    root = r ? r->gameObject().ref() : Ref<GameObject>();
}

void TwoBoneIKConstraint::solve(float w) {
    GameObject* r = root.get();
    GameObject* m = mid.get();
    GameObject* t = tip.get();
    GameObject* goal = target.get();
    if (!r || !m || !t || !goal || w <= 0) return;
    GameObject* h = hint.get();
    const Vec3 hintPosition = h ? h->transform().position() : Vec3(0);
    const Quat goalRotation = goal->transform().rotation();
    // The combined weight scales position, rotation and hint alike, so fading the rig fades the
    // whole effect. The root's right axis in world space is the bend direction for a straight limb
    // with no usable hint.
    solveTwoBone(r->transform(), m->transform(), t->transform(), goal->transform().position(),
                 targetPositionWeight * w, &goalRotation, targetRotationWeight * w,
                 h ? &hintPosition : nullptr, hintWeight * w, r->transform().rotation() * kRight);
}

void AimConstraint::solve(float w) {
    GameObject* c = constrained.get();
    GameObject* goal = target.get();
    if (!c || !goal || w <= 0) return;
    Transform& t = c->transform();
    const Vec3 axis = t.rotation() * normalizeSafe(aimAxis);
    const Vec3 to = normalizeSafe(goal->transform().position() - t.position());
    if (to == Vec3(0) || axis == Vec3(0)) return;
    Quat turn = fromToRotation(axis, to);
    const float angle = angleBetween(axis, to);
    // Shortens the turn to the limit: with 120 degrees to go and a limit of 60, slerp takes half
    // of it. The offset is applied afterwards and is not limited.
    if (angle > limit && angle > 0) turn = slerp(identity(), turn, limit / angle);
    const Quat aimed = glm::normalize(turn * t.rotation()) * euler(offset);
    t.setRotation(slerp(t.rotation(), aimed, clamp01(w)));
}

void RigBuilder::onCreate() { detail::registerRigBuilder(*this); }
void RigBuilder::onDestroy() { detail::unregisterRigBuilder(*this); }

void RigBuilder::build() {
    built_ = true;
    // Found rigs are stored in layers, so later calls keep that list and refresh just the
    // constraints.
    if (layers.empty())
        for (Rig* rig : gameObject().getAllInChildren<Rig>(true)) layers.push_back({Ref<Rig>(rig), true});
    constraints_.assign(layers.size(), {});
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Rig* rig = layers[i].rig.get();
        if (!rig) continue;
        for (RigConstraint* c : rig->gameObject().getAllInChildren<RigConstraint>(true))
            constraints_[i].emplace_back(c);
    }
}

void RigBuilder::evaluate() {
    // Only a changed layer count triggers a rebuild here; putting a different rig into an existing
    // layer needs an explicit build().
    if (!built_ || constraints_.size() != layers.size()) build();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Rig* rig = layers[i].rig.get();
        if (!layers[i].active || !rig || !rig->gameObject().activeInHierarchy() || rig->weight <= 0) continue;
        for (auto& ref : constraints_[i]) {
            RigConstraint* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            // Each weight is clamped before multiplying, so a rig at 2 and a constraint at 0.5
            // give 0.5, not 1.
            const float w = clamp01(rig->weight) * clamp01(c->weight);
            if (w > 0) c->solve(w);
        }
    }
}

}  // namespace engine
