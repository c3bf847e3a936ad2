#pragma once
/// The town's vehicles as meshes and markers: each comes apart where it must move (wheels,
/// steering) and says where its driver, passengers, lamps and collision box are.
///
/// Model space: x right, y up, z forward (the direction of travel), metres; the origin is on the
/// road under the middle of the wheelbase. Every mesh is painted with vertex colours (corner
/// shading baked in) times the shared atlas `paint`, so one textured material draws them all.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"

namespace content::art {

/// A named point of a model in the model's space; `rotation` turns +z to the way it faces.
struct AttachPoint {
    std::string name;
    engine::Vec3 position{0};
    engine::Quat rotation = engine::identity();
};

/// A piece that moves on its own. Its mesh is modelled about its own origin, the pivot, and at
/// rest that origin sits at `pivot` in the model's space.
struct MovingPart {
    std::string name;
    engine::MeshPtr mesh;
    engine::Vec3 pivot{0};
};

/// A wheel: spins about its local x axis; a steering wheel also turns about the model's y axis.
struct VehicleWheel {
    MovingPart part;
    float radius = 0.3f;
    float width = 0.2f;
    bool steers = false;
    bool driven = false;
};

/// The vehicles of the town.
enum class VehicleKind {
    Rickshaw,      ///< the player's green three-wheeler with the painted canopy
    Motorbike,     ///< leans into turns; the rider sits astride
    Hatchback,     ///< small five-door car
    FourByFour,    ///< tall square off-roader
    Bus,           ///< painted town bus (traffic)
    Lorry,         ///< the gaily painted goods lorry (traffic)
    Sedan,         ///< a second car with a boot (traffic)
    RickshawBlue,  ///< the three-wheeler in another owner's colours (traffic)
};

struct VehicleModel {
    std::string name;
    VehicleKind kind = VehicleKind::Rickshaw;
    /// Everything that does not move on its own, at the model's origin.
    engine::MeshPtr body;
    /// The body in two: `openBody` leaves the window panes out and `windows` holds them alone,
    /// for a vehicle whose driver is seen through glass drawn see-through.
    engine::MeshPtr openBody, windows;
    /// Left before right, front before rear; pivots at the hubs.
    std::vector<VehicleWheel> wheels;
    /// Handlebar or steering wheel, turned about `steeringAxis` (unit, model space) through its pivot.
    MovingPart steering;
    engine::Vec3 steeringAxis{0, 1, 0};
    /// Where the driver's hips sit, facing forward; hands go to `grips` (left, right), which are
    /// given at rest in model space and turn with the steering.
    AttachPoint driver;
    engine::Vec3 grips[2]{};
    /// Where the driver's ankles rest (left, right): on the pedals, the footrests or the floor.
    engine::Vec3 feet[2]{};
    /// Where riders' hips sit, facing forward.
    std::vector<AttachPoint> passengers;
    /// Lamp centres, each facing the way it shines.
    std::vector<AttachPoint> headlights;
    std::vector<AttachPoint> tailLights;
    /// Where a walker stands to climb in (beside the driver, on the left: traffic keeps left).
    AttachPoint entry;
    /// Exhaust outlet, facing the way the smoke leaves.
    AttachPoint exhaust;
    /// The box physics collides with, centred at `colliderCenter`.
    engine::Vec3 colliderCenter{0};
    engine::Vec3 colliderSize{1};
    /// The whole vehicle at rest, wheels and all, in few triangles, for far away.
    engine::MeshPtr far;
    /// The painted atlas every mesh of the vehicle samples (shared by all vehicles).
    std::shared_ptr<const engine::Image> paint;

    /// Triangles of the near model: body, wheels and steering.
    std::size_t triangleCount() const;
};

/// Builds a vehicle. The same kind always gives the same meshes.
VehicleModel vehicleModel(VehicleKind kind);

VehicleModel rickshaw();
VehicleModel motorbike();
VehicleModel hatchback();
VehicleModel fourByFour();
VehicleModel bus();
VehicleModel lorry();
VehicleModel sedan();
/// The three-wheeler in traffic: the rickshaw's outline in another owner's colours.
VehicleModel rickshawBlue();

/// Every kind, in declaration order (for showrooms, tests and the far-model cache).
const std::vector<VehicleKind>& allVehicleKinds();

}  // namespace content::art
