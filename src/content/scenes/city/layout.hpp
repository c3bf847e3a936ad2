#pragma once
/// The plan of Khanpura: its roads and the lots along them, in world metres.
///
/// North is +z. The main road runs east to west through the middle; the river lies along the
/// north, past the riverside road and the promenade; the edge walls close the other three sides.
/// Roads run along x or along z only, so each lot is a stretch of one side of one road.
#include <array>
#include <string_view>

#include "content/art/town/building.hpp"
#include "engine/math/math.hpp"

namespace content::city {

/// The walkable town: x from -kHalfWidth to kHalfWidth, z from kSouthEdge to the river bank.
inline constexpr float kHalfWidth = 150;
inline constexpr float kSouthEdge = -150;
/// Where the promenade meets the river's embankment.
inline constexpr float kBankZ = 100;

/// A straight road. Along-x roads have start.y == end.y; along-z roads start.x == end.x.
struct RoadPlan {
    std::string_view name;
    engine::Vec2 start, end;
    float width;
    float pavement;
    /// Metres per second for traffic.
    float speed;
};

inline constexpr std::array<RoadPlan, 6> kRoads{{
    // The main road runs on past both edges into the haze; the edge stops people, not the view.
    {"Main Road", {-200, 0}, {200, 0}, 12, 3.5f, 12},
    {"Riverside Road", {-75, 86}, {150, 86}, 8, 3, 9},
    {"Station Road", {-75, -150}, {-75, 86}, 9, 3, 10},
    {"Ghat Road", {55, 0}, {55, 86}, 8, 3, 9},
    {"Hospital Road", {25, -150}, {25, 0}, 8, 3, 9},
    {"Shop Street", {-75, -48}, {25, -48}, 7, 2.5f, 7},
}};

/// Which side of a road a lot lies on: for along-x roads, north (+z) or south; for along-z
/// roads, east (+x) or west.
enum class Side { North, South, East, West };

/// A row of houses fronting a road from `from` to `to` (along its axis), with gaps left for
/// whatever the district puts there.
struct RowPlan {
    std::string_view road;
    Side side;
    float from, to;
    std::uint32_t seed;
    art::Frontage mostly = art::Frontage::Shop;
    /// Deepest a house may go back from the pavement (the lot behind is taken).
    float maxDepth = 12;
};

/// The seven districts in the order they are built; named places come first so their signs get
/// the first boards of the sign atlas.
enum class District { Home, ShopStreet, Market, MainRoad, Riverside, Scrapyard, Edges };

}  // namespace content::city
