/*
 * Holds the fixed humanoid bone table, with its name, parent and mirror lookups, and the Skeleton
 * code that turns a list of bones into rest-pose matrices or scene objects. Skeleton::add() keeps
 * parents ahead of their children, which lets bindPoses() and build() finish in a single forward
 * pass.
 */
#include "engine/anim/human.hpp"

#include "engine/scene/scene.hpp"

namespace engine {

namespace {

struct HumanBoneInfo {
    std::string_view name;
    int parent;  // -1 for the hips
    int mirror;
};

// Rows must follow the order of boneIndex(), because parent and mirror are row numbers. Mirrors
// come in pairs: LeftHand is row 8 and points to 12, and row 12 points back. Central bones mirror
// to themselves.
constexpr std::array<HumanBoneInfo, kHumanBoneCount> kBones{{
    {"Hips", -1, 0},       {"Spine", 0, 1},          {"Chest", 1, 2},           {"Neck", 2, 3},
    {"Head", 3, 4},        {"LeftShoulder", 2, 9},   {"LeftUpperArm", 5, 10},   {"LeftLowerArm", 6, 11},
    {"LeftHand", 7, 12},   {"RightShoulder", 2, 5},  {"RightUpperArm", 9, 6},   {"RightLowerArm", 10, 7},
    {"RightHand", 11, 8},  {"LeftUpperLeg", 0, 17},  {"LeftLowerLeg", 13, 18},  {"LeftFoot", 14, 19},
    {"LeftToes", 15, 20},  {"RightUpperLeg", 0, 13}, {"RightLowerLeg", 17, 14}, {"RightFoot", 18, 15},
    {"RightToes", 19, 16},
}};

}  // namespace

std::string_view humanBoneName(HumanBone b) { return kBones[static_cast<std::size_t>(boneIndex(b))].name; }

std::optional<HumanBone> humanBoneFromName(std::string_view name) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kBones[static_cast<std::size_t>(i)].name == name) return humanBone(i);
    return std::nullopt;
}

std::optional<HumanBone> humanParent(HumanBone b) {
    const int p = kBones[static_cast<std::size_t>(boneIndex(b))].parent;
    if (p < 0) return std::nullopt;
    return humanBone(p);
}

HumanBone mirror(HumanBone b) { return humanBone(kBones[static_cast<std::size_t>(boneIndex(b))].mirror); }

int Skeleton::add(std::string name, int parent, const Vec3& localPosition, const Quat& localRotation) {
    // A parent that has not been added yet, including the bone itself, makes the new bone a root.
    if (parent >= size()) parent = -1;
    bones.push_back({std::move(name), parent, localPosition, localRotation});
    return size() - 1;
}

int Skeleton::find(std::string_view name) const {
    for (int i = 0; i < size(); ++i)
        if (bones[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

std::vector<Mat4> Skeleton::bindPoses() const {
    std::vector<Mat4> out(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const auto& b = bones[i];
        const Mat4 local = trs(b.localPosition, b.localRotation, Vec3(1));
        // The parent's matrix is already complete. Without rotation, a child 0.5 above a parent at
        // height 1 ends up at 1.5.
        out[i] = b.parent >= 0 ? out[static_cast<std::size_t>(b.parent)] * local : local;
    }
    return out;
}

std::vector<Mat4> Skeleton::inverseBindPoses() const {
    std::vector<Mat4> out = bindPoses();
    for (auto& m : out) m = glm::inverse(m);
    return out;
}

// Computes the whole pose on each call, so use bindPoses() directly when several bones are needed.
// An index out of range gives the origin.
Vec3 Skeleton::bindPosition(int bone) const {
    if (bone < 0 || bone >= size()) return Vec3(0);
    return Vec3(bindPoses()[static_cast<std::size_t>(bone)][3]);
}

// Entry i of the result is the object made for bone i; root bones go under the given parent.
std::vector<GameObject*> Skeleton::build(Scene& scene, Transform& parent) const {
    std::vector<GameObject*> out;
    out.reserve(bones.size());
    for (const auto& b : bones) {
        Transform& under = b.parent >= 0 ? out[static_cast<std::size_t>(b.parent)]->transform() : parent;
        GameObject& o = scene.create(b.name, &under);
        o.transform().setLocalPosition(b.localPosition);
        o.transform().setLocalRotation(b.localRotation);
        out.push_back(&o);
    }
    return out;
}

}  // namespace engine
