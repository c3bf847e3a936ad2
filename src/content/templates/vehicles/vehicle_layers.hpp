#pragma once
/// The physics layer the player's vehicles stand on while nobody drives them ("Parked
/// Vehicles"): the townspeople and the fighters do not meet it, so no passer-by shoves a parked
/// vehicle about, while the traffic, the player and the town still do.
namespace content::templates {

inline constexpr int kParkedVehicleLayer = 15;

}  // namespace content::templates
