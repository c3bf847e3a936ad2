#include "content/templates/traffic/seated_driver.hpp"

#include <array>
#include <vector>

#include "content/art/person/person_body.hpp"
#include "content/art/person/person_clips.hpp"
#include "content/art/person/person_mesh.hpp"
#include "engine/anim/ik.hpp"

namespace content {

using engine::HumanBone;
using engine::Quat;
using engine::Vec3;

namespace {

using Turns = std::array<Quat, engine::kHumanBoneCount>;
using Joints = std::array<Vec3, engine::kHumanBoneCount>;

std::size_t at(HumanBone b) { return static_cast<std::size_t>(engine::boneIndex(b)); }

/// Where each joint ends up when every bone is turned (in the body's space) by its turn: down
/// the chain from the hips.
Joints placeJoints(const PersonBody& body, const Turns& turn) {
    Joints joint{};
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        const HumanBone b = engine::humanBone(i);
        const auto parent = engine::humanParent(b);
        joint[at(b)] =
            parent ? joint[at(*parent)] + turn[at(*parent)] * (body.at(b) - body.at(*parent)) : body.at(b);
    }
    return joint;
}

/// Bakes the skin of the mesh into the pose, about the hips.
void bake(engine::Mesh& mesh, const PersonBody& body, const Turns& turn) {
    const Joints joint = placeJoints(body, turn);
    const Vec3 hips = joint[at(HumanBone::Hips)];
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
}

}  // namespace

engine::Mesh seatedDriver(const PersonLook& look) {
    const PersonBody body = PersonBody::measure(look);
    engine::Mesh mesh = buildPersonMesh(look, Detail::Far);

    // Each bone's turn in the seated pose, in the body's space (every rest rotation is the
    // identity, so a bone's pose is its own turn about its joint).
    Turns turn;
    turn.fill(engine::identity());
    auto set = [&](HumanBone b, Quat q) { turn[at(b)] = q; };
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
    bake(mesh, body, turn);
    return mesh;
}

engine::Mesh seatedDriver(const PersonLook& look, const SeatPose& pose) {
    const PersonBody body = PersonBody::measure(look);
    engine::Mesh mesh = buildPersonMesh(look, Detail::Near);

    // The clip's first pose: humanoid tracks turn each bone from rest about its joint, and every
    // rest rotation is the identity, so a bone's turn in the body's space is its parent's times
    // its own.
    Turns turn;
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        const HumanBone b = engine::humanBone(i);
        const engine::Track* track = pose.clip ? pose.clip->findTrack(b) : nullptr;
        const Quat own = track && !track->rotation.empty() ? track->rotation.sample(0) : engine::identity();
        const auto parent = engine::humanParent(b);
        turn[at(b)] = parent ? turn[at(*parent)] * own : own;
    }

    // Leaned back in the seat, the neck turning the head level again.
    if (pose.recline != 0) {
        const Quat back = engine::angleAxis(-pose.recline, engine::kRight);
        for (int i = 0; i < engine::kHumanBoneCount; ++i)
            turn[static_cast<std::size_t>(i)] = back * turn[static_cast<std::size_t>(i)];
        const Quat up = engine::angleAxis(pose.recline * 0.8f, engine::kRight);
        for (HumanBone b : {HumanBone::Neck, HumanBone::Head}) turn[at(b)] = up * turn[at(b)];
    }

    // Each limb's end to its point as a two-bone chain: elbows out and down, knees up and out.
    struct Limb {
        HumanBone root, mid, tip, end;
        Vec3 target, bend;
    };
    std::vector<Limb> limbs;
    for (int side : {0, 1}) {
        const bool left = side == 0;
        const float out = left ? -1.0f : 1.0f;
        limbs.push_back({left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm,
                         left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm,
                         left ? HumanBone::LeftHand : HumanBone::RightHand,
                         left ? HumanBone::LeftHand : HumanBone::RightHand, pose.grips[side],
                         Vec3(out * 0.5f, -0.6f, -0.2f)});
        if (pose.placeFeet)
            limbs.push_back({left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg,
                             left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg,
                             left ? HumanBone::LeftFoot : HumanBone::RightFoot,
                             left ? HumanBone::LeftToes : HumanBone::RightToes, pose.feet[side],
                             Vec3(out * 0.15f, 0.4f, 0.6f)});
    }
    for (const Limb& l : limbs) {
        const Joints joint = placeJoints(body, turn);
        const Vec3 target = joint[at(HumanBone::Hips)] + l.target;
        const Vec3 hint = joint[at(l.mid)] + l.bend;
        const engine::TwoBoneSolution solved = engine::solveTwoBone(
            joint[at(l.root)], joint[at(l.mid)], joint[at(l.tip)], target, 1, &hint, 1, Vec3(1, 0, 0));
        // Turning a bone turns everything below it: the hand, or the foot and its toes, ride along.
        const bool foot = l.end != l.tip;
        const Quat toes = glm::inverse(turn[at(l.tip)]) * turn[at(l.end)];
        for (HumanBone x : {l.mid, l.tip}) turn[at(x)] = solved.mid * turn[at(x)];
        for (HumanBone x : {l.root, l.mid, l.tip}) turn[at(x)] = solved.root * turn[at(x)];
        // A foot rests flat on what it stands on, pointing ahead.
        if (foot) {
            turn[at(l.tip)] = engine::identity();
            turn[at(l.end)] = toes;
        }
    }
    bake(mesh, body, turn);
    return mesh;
}

SeatPose seatPoseFor(const art::VehicleModel& m) {
    using art::VehicleKind;
    const PersonClips& clips = personClips();
    SeatPose pose;
    const bool astride = m.kind == VehicleKind::Motorbike;
    const bool car = m.kind != VehicleKind::Rickshaw && m.kind != VehicleKind::RickshawBlue && !astride;
    pose.clip = astride ? clips.ride : clips.drive;
    // A small car's roof is low: its driver leans well back.
    pose.recline = m.kind == VehicleKind::Hatchback || m.kind == VehicleKind::Sedan ? 14.0f
                   : car                                                            ? 8.0f
                                                                                    : 0.0f;
    // Models that say nothing of the feet leave the legs as the clip has them.
    pose.placeFeet = m.feet[0] != Vec3(0) || m.feet[1] != Vec3(0);
    for (int i = 0; i < 2; ++i) {
        pose.grips[i] = m.grips[i] - m.driver.position;
        pose.feet[i] = m.feet[i] - m.driver.position;
    }
    return pose;
}

}  // namespace content
