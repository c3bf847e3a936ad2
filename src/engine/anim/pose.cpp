/*
 * Turns poses written as joint angles into humanoid animation clips. The pose helpers convert
 * natural directions such as forward or outward into signed Euler degrees, writing the left-side
 * signs and flipping them for the right. The builder collects keys, events and root motion in its
 * own lists, and build() copies them into a new clip without changing the builder, so it can be
 * called again. Order matters for mirrorSecondHalf(), which copies just the keys, events and
 * mirrored names added before it.
 */
#include "engine/anim/pose.hpp"

#include <algorithm>

namespace engine {

namespace {

// Callers pass the left-side bone; for the right side mirror() supplies its counterpart, so each
// helper needs one bone name.
HumanBone pick(Side s, HumanBone left) { return s == Side::Left ? left : mirror(left); }
// Sideways angles (about y and z) change sign from one side to the other; pitch does not.
float sided(Side s, float leftValue) { return s == Side::Left ? leftValue : -leftValue; }

}  // namespace

// Replaces all three angles of the bone, so a second helper call on the same joint discards the
// first; use add() to accumulate.
HumanPose& HumanPose::set(HumanBone b, const Vec3& degrees) {
    (*this)[b] = degrees;
    return *this;
}

HumanPose& HumanPose::add(HumanBone b, const Vec3& degrees) {
    (*this)[b] += degrees;
    return *this;
}

// The signs below follow from the rest pose: limbs hang along -y, the body faces +z, and a
// positive pitch turns +z towards -y (see the space contract in math.hpp).
HumanPose& HumanPose::thigh(Side s, float forward, float out, float twistOut) {
    // Forward is a negative pitch because the leg hangs along -y, which a positive pitch carries
    // towards -z. For example thigh(Side::Right, 25, 10) stores pitch -25 and roll +10, while the
    // left leg would get roll -10.
    return set(pick(s, HumanBone::LeftUpperLeg), {-forward, sided(s, -twistOut), sided(s, -out)});
}
HumanPose& HumanPose::knee(Side s, float bend) { return set(pick(s, HumanBone::LeftLowerLeg), {bend, 0, 0}); }
HumanPose& HumanPose::ankle(Side s, float toesDown, float out) {
    return set(pick(s, HumanBone::LeftFoot), {toesDown, sided(s, -out), 0});
}
HumanPose& HumanPose::toes(Side s, float up) { return set(pick(s, HumanBone::LeftToes), {-up, 0, 0}); }
HumanPose& HumanPose::arm(Side s, float forward, float out, float twistIn) {
    return set(pick(s, HumanBone::LeftUpperArm), {-forward, sided(s, twistIn), sided(s, -out)});
}
HumanPose& HumanPose::elbow(Side s, float bend, float twistIn) {
    return set(pick(s, HumanBone::LeftLowerArm), {-bend, sided(s, twistIn), 0});
}
HumanPose& HumanPose::wrist(Side s, float up, float thumbSide) {
    // Unlike the elbow, the hand's main bend is a roll, so it changes sign with the side; the
    // thumb-side angle is a pitch and does not.
    return set(pick(s, HumanBone::LeftHand), {-thumbSide, 0, sided(s, -up)});
}
HumanPose& HumanPose::shoulder(Side s, float up, float forward) {
    return set(pick(s, HumanBone::LeftShoulder), {0, sided(s, forward), sided(s, -up)});
}
HumanPose& HumanPose::body(HumanBone b, float forward, float turnRight, float leanRight) {
    return set(b, {forward, turnRight, -leanRight});
}
HumanPose& HumanPose::hipsAt(const Vec3& offset) {
    hips = offset;
    return *this;
}

HumanPose HumanPose::mirrored() const {
    HumanPose m;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const HumanBone b = humanBone(i);
        const Vec3& a = (*this)[b];
        // Reflecting across the body's middle plane keeps pitch and reverses yaw and roll, the
        // same rule sided() applies. Centre bones map to themselves, so a chest at (5, 10, 3)
        // becomes (5, -10, -3).
        m[mirror(b)] = {a.x, -a.y, -a.z};
    }
    m.hips = {-hips.x, hips.y, hips.z};
    return m;
}

// Blends the raw degrees without wrapping, so 350 to 10 passes through 180 rather than 0. t is not
// clamped; values outside 0 to 1 extrapolate.
HumanPose HumanPose::mix(const HumanPose& a, const HumanPose& b, float t) {
    HumanPose r;
    for (std::size_t i = 0; i < a.angles.size(); ++i)
        r.angles[i] = a.angles[i] + (b.angles[i] - a.angles[i]) * t;
    r.hips = a.hips + (b.hips - a.hips) * t;
    return r;
}

HumanPose HumanPose::layered(const HumanPose& a, const HumanPose& b, float weight) {
    HumanPose r = a;
    for (std::size_t i = 0; i < a.angles.size(); ++i) r.angles[i] += b.angles[i] * weight;
    r.hips += b.hips * weight;
    return r;
}

ClipBuilder::ClipBuilder(std::string name, float length, float referenceHipsHeight)
    : name_(std::move(name)), length_(length), reference_(referenceHipsHeight) {}

