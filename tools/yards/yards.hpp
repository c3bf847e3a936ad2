#pragma once
// Every scene the development tools may load: the game's own, and the yards that only the tools
// build (each shows a few pieces of the game on their own).
namespace engine {
class Runtime;
}

namespace yards {

/// Registers the game's scenes and every yard with the runtime.
void registerAll(engine::Runtime& runtime);

}  // namespace yards
