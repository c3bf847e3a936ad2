#pragma once
// The animator's inside, shared by its parts: set-up, parameters and the update (animator.cpp),
// the state machine, and posing (events, root motion, sampling and inverse kinematics).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/anim/ik.hpp"
#include "engine/anim/registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

namespace animator_detail {

constexpr char kPos = 1, kRot = 2, kScale = 4;

// Component-wise quaternion sums are blended on the reference's hemisphere; see Accum.
inline Vec4 asVec(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat asQuat(const Vec4& v) {
    const float n = glm::length(v);
    return n > 1e-8f ? Quat(v.w / n, v.x / n, v.y / n, v.z / n) : identity();
}
inline Quat aligned(const Quat& q, const Quat& ref) { return glm::dot(q, ref) < 0 ? -q : q; }

inline double fraction(double t) { return t - std::floor(t); }

inline std::string pathBetween(const Transform& root, const Transform& t) {
    std::string path;
    for (const Transform* p = &t; p && p != &root; p = p->parent())
        path = path.empty() ? p->gameObject().name : p->gameObject().name + "/" + path;
    return path;
}

struct LimbBones {
    HumanBone upper, lower, end;
};
constexpr LimbBones kLimbs[4] = {
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
};

}  // namespace animator_detail

/// A bone (or any animated object) and its rest pose.
struct Animator::Slot {
    Ref<GameObject> object;
    std::string path;
    int human = -1;
    Vec3 restPosition{0};
    Quat restRotation = identity();
    Vec3 restScale{1};
    /// Channels some clip of the controller moves; only these are written.
    char channels = 0;
    Vec3 position{0};
    Quat rotation = identity();
    Vec3 scale{1};
};

/// Weighted sums for one layer. Rotations are summed as 4-vectors on the reference's
/// hemisphere and normalised: for the close poses that blend, that is a proper average.
struct Animator::Accum {
    Vec3 position{0};
    Vec4 rotation{0};
    Vec3 scale{0};
    float wp = 0, wr = 0, ws = 0;
    void clear() { *this = Accum{}; }
};

}  // namespace engine