ClipBuilder& ClipBuilder::loop(bool on) {
    loop_ = on;
    return *this;
}

ClipBuilder& ClipBuilder::key(float time, const HumanPose& pose, Interpolation interp, Ease ease) {
    keys_.push_back({time, pose, interp, ease});
    return *this;
}

ClipBuilder& ClipBuilder::mirrorSecondHalf() {
    const float half = length_ * 0.5f;
    const std::size_t n = keys_.size();
    // n is taken before the loop so that the copies are not copied in turn. A key at half the
    // length or later is skipped: in a one-second clip the key at 0.1 gains a copy at 0.6, and the
    // key at 0 supplies the one at 0.5. A second call would add the same copies again.
    for (std::size_t i = 0; i < n; ++i)
        if (keys_[i].time < half - 1e-5f)
            keys_.push_back({keys_[i].time + half, keys_[i].pose.mirrored(), keys_[i].interp, keys_[i].ease});
    const std::size_t ne = events_.size();
    for (std::size_t i = 0; i < ne; ++i) {
        // Matching is by name, so an event added through plain event() is copied too if its name
        // was ever given to mirroredEvent().
        if (std::find(mirroredEvents_.begin(), mirroredEvents_.end(), events_[i].functionName) ==
            mirroredEvents_.end())
            continue;
        if (events_[i].time >= half - 1e-5f) continue;
        ClipEvent e = events_[i];
        e.time += half;
        events_.push_back(std::move(e));
    }
    return *this;
}

// Replaces earlier root motion. Two linear keys give constant speed: 1.5 m/s over a two-second
// clip ends 3 m along. The length comes from the constructor, and a zero yawRate leaves the yaw
// curve empty.
ClipBuilder& ClipBuilder::rootVelocity(const Vec3& velocity, float yawRate) {
    rootPosition_.keys.clear();
    rootYaw_.keys.clear();
    rootPosition_.add(0, Vec3(0), Interpolation::Linear);
    rootPosition_.add(length_, velocity * length_, Interpolation::Linear);
    if (yawRate != 0) {
        rootYaw_.add(0, 0, Interpolation::Linear);
        rootYaw_.add(length_, yawRate * length_, Interpolation::Linear);
    }
    return *this;
}

ClipBuilder& ClipBuilder::event(float time, std::string functionName) {
    ClipEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    events_.push_back(std::move(e));
    return *this;
}
ClipBuilder& ClipBuilder::event(float time, std::string functionName, int i) {
    event(time, std::move(functionName));
    // Relies on the call above having just appended the event, so back() is the new one.
    events_.back().intParameter = i;
    return *this;
}
ClipBuilder& ClipBuilder::event(float time, std::string functionName, float f) {
    event(time, std::move(functionName));
    events_.back().floatParameter = f;
    return *this;
}
ClipBuilder& ClipBuilder::event(float time, std::string functionName, std::string s) {
    event(time, std::move(functionName));
    events_.back().stringParameter = std::move(s);
    return *this;
}
ClipBuilder& ClipBuilder::mirroredEvent(float time, std::string functionName) {
    // The name is copied here before the next line moves from it.
    mirroredEvents_.push_back(functionName);
    return event(time, std::move(functionName));
}

ClipBuilder& ClipBuilder::only(std::vector<HumanBone> bones) {
    only_ = std::move(bones);
    return *this;
}

ClipPtr ClipBuilder::build() const {
    auto clip = std::make_shared<AnimationClip>(name_, length_, loop_);
    clip->referenceHipsHeight = reference_;
    std::vector<PoseKey> keys = keys_;
    // Mirrored and late-added keys sit out of time order in the list; the stable sort keeps keys
    // with equal times in the order they were added.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });

    for (int i = 0; i < kHumanBoneCount; ++i) {
        const HumanBone b = humanBone(i);
        const bool listed = std::find(only_.begin(), only_.end(), b) != only_.end();
        bool moved = false;
        for (const auto& k : keys) moved = moved || k.pose[b] != Vec3(0);
        // Without a list, a bone that is zero in every key gets no track. With a list, each listed
        // bone gets one even if it never moves, which holds it at rest.
        if (only_.empty() ? !moved : !listed) continue;
        Track& t = clip->track(b);
        // Every key is written, zero angles included, so a bone returns to rest in the poses that
        // leave it alone.
        for (const auto& k : keys) t.rotation.add(k.time, euler(k.pose[b]), k.interp, k.ease);
    }
    bool hipsMoved = false;
    for (const auto& k : keys) hipsMoved = hipsMoved || k.pose.hips != Vec3(0);
    if (hipsMoved &&
        (only_.empty() || std::find(only_.begin(), only_.end(), HumanBone::Hips) != only_.end())) {
        Track& t = clip->track(HumanBone::Hips);
        for (const auto& k : keys) t.position.add(k.time, k.pose.hips, k.interp, k.ease);
    }
    clip->rootPosition = rootPosition_;
    clip->rootYaw = rootYaw_;
    clip->events = events_;
    clip->finish();
    // Set after finish() so that a positive authored length stands; otherwise the clip keeps the
    // length it has by then.
    clip->length = length_ > 0 ? length_ : clip->length;
    return clip;
}

}  // namespace engine
