#pragma once
/// One entry of the showroom's vehicle catalogue, set in the scene.
#include <string>

#include "engine/storage/records.hpp"

namespace engine {
class Template;
}

struct VehilcesBP {
    /// The vehicle's identifier, matched against the save entry at the same position.
    int ID = 0;
    std::string VehicleName;
    std::string VehicleDescription;
    /// Can be taken for free after a rewarded advertisement.
    bool isFree = false;
    /// Owned by the player; restored from the save file and set by purchases.
    bool isOwned = false;
    int CarPrice = 0;
    /// Stats 0..100; the showroom bars show them / 100.
    float Speed = 0;
    float Acceleration = 0;
    float Handling = 0;
    /// The drivable vehicle, also the showroom model. Not written to files.
    const engine::Template* VehiclePrefab = nullptr;

    void fields(engine::Fields& f) {
        f.field("ID", ID);
        f.field("VehicleName", VehicleName);
        f.field("VehicleDescription", VehicleDescription);
        f.field("isFree", isFree);
        f.field("isOwned", isOwned);
        f.field("CarPrice", CarPrice);
        f.field("Speed", Speed);
        f.field("Acceleration", Acceleration);
        f.field("Handling", Handling);
    }
};
