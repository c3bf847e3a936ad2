#pragma once
/// A 2D affine map (scale, rotation, translation): how an interface element's own frame sits in
/// its canvas. Interface geometry is worked in 2D so that a panel scaled to (1, 1, 0) or to zero
/// never needs a 3D matrix inverted.
#include <cmath>
#include <glm/mat2x2.hpp>

#include "engine/math/math.hpp"

namespace engine::ui {

struct Affine2 {
    glm::mat2 linear{1.0f};
    Vec2 offset{0};

    Vec2 apply(Vec2 p) const { return linear * p + offset; }
    /// This map after `inner`: p -> this(inner(p)).
    Affine2 operator*(const Affine2& inner) const {
        return {linear * inner.linear, linear * inner.offset + offset};
    }
    float determinant() const { return linear[0][0] * linear[1][1] - linear[1][0] * linear[0][1]; }
    /// False when the map squashes to a line or a point (a zero scale): such an element is hidden.
    bool invertible() const { return std::fabs(determinant()) > 1e-9f; }
    /// The point that maps to q; only meaningful when invertible.
    Vec2 unapply(Vec2 q) const { return glm::inverse(linear) * (q - offset); }
    /// Whether the map only scales and moves (no rotation): lets text snap to whole pixels.
    bool axisAligned() const { return std::fabs(linear[1][0]) < 1e-6f && std::fabs(linear[0][1]) < 1e-6f; }
    /// The average stretch of unit lengths.
    float scale() const { return std::sqrt(std::fabs(determinant())); }

    static Affine2 translation(Vec2 t) { return {glm::mat2(1.0f), t}; }
    static Affine2 scaling(Vec2 s) { return {glm::mat2(s.x, 0, 0, s.y), Vec2(0)}; }
    /// Rotation by degrees, counter-clockwise with y up.
    static Affine2 rotation(float degrees) {
        const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
        return {glm::mat2(c, s, -s, c), Vec2(0)};
    }
};

/// The smallest axis-aligned rectangle holding a rectangle after a map.
inline Rect boundsOf(const Affine2& m, const Rect& r) {
    const Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y}), c = m.apply({r.x, r.y + r.h}),
               d = m.apply({r.x + r.w, r.y + r.h});
    const Vec2 lo = glm::min(glm::min(a, b), glm::min(c, d)), hi = glm::max(glm::max(a, b), glm::max(c, d));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine::ui
