#pragma once
/// The ground of the town: roads with kerbs, markings, crossings and patches; pavements; open
/// squares and lanes; the river bank with its ghat steps and water; and the hazy skyline past the
/// edge. Everything is in world metres on the y = 0 street level (pavements stand 0.15 higher).
#include <cstdint>
#include <vector>

#include "content/art/town/atlas.hpp"
#include "content/art/town/model.hpp"

namespace content::art {

/// Height of a kerb, and so of pavements, squares and lanes above the carriageway.
inline constexpr float kKerbHeight = 0.15f;

struct RoadDesign {
    /// Centre line on the ground, as (x, z).
    engine::Vec2 start{0, 0};
    engine::Vec2 end{0, 40};
    /// Kerb to kerb, metres.
    float width = 8;
    /// Pavement on each side (0: none, the road meets whatever is there).
    float pavement = 2.5f;
    /// Lanes marked out (1: no centre line).
    int lanes = 2;
    /// Distances from `start` at which zebra crossings cross the road.
    std::vector<float> crossings;
    /// Where patches and potholes fall.
    std::uint32_t seed = 1;
};

/// A straight road. Anchors: "crossing" at the middle of each zebra (direction along the road);
/// "lamp" every 18 m or so along both pavements' outer halves, facing the road, where the city
/// may stand poles and lamps.
Model buildRoad(const RoadDesign& plan);

/// A flat patch of ground from `min` to `max` (x, z) at `height`, paved with `cell` repeating every
/// `tile` metres. With `edge`, a kerb face runs down to the street level round its sides.
Model buildGround(engine::Vec2 min, engine::Vec2 max, Cell cell, float tile = 3, float height = 0,
                  bool edge = false);

/// Tints every vertex of a ground mesh between `a` and `b` by a noise over world x and z, patches
/// about `scale` metres across: worn grass, oil and rust, so wide open ground does not look
/// tiled. Positions are read as world metres.
void patchColours(engine::Mesh& ground, engine::Color a, engine::Color b, float scale, std::uint32_t seed);

/// The market square: stone pavers raised a kerb above the street, a worn border, and a tree
/// platform in the middle (anchor "tree"), with "stall" anchors on a grid round it.
Model buildMarketSquare(engine::Vec2 min, engine::Vec2 max, std::uint32_t seed);

/// A narrow lane of brick paving along a path (x, z points), `width` wide, with an open drain
/// down one side and puddle patches.
Model buildLane(const std::vector<engine::Vec2>& path, float width, std::uint32_t seed);

/// A river along the x axis from `x0` to `x1`. The town's bank top runs along z = 0 at street
/// level; the bank falls to the water on the +z side, and the far shore lies `width` metres away.
struct RiverDesign {
    float x0 = -150, x1 = 150;
    float width = 70;
    /// Water level below the street.
    float waterDepth = 2.2f;
    /// Middles (x) of the ghats: flights of steps down into the water.
    std::vector<float> ghats{0};
    std::uint32_t seed = 1;
};

struct RiverModel {
    /// Bank, ghat steps, embankment wall, far shore; anchors "ghat" (top of each flight, facing
    /// the water), "boat" (mooring points on the water), "shore" (far bank, for trees).
    Model bank;
    /// The water surface alone, for a blended, glinting material (UVs in `Cell::WaterRipples`).
    engine::MeshPtr water;
};
RiverModel buildRiver(const RiverDesign& plan);

/// A wall that closes the map: brick or plaster, `height` tall, along a path of (x, z) points,
/// with posters and a coping; its face looks to the left of the path's direction.
Model buildEdgeWall(const std::vector<engine::Vec2>& path, float height, std::uint32_t seed);

/// Distant town in haze on an arc round `center`: roofs, tanks, palms, a dome and a minaret.
/// `fromDeg` and `toDeg` are yaws (0 along +z, 90 along +x). Meant to be drawn unlit or with fog.
Model buildSkyline(engine::Vec2 center, float radius, float fromDeg, float toDeg, std::uint32_t seed);

}  // namespace content::art
