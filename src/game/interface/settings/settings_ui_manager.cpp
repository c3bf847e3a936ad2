/*
 * Moves the graphics choices between the hub, the panel's widgets and the engine. Init fills the
 * widgets from the hub and then calls Apply, which reads them back, stores them and sets the
 * engine. The plus and minus buttons change the step numbers held here, which reach the hub
 * through Apply. Apply also closes the panel, so Init ends with it closed.
 */
#include "game/interface/settings/settings_ui_manager.hpp"

#include "engine/render/environment.hpp"
#include "engine/render/quality.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/interface/panels/panel_motion.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"

namespace {
const char* const kSteps[] = {"Low", "Medium", "High", "Ultra", "Fantastic"};
}

void Settings_UI_Manager::onStart() {
    // Vertical sync off: the frame-rate caps of the frame counter and the hubs do the pacing.
    engine::setVSyncCount(0);
}

void Settings_UI_Manager::Refresh() {
    // Steps count from 1 and the names from 0, so step 3 shows \"High\"; a step outside 1..5 would
    // read past the names.
    if (selectNumer < 1 || selectNumer > 5) return;
    if (auto* l = Graphics_Label.get()) l->text = kSteps[selectNumer - 1];
    // The low steps preset the dropdowns, where option 1 means off: step 1 turns off bloom and
    // fog, step 2 bloom alone. Higher steps leave both as they are, so going from 1 to 3 does not
    // turn them on again.
    if (selectNumer == 1) {
        if (auto* d = bloom_dropDown.get()) d->setValue(1);
        if (auto* d = fog_dropDown.get()) d->setValue(1);
    } else if (selectNumer == 2) {
        if (auto* d = bloom_dropDown.get()) d->setValue(1);
    }
}

void Settings_UI_Manager::Init() {
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    selectNumer = hub->Graphics;
    ResselectNumer = hub->Res;
    if (auto* s = SensitivitySlider.get()) s->setValue(hub->Sensitivity);
    Refresh();
    // The stored bloom and fog go in after Refresh, so they win over its presets, and before
    // Apply, which would otherwise store the presets in the hub.
    if (auto* d = bloom_dropDown.get()) d->setValue(hub->Bloom);
    if (auto* d = fog_dropDown.get()) d->setValue(hub->Fog);
    Apply();
    if (auto* d = bloom_dropDown.get()) bloom(d->value());
}

void Settings_UI_Manager::bloom(int option) {
    auto* post = postProcessing.get();
    if (!post) return;
    // Options other than 0 and 1 leave bloom unchanged.
    if (option == 0) post->bloom.active = true;
    if (option == 1) post->bloom.active = false;
}

void Settings_UI_Manager::Apply() {
    auto* hub = GameManager::Vantor.get();
    // Each value comes from its widget, else from the hub, else is 0, so a panel lacking a widget
    // writes the hub's own value back.
    const float sensitivity = SensitivitySlider ? SensitivitySlider->value() : (hub ? hub->Sensitivity : 0);
    const int bloomOption = bloom_dropDown ? bloom_dropDown->value() : (hub ? hub->Bloom : 0);
    const int fogOption = fog_dropDown ? fog_dropDown->value() : (hub ? hub->Fog : 0);
    if (hub) {
        // The hub's fields are filled before save_load runs, so the checkpoint sees the new
        // choices.
        hub->Sensitivity = sensitivity;
        hub->Graphics = selectNumer;
        hub->Bloom = bloomOption;
        hub->Fog = fogOption;
        hub->Res = ResselectNumer;
        hub->save_load();
        if (auto* p = hub->player.get())
            if (auto* look = p->getInChildren<CineVirtualCamera>(true)) look->_Sensitivity = sensitivity;
    }
    engine::setQualityLevel(selectNumer);
    if (fogOption == 0) engine::renderSettings().fog = true;
    if (fogOption == 1) engine::renderSettings().fog = false;
    bloom(bloomOption);
    close();
}

void Settings_UI_Manager::MinusBTN() {
    // Clamped at 1, as PlusBT is at 5, which keeps the step inside the range Refresh accepts.
    selectNumer = std::max(1, selectNumer - 1);
    Refresh();
}
void Settings_UI_Manager::PlusBT() {
    selectNumer = std::min(5, selectNumer + 1);
    Refresh();
}
void Settings_UI_Manager::ResMinusBTN() {
    ResselectNumer = std::max(1, ResselectNumer - 1);
    Refresh();
}
void Settings_UI_Manager::ResPlusBT() {
    ResselectNumer = std::min(2, ResselectNumer + 1);
    Refresh();
}

void Settings_UI_Manager::open() {
    settingUI = true;
    if (auto* p = SettingUI_Panel.get()) panels::scaleOnly(*p, true);
}

void Settings_UI_Manager::close() {
    settingUI = false;
    if (auto* p = SettingUI_Panel.get()) panels::scaleOnly(*p, false);
}

void Settings_UI_Manager::ToggleMenu() {
    // The click needs both the hub and its assets; the panel opens or closes without them.
    if (auto* hub = GameManager::Vantor.get())
        if (auto* assets = hub->gameAssets.get()) hub->PlayAudio(assets->click_SFX);
    if (settingUI)
        close();
    else
        open();
}

void Settings_UI_Manager::Toggle_Setting() {
    // Switches the panel object itself, with no scaling, and leaves settingUI as it was.
    if (auto* p = SettingUI_Panel.get()) p->setActive(!p->activeSelf());
}

void Settings_UI_Manager::QuitApp() { engine::runtime().quit(); }
