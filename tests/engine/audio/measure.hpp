#pragma once
// Measuring rendered sound: how strong one frequency is, and how loud the whole is.
#include <cmath>
#include <span>
#include <vector>

namespace measure {

/// Amplitude (0..1 for a full-scale sine) of one frequency in a mono signal, by Goertzel's
/// method over the whole span.
inline float toneLevel(std::span<const float> mono, float hz, float rate) {
    if (mono.empty()) return 0;
    const double w = 2 * M_PI * hz / rate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : mono) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return static_cast<float>(2 * std::sqrt(std::max(0.0, power)) / mono.size());
}

inline float rms(std::span<const float> x) {
    double sum = 0;
    for (float v : x) sum += double(v) * v;
    return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / x.size()));
}

inline float peak(std::span<const float> x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

/// One channel of interleaved stereo.
inline std::vector<float> channel(std::span<const float> stereo, int which) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[i * 2 + static_cast<std::size_t>(which)];
    return out;
}

/// Both channels summed.
inline std::vector<float> mono(std::span<const float> stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[i * 2] + stereo[i * 2 + 1];
    return out;
}

}  // namespace measure
