#pragma once
/// Quality levels 0 (lowest) to 5 (highest). Each really changes the cost of a frame: shadow map
/// size (or none), bloom, draw distance, resolution scale, anti-aliasing, lamps per object and
/// particle counts. Works with no window: the settings panel sets it whether or not anything draws.
#include <string>

namespace engine {

struct QualityLevel {
    std::string name;
    /// Texels on a side of the sun's shadow map; 0 switches shadows off.
    int shadowMapSize = 0;
    /// Metres from the camera that shadows cover.
    float shadowDistance = 0;
    bool softShadows = false;
    bool bloom = false;
    /// Nothing farther than this is drawn (the camera's far clip still applies).
    float drawDistance = 200;
    /// Objects smaller on screen than this fraction of its height are skipped.
    float smallObjectCull = 0.004f;
    /// Fraction of the screen's resolution the 3D picture is drawn at.
    float renderScale = 1;
    /// Samples per pixel (1: none).
    int msaa = 1;
    /// Point and spot lamps that light one object.
    int lightsPerObject = 4;
    /// Multiplies particle emission.
    float particles = 1;
    /// Multiplies the switch distances of far models.
    float lodBias = 1;
    /// Multiplies them again for the sun's shadow pass: a shadow shows only an outline, so the
    /// far model serves nearer than it does on screen.
    float shadowLodBias = 1;
    /// Whether mipmapped pictures blend between their two nearest sizes (else the nearest size
    /// only, half the texel reads).
    bool trilinear = true;
};

constexpr int kQualityLevels = 6;
/// The settings of a level (clamped to 0..5).
const QualityLevel& qualityLevel(int level);
/// Switches the level in force (clamped to 0..5).
void setQualityLevel(int level);
int currentQualityLevel();
const QualityLevel& quality();
/// Waiting for the display between frames: 0 off, 1 or more on (the window follows at the next
/// frame it draws).
void setVSyncCount(int count);
int vSyncCount();

}  // namespace engine
