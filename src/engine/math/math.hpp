#pragma once
/// Vectors, rotations and the helpers that game code steers with.
///
/// Space is left-handed: x right, y up, z forward, in metres. Euler angles are degrees, applied
/// z first, then x, then y, and read back in [0, 360). Positive pitch (about x) looks down; the yaw
/// of a direction is atan2(x, z).
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// Linear RGBA, each channel 0..1 (HDR colours may exceed 1).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    /// From 0xRRGGBB as written in a paint program (sRGB), alpha 1.
    static Color hex(std::uint32_t rgb, float alpha = 1);
    Vec4 vec() const { return {r, g, b, a}; }
    Vec3 rgb() const { return {r, g, b}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};
Color lerp(const Color& a, const Color& b, float t);
Color operator*(const Color& c, float k);

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

inline Quat identity() { return Quat(1, 0, 0, 0); }

// --- scalars -------------------------------------------------------------------------------

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Steps from current towards target by at most maxDelta, never overshooting.
float moveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in [-180, 180].
float deltaAngle(float current, float target);
float moveTowardsAngle(float current, float target, float maxDelta);
/// Wraps an angle in degrees to [0, 360).
float wrapDegrees(float deg);
/// Critically damped spring towards target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = INFINITY);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = INFINITY);
float smoothStep(float from, float to, float t);
inline float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline bool isFinite(float v) { return std::isfinite(v); }

// --- vectors -------------------------------------------------------------------------------

inline bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool isFinite(const Quat& q);
inline float length(const Vec3& v) { return glm::length(v); }
inline float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
/// Unit vector, or zero for a (near) zero vector.
Vec3 normalizeSafe(const Vec3& v);
Vec2 normalizeSafe(const Vec2& v);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = INFINITY);
Vec3 clampLength(const Vec3& v, float maxLength);
Vec2 clampLength(const Vec2& v, float maxLength);
Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);
/// Unsigned angle in degrees between two directions.
float angleBetween(const Vec3& a, const Vec3& b);
/// Angle in degrees from a to b seen about axis, positive clockwise when looking along the axis.
float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
/// Spherical interpolation of directions (lengths interpolated linearly).
Vec3 slerp(const Vec3& a, const Vec3& b, float t);

// --- rotations -----------------------------------------------------------------------------

/// Rotation from Euler degrees, applied z, then x, then y.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
/// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat fromToRotation(const Vec3& from, const Vec3& to);
Quat slerp(const Quat& a, const Quat& b, float t);
Quat lerp(const Quat& a, const Quat& b, float t);
/// Rotates from towards to by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float angleBetween(const Quat& a, const Quat& b);
inline Vec3 forwardOf(const Quat& q) { return q * kForward; }
inline Vec3 rightOf(const Quat& q) { return q * kRight; }
/// Yaw in degrees of a direction: atan2(x, z).
inline float yawOf(const Vec3& dir) { return std::atan2(dir.x, dir.z) * kRad2Deg; }

/// Translation, rotation and scale in one matrix (column vectors).
Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

/// An axis-aligned box.
struct Bounds {
    Vec3 min{INFINITY};
    Vec3 max{-INFINITY};
    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3(0) : max - min; }
    void encapsulate(const Vec3& p);
    void encapsulate(const Bounds& b);
    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& b) const;
    /// The box that holds this one after a transform.
    Bounds transformed(const Mat4& m) const;
};

/// A 2D rectangle in pixels from the bottom left.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    /// The overlap of two rectangles (zero-sized when they do not meet).
    Rect intersect(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
