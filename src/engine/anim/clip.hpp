#pragma once
/// Animation clips: keyframed local position, rotation and scale tracks, root motion and timed
/// events.
///
/// A track names what it moves either by a path of object names below the animator ("" is the
/// animator's own object: a door, a shutter, a phone) or by a humanoid bone. Path tracks hold
/// absolute local values. Humanoid tracks hold rotations relative to the rest pose, and the hips'
/// position as an offset from rest, measured on a body whose hips stand `referenceHipsHeight`
/// above the feet; a taller body gets a proportionally larger offset and root motion.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/human.hpp"
#include "engine/math/math.hpp"
#include "engine/scene/tween.hpp"

namespace engine {

/// How a key moves on to the next one.
enum class Interpolation : std::uint8_t {
    /// A cubic through the neighbouring keys: velocity is continuous (a gait needs it).
    Smooth,
    Linear,
    /// Holds the value until the next key.
    Step,
    /// Follows the key's easing curve from this value to the next.
    Eased,
};

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    Interpolation interpolation = Interpolation::Smooth;
    Ease ease = Ease::Linear;
};

/// Keys in time order. Sampling outside the keys holds the first or last value; a looping curve
/// wraps from the last key back to the first over the rest of the clip's length.
template <class T>
class Curve {
public:
    std::vector<Keyframe<T>> keys;

    bool empty() const { return keys.empty(); }
    /// Adds a key, keeping time order (a key at the same time replaces the old one).
    void add(float time, const T& value, Interpolation i = Interpolation::Smooth, Ease e = Ease::Linear);
    /// The value at time t (seconds). With loop, t is taken modulo length and the segment after
    /// the last key runs to the first key at time length.
    T sample(float t, bool loop = false, float length = 0) const;
};

using Vec3Curve = Curve<Vec3>;
using QuatCurve = Curve<Quat>;
using FloatCurve = Curve<float>;

/// One animated object and its channels (each may be empty).
struct Track {
    std::string path;
    std::optional<HumanBone> human;
    Vec3Curve position;
    QuatCurve rotation;
    Vec3Curve scale;
};

/// A call made when playback passes a time: the receiving components see the function name and
/// the arguments.
struct ClipEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    /// Any record the receiver knows how to read (a hit description, say).
    std::any objectParameter;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    /// Seconds; at least the last key's time (`finish` extends it).
    float length = 0;
    bool loop = false;
    /// Hips height of the body the humanoid tracks and root motion were authored on; 0 means
    /// absolute metres.
    float referenceHipsHeight = 0;

    std::vector<Track> tracks;
    /// Sorted by time after `finish`.
    std::vector<ClipEvent> events;
    /// Root motion in the character's frame at the clip's start: metres (at the reference
    /// height) and yaw degrees. Empty curves mean no root motion.
    Vec3Curve rootPosition;
    FloatCurve rootYaw;

    /// The track of a path or humanoid bone, made on first use.
    Track& track(std::string_view path);
    Track& track(HumanBone bone);
    const Track* findTrack(std::string_view path) const;
    const Track* findTrack(HumanBone bone) const;

    ClipEvent& addEvent(float time, std::string functionName);
    ClipEvent& addEvent(float time, std::string functionName, float f);
    ClipEvent& addEvent(float time, std::string functionName, int i);
    ClipEvent& addEvent(float time, std::string functionName, std::string s);

    /// Sorts events, and stretches `length` to the last key or event. Call after building.
    void finish();

    bool hasRootMotion() const { return !rootPosition.empty() || !rootYaw.empty(); }
    /// Root displacement from time t0 to t1 (seconds of playback, t1 >= t0, loops unwrapped),
    /// expressed in the character's frame at t0, at the reference height.
    void rootDelta(double t0, double t1, Vec3& position, float& yawDegrees) const;
    /// Mean root velocity over one pass, metres per second at the reference height.
    Vec3 averageVelocity() const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
