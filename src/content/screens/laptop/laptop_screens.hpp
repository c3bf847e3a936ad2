#pragma once
/// The laptop's screens inside a laptop's frame: dark, booting, the home screen with the
/// "Shopora" marketplace and "Shut Down", the product list ("Buy Kethcup", "Buy Laptop", "Buy
/// Soda"), the checkout ("Less", "More", "Order"), the order placed and the order refused, each
/// with its way back. The whole canvas is the hub's laptop interface.
#include "engine/scene/scene.hpp"

class Laptop;
class GameManager;

namespace content::screens {

/// Builds the canvas (hidden), fills the laptop's screens and binds its controls. `hub` gives the
/// prices and pictures of the list, and takes the canvas as its laptop interface.
engine::GameObject& buildLaptopScreens(engine::Scene& scene, Laptop& laptop, GameManager& hub);

}  // namespace content::screens
