#pragma once
/// The painted atlas shared by every vehicle, and the builders' common pieces (wheels, lamps,
/// seats) that sample it.
#include <functional>
#include <memory>

#include "content/art/vehicles/paint_kit.hpp"
#include "content/art/vehicles/shape_kit.hpp"
#include "content/art/vehicles/vehicle_model.hpp"

namespace content::art::thingkit {

/// Patches of the vehicle atlas.
struct VehiclePaint {
    std::shared_ptr<const engine::Image> image;
    UvRect plain;       // faint grain: every plainly painted surface
    UvRect canopy;      // three-wheeler canopy: painted bands at the edges, plain crown
    UvRect canopyBlue;  // the same in another owner's colours
    UvRect rearPanel;   // three-wheeler back: flowers and a bird
    UvRect lorryPanel;  // lorry sides: framed flower panels and mirror discs
    UvRect lorryCrown;  // lorry's high forehead over the cab
    UvRect busSide;     // bus sides: windows, stripes and the company name
    UvRect tyre;        // tread
    UvRect rim;         // pressed steel hub, round
    UvRect spokes;      // wire wheel, round
    UvRect glass;       // windows with a sky reflection
    UvRect headlamp;    // bright lens
    UvRect tailLamp;    // red lens
    UvRect plate;       // number plate
    UvRect seat;        // woven seat cloth
    UvRect grille;      // dark slats
};

/// Built once, then shared.
const VehiclePaint& vehiclePaint();

/// How detailed a builder should be: near (full) or far (a few hundred triangles).
enum class Detail { Near, Far };

/// A tyre on a rim, axle along x, centred at the origin.
void addWheel(Shaper& s, const VehiclePaint& p, float radius, float width, Detail d, bool spoked = false);
/// A round lamp facing +z (or -z when `back`), centred at `at`.
void addLamp(Shaper& s, const VehiclePaint& p, engine::Vec3 at, float radius, bool tail, Detail d);
/// A plain colour surface.
Surface flat(const VehiclePaint& p, engine::Color c, float shade = 1);
/// Builds the wheel parts of a model from hub positions (left before right, front before rear).
void addWheels(VehicleModel& m, const VehiclePaint& p, std::initializer_list<engine::Vec3> hubs, float radius,
               float width, bool frontSteers, bool rearDriven, bool spoked = false);
/// Finishes a model whose wheels, steering and markers are set: builds the body near and far
/// (the far one with its wheels in place), fits the collider round the near body above the
/// hubs' lowest point, and hands out the shared atlas.
void assemble(VehicleModel& m, const std::function<void(Shaper&, Detail)>& body, float reach);
/// The part made by a builder, modelled about its pivot.
MovingPart movingPart(std::string name, engine::Vec3 pivot, const std::function<void(Shaper&)>& build,
                      float reach);

}  // namespace content::art::thingkit
