#pragma once
/// Handling that suits the common kinds of vehicle; a starting point to tune from.
#include "facilities/vehicles/vehicle.hpp"

namespace facilities {

/// A light five-door car: quick to turn, rear-wheel driven.
HandlingSettings smallCarHandling();
/// A tall, heavy off-roader on soft springs, all four wheels driven.
HandlingSettings offRoaderHandling();
/// A three-wheeler, one wheel in front: slow, low and helped to stay on its wheels.
HandlingSettings threeWheelerHandling();
/// A two-wheeler, balanced by its rider and leaning into turns.
HandlingSettings motorbikeHandling();

}  // namespace facilities
