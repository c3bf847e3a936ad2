#pragma once
/// The phone's vehicle screen's four call buttons, as one: each calls its showroom entry (0 to 3)
/// through the scene's vehicle spawner. The spawner may be handed over after the phone is built,
/// by whoever places it; until then a tap calls nothing.
#include "engine/scene/component.hpp"

class VehiclesManager;

class VehicleCalls : public engine::Component {
public:
    /// Calls the vehicles; empty while the scene has none.
    engine::Ref<VehiclesManager> manager;

    /// Calls showroom entry `id` to the spawn point; nothing without a spawner.
    void Call(int id);
};
