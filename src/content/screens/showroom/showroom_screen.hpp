#pragma once
/// The showroom's screen: a card with the vehicle's name, description, price and stat bars, the
/// buy and free buttons, arrows to browse and a way out. Shown while the player is in the
/// showroom.
namespace engine {
class Scene;
class GameObject;
}  // namespace engine
class ScriptableObjChanger;
class VehilceDisplay;
class VehicleShopManager;

namespace content::screens {

/// Builds the canvas (hidden), fills the card's references and binds the buttons.
engine::GameObject& buildShowroomScreen(engine::Scene& scene, ScriptableObjChanger& shop,
                                        VehilceDisplay& card, VehicleShopManager& buttons);

}  // namespace content::screens
