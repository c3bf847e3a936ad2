/*
 * Flips the light object's active state, then plays the switch sound; either step is skipped when
 * its reference is empty.
 */
#include "game/player/interaction/light_toggle.hpp"

#include "engine/scene/game_object.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"

void LightToggle::Toggle() {
    if (auto* light = _Light.get()) light->setActive(!light->activeSelf());
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* sound = hub->soundManager.get()) sound->OnSwitchSFX();
}
