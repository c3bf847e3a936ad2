#pragma once
/// A person sitting at the wheel or astride the bars, for a vehicle's driver seen from outside.
#include "content/art/person/person_look.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "engine/anim/clip.hpp"
#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// The person's far mesh posed seated, thighs forward and hands out to a wheel, modelled about
/// the hips (facing +z). A still mesh: no bones.
engine::Mesh seatedDriver(const PersonLook& look);

/// How a driver sits in one vehicle: a seated clip's first pose (a car's "drive", a bike's
/// "ride"), leaned back in the seat, with the hands brought to the grips of its wheel or bars
/// and the feet to its pedals, footrests or floor. Points are relative to the hips, facing +z
/// (a vehicle's points less its seat).
struct SeatPose {
    engine::ClipPtr clip;
    /// Degrees the body leans back from the clip's pose at the hips (the head keeps level).
    float recline = 0;
    engine::Vec3 grips[2]{};
    /// Where the ankles go; with none the legs keep the clip's pose.
    bool placeFeet = false;
    engine::Vec3 feet[2]{};
};

/// The person's near mesh in that pose, modelled about the hips (facing +z). A still mesh: no
/// bones. A grip or foot beyond reach leaves the limb pointing at it.
engine::Mesh seatedDriver(const PersonLook& look, const SeatPose& pose);

/// How the driver of a vehicle sits: astride a motorbike, upright on a three-wheeler's saddle,
/// leaned back in a car's seat; hands on its grips, feet where the model puts them.
SeatPose seatPoseFor(const art::VehicleModel& model);

}  // namespace content
