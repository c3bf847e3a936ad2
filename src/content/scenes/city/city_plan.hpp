#pragma once
/// What the built town tells the game about itself: where each place is, the paths walkers and
/// traffic follow, where people, cash and bags appear, the locked ways and the two interiors.
///
/// Every named place is also a scene object of that exact name standing where a player would
/// stand to use it; the game puts its components on (or beside) those objects.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace content {
struct TownMaterials;
}

namespace content::city {

/// What a place's minimap icon shows.
enum class MapIcon {
    Home,
    Uncle,
    Showroom,
    Stop,
    Shop,
    Market,
    Food,
    Trade,
    Hardware,
    Garbage,
    Hospital,
    Police,
    Scrapyard
};

/// A named place: its object, where to stand and which way to face, and its icon on the map.
struct Place {
    std::string name;
    engine::Vec3 position{0};
    float yaw = 0;
    MapIcon icon = MapIcon::Stop;
    engine::Ref<engine::GameObject> object;
};

/// A route along the pavements or the lanes, point by point; `loop` joins its ends.
struct Walkway {
    std::string name;
    std::vector<engine::Vec3> points;
    bool loop = false;
};

/// One direction of a road: traffic drives from the first point to the last, on the left.
struct Lane {
    std::string road;
    std::vector<engine::Vec3> points;
    float width = 3;
    /// Metres per second.
    float speedLimit = 11;
};

/// Where two roads meet: the box of carriageway that both share.
struct Junction {
    engine::Vec2 center{0};
    engine::Vec2 halfSize{0};
    std::vector<std::string> roads;
};

/// A pose for something to appear at.
struct Spawn {
    engine::Vec3 position{0};
    float yaw = 0;
};

/// A way that opens at a level: the barrier's object and the box it blocks.
struct Gate {
    std::string name;
    int level = 0;
    engine::Vec3 center{0};
    engine::Vec3 size{0};
    float yaw = 0;
    engine::Ref<engine::GameObject> object;
};

/// The footprint of something solid, for the map and the checks.
struct Footprint {
    engine::Vec2 center{0};
    engine::Vec2 size{0};
    float yaw = 0;
    float height = 0;
};

struct ShopInterior {
    /// The shelf boards goods are set on; their objects are tagged "Shop".
    std::vector<engine::Ref<engine::GameObject>> shelves;
    engine::Ref<engine::GameObject> counter, till, hireBoard, shutter, laptop;
    /// Where the free starter boxes stand.
    engine::Vec3 starterBoxes{0};
    /// Where the delivery man puts an order down, outside.
    engine::Vec3 deliveryPoint{0};
    /// Where the shopkeeper stands at the till, facing the customers.
    Spawn tillSpot;
    /// The shop's floor, inside.
    engine::Vec3 floorMin{0}, floorMax{0};
};

struct HomeInterior {
    engine::Ref<engine::GameObject> door, lightSwitch, floor, wardrobe;
    /// The room's ceiling lamp (off until the switch is used).
    engine::Ref<engine::Light> lamp;
    engine::Vec3 floorMin{0}, floorMax{0};
};

/// The town from above: a picture and the way from world metres to its pixels.
struct CityMap {
    std::shared_ptr<engine::Image> image;
    /// Pixel = (world.xz - origin) * pixelsPerMetre, with +z up the picture (pixel y = height - 1 - v).
    engine::Vec2 origin{0};
    float pixelsPerMetre = 1;
    /// Pixel (x from the left, y from the top) of a world point.
    engine::Vec2 toPixel(engine::Vec3 world) const;
    /// 0..1 across the picture, (0, 0) at the bottom left: what a minimap shader samples.
    engine::Vec2 toUv(engine::Vec3 world) const;
};

/// Open ground the map paints in a colour of its own: grass, yards, the scrapyard.
struct MapPatch {
    engine::Vec2 min{0}, max{0};
    engine::Color colour{1, 1, 1, 1};
};

struct CityPlan {
    /// Where the player may walk: x and z from `min` to `max` (edge walls stand just outside).
    engine::Vec2 min{0}, max{0};
    Spawn playerStart;

    std::vector<Place> places;
    std::vector<Walkway> walkways;
    std::vector<Lane> lanes;
    std::vector<Junction> junctions;
    std::vector<Spawn> pedestrianSpawns;
    std::vector<Spawn> vehicleSpawns;
    /// Corners worth exploring, where cash lies.
    std::vector<engine::Vec3> cashSpots;
    std::vector<Gate> gates;
    /// Where rubbish bags lie for the garbage job, near the garbage man.
    std::vector<engine::Vec3> bagSpots;
    /// Where the showroom's four vehicles stand (motorbike, hatchback, rickshaw, 4x4).
    std::vector<Spawn> showroomBays;
    /// Where the wholesale stands' sellers stand, one per stand, and the goods each sells.
    struct Stand {
        Spawn seller;
        std::string goods;
    };
    std::vector<Stand> wholesaleStands;
    /// The scrapyard's fighters, weapon and ammunition pick-ups, shootable barrels, and where the
    /// ghost walks at night.
    struct Yard {
        std::vector<Spawn> fighters;
        std::vector<engine::Vec3> pickups;
        std::vector<engine::Ref<engine::GameObject>> barrels;
        Spawn ghost;
    } scrapyard;
    ShopInterior shop;
    HomeInterior home;
    std::vector<Footprint> buildings;
    std::vector<MapPatch> mapPatches;
    CityMap map;
    /// The town's materials, for what is drawn later in their paint (tutorial pictures).
    std::shared_ptr<const TownMaterials> materials;

    /// The place of that name, or null.
    const Place* place(std::string_view name) const;
    /// Names of the rickshaw stops ("Stop ...").
    std::vector<const Place*> stops() const;
};

}  // namespace content::city
