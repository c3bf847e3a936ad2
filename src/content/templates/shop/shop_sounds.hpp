#pragma once
/// The sounds of carrying, trade and the missions, made with the synthesiser: each named clip
/// distinct and short.
#include "engine/audio/audio_clip.hpp"

class SoundManager;
class GameAssets;

namespace content {

/// Fills the sound player's clips: pick-up, place, drop, cash, mission accept and success, the
/// error and notice chimes, the two clicks and the interact tick.
void fillShopSounds(SoundManager& sounds);
/// The hub's clips: the laptop's start-up, the cash, the notice, the pick-up.
void fillHubSounds(GameAssets& assets);
/// The shop's bell when a customer comes, is served or leaves.
engine::AudioClip customerBell();
/// The shutter rattling up or down.
engine::AudioClip shutterRattle();

}  // namespace content
