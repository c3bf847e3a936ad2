#pragma once
/// The measurements of one person: where the joints stand in the rest pose and how thick the
/// body is. The skeleton, the mesh and the clips all read their numbers from here.
#include <array>

#include "content/art/person/person_look.hpp"
#include "engine/anim/human.hpp"

namespace content {

using engine::HumanBone;

/// Hips height of the man of 1.65 m that every person clip is posed on.
inline constexpr float kReferenceHipsHeight = 0.90f;
inline constexpr float kReferenceHeight = 1.65f;

struct PersonBody {
    bool woman = false;
    /// Height over the reference height: every length scales by it.
    float scale = 1;
    /// Thickness of limbs and trunk relative to a medium build.
    float girth = 1;
    /// Extra at the belly, 0 to 1.
    float belly = 0;
    /// Rest-pose joint positions, metres above the point between the feet, facing +z.
    std::array<engine::Vec3, engine::kHumanBoneCount> joints{};

    static PersonBody measure(const PersonLook& look);
    engine::Vec3 at(HumanBone b) const { return joints[static_cast<std::size_t>(engine::boneIndex(b))]; }
    /// Bones in humanoid order (so a bone's index is its `boneIndex`), identity rotations.
    engine::Skeleton skeleton() const;
    /// Length of a bone to its child (upper arm to elbow, thigh to knee...).
    float length(HumanBone from, HumanBone to) const { return glm::length(at(to) - at(from)); }
};

}  // namespace content
