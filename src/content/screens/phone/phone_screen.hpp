#pragma once
/// The phone the player carries: a handset that slides up from the bottom of the screen, with
/// a home screen of app icons and the apps behind them (the dialer with its contacts, the app
/// store, the level app, the vehicle screen with its four call buttons, the radio, the browser
/// and the purse app that the store installs).
///
///     auto phone = content::screens::buildPhone(hudCanvas, {.ui = &uiManager});
///     uiManager.MobilePanel = phone.panel->ref();
#include <array>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "game/interface/phone/phone_call.hpp"

class Ui_Manager;
class VantorOs;
class Browser;
class RadioStation;
class VehiclesManager;
namespace engine::ui {
class Button;
}

namespace content::screens {

struct PhoneWiring {
    /// Opens and closes the phone; it is handed the panel and its heights.
    Ui_Manager* ui = nullptr;
    /// Calls the four vehicles of the vehicle screen; without one its buttons are hidden.
    VehiclesManager* vehicles = nullptr;
};

struct PhoneParts {
    /// The panel that slides (`Ui_Manager::MobilePanel`), inactive and put away.
    engine::GameObject* panel = nullptr;
    VantorOs* os = nullptr;
    PhoneCall* dialer = nullptr;
    Browser* browser = nullptr;
    RadioStation* radio = nullptr;
    /// The vehicle screen's call buttons, one per showroom entry 0..3 (the showroom shows each
    /// once its vehicle is owned).
    std::array<engine::GameObject*, 4> vehicleButtons{};
};

/// The contact list: people of the town and, among them, the nine hidden codes.
std::vector<Contact> phoneContacts();

/// Builds the phone under a screen canvas, and the radio's speaker beside the canvas (so the
/// radio plays on while the phone is put away). Sets the panel's heights on the interface
/// shell when one is given.
PhoneParts buildPhone(engine::GameObject& canvas, const PhoneWiring& wiring);

}  // namespace content::screens
