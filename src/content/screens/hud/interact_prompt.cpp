/*
 * Matches the interact button's visibility to the ray's target on every frame.
 */
#include "content/screens/hud/interact_prompt.hpp"

#include "engine/scene/game_object.hpp"
#include "game/player/interaction/zt4_interacter.hpp"

namespace content {

// A missing ray counts as nothing usable, so the button is hidden.
void InteractPrompt::onFrame() {
    auto* b = button.get();
    if (!b) return;
    const bool usable = interacter && interacter->target() != nullptr;
    // Calls `setActive` only when the state changes.
    if (b->activeSelf() != usable) b->setActive(usable);
}

}  // namespace content
