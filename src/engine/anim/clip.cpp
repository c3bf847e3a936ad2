#include "engine/anim/clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Per-type arithmetic for the curve sampler. Rotations are blended component-wise on the
// neighbour's hemisphere and renormalised: for the small steps between keys that is
// indistinguishable from a spherical blend, and it lets one cubic serve every type.
inline float align(float v, float) { return v; }
inline Vec3 align(const Vec3& v, const Vec3&) { return v; }
inline Quat align(const Quat& v, const Quat& ref) { return glm::dot(v, ref) < 0 ? -v : v; }
inline float finish(float v) { return v; }
inline Vec3 finish(const Vec3& v) { return v; }
inline Quat finish(const Quat& q) {
    const float n = glm::length(q);
    return n > 1e-8f ? q / n : identity();
}

template <class T>
T blendKeys(const T& a, const T& b, float t) {
    const T bb = align(b, a);
    return finish(a + (bb - a) * t);
}

// Cubic Hermite between p1 (time t1) and p2 (time t2) with tangents from the neighbours.
// Missing neighbours (clamped ends) give a flat tangent, so a one-shot clip eases in and out.
template <class T>
T hermite(const T* p0, float t0, const T& p1, float t1, const T& p2In, float t2, const T* p3, float t3,
          float u) {
    const T p2 = align(p2In, p1);
    const float h = t2 - t1;
    T m1 = p1 * 0.0f;
    T m2 = p1 * 0.0f;
    if (p0 && t2 - t0 > 1e-6f) m1 = (p2 - align(*p0, p1)) * (h / (t2 - t0));
    if (p3 && t3 - t1 > 1e-6f) m2 = (align(*p3, p1) - p1) * (h / (t3 - t1));
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return finish(p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11);
}

}  // namespace

template <class T>
void Curve<T>::add(float time, const T& value, Interpolation i, Ease e) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const Keyframe<T>& k, float t) { return k.time < t; });
    if (it != keys.end() && std::fabs(it->time - time) < 1e-6f) {
        *it = {time, value, i, e};
        return;
    }
    keys.insert(it, {time, value, i, e});
}

template <class T>
T Curve<T>::sample(float t, bool loop, float length) const {
    if (keys.empty()) return T{};
    const int n = static_cast<int>(keys.size());
    if (n == 1) return keys[0].value;
    const float first = keys.front().time;
    const float span = keys.back().time - first;
    loop = loop && length > 1e-6f && length + 1e-5f >= span;
    if (!loop) {
        if (t <= first) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
    }

    // In a loop the keys repeat every `length`; a last key one length after the first is the
    // first again, so it is left out of the ring.
    const int m = (loop && span >= length - 1e-5f) ? n - 1 : n;
    if (loop) {
        t = std::fmod(t - first, length);
        if (t < 0) t += length;
        t += first;
    }
    // key(i) for any i: the ring (with time shifted by whole lengths) when looping.
    auto key = [&](int i, float& time) -> const Keyframe<T>& {
        if (!loop) {
            const auto& k = keys[static_cast<std::size_t>(i)];
            time = k.time;
            return k;
        }
        const int wraps = (i >= 0) ? i / m : -((m - 1 - i) / m);
        const int j = i - wraps * m;
        const auto& k = keys[static_cast<std::size_t>(j)];
        time = k.time + static_cast<float>(wraps) * length;
        return k;
    };

    int a = static_cast<int>(std::upper_bound(keys.begin(), keys.begin() + m, t,
                                              [](float v, const Keyframe<T>& k) { return v < k.time; }) -
                             keys.begin()) -
            1;
    a = std::clamp(a, 0, m - 1);
    float ta, tb;
    const Keyframe<T>& ka = key(a, ta);
    if (!loop && a + 1 >= n) return ka.value;
    const Keyframe<T>& kb = key(a + 1, tb);
    const float h = tb - ta;
    if (h <= 1e-6f) return kb.value;
    const float u = std::clamp((t - ta) / h, 0.0f, 1.0f);

    switch (ka.interpolation) {
        case Interpolation::Step:
            return ka.value;
        case Interpolation::Linear:
            return blendKeys(ka.value, kb.value, u);
        case Interpolation::Eased:
            return blendKeys(ka.value, kb.value, ease(ka.ease, u));
        case Interpolation::Smooth:
            break;
    }
    // Neighbours for the tangents: around the ring when looping, none at the ends otherwise.
    const T* p0 = nullptr;
    const T* p3 = nullptr;
    float t0 = ta, t3 = tb;
    if (loop || a > 0) p0 = &key(a - 1, t0).value;
    if (loop || a + 2 < n) p3 = &key(a + 2, t3).value;
    return hermite(p0, t0, ka.value, ta, kb.value, tb, p3, t3, u);
}

