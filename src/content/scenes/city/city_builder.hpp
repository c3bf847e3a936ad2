#pragma once
/// What the district builders share: the kit, the plan being filled in, and the few verbs a
/// district is written in (a row of houses, a house, a place, a lamp, a prop, a parked vehicle).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "content/art/town/building.hpp"
#include "content/art/town/props.hpp"
#include "content/art/town/signboard.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "content/scenes/city/city_lighting.hpp"
#include "content/scenes/city/city_plan.hpp"
#include "content/scenes/city/layout.hpp"
#include "content/templates/town_kit.hpp"

namespace content::city {

/// A point on one side of a road: on the outer edge of its pavement (where house fronts stand),
/// with the yaw a house there turns to face the road.
struct Frontline {
    engine::Vec3 point{0};
    float yaw = 0;
    /// Unit direction along the road for increasing `along`.
    engine::Vec3 along{1, 0, 0};
    /// Unit direction from the road towards the houses.
    engine::Vec3 inward{0, 0, 1};
};

class CityBuilder {
public:
    CityBuilder(TownKit& kit, CityPlan& plan, CityLighting& lighting)
        : kit(kit), plan(plan), lighting(lighting) {}

    TownKit& kit;
    CityPlan& plan;
    CityLighting& lighting;

    static const RoadPlan& road(std::string_view name);
    /// The house line on `side` of a road at `along` (x for along-x roads, z for along-z ones),
    /// `out` metres further from the road than the pavement's edge.
    static Frontline frontline(std::string_view road, Side side, float along, float out = 0);
    /// A point on a road's pavement on `side` (0: at the kerb, 1: at the house line).
    static engine::Vec3 pavement(std::string_view road, Side side, float along, float across = 0.5f);

    /// A row of houses along a road; each gets a collider and its shop boards.
    void row(const RowPlan& plan);
    /// A row of houses whose first front stands at `start`, running along the houses' own +x.
    void rowFrom(engine::Vec3 start, float yaw, float length, std::uint32_t seed, art::Frontage mostly,
                 float maxDepth, std::string_view trade = {});
    /// One house at a front-middle point, facing along yaw's -z. Shop boards come from `trades`
    /// in turn, or from the district's mix when empty; `boards` off leaves its sign places bare
    /// for a board of the caller's. Returns the built model.
    art::Model house(const art::BuildingDesign& plan, engine::Vec3 at, float yaw, std::string_view trade = {},
                     bool boards = true);
    /// A named place: its object in the scene and its entry in the plan.
    engine::GameObject& place(const std::string& name, engine::Vec3 at, float yaw, MapIcon icon);
    /// A rickshaw stop: its shelter with a bench, a board on a post, and the place "Stop <name>".
    /// The shelter stands at the back of the pavement at `at`, facing along yaw's -z (the road).
    void stop(const std::string& name, const art::SignText& board, engine::Vec3 at, float yaw);
    /// A board with this text at a pose (face looking along the pose's -z).
    void signboard(const art::SignText& text, engine::Vec2 size, engine::Vec3 at, float yaw,
                   std::uint32_t seed, bool brackets = false);
    /// A street lamp at the kerb, its arm over the road, with its night light.
    void lamp(engine::Vec3 at, float yaw, std::uint32_t seed);
    /// A light that comes on at night (a lantern, a lit doorway).
    void nightLight(engine::Vec3 at, engine::Color color, float range, float intensity);
    /// A merged prop, and optionally a solid box round it (`solidSize` in the prop's own axes,
    /// standing on its origin).
    void prop(const art::Model& model, engine::Vec3 at, float yaw, engine::Vec3 solidSize = engine::Vec3(0),
              Detail detail = Detail::Prop);
    /// A parked vehicle, solid.
    engine::GameObject& vehicle(art::VehicleKind kind, engine::Vec3 at, float yaw,
                                const std::string& name = {});
    /// A thing of its own that game code may move, hide or tag: drawn with the town materials,
    /// solid with a box of `size` whose bottom middle is at the model's origin (none when zero).
    engine::GameObject& fixture(const std::string& name, const art::Model& model, engine::Vec3 at, float yaw,
                                engine::Vec3 size = engine::Vec3(0), bool isStatic = true);
    /// A footprint on the map and in the checks, and its solid box.
    void building(engine::Vec3 frontMiddle, float yaw, float width, float depth, float height);

    /// A repeatable number for the i-th thing of a kind.
    static std::uint32_t seedOf(std::string_view what, int i);

private:
    std::map<int, std::pair<art::VehicleModel, engine::MeshPtr>> parked_;
};

// The districts, each in its own file.
void buildStreets(CityBuilder& city);
void buildHome(CityBuilder& city);
void buildShopStreet(CityBuilder& city);
void buildMarket(CityBuilder& city);
void buildMainRoad(CityBuilder& city);
void buildRiverside(CityBuilder& city);
void buildScrapyard(CityBuilder& city);
void buildEdges(CityBuilder& city);

}  // namespace content::city
