/*
 * Switches the phone's screens and keeps three installed flags in step with the icons, the store
 * entries and the service hub. The flags are copied from the hub at start, changed here when an
 * install finishes, and then copied back. Opening a screen clears the home flag, which decides
 * whether Back returns to the icons or closes the phone. Store entries are reached by child
 * position, so their layout matters to this code.
 */
#include "game/interface/phone/vantor_os.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/levelbased.hpp"
#include "game/core/stats/vantor_level.hpp"
#include "game/interface/panels/ui_manager.hpp"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
/// A store entry's child by position, or null.
engine::GameObject* part(const engine::Ref<engine::GameObject>& entry, int child) {
    // An entry needs more children than the position asked for: child 3 exists only from four
    // children up. Callers test the null result and skip that piece.
    auto* e = entry.get();
    if (!e || e->transform().childCount() <= child) return nullptr;
    return &e->transform().child(child).gameObject();
}
}  // namespace

// The flags are loaded before the icons and store are drawn from them. Without a hub they keep
// their defaults, so all three icons are hidden.
void VantorOs::onStart() {
    if (auto* hub = Zt4Manager::Vantor.get()) {
        p_radioInstalled = hub->p_radioInstalled;
        p_browser = hub->p_browser;
        p_dcash = hub->p_dcash;
    }
    checkApps();
    InitAppStore();
}

// The index is not checked here; the handlers below pass 1 to 6, within the seven slots.
void VantorOs::open(int screen) {
    show(screens[static_cast<std::size_t>(screen)], true);
    home = false;
}

void VantorOs::OnOpenCallUI() { open(5); }
void VantorOs::OnOpenLevelUI() {
    open(2);
    SetLevelSystem();
}
void VantorOs::OnRadioOpenUI() { open(1); }
void VantorOs::OnVehicleOpenUI() { open(6); }
void VantorOs::OnAppStoreOpenUI() {
    open(3);
    InitAppStore();
}
void VantorOs::OnBrowserOpenUI() { open(4); }

void VantorOs::OnBackClick() {
    checkApps();
    // At home no app screen needs hiding, so the press goes to the UI manager and the method ends
    // there.
    if (home) {
        if (auto* ui = uiManager.get()) ui->ToggleMobile();
        return;
    }
    show(ErrorPage, false);
    for (int i : {2, 1, 3, 4, 5, 6}) show(screens[static_cast<std::size_t>(i)], false);
    home = true;
}

// The level app is redrawn last because its bar reads the experience just added, and its text
// reads the hub's level.
void VantorOs::AddxP() {
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    hub->vantor_Level->AddExperience(40);
    hub->vantor_Level->SaveLevel();
    // The gates run level3, Level10, Level7, as they always have.
    if (auto* gates = hub->levelbased.get()) gates->Refreshlavebase();
    SetLevelSystem();
}

// Returns a reference, so install can set the flag through it. Indexes other than 1 and 2 give the
// radio's flag, so callers keep to 0..2.
bool& VantorOs::installed(int index) {
    return index == 2 ? p_dcash : index == 1 ? p_browser : p_radioInstalled;
}

void VantorOs::checkApps() {
    show(apps[0], p_radioInstalled);
    show(apps[1], p_browser);
    show(apps[2], p_dcash);
}

void VantorOs::InitAppStore() {
    for (int i = 0; i < 3; ++i) {
        if (!installed(i)) continue;
        if (auto* button = part(downloadButtons[static_cast<std::size_t>(i)], 2)) {
            if (button->transform().childCount() > 0)
                if (auto* label = button->transform().child(0).gameObject().get<engine::ui::Label>())
                    label->text = "Installed";
            if (auto* b = button->get<engine::ui::Button>()) b->interactable = false;
        }
    }
    checkApps();
}

void VantorOs::SetLevelSystem() {
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    if (auto* l = levelTMP.get()) l->text = fmt::format("Level{}", hub->level);
    if (auto* s = levelSlider.get()) s->setValue(hub->vantor_Level->GetExperiencenormalized());
}

void VantorOs::DownloadApps(int index) {
    // Must come before the array access here and in install, which does not check the index again.
    if (index < 0 || index > 2) return;
    const auto& entry = downloadButtons[static_cast<std::size_t>(index)];
    if (auto* button = part(entry, 2)) button->setActive(false);
    if (auto* bar = part(entry, 3)) bar->setActive(true);
    start(install(index));
}

// Runs the bar through seven fixed steps, showing each value before its wait: 0, 6 and 13 for half
// a second each, 45 for two, and 76, 96 and 100 for one each, 6.5 s in all. The flag is set only
// after the last wait, so an install that stops midway leaves the app uninstalled.
engine::Sequence VantorOs::install(int index) {
    static constexpr struct {
        float progress, wait;
    } kSteps[] = {{0, 0.5f}, {6, 0.5f}, {13, 0.5f}, {45, 2}, {76, 1}, {96, 1}, {100, 1}};
    const auto& entry = downloadButtons[static_cast<std::size_t>(index)];
    for (const auto& step : kSteps) {
        if (auto* bar = part(entry, 3))
            if (auto* s = bar->get<engine::ui::Slider>()) s->setValue(step.progress);
        co_await engine::seconds(step.wait);
    }
    if (auto* bar = part(entry, 3)) bar->setActive(false);
    // The button hidden by DownloadApps comes back before InitAppStore relabels and disables it.
    if (auto* button = part(entry, 2)) button->setActive(true);
    installed(index) = true;
    InitAppStore();
    checkApps();
    if (auto* hub = Zt4Manager::Vantor.get()) {
        hub->p_radioInstalled = p_radioInstalled;
        hub->p_dcash = p_dcash;
        hub->p_browser = p_browser;
    }
}