template class Curve<float>;
template class Curve<Vec3>;
template class Curve<Quat>;

Track& AnimationClip::track(std::string_view path) {
    for (auto& t : tracks)
        if (!t.human && t.path == path) return t;
    tracks.push_back({});
    tracks.back().path = std::string(path);
    return tracks.back();
}

Track& AnimationClip::track(HumanBone bone) {
    for (auto& t : tracks)
        if (t.human == bone) return t;
    tracks.push_back({});
    tracks.back().human = bone;
    tracks.back().path = std::string(humanBoneName(bone));
    return tracks.back();
}

const Track* AnimationClip::findTrack(std::string_view path) const {
    for (auto& t : tracks)
        if (!t.human && t.path == path) return &t;
    return nullptr;
}

const Track* AnimationClip::findTrack(HumanBone bone) const {
    for (auto& t : tracks)
        if (t.human == bone) return &t;
    return nullptr;
}

ClipEvent& AnimationClip::addEvent(float time, std::string functionName) {
    events.push_back({});
    events.back().time = time;
    events.back().functionName = std::move(functionName);
    return events.back();
}
ClipEvent& AnimationClip::addEvent(float time, std::string functionName, float f) {
    ClipEvent& e = addEvent(time, std::move(functionName));
    e.floatParameter = f;
    return e;
}
ClipEvent& AnimationClip::addEvent(float time, std::string functionName, int i) {
    ClipEvent& e = addEvent(time, std::move(functionName));
    e.intParameter = i;
    return e;
}
ClipEvent& AnimationClip::addEvent(float time, std::string functionName, std::string s) {
    ClipEvent& e = addEvent(time, std::move(functionName));
    e.stringParameter = std::move(s);
    return e;
}

void AnimationClip::finish() {
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    float last = 0;
    auto see = [&](const auto& curve) {
        if (!curve.empty()) last = std::max(last, curve.keys.back().time);
    };
    for (const auto& t : tracks) {
        see(t.position);
        see(t.rotation);
        see(t.scale);
    }
    see(rootPosition);
    see(rootYaw);
    for (const auto& e : events) last = std::max(last, e.time);
    length = std::max(length, last);
}

void AnimationClip::rootDelta(double t0, double t1, Vec3& position, float& yawDegrees) const {
    position = Vec3(0);
    yawDegrees = 0;
    if (!hasRootMotion() || length <= 0 || t1 <= t0) return;

    // One piece within a single pass, in the frame at the piece's start.
    auto piece = [&](float a, float b, Vec3& dp, float& dy) {
        const float ya = rootYaw.sample(a), yb = rootYaw.sample(b);
        dp = angleAxis(-ya, kUp) * (rootPosition.sample(b) - rootPosition.sample(a));
        dy = yb - ya;
    };
    auto accumulate = [&](float a, float b) {
        Vec3 dp;
        float dy;
        piece(a, b, dp, dy);
        position += angleAxis(yawDegrees, kUp) * dp;
        yawDegrees += dy;
    };

    if (!loop) {
        const float a = static_cast<float>(std::clamp(t0, 0.0, static_cast<double>(length)));
        const float b = static_cast<float>(std::clamp(t1, 0.0, static_cast<double>(length)));
        if (b > a) accumulate(a, b);
        return;
    }
    const double L = length;
    double pass = std::floor(t0 / L);
    double at = t0;
    // Bounded: a clamped frame never spans more than a few passes of any sensible clip.
    for (int guard = 0; guard < 64 && at < t1; ++guard) {
        const double passEnd = (pass + 1) * L;
        const double to = std::min(t1, passEnd);
        accumulate(static_cast<float>(at - pass * L), static_cast<float>(to - pass * L));
        at = to;
        pass += 1;
    }
}

Vec3 AnimationClip::averageVelocity() const {
    if (length <= 0 || rootPosition.empty()) return Vec3(0);
    return (rootPosition.sample(length) - rootPosition.sample(0)) / length;
}

}  // namespace engine
