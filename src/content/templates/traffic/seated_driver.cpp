#include "content/templates/traffic/seated_driver.hpp"

#include <array>

#include "content/art/person/person_body.hpp"
#include "content/art/person/person_mesh.hpp"

namespace content {

using engine::HumanBone;
using engine::Quat;
using engine::Vec3;

engine::Mesh seatedDriver(const PersonLook& look) {
    const PersonBody body = PersonBody::measure(look);
    engine::Mesh mesh = buildPersonMesh(look, Detail::Far);

    // Each bone's turn in the seated pose, in the body's space (every rest rotation is the
    // identity, so a bone's pose is its own turn about its joint).
    std::array<Quat, engine::kHumanBoneCount> turn;
    turn.fill(engine::identity());
    auto set = [&](HumanBone b, Quat q) { turn[static_cast<std::size_t>(engine::boneIndex(b))] = q; };
    auto dir = [&](HumanBone from, HumanBone to) { return glm::normalize(body.at(to) - body.at(from)); };
    for (int side : {-1, 1}) {
        const bool left = side < 0;
        const HumanBone thigh = left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg;
        const HumanBone knee = left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg;
        const HumanBone foot = left ? HumanBone::LeftFoot : HumanBone::RightFoot;
        const HumanBone toes = left ? HumanBone::LeftToes : HumanBone::RightToes;
        const HumanBone arm = left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm;
        const HumanBone elbow = left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm;
        const HumanBone hand = left ? HumanBone::LeftHand : HumanBone::RightHand;
        const float s = static_cast<float>(side);
        // Thighs along the seat, shins down to the pedals.
        set(thigh, engine::fromToRotation(dir(thigh, knee), glm::normalize(Vec3(s * 0.06f, -0.08f, 1))));
        const Quat shin = engine::fromToRotation(dir(knee, foot), glm::normalize(Vec3(0, -1, 0.3f)));
        set(knee, shin);
        set(foot, shin);
        set(toes, shin);
        // Upper arms forward and down, forearms out to the rim of the wheel.
        set(arm, engine::fromToRotation(dir(arm, elbow), glm::normalize(Vec3(s * 0.12f, -0.75f, 0.65f))));
        const Quat fore = engine::fromToRotation(dir(elbow, hand), glm::normalize(Vec3(-s * 0.2f, 0.15f, 1)));
        set(elbow, fore);
        set(hand, fore);
    }
    // Where each joint ends up: down the chain from the hips.
    std::array<Vec3, engine::kHumanBoneCount> joint{};
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        const HumanBone b = engine::humanBone(i);
        const auto parent = engine::humanParent(b);
        joint[static_cast<std::size_t>(i)] =
            parent ? joint[static_cast<std::size_t>(engine::boneIndex(*parent))] +
                         turn[static_cast<std::size_t>(engine::boneIndex(*parent))] *
                             (body.at(b) - body.at(*parent))
                   : body.at(b);
    }
    const Vec3 hips = joint[static_cast<std::size_t>(engine::boneIndex(HumanBone::Hips))];
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        Vec3 p(0), n(0);
        const Vec3 rest = mesh.positions[v];
        const Vec3 restN = mesh.normals.empty() ? Vec3(0, 1, 0) : mesh.normals[v];
        for (int k = 0; k < 4; ++k) {
            const float w = mesh.boneWeights.empty() ? (k == 0 ? 1.0f : 0.0f) : mesh.boneWeights[v][k];
            if (w <= 0) continue;
            const int b = mesh.boneIndices.empty() ? 0 : mesh.boneIndices[v][k];
            const std::size_t bi = static_cast<std::size_t>(b);
            p += w * (joint[bi] + turn[bi] * (rest - body.at(engine::humanBone(b))));
            n += w * (turn[bi] * restN);
        }
        mesh.positions[v] = p - hips;
        if (!mesh.normals.empty()) mesh.normals[v] = engine::normalizeSafe(n);
    }
    mesh.boneIndices.clear();
    mesh.boneWeights.clear();
    mesh.name = "seated driver";
    return mesh;
}

}  // namespace content
