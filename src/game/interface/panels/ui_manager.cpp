/*
 * Opens and closes pop-up panels by pairing a panel motion with the one shared background. Openers
 * call fadeIn and closers fadeOut, though loading, inventory and closing the settings go without
 * it here. The menu and the phone keep their own flags, which drop as soon as closing starts,
 * while the panel itself stays on until its motion ends.
 */
#include "game/interface/panels/ui_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/tween.hpp"
#include "facilities/inventory/display.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/panel_motion.hpp"

void Ui_Manager::onStart() {
    if (auto* hub = Zt4Manager::Vantor.get()) soundManager = hub->soundManager;
}

void Ui_Manager::click() {
    if (auto* s = soundManager.get()) s->OnClickSFX();
}
void Ui_Manager::interact() {
    if (auto* s = soundManager.get()) s->OnInteractSFX2();
}

void Ui_Manager::fadeIn() {
    auto* bg = fadeBackground.get();
    if (!bg) return;
    // A background still fading out would switch itself off under the panel now opening.
    if (bg->activeSelf()) {
        if (auto* fade = bg->get<FadeBackground>()) fade->Reopen();
        return;
    }
    // Switching the object on runs FadeBackground::onEnable, which starts the fade-in from alpha
    // 0.
    bg->setActive(true);
}

// No count of open panels is kept: one call fades the background out whatever else is still
// showing.
void Ui_Manager::fadeOut() {
    if (auto* bg = fadeBackground.get())
        if (auto* fade = bg->get<FadeBackground>()) fade->CloseFade();
}

void Ui_Manager::show(const engine::Ref<engine::GameObject>& panel) {
    if (auto* p = panel.get()) panels::show(*p);
}
void Ui_Manager::hide(const engine::Ref<engine::GameObject>& panel) {
    if (auto* p = panel.get()) panels::hide(*p);
}

void Ui_Manager::ToggleWheelUI() {
    if (WheelUI && WheelUI->activeSelf())
        CloseWheelUI();
    else
        OpenWheelUI();
    click();
}
void Ui_Manager::OpenWheelUI() {
    fadeIn();
    show(WheelUI);
}
void Ui_Manager::CloseWheelUI() {
    fadeOut();
    hide(WheelUI);
}

void Ui_Manager::ToggleMenu() {
    if (menuUI) {
        CloseMenu();
    } else {
        mobileisOn = false;
        OpenMenu();
    }
}
void Ui_Manager::OpenMenu() {
    fadeIn();
    auto* menu = MenuPanel.get();
    if (!menu) return;
    // A hide still running would switch the menu off after it opened, so it is cancelled before
    // the scale is reset. The reset makes the menu grow from nothing even when it was left at full
    // size.
    panels::cancel(*menu);
    menu->transform().setLocalScale({0, 0, 0});
    menu->setActive(true);
    menuUI = true;
    engine::Ref<Ui_Manager> self(this);
    panels::scaleTo(*menu, {1, 1, 0}, 0.2f, engine::Ease::InOutQuint).onComplete([self] {
        if (auto* s = self.get()) s->interact();
    });
}
void Ui_Manager::CloseMenu() {
    menuUI = false;
    hide(MenuPanel);
    fadeOut();
}

void Ui_Manager::ToggleMobile() {
    if (mobileisOn) {
        Closemobile();
    } else {
        // Only the flag drops: a menu still on stays behind the phone until OnMobileComplete deals
        // with it.
        menuUI = false;
        OpenMobile();
    }
}
void Ui_Manager::OpenMobile() {
    fadeIn();
    auto* phone = MobilePanel.get();
    if (!phone) return;
    // Cancelling also drops a pending OnMobileComplete, which would otherwise switch the reopened
    // phone off. The scale is not reset, so a phone caught at half size grows on from there.
    panels::cancel(*phone);
    phone->setActive(true);
    mobileisOn = true;
    panels::scaleTo(*phone, {1, 1, 0}, 0.2f, engine::Ease::InOutQuint);
    engine::tween::moveLocalY(*phone, mobileOnPos, 0.2f);
}
void Ui_Manager::Closemobile() {
    mobileisOn = false;
    auto* phone = MobilePanel.get();
    if (!phone) return;
    engine::Ref<Ui_Manager> self(this);
    // The background fades only when this motion ends, after 0.3 s; the slide takes 0.2 s and is
    // not in the panels list, so panels::cancel does not stop it.
    panels::scaleTo(*phone, {0, 0, 0}, 0.3f, engine::Ease::OutQuad).onComplete([self] {
        if (auto* s = self.get()) s->OnMobileComplete();
    });
    engine::tween::moveLocalY(*phone, mobileOffPos, 0.2f);
}
void Ui_Manager::OnMobileComplete() {
    fadeOut();
    if (auto* phone = MobilePanel.get()) phone->setActive(false);
    // A menu left on under the phone is put out of sight, but not a pause menu (one opened while
    // the phone was on its way out): unseen, it would hold the game still with no way to close it.
    auto* menu = MenuPanel.get();
    // A time scale of 0 marks the game as paused, so a menu that is on at that moment is taken for
    // the pause menu.
    const bool pausing = menu && menu->activeSelf() && engine::runtime().timeScale() == 0;
    if (menu && !pausing) menu->transform().setLocalScale({0, 0, 0});
}

void Ui_Manager::OpenInteractUI() {
    engine::logInfo("Openning InterectUI");
    interact();
    fadeIn();
    show(InteractUI);
}
void Ui_Manager::CloseInteractUI() {
    interact();
    fadeOut();
    hide(InteractUI);
}

void Ui_Manager::OpenInvenotoryUI() {
    if (auto* inv = InventoryUI.get()) inv->smartOpen();
    click();
}
void Ui_Manager::CloseInvenotoryUI() {
    if (auto* inv = InventoryUI.get()) inv->smartClose();
}

void Ui_Manager::OpenWholeSaleUI() {
    interact();
    fadeIn();
    show(WholesaleUI);
}
void Ui_Manager::CloseWholeSaleUI() {
    interact();
    fadeOut();
    hide(WholesaleUI);
}

void Ui_Manager::OnDeadUI() {
    fadeIn();
    show(DeadUI);
}
void Ui_Manager::OnCloseDeadUI() {
    fadeOut();
    hide(DeadUI);
}

void Ui_Manager::OnOpenSettingsUI() {
    interact();
    fadeIn();
    show(SettingUI);
}
void Ui_Manager::OnCloseSettingUI() {
    interact();
    // The shared background is left up here; FadeOff takes it down.
    hide(SettingUI);
}

void Ui_Manager::OpenLoadingUI() { show(LoadingUI); }
void Ui_Manager::CloseLoadingUI() { hide(LoadingUI); }

void Ui_Manager::OnStartSleep() {
    if (auto* bg = sleepBG.get()) bg->setActive(true);
}
void Ui_Manager::OnEndSleeping() {
    if (auto* bg = sleepBG.get())
        if (auto* fade = bg->get<FadeBackground>()) fade->CloseFade();
}

void Ui_Manager::FadeOn() { fadeIn(); }
void Ui_Manager::FadeOff() { fadeOut(); }
