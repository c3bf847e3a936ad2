#pragma once
/// A single room one can walk into: four plastered walls with an opening in the front, a tiled
/// floor, a ceiling and a flat roof with a parapet and a water tank. Its own space is a house's:
/// the middle of the street front at the origin, the front facing -z, the room running back
/// along +z.
#include <cstdint>
#include <vector>

#include "content/art/town/atlas.hpp"
#include "content/art/town/model.hpp"

namespace content {

struct RoomDesign {
    std::uint32_t seed = 1;
    float width = 8, depth = 7, height = 3.2f;
    /// The opening in the front wall (a door, or a whole shop front), measured from its middle.
    float openingWidth = 1.1f, openingHeight = 2.2f, openingOffset = 0;
    engine::Color outside = engine::Color::hex(0xe0b970);
    engine::Color inside = engine::Color::hex(0xf1e7d2);
    art::Cell floor = art::Cell::FloorTiles;
    /// Barred windows either side of the opening.
    bool windows = true;
};

struct RoomShell {
    art::Model model;
    /// Solid boxes in the room's space: walls and the roof (min, max).
    std::vector<engine::Bounds> walls;
    /// The floor inside the walls, at its top.
    engine::Bounds floor;
};

RoomShell buildRoomShell(const RoomDesign& plan);

}  // namespace content
