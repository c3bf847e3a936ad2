#pragma once
/// The humanoid body: the bones every person has, found by enum or by name, and the skeleton
/// description that art code builds bones from.
///
/// Rest-pose convention for humanoids: standing, facing +z, arms hanging at the sides, every
/// bone's rest rotation the identity (bones differ from their parents by an offset only). Joint
/// angles in clips are rotations relative to that rest pose, so one clip fits every body that
/// follows the convention, whatever its height.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class Scene;
class Transform;
class GameObject;

enum class HumanBone : std::uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
};
inline constexpr int kHumanBoneCount = 21;
inline constexpr int boneIndex(HumanBone b) { return static_cast<int>(b); }
inline constexpr HumanBone humanBone(int i) { return static_cast<HumanBone>(i); }

enum class Side : std::uint8_t { Left, Right };

/// The canonical name ("LeftUpperArm"); bones built from a humanoid skeleton carry it.
std::string_view humanBoneName(HumanBone b);
/// The bone with that canonical name, if any (exact match).
std::optional<HumanBone> humanBoneFromName(std::string_view name);
/// The humanoid parent (Hips has none).
std::optional<HumanBone> humanParent(HumanBone b);
/// The same bone on the other side; centre bones map to themselves.
HumanBone mirror(HumanBone b);

/// One bone of a skeleton description.
struct SkeletonBone {
    std::string name;
    int parent = -1;  ///< index of an earlier bone, or -1 for a root
    Vec3 localPosition{0};
    Quat localRotation = identity();
};

/// Bones in parent-first order, with the pose the mesh was modelled in (the bind pose).
class Skeleton {
public:
    std::vector<SkeletonBone> bones;

    /// Appends a bone; parent must already be there (or -1). Returns its index.
    int add(std::string name, int parent, const Vec3& localPosition, const Quat& localRotation = identity());
    /// Index of the bone with this name, or -1.
    int find(std::string_view name) const;
    int find(HumanBone b) const { return find(humanBoneName(b)); }
    int size() const { return static_cast<int>(bones.size()); }

    /// Bone-to-skeleton matrix of each bone in the bind pose.
    std::vector<Mat4> bindPoses() const;
    /// Skeleton-to-bone matrices, what a skinned mesh multiplies by first.
    std::vector<Mat4> inverseBindPoses() const;
    /// Bind-pose position of a bone in skeleton space.
    Vec3 bindPosition(int bone) const;

    /// Makes the bones as scene objects under parent, in bone order, at their bind pose.
    std::vector<GameObject*> build(Scene& scene, Transform& parent) const;
};

}  // namespace engine
