#include "content/templates/traffic/city_traffic.hpp"

#include <algorithm>
#include <cmath>

#include "content/scenes/city/city_plan.hpp"
#include "content/scenes/city/layout.hpp"
#include "content/templates/people/people_layers.hpp"
#include "content/templates/traffic/traffic_kinds.hpp"
#include "content/templates/vehicles/vehicle_layers.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/traffic/traffic_system.hpp"

namespace content {

using engine::Vec2;
using engine::Vec3;

namespace {

const city::RoadPlan* roadNamed(std::string_view name) {
    for (const city::RoadPlan& r : city::kRoads)
        if (r.name == name) return &r;
    return nullptr;
}

/// Who goes first where roads meet: the main road, then the long roads along the town's sides.
int priorityOf(std::string_view road) {
    if (road == "Main Road") return 3;
    if (road == "Station Road" || road == "Riverside Road") return 2;
    if (road == "Hospital Road") return 1;
    return 0;
}

/// How far past the town's edge a road carries on into the haze (where it does).
float runsOnTo(const city::RoadPlan& r) { return std::max(std::fabs(r.start.x), std::fabs(r.end.x)) - 5; }

}  // namespace

facilities::traffic::TrafficSystem& addTraffic(engine::Scene& scene, const city::CityPlan& plan) {
    engine::setLayerName(kTrafficLayer, "Traffic");
    auto& root = scene.create("Traffic");
    auto& traffic = root.add<facilities::traffic::TrafficSystem>();
    auto& s = traffic.settings;
    s.layer = kTrafficLayer;
    // Vehicles look out for the player, the townspeople and the fighters, and for the player's
    // vehicles and whatever else moves on the default layer; the town hides them from view.
    s.obstacleLayers = engine::layerBit(0) | engine::layerBit(kPlayerLayer) | engine::layerBit(kPeopleLayer) |
                       engine::layerBit(kFighterLayer) | engine::layerBit(templates::kParkedVehicleLayer);
    s.occluderLayers = engine::layerBit(0);
    s.maxVehicles = 28;
    // Vehicles wait behind the zebra crossing in front of each junction square.
    s.lanes.stopLineBack = 6;

    std::vector<facilities::traffic::LaneDesign> lanes;
    for (const city::Lane& l : plan.lanes) {
        facilities::traffic::LaneDesign plan;
        plan.points = l.points;
        plan.width = l.width;
        plan.speedLimit = l.speedLimit;
        plan.priority = priorityOf(l.road);
        // Where a road runs on past the town's edge, traffic comes in from the haze and goes
        // out into it.
        if (const city::RoadPlan* r = roadNamed(l.road); r && !plan.points.empty()) {
            const float reach = runsOnTo(*r);
            const bool alongX = r->start.y == r->end.y;
            if (alongX && reach > city::kHalfWidth + 10) {
                Vec3& last = plan.points.back();
                if (std::fabs(last.x) >= city::kHalfWidth - 1) {
                    last.x = std::copysign(reach, last.x);
                    plan.leavesAtEnd = true;
                }
                Vec3& first = plan.points.front();
                if (std::fabs(first.x) >= city::kHalfWidth - 1) first.x = std::copysign(reach, first.x);
            }
        }
        lanes.push_back(std::move(plan));
    }
    std::vector<facilities::traffic::JunctionDesign> junctions;
    for (const city::Junction& j : plan.junctions) {
        // The box is the carriageways' crossing; the square round it takes in the pavements' width.
        Vec2 half = j.halfSize;
        if (j.roads.size() == 2) {
            if (const city::RoadPlan* x = roadNamed(j.roads[0])) half.y += x->pavement;
            if (const city::RoadPlan* z = roadNamed(j.roads[1])) half.x += z->pavement;
        }
        junctions.push_back({j.center, half});
    }
    traffic.setRoads(lanes, junctions);
    for (const city::Gate& g : plan.gates) traffic.addBarrier(g.object, g.center, g.size, g.yaw);
    for (const city::Spawn& sp : plan.vehicleSpawns) traffic.addSpawnPoint(sp.position);
    for (auto& kind : trafficKinds(kTrafficLayer)) traffic.addVehicleType(std::move(kind));
    return traffic;
}

}  // namespace content
