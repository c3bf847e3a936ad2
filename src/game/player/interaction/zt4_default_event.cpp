/*
 * Runs the bound event first, then plays the interact sound if the hub has a sound manager.
 */
#include "game/player/interaction/zt4_default_event.hpp"

#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"

void ZT4DefaultEvent::Interact() {
    OnEvent.invoke();
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* sound = hub->soundManager.get()) sound->OnInteractSFX2();
}
