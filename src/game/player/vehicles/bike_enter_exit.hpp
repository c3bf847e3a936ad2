#pragma once
/// A vehicle the player can get on: the scene hub remembers the one that offers itself. Declared
/// here for the hub; entering and leaving are the vehicle's own work.
#include "engine/scene/component.hpp"

class BikeEnterExit : public engine::Component {};
