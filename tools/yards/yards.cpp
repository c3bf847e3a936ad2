#include "yards/yards.hpp"

#include "engine/scene/runtime.hpp"

namespace yards {

void registerAll(engine::Runtime& /*runtime*/) {
    // The game's scenes and the yards are added here as they are built.
}

}  // namespace yards
