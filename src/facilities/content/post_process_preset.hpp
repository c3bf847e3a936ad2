#pragma once
/// A post-processing preset as downloadable data: the settings of a volume, in JSON.
///
///     {"priority": 1, "weight": 1,
///      "colorAdjustments": {"postExposure": 0.15, "colorFilter": "#fff0dc", "saturation": 12},
///      "bloom": {"active": true, "threshold": 0.95, "intensity": 0.7}}
///
/// Members left out keep the volume's defaults; colours are "#rrggbb".
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/environment.hpp"
#include "engine/storage/records.hpp"

namespace facilities::content {

struct PostProcessPreset {
    struct Adjustments {
        bool active = true;
        float postExposure = 0;
        std::string colorFilter = "#ffffff";
        float contrast = 0;
        float saturation = 0;
        void fields(engine::Fields& f) {
            f.field("active", active);
            f.field("postExposure", postExposure);
            f.field("colorFilter", colorFilter);
            f.field("contrast", contrast);
            f.field("saturation", saturation);
        }
    };
    struct Bloom {
        bool active = true;
        float threshold = 1.0f;
        float intensity = 0.6f;
        float scatter = 0.7f;
        std::string tint = "#ffffff";
        void fields(engine::Fields& f) {
            f.field("active", active);
            f.field("threshold", threshold);
            f.field("intensity", intensity);
            f.field("scatter", scatter);
            f.field("tint", tint);
        }
    };
    float priority = 0;
    float weight = 1;
    Adjustments colorAdjustments;
    Bloom bloom;

    void fields(engine::Fields& f) {
        f.field("priority", priority);
        f.field("weight", weight);
        f.field("colorAdjustments", colorAdjustments);
        f.field("bloom", bloom);
    }
    /// Copies the preset into a volume.
    void applyTo(engine::PostProcessVolume& volume) const;
};

/// Reads and checks a preset: numbers in their ranges (weight 0..1, contrast and saturation
/// -100..100, exposure -10..10, bloom threshold 0..10, intensity 0..10, scatter 0..1) and
/// colours of the form "#rrggbb". Nothing, with the reason, otherwise.
std::optional<PostProcessPreset> readPostProcessPreset(std::string_view text, std::string* error = nullptr);
/// "#rrggbb" as a colour, or nothing.
std::optional<engine::Color> parseHexColor(std::string_view text);

}  // namespace facilities::content
