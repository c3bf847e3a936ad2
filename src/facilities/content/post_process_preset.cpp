/*
 * Turns the JSON text of a post-processing preset into checked settings and writes them onto a
 * volume. Reading parses into a default-filled struct, checks the numbers, then the colours, and
 * hands back a preset only when everything passes. Colours stay as text inside the preset, so they
 * are parsed once to check them and again when they are applied.
 */
#include "facilities/content/post_process_preset.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace facilities::content {

std::optional<engine::Color> parseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t v = 0;
    for (char c : text.substr(1)) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // Each digit moves the earlier ones up four bits, so "#fff0dc" ends as 0xfff0dc: red 255,
        // green 240, blue 220.
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return engine::Color::hex(v);
}

void PostProcessPreset::applyTo(engine::PostProcessVolume& volume) const {
    volume.priority = priority;
    volume.weight = weight;
    auto& a = volume.colorAdjustments;
    a.active = colorAdjustments.active;
    a.postExposure = colorAdjustments.postExposure;
    // A preset filled in by code may hold text that was never checked, so an unreadable colour
    // becomes white.
    a.colorFilter = parseHexColor(colorAdjustments.colorFilter).value_or(engine::Color(1, 1, 1, 1));
    a.contrast = colorAdjustments.contrast;
    a.saturation = colorAdjustments.saturation;
    auto& b = volume.bloom;
    b.active = bloom.active;
    b.threshold = bloom.threshold;
    b.intensity = bloom.intensity;
    b.scatter = bloom.scatter;
    b.tint = parseHexColor(bloom.tint).value_or(engine::Color(1, 1, 1, 1));
}

std::optional<PostProcessPreset> readPostProcessPreset(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<PostProcessPreset> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    PostProcessPreset p;
    try {
        engine::fromJson(text, p);
    } catch (const std::exception& e) {
        return fail(fmt::format("the preset is unreadable: {}", e.what()));
    }
    struct Range {
        const char* name;
        float value, low, high;
    };
    const Range ranges[] = {
        {"priority", p.priority, -1000, 1000},
        {"weight", p.weight, 0, 1},
        {"postExposure", p.colorAdjustments.postExposure, -10, 10},
        {"contrast", p.colorAdjustments.contrast, -100, 100},
        {"saturation", p.colorAdjustments.saturation, -100, 100},
        {"threshold", p.bloom.threshold, 0, 10},
        {"intensity", p.bloom.intensity, 0, 10},
        {"scatter", p.bloom.scatter, 0, 1},
    };
    // NaN is false in both comparisons, so isfinite is what rejects it. The bounds themselves
    // pass: a weight of 1 is accepted, 1.5 is refused. The first failure ends the checks, so error
    // names one setting.
    for (auto& r : ranges)
        if (!std::isfinite(r.value) || r.value < r.low || r.value > r.high)
            return fail(
                fmt::format("the preset's {} of {} is outside {}..{}", r.name, r.value, r.low, r.high));
    for (auto* c : {&p.colorAdjustments.colorFilter, &p.bloom.tint})
        if (!parseHexColor(*c)) return fail(fmt::format("the preset's colour '{}' is not #rrggbb", *c));
    return p;
}

}  // namespace facilities::content
