#include "yards/yards.hpp"

#include "engine/scene/runtime.hpp"
#include "yards/vehicles/vehicles_yard.hpp"

namespace yards {

void registerAll(engine::Runtime& runtime) {
    // The game's scenes and the yards are added here as they are built.
    runtime.registerScene(110, "yard-vehicles", buildVehiclesYard);
}

}  // namespace yards
