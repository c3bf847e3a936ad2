/*
 * Turns clicks and typed text on the HUD and panels into calls on the game's hubs. Single-call
 * buttons go straight to their hub through onClick, while steps that need an order or a message
 * pass through a MenuActions component created in the scene. Handlers hold a Ref and look it up
 * again when they run, so a target that has gone by then is skipped.
 */
#include "content/scenes/city/bindings/city_controls.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/mission_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/interface/settings/settings_ui_manager.hpp"

namespace content::city {

namespace {

// A null button or target leaves the control unbound, so a screen lacking one control, or a core
// lacking one hub, can still be bound. The action receives a live reference and needs no null
// check of its own.
template <class T, class F>
void onClick(engine::ui::Button* b, T* target, F f) {
    if (!b || !target) return;
    engine::Ref<T> ref(target);
    b->onClick.subscribe(
        [ref, f] {
            if (T* t = ref.get()) f(*t);
        },
        target);
}

}  // namespace

void MenuActions::resume() {
    // The flag is true to resume and false to pause; the HUD's menu button passes false.
    if (auto* h = hub.get()) h->menuToggle(true);
}

void MenuActions::save() {
    // With no save service nothing is announced. The hub is needed only for the message, so the
    // save runs without it.
    if (auto* s = saves.get()) {
        const bool ok = s->SaveGame();
        if (auto* h = hub.get()) h->Notification(ok ? "Game saved." : "The game could not be saved.", 2);
    }
}

void MenuActions::restart() {
    resume();
    if (auto* s = services.get()) s->OnRestartClick();
}

void MenuActions::leaveForLauncher() {
    // Saving comes first, while the city is still the running game. Unlike save(), this shows no
    // message.
    if (auto* s = saves.get()) s->SaveGame();
    resume();
    if (auto* s = services.get()) s->MainMenu();
}

void MenuActions::quit() {
    if (auto* h = hub.get()) h->Quit();
}

void bindCityControls(engine::Scene& scene, const CityCore& core, Hud& hud, const StatusHud& status,
                      const CityPanels& p) {
    GameManager* hub = core.hub;
    Ui_Manager* ui = core.ui;
    Settings_UI_Manager* settings = core.settings;

    // Made a component so that onClick can hold it by Ref like the hubs. Its own refs are filled
    // before a button is bound to it.
    auto& menu = scene.create("Menu Actions").add<MenuActions>();
    menu.hub = engine::Ref<GameManager>(hub);
    menu.services = engine::Ref<Zt4Manager>(core.services);
    menu.saves = engine::Ref<DataPersistance>(core.saves);

    // The HUD: the menu button pauses; the clock is the console's knock.
    if (hud.phone) {
        hud.phone->setActive(true);
        onClick(hud.phone->get<engine::ui::Button>(), ui, [](Ui_Manager& u) { u.ToggleMobile(); });
    }
    if (hud.menu) {
        hud.menu->setActive(true);
        onClick(hud.menu->get<engine::ui::Button>(), hub, [](GameManager& h) { h.menuToggle(false); });
    }
    onClick(status.clockTap, core.console, [](MissionManager& m) { m.debugmodeenable(); });

    // The gift.
    onClick(p.claim, hub, [](GameManager& h) { h.ClaimGift(); });

    // The pause menu.
    onClick(p.resume, &menu, [](MenuActions& m) { m.resume(); });
    onClick(p.settingsOpen, ui, [](Ui_Manager& u) { u.OnOpenSettingsUI(); });
    onClick(p.inventoryOpen, ui, [](Ui_Manager& u) { u.OpenInvenotoryUI(); });
    onClick(p.save, &menu, [](MenuActions& m) { m.save(); });
    // Goes through the menu so that time resumes first; the death panel's restart calls the
    // service directly.
    onClick(p.restart, &menu, [](MenuActions& m) { m.restart(); });
    onClick(p.launcher, &menu, [](MenuActions& m) { m.leaveForLauncher(); });
    onClick(p.quit, &menu, [](MenuActions& m) { m.quit(); });

    // Settings.
    onClick(p.graphicsMinus, settings, [](Settings_UI_Manager& s) { s.MinusBTN(); });
    onClick(p.graphicsPlus, settings, [](Settings_UI_Manager& s) { s.PlusBT(); });
    onClick(p.apply, settings, [](Settings_UI_Manager& s) { s.Apply(); });
    onClick(p.settingsClose, ui, [](Ui_Manager& u) { u.OnCloseSettingUI(); });

    // The bag.
    onClick(p.inventoryClose, ui, [](Ui_Manager& u) { u.CloseInvenotoryUI(); });

    // Death: wake up in the hospital once the revive advertisement has been watched (the loading
    // card covers the move), or start again.
    onClick(p.revive, core.services, [](Zt4Manager& s) { s.OnReviveClick(); });
    onClick(p.deathRestart, core.services, [](Zt4Manager& s) { s.OnRestartClick(); });

    // Sleep's morning card.
    if (p.sleepClose && p.sleep) {
        // The card is only hidden, so it can be shown again.
        engine::Ref<engine::GameObject> card(p.sleep);
        p.sleepClose->onClick.subscribe(
            [card] {
                if (auto* c = card.get()) c->setActive(false);
            },
            p.sleep);
    }

    // The console.
    if (p.consoleField && hub) {
        engine::Ref<GameManager> ref(hub);
        // Each change hands the field's text to the hub, so the enter button needs to send no text
        // of its own.
        p.consoleField->onValueChanged.subscribe(
            [ref](const std::string& text) {
                if (auto* h = ref.get()) h->Command(text);
            },
            hub);
        // The text is passed once more before cmdEnter, so the command that runs is the one
        // submitted.
        p.consoleField->onSubmit.subscribe(
            [ref](const std::string& text) {
                if (auto* h = ref.get()) {
                    h->Command(text);
                    h->cmdEnter();
                }
            },
            hub);
    }
    // Relies on the text last given to Command by the field's handlers.
    onClick(p.consoleEnter, hub, [](GameManager& h) { h.cmdEnter(); });
    if (p.consoleClose && p.console) {
        engine::Ref<engine::GameObject> card(p.console);
        p.consoleClose->onClick.subscribe(
            [card] {
                if (auto* c = card.get()) c->setActive(false);
            },
            p.console);
    }
}

}  // namespace content::city
