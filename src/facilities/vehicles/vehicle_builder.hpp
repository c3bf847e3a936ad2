#pragma once
/// Puts a drivable vehicle together from its pieces: meshes, where they pivot, where the
/// driver sits and the lamps shine, the box it collides with, and its handling.
///
/// The object made is, from the root down: the root (`Vehicle`, `Rigidbody`, the body box and
/// the engine's `AudioSource`), "Lean" (everything seen; it leans on a two-wheeler), "Body",
/// "Windows", one "Wheel N" per wheel holding its spinning "Tyre", "Steering", the lamps, and "Seat".
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace facilities {

/// A mesh modelled about its own origin, which sits at `pivot` in the vehicle's space.
struct VehiclePiece {
    engine::MeshPtr mesh;
    engine::Vec3 pivot{0};
};

struct VehicleWheelPiece {
    VehiclePiece piece;
    float radius = 0.3f;
    bool steers = false;
    bool driven = false;
};

/// A lamp's centre and the way it shines.
struct VehicleLampPoint {
    engine::Vec3 position{0};
    engine::Quat rotation = engine::identity();
};

struct VehicleDesign {
    std::string name = "Vehicle";
    engine::MeshPtr body;
    /// Drawn with this material (one for body, wheels and steering).
    engine::MaterialPtr material;
    /// Window panes drawn see-through with `material`'s texture, so the driver shows (none: the
    /// body's own glass, if any, is all there is).
    engine::MeshPtr windows;
    std::vector<VehicleWheelPiece> wheels;
    VehiclePiece steering;
    engine::Vec3 steeringAxis{0, 1, 0};
    /// The driver's hips.
    engine::Vec3 seat{0, 0.8f, 0};
    /// A seated driver modelled about the hips, facing +z (none: no one is seen).
    engine::MeshPtr driver;
    engine::MaterialPtr driverMaterial;
    engine::Vec3 colliderCenter{0, 0.8f, 0};
    engine::Vec3 colliderSize{1.6f, 1.2f, 3.8f};
    std::vector<VehicleLampPoint> headlights;
    std::vector<VehicleLampPoint> tailLights;
    /// The whole vehicle in few triangles, shown from `farDistance` on (none: always near).
    engine::MeshPtr far;
    float farDistance = 60;
    HandlingSettings handling;
    /// Firing rate of the engine's loop: a small single buzzes, a big engine rumbles.
    float engineFiringHz = 28;
};

/// Builds the vehicle into root (in a template's builder, or on a live object).
Vehicle& buildVehicle(engine::GameObject& root, const VehicleDesign& design);

/// A template that builds the design.
engine::Template vehicleTemplate(VehicleDesign design);

}  // namespace facilities
