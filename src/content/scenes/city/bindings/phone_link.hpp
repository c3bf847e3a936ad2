#pragma once
/// The phone's vehicle screen and the town's vehicles: once the scene's vehicle spawner is in
/// the service hub, the four call buttons call through it, and the showroom shows each button
/// exactly when its vehicle is owned. Whoever places the spawner and the showroom need not know
/// the phone, and may place them in any order: the link is made on the first frame that finds
/// them, then this rests.
#include <array>

#include "engine/scene/component.hpp"

class Zt4Manager;
class VehicleCalls;

namespace content::city {

class PhoneVehicleLink : public engine::Component {
public:
    engine::Ref<Zt4Manager> services;
    engine::Ref<VehicleCalls> calls;
    /// The call buttons for showroom entries 0 to 3.
    std::array<engine::Ref<engine::GameObject>, 4> buttons;

    /// Whether the spawner has been found and linked.
    bool linked() const { return linked_; }

private:
    void onFrame() override;
    bool linked_ = false;
};

}  // namespace content::city
