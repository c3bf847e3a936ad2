#pragma once
/// The town's traffic, put on the city's roads: its lanes and junctions, where roads come into
/// the town, the roadblocks that close a road, and the kinds of vehicle that drive there.
namespace engine {
class Scene;
}
namespace content::city {
struct CityPlan;
}
namespace facilities::traffic {
class TrafficSystem;
}

namespace content {

/// The physics layer the traffic is on ("Traffic").
inline constexpr int kTrafficLayer = 12;

/// Adds the object "Traffic" that drives the town's vehicles along the plan's lanes. Its lamps
/// follow `facilities::traffic::setVehicleLights`; it finds the viewer by the "MainCamera" tag.
facilities::traffic::TrafficSystem& addTraffic(engine::Scene& scene, const city::CityPlan& plan);

}  // namespace content
