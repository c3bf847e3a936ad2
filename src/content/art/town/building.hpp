#pragma once
/// Town houses: two to six storeys of plaster or brick over a shop front, a door or a blank wall.
///
/// A building stands in its own space with the middle of its street front at the origin, ground
/// at y = 0, the street side facing -z and the body running back along +z. Façade detail lives in
/// the town atlas, so a six-storey house stays near a thousand triangles and its far model under
/// a hundred.
#include <cstdint>
#include <vector>

#include "content/art/town/model.hpp"

namespace content::art {

/// What the street floor holds.
enum class Frontage {
    /// Rolling shutters over shop openings, a signboard band above them.
    Shop,
    /// A house door and barred windows.
    Home,
    /// A plain wall with a small door (a godown, a back side).
    Wall,
};

/// How the walls are finished.
enum class Finish { FromSeed, Plaster, Brick };

struct BuildingDesign {
    std::uint32_t seed = 1;
    /// Along the street, metres (3..20).
    float width = 8;
    /// Back from the street, metres (4..20).
    float depth = 10;
    /// Two to six.
    int storeys = 3;
    Frontage frontage = Frontage::Shop;
    /// For a shop front: whether the shutters are rolled up, showing the stock.
    bool shuttersOpen = true;
    /// What every open shop shows inside (a `ShopStock`), or -1 to pick one for each opening.
    int stock = -1;
    /// A public building (a hospital, a police station): no bills pasted on its walls, and plain
    /// windows where houses have balconies hung with washing.
    bool civic = false;
    Finish finish = Finish::FromSeed;
    /// Index into the plaster colours (`plasterColorCount()`), or -1 to pick by seed.
    int colorIndex = -1;
    /// Side walls that stand free (a corner, a gap): they get windows. Hidden sides stay plain.
    bool leftExposed = false;
    bool rightExposed = false;
};

/// How many plaster colours there are to pick from.
int plasterColorCount();

/// Builds the house. Anchors: "sign" (one per shop opening: the board's middle, facing the
/// street, with its size), "stock" (one per shop opening, in the same order: size.x is the
/// `ShopStock` shown inside, so the board over it can name the right trade), "door" (where a person stands to
/// go in), "shutter" (the middle of each shop opening at the pavement), "roof" (the middle of the roof, on
/// it).
Model buildBuilding(const BuildingDesign& plan);

/// Designs for a row of houses along a street front of `length` metres: widths, heights, colours,
/// finishes and frontages vary so that no two neighbours look alike. `offsets` receives the x of
/// each house's middle, measured from the start of the row.
std::vector<BuildingDesign> streetRow(std::uint32_t seed, float length, std::vector<float>& offsets,
                                      Frontage mostly = Frontage::Shop);

}  // namespace content::art
