#pragma once
/// The one vehicle called or bought during play: calling or buying another removes it, putting
/// the player out of it first.
#include "engine/scene/component.hpp"

class ScriptableObjChanger;

class VehiclesManager : public engine::Component {
public:
    /// Whose catalogue it calls vehicles from.
    engine::Ref<ScriptableObjChanger> scriptableObjChanger;
    /// Where a called vehicle appears.
    engine::Ref<engine::GameObject> vehicleSpawnLocation;
    /// The live vehicle, or none (state).
    engine::Ref<engine::GameObject> currentSpawnedVehicle;

    /// Calls catalogue entry `id` to the spawn point, with the click; an id outside the
    /// catalogue does nothing.
    void Spawn(int id);
    /// The given vehicle becomes the live one, in place of the one before.
    void Add(engine::GameObject& vehicle);

private:
    void removeLive();
};
