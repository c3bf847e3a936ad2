#include "engine/anim/ik.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.hpp"

namespace engine {

namespace {

// Angle in radians between two directions, robust near 0 and 180 degrees.
float angleRad(const Vec3& a, const Vec3& b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

Quat axisAngleRad(const Vec3& axis, float radians) { return glm::angleAxis(radians, glm::normalize(axis)); }

}  // namespace

TwoBoneSolution solveTwoBone(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& targetIn,
                             float positionWeight, const Vec3* hint, float hintWeight, const Vec3& bendAxis) {
    TwoBoneSolution s;
    const Vec3 target = c + (targetIn - c) * clamp01(positionWeight);
    const Vec3 ab = b - a, bc = c - b;
    const float lab = glm::length(ab), lbc = glm::length(bc);
    if (lab < 1e-6f || lbc < 1e-6f) return s;

    const Vec3 at = target - a;
    const float eps = 1e-4f * (lab + lbc);
    const float lat = std::clamp(glm::length(at), std::fabs(lab - lbc) + eps, lab + lbc - eps);

    // Bend plane: the limb's own, else the hint's, else the given axis.
    Vec3 axis = glm::cross(ab, bc);
    if (glm::length(axis) < 1e-6f * lab * lbc && hint) axis = glm::cross(ab, *hint - a);
    if (glm::length(axis) < 1e-8f) axis = bendAxis;
    if (glm::length(axis) < 1e-8f) return s;
    axis = glm::normalize(axis);

    // Law of cosines for the joint angle that makes root-to-tip the wanted length. Turning bc
    // about cross(ab, bc) folds it towards -ab, closing the joint.
    const float current = angleRad(-ab, bc);
    const float cosWanted = std::clamp((lab * lab + lbc * lbc - lat * lat) / (2 * lab * lbc), -1.0f, 1.0f);
    const float wanted = std::acos(cosWanted);
    s.mid = axisAngleRad(axis, current - wanted);

    // Then swing the whole limb so the new tip lies along the target direction.
    const Vec3 newTip = b + s.mid * bc;
    const Vec3 from = newTip - a;
    Quat swing = identity();
    if (glm::length(at) > 1e-6f && glm::length(from) > 1e-6f) swing = fromToRotation(from, at);
    s.root = swing;

    // Twist about the root-to-target line so the mid joint points at the hint.
    if (hint && hintWeight > 0 && glm::length(at) > 1e-6f) {
        const Vec3 n = glm::normalize(at);
        const Vec3 midDir = projectOnPlane(s.root * ab, n);
        const Vec3 hintDir = projectOnPlane(*hint - a, n);
        if (glm::length(midDir) > 1e-6f && glm::length(hintDir) > 1e-6f) {
            // glm turns u towards v about cross(u, v) for a positive angle.
            const float ang = std::atan2(glm::dot(glm::cross(midDir, hintDir), n), glm::dot(midDir, hintDir));
            s.root = glm::angleAxis(ang * clamp01(hintWeight), n) * s.root;
        }
    }
    return s;
}

void solveTwoBone(Transform& root, Transform& mid, Transform& tip, const Vec3& target, float positionWeight,
                  const Quat* targetRotation, float rotationWeight, const Vec3* hint, float hintWeight,
                  const Vec3& bendAxis) {
    if (positionWeight > 0) {
        const TwoBoneSolution s = solveTwoBone(root.position(), mid.position(), tip.position(), target,
                                               positionWeight, hint, hintWeight, bendAxis);
        mid.setRotation(glm::normalize(s.mid * mid.rotation()));
        root.setRotation(glm::normalize(s.root * root.rotation()));
    }
    if (targetRotation && rotationWeight > 0)
        tip.setRotation(slerp(tip.rotation(), *targetRotation, clamp01(rotationWeight)));
}

}  // namespace engine
