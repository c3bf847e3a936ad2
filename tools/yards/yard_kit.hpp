#pragma once
// What many yards build alike: painted materials, standing blocks, the town kit's surfaces, a day
// sun, the plain walker figure, and the walker's camera for the driving yards.
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
class Scene;
class GameObject;
}  // namespace engine
namespace facilities {
class DrivingInput;
class OnFootController;
}  // namespace facilities

namespace yards {

/// A material of a painted picture, repeated `tiling` times across a surface.
engine::MaterialPtr textured(const engine::Image& img, engine::Vec2 tiling = engine::Vec2(1));

/// A solid, seen box whose base sits at `at`: one repeat of its texture every `metresPerTile`,
/// darkened towards the ground.
engine::GameObject& standingBlock(engine::Scene& s, const std::string& name, engine::Vec3 size,
                                  const engine::MaterialPtr& material, engine::Vec3 at, float yaw = 0,
                                  float metresPerTile = 1);

/// The town kit's three surfaces (the atlas, the atlas cut out, plain plaster), painted once.
const std::vector<engine::MaterialPtr>& townSurfaces();

/// A clear day: the day sky, fog from `fogStart` to `fogEnd` metres, and the sun turned to
/// `sunAngles` (Euler degrees).
void daylight(engine::Scene& s, float fogStart, float fogEnd, engine::Vec3 sunAngles, engine::Color sunColour,
              float intensity);

/// A plain figure: body, head and a cap, enough to see which way it faces.
engine::MeshPtr standingFigure();

/// The walker's eyes in a driving yard, made on `player` (which already has its mover and `in`):
/// a camera parent at head height, the over-the-shoulder rig and the main camera, and the on-foot
/// controller that moves them.
facilities::OnFootController& onFootCamera(engine::Scene& s, engine::GameObject& player,
                                           facilities::DrivingInput& in, engine::Vec3 shoulderOffset,
                                           float farClip);

}  // namespace yards
