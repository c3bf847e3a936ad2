#pragma once
/// Lights: the sun (directional, with a shadow map), and point and spot lamps. Each object is lit
/// by a bounded number of lamps, the strongest near it first.
#include <cstdint>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class ShadowMode { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Point;
    /// Linear colour; intensity multiplies it.
    Color color{1, 1, 1, 1};
    float intensity = 1;
    /// Reach of a point or spot lamp in metres; light fades to nothing there.
    float range = 10;
    /// Full cone angle of a spot lamp, degrees, and where its edge starts to soften.
    float spotAngle = 45;
    float innerSpotAngle = 30;
    /// Only the sun casts shadows; quality decides their size, or switches them off.
    ShadowMode shadows = ShadowMode::Soft;
    /// 0: shadows do not darken, 1: full.
    float shadowStrength = 0.85f;
    /// Layers lit by this light: bit n is layer n.
    std::uint32_t cullingMask = 0xffffffffu;

    /// Direction the light travels (the object's forward).
    Vec3 direction() const;
};

}  // namespace engine
