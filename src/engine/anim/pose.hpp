#pragma once
/// A compact way to author humanoid clips in code: a pose is a few joint angles, keys are poses
/// at times, gaits are written for one step and mirrored for the other.
///
/// Joint angles are Euler degrees relative to the rest pose (see human.hpp), in each joint's own
/// frame: x bends (pitch), y twists (yaw), z leans sideways (roll). The named helpers below put
/// the signs the way a person thinks of them, so a pose reads like a description:
///
///     HumanPose contact;
///     contact.thigh(Side::Left, 25).knee(Side::Left, 5).thigh(Side::Right, -20).knee(Side::Right, 30)
///            .arm(Side::Left, -20).arm(Side::Right, 20).elbow(Side::Left, 15).elbow(Side::Right, 25);
#include <array>
#include <string>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/anim/human.hpp"

namespace engine {

/// Joint angles for every humanoid bone, plus where the hips are relative to rest.
struct HumanPose {
    std::array<Vec3, kHumanBoneCount> angles{};
    /// Offset of the hips from rest, metres at the clip's reference height.
    Vec3 hips{0};

    Vec3& operator[](HumanBone b) { return angles[static_cast<std::size_t>(boneIndex(b))]; }
    const Vec3& operator[](HumanBone b) const { return angles[static_cast<std::size_t>(boneIndex(b))]; }
    /// Sets raw joint angles.
    HumanPose& set(HumanBone b, const Vec3& degrees);
    /// Adds to raw joint angles.
    HumanPose& add(HumanBone b, const Vec3& degrees);

    // Named joints, positive the natural way.
    /// Upper leg: forward swing, outward spread, outward twist.
    HumanPose& thigh(Side s, float forward, float out = 0, float twistOut = 0);
    /// Lower leg: knee bend (the shin goes back).
    HumanPose& knee(Side s, float bend);
    /// Foot: toes down (negative lifts them), and turned out.
    HumanPose& ankle(Side s, float toesDown, float out = 0);
    HumanPose& toes(Side s, float up);
    /// Upper arm: forward swing, raised out to the side, twisted inward.
    HumanPose& arm(Side s, float forward, float out = 0, float twistIn = 0);
    /// Lower arm: elbow bend (the forearm comes forward), twist inward.
    HumanPose& elbow(Side s, float bend, float twistIn = 0);
    /// Hand: bent up (back of the hand towards the forearm), towards the thumb side.
    HumanPose& wrist(Side s, float up, float thumbSide = 0);
    /// Shoulder girdle: shrug up, and forward.
    HumanPose& shoulder(Side s, float up, float forward = 0);
    /// Hips, spine, chest, neck, head: bend forward, turn right, lean right.
    HumanPose& body(HumanBone b, float forward, float turnRight = 0, float leanRight = 0);
    HumanPose& hipsAt(const Vec3& offset);

    /// The same pose seen in a mirror (left and right swapped).
    HumanPose mirrored() const;
    /// Joint angles blended (per angle), hips offset too.
    static HumanPose mix(const HumanPose& a, const HumanPose& b, float t);
    /// a plus the difference of b from rest, times weight (for layering a breath onto a pose).
    static HumanPose layered(const HumanPose& a, const HumanPose& b, float weight = 1);
};

/// Builds a humanoid clip from posed keys.
class ClipBuilder {
public:
    /// length in seconds; referenceHipsHeight is the hips height of the body posed.
    ClipBuilder(std::string name, float length, float referenceHipsHeight);

    ClipBuilder& loop(bool on = true);
    /// A pose at a time (seconds), reached from the previous key as interp says.
    ClipBuilder& key(float time, const HumanPose& pose, Interpolation interp = Interpolation::Smooth,
                     Ease ease = Ease::InOutSine);
    /// For gaits: repeats every key so far, mirrored and half a length later.
    ClipBuilder& mirrorSecondHalf();
    /// Root motion: a straight walk at this velocity (metres per second at the reference height),
    /// optionally turning at yawRate degrees per second.
    ClipBuilder& rootVelocity(const Vec3& velocity, float yawRate = 0);
    ClipBuilder& event(float time, std::string functionName);
    ClipBuilder& event(float time, std::string functionName, int i);
    ClipBuilder& event(float time, std::string functionName, float f);
    ClipBuilder& event(float time, std::string functionName, std::string s);
    /// Events that mirrorSecondHalf should also copy (footsteps), by name.
    ClipBuilder& mirroredEvent(float time, std::string functionName);
    /// Only bones in this list get tracks (the rest are left to other layers); empty keeps all
    /// bones any key moves.
    ClipBuilder& only(std::vector<HumanBone> bones);

    ClipPtr build() const;

private:
    struct PoseKey {
        float time;
        HumanPose pose;
        Interpolation interp;
        Ease ease;
    };
    std::string name_;
    float length_;
    float reference_;
    bool loop_ = false;
    std::vector<PoseKey> keys_;
    std::vector<ClipEvent> events_;
    std::vector<std::string> mirroredEvents_;
    std::vector<HumanBone> only_;
    Vec3Curve rootPosition_;
    FloatCurve rootYaw_;
};

}  // namespace engine
