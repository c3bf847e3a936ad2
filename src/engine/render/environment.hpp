#pragma once
/// The scene's air and sky: fog, ambient fill, the procedural sky and the sun, plus the
/// post-processing volume (exposure, colour filter, bloom). The game's clock drives these; they
/// live apart from the renderer, so the game runs the same with no window.
#include <memory>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// A procedural sky: a gradient from the horizon up, a sun disc with its glow, drifting clouds,
/// and stars once it is dark.
struct Sky {
    Color zenith = Color::hex(0x3d7fd6);
    Color horizon = Color::hex(0xbcd6ea);
    Color ground = Color::hex(0x6b6257);
    /// Sun disc and glow tint (the sun light's own colour is multiplied in).
    Color sunTint{1, 0.95f, 0.85f, 1};
    /// Angular radius of the disc, degrees.
    float sunSize = 1.6f;
    /// Strength of the halo around the sun (dusk wants more).
    float sunGlow = 0.6f;
    /// 0: clear, 1: overcast.
    float cloudCover = 0.45f;
    Color cloudColor{1, 1, 1, 1};
    Color cloudShade = Color::hex(0x8c9bb0);
    /// Metres per second the clouds drift.
    float cloudSpeed = 4;
    /// 0: none, 1: a clear night's worth.
    float stars = 0;
    /// Multiplies the whole sky.
    float brightness = 1;
};
using SkyPtr = std::shared_ptr<Sky>;

/// Ready-made skies for the clock to switch between.
Sky daySky();
Sky duskSky();
Sky nightSky();

struct RenderSettings {
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::hex(0xc9d3d8);
    float fogStart = 40;
    float fogEnd = 320;
    /// Density for the exponential modes.
    float fogDensity = 0.008f;

    /// Hemisphere fill: from above, and from below.
    Color ambientSky = Color::hex(0x8fa8c8);
    Color ambientGround = Color::hex(0x6e6152);
    float ambientIntensity = 1;

    /// Null: clear to the camera's background colour.
    SkyPtr sky = std::make_shared<Sky>();
    /// The sun; empty means the brightest directional light.
    Ref<Light> sun;
};

/// The settings in force (one set for the running game; a scene build sets what it needs).
RenderSettings& renderSettings();
/// Back to the defaults (a fresh scene).
void resetRenderSettings();

struct ColorAdjustments {
    bool active = true;
    /// Exposure change in stops (+1 doubles the light).
    float postExposure = 0;
    /// Multiplies the picture (alpha unused).
    Color colorFilter{1, 1, 1, 1};
    /// -100..100, 0 unchanged.
    float contrast = 0;
    float saturation = 0;
};

struct BloomSettings {
    bool active = true;
    /// Brightness (after exposure) above which light spills.
    float threshold = 1.0f;
    float intensity = 0.6f;
    /// 0..1: how far the glow spreads.
    float scatter = 0.7f;
    Color tint{1, 1, 1, 1};
};

/// Post-processing for every camera (global volumes; the highest priority wins, blended by
/// weight over the defaults).
class PostProcessVolume : public Component {
public:
    float priority = 0;
    float weight = 1;
    ColorAdjustments colorAdjustments;
    BloomSettings bloom;
    /// The volume in force: of the active, enabled volumes, the highest priority; null if none.
    static PostProcessVolume* current();
};

}  // namespace engine
