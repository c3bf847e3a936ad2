/*
 * Maps each vehicle kind to the builder that makes it, lists the kinds, and counts the triangles
 * of a finished near model.
 */
#include "content/art/vehicles/vehicle_model.hpp"

namespace content::art {

// Unset meshes count as zero. The far mesh, `openBody` and `windows` are left out, since the last
// two repeat the body's triangles.
std::size_t VehicleModel::triangleCount() const {
    std::size_t n = body ? body->triangleCount() : 0;
    for (const VehicleWheel& w : wheels) n += w.part.mesh ? w.part.mesh->triangleCount() : 0;
    if (steering.mesh) n += steering.mesh->triangleCount();
    return n;
}

VehicleModel vehicleModel(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Rickshaw:
            return rickshaw();
        case VehicleKind::Motorbike:
            return motorbike();
        case VehicleKind::Hatchback:
            return hatchback();
        case VehicleKind::FourByFour:
            return fourByFour();
        case VehicleKind::Bus:
            return bus();
        case VehicleKind::Lorry:
            return lorry();
        case VehicleKind::Sedan:
            return sedan();
        case VehicleKind::RickshawBlue:
            return rickshawBlue();
    }
    // Reached only by a value that names no enumerator.
    return rickshaw();
}

const std::vector<VehicleKind>& allVehicleKinds() {
    // Kept by hand: a new kind needs an entry here and a case in the switch above.
    static const std::vector<VehicleKind> kinds{
        VehicleKind::Rickshaw, VehicleKind::Motorbike, VehicleKind::Hatchback, VehicleKind::FourByFour,
        VehicleKind::Bus,      VehicleKind::Lorry,     VehicleKind::Sedan,     VehicleKind::RickshawBlue};
    return kinds;
}

}  // namespace content::art
