/*
 * Computes the engine's colour, scalar, vector, rotation and box helpers without keeping state
 * between calls; the smoothDamp family takes its velocity by reference, and the caller must pass
 * the same variable at each step. Angles go in and out in degrees and turn into radians only
 * around the trigonometry. The angle variants first find the shortest difference with deltaAngle,
 * then run the plain scalar version on an unwrapped target. Near-zero vectors get a defined
 * fallback in the helpers that normalise them.
 */
#include "engine/math/math.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// The sRGB curve: a straight piece near black, a power above it. 0.5 becomes about 0.214.
float srgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
}  // namespace

// Only the colour channels go through the curve; alpha is taken as it is and bits above the lowest
// 24 are ignored. 0xFF8000 gives about (1, 0.216, 0).
Color Color::hex(std::uint32_t rgb, float alpha) {
    return {srgbToLinear(((rgb >> 16) & 0xff) / 255.0f), srgbToLinear(((rgb >> 8) & 0xff) / 255.0f),
            srgbToLinear((rgb & 0xff) / 255.0f), alpha};
}
Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Alpha is left alone, so scaling brightness does not change opacity.
Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Also works with a above b: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
    // Returns target itself, so callers can test for arrival with ==.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float wrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float deltaAngle(float current, float target) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 by at most 15 gives 365.
    return moveTowards(current, current + d, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Leaves velocity untouched and avoids dividing by a zero dt below.
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for large steps. From 0 to 10 with smoothTime
    // 1 and dt 0.1, e is about 0.819, the result about 0.17 and velocity about 3.28.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // Pulls the target closer when maxSpeed limits the change; original keeps the real one for the
    // overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // If the step passed the real target, stop on it. Since out then equals original, velocity
    // becomes 0.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt, maxSpeed);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool isFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Vec3 normalizeSafe(const Vec3& v) {
    const float l = glm::length(v);
    // A NaN length fails this comparison too and gives zero.
    return l > 1e-6f ? v / l : Vec3(0);
}
Vec2 normalizeSafe(const Vec2& v) {
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : Vec2(0);
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float l = glm::length(d);
    if (l <= maxDelta || l == 0.0f) return target;
    return current + d / l * maxDelta;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const Vec3 original = target;
    // Limits the length, not each component, so the direction survives.
    change = clampLength(change, maxSpeed * smoothTime);
    const Vec3 t = current - change;
    const Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    Vec3 out = t + (change + temp) * e;
    // Positive when out lies beyond the target as seen from current, the vector form of the scalar
    // overshoot test.
    if (glm::dot(original - current, out - original) > 0) {
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}

Vec3 clampLength(const Vec3& v, float maxLength) {
    const float l = glm::length(v);
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}
Vec2 clampLength(const Vec2& v, float maxLength) {
    const float l = glm::length(v);
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& n) {
    const float l2 = glm::dot(n, n);
    // Dividing by the squared length means n need not be a unit vector; a near-zero n returns v
    // unchanged.
    return l2 < 1e-12f ? v : v - n * (glm::dot(v, n) / l2);
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (d < 1e-12f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    return std::acos(std::clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    const float u = angleBetween(a, b);
    // From forward to right about up gives +90.
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -u : u;
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    t = clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    const Vec3 na = a / la, nb = b / lb;
    const float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of nb perpendicular to na, so the result turns in the plane of both. From (2, 0, 0)
    // to (0, 4, 0), t = 0.5 gives 45 degrees and length 3.
    Vec3 rel = nb - na * dot;
    if (glm::length(rel) < 1e-6f) {
        // Opposite or equal: turn about any perpendicular axis.
        rel = std::fabs(na.x) < 0.9f ? glm::cross(na, kRight) : glm::cross(na, kUp);
    }
    rel = glm::normalize(rel);
    return (na * std::cos(theta) + rel * std::sin(theta)) * (la + (lb - la) * t);
}

Quat angleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = normalizeSafe(axis);
    if (n == Vec3(0)) return identity();
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat euler(const Vec3& d) {
    // z first, then x, then y: q = qy * qx * qz.
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 eulerAngles(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of q; for R = Ry * Rx * Rz: m[2][1] (row 1, col 2) = -sin(x).
    const Mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    // Within about 0.26 degrees of straight up or down, y and z turn about the same axis, so z is
    // set to 0 and y takes the whole turn.
    if (sx >= 0.99999f) {
        x = kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else if (sx <= -0.99999f) {
        x = -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = normalizeSafe(forward);
    if (f == Vec3(0)) return identity();
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward, or zero, gives no right vector, so another axis stands in.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kForward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    Mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalizeSafe(from), b = normalizeSafe(to);
    if (a == Vec3(0) || b == Vec3(0)) return identity();
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions both 1 + d and the cross product vanish, so a half turn about any
    // perpendicular axis is used.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    // Normalising (1 + d, cross) yields the half-angle quaternion without trigonometry.
    return glm::normalize(glm::quat(1 + d, glm::cross(a, b)));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

Quat lerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping b takes the shorter way.
    const Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(
        Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float angleBetween(const Quat& a, const Quat& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Angles below about 0.16 degrees count as 0, which makes rotateTowards return its target and
    // avoids dividing by zero.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Mat4 trs(const Vec3& p, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the columns applies scale before rotation; translation comes last.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1);
    return m;
}

void Bounds::encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}
void Bounds::encapsulate(const Bounds& b) {
    // An empty box holds infinities that would stretch this one without limit.
    if (b.empty()) return;
    encapsulate(b.min);
    encapsulate(b.max);
}
bool Bounds::contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}
bool Bounds::intersects(const Bounds& b) const {
    return !(b.min.x > max.x || b.max.x < min.x || b.min.y > max.y || b.max.y < min.y || b.min.z > max.z ||
             b.max.z < min.z);
}
Bounds Bounds::transformed(const Mat4& m) const {
    Bounds out;
    if (empty()) return out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 5 takes max x, min y, max z. All eight are needed,
        // since a rotation can make any of them extreme.
        const Vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.encapsulate(Vec3(m * Vec4(c, 1)));
    }
    return out;
}

Rect Rect::intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Spans 0 to 4 and 6 to 8 give x0 = 6, x1 = 4 and so width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
