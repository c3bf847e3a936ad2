/*
 * Shows two balances while its object is active, using the phone's `home` flag as the signal to
 * close.
 */
#include "content/screens/phone/purse_app.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/interface/phone/vantor_os.hpp"

void PurseApp::Open() {
    // Must be cleared before the onFrame() call below, which would otherwise see the phone at home
    // and deactivate the screen at once.
    if (auto* os = phone.get()) os->home = false;
    gameObject().setActive(true);
    onFrame();
}

void PurseApp::onFrame() {
    auto* os = phone.get();
    // Back returns the phone home without knowing this screen: leave with it.
    if (os && os->home) {
        gameObject().setActive(false);
        return;
    }
    // Shows "0$" while the manager doesn't exist.
    if (auto* l = wallet.get())
        l->text = fmt::format("{}$", Zt4Manager::Vantor ? Zt4Manager::Vantor->GetPlayerMoney() : 0);
    if (auto* l = cash.get())
        l->text = fmt::format("{}$", GameManager::Vantor ? GameManager::Vantor->money : 0);
}
