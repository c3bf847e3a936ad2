#pragma once
/// What the police mean on screen: the wanted card under the readings, "WANTED" with four
/// stars that light one by one as the level rises, and the arrest screen that covers the view
/// while the player is taken to the station.
#include "engine/scene/scene.hpp"

class GameManager;

namespace content {

struct PoliceHud {
    /// Hidden until the player is wanted.
    engine::GameObject* wanted = nullptr;
    /// The four star places; the first child of each is its lit star.
    engine::GameObject* stars[4] = {};
    /// Hidden until an arrest.
    engine::GameObject* arrest = nullptr;
};

/// Builds both into the HUD's canvas, hidden; with a hub, they become its wanted card, stars
/// and arrest screen.
PoliceHud buildPoliceHud(engine::GameObject& canvas, GameManager* hub = nullptr);

}  // namespace content
