/*
 * Carries weapon display updates from whoever raises the three shared events to the panels on
 * screen. DVUIManager subscribes while enabled, and its handlers forward to the public methods,
 * which can also be called directly. Panels start hidden and appear as data for their slot
 * arrives, while the group object around them is switched separately. Widgets that are not set are
 * skipped.
 */
#include "game/player/weapons/dv_ui.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"

namespace Dorvane::ThirdPersonController {

engine::Event<bool, engine::ui::SpritePtr, std::string>& DVUIActions::ShowItemPickUp() {
    // A function-local static is built on first use, so sender and listener share one event
    // whichever of them runs first.
    static engine::Event<bool, engine::ui::SpritePtr, std::string> e;
    return e;
}
engine::Event<int, engine::ui::SpritePtr, int, int>& DVUIActions::SetPrimaryWeaponUI() {
    static engine::Event<int, engine::ui::SpritePtr, int, int> e;
    return e;
}
engine::Event<bool>& DVUIActions::SetWeaponUI() {
    static engine::Event<bool> e;
    return e;
}

namespace {

void showPanel(const DVItemUI& ui, bool show) {
    if (auto* panel = ui.UIPanel.get()) panel->setActive(show);
}

void setImage(const DVItemUI& ui, engine::ui::SpritePtr image) {
    if (auto* img = ui.ItemImage.get()) img->sprite = std::move(image);
}

}  // namespace

void DVUIManager::onEnable() {
    // The ids kept here are what onDisable needs to take these same handlers off again; the events
    // outlive the component, and the handlers capture this.
    pickUpSub_ = DVUIActions::ShowItemPickUp().subscribe(
        [this](bool show, engine::ui::SpritePtr image, std::string name) {
            ShowItemPickUp(show, image, name);
        },
        this);
    weaponSub_ = DVUIActions::SetPrimaryWeaponUI().subscribe(
        [this](int slot, engine::ui::SpritePtr image, int mag, int reserve) {
            SetPrimaryWeaponUI(slot, image, mag, reserve);
        },
        this);
    groupSub_ = DVUIActions::SetWeaponUI().subscribe([this](bool show) { SetWeaponUI(show); }, this);
}

void DVUIManager::onDisable() {
    DVUIActions::ShowItemPickUp().unsubscribe(pickUpSub_);
    DVUIActions::SetPrimaryWeaponUI().unsubscribe(weaponSub_);
    DVUIActions::SetWeaponUI().unsubscribe(groupSub_);
}

// Hides everything, including a panel that an event may have shown before this ran.
void DVUIManager::onStart() {
    for (const DVItemUI* ui :
         {&_itemPickUpUI, &_primaryWeaponUI1, &_primaryWeaponUI2, &_secondaryWeaponUI, &_meleeWeaponUI})
        showPanel(*ui, false);
    if (auto* group = _weaponPanels.get()) group->setActive(false);
}

// Switches the group alone; the panels inside keep their own active flags, so showing it again
// brings back the ones already in use.
void DVUIManager::SetWeaponUI(bool show) {
    if (auto* group = _weaponPanels.get()) group->setActive(show);
}

// Image and text are overwritten on hiding too, so the sender's values for a hide replace the old
// ones.
void DVUIManager::ShowItemPickUp(bool show, engine::ui::SpritePtr image, const std::string& name) {
    showPanel(_itemPickUpUI, show);
    setImage(_itemPickUpUI, std::move(image));
    if (auto* text = _itemPickUpUI.ItemText.get()) text->text = name;
}

void DVUIManager::SetPrimaryWeaponUI(int slot, engine::ui::SpritePtr image, int magazine, int reserve) {
    const DVItemUI* ui = nullptr;
    switch (slot) {
        case 1:
            ui = &_primaryWeaponUI1;
            break;
        case 2:
            ui = &_primaryWeaponUI2;
            break;
        case 3:
            ui = &_secondaryWeaponUI;
            break;
        case 4:
            ui = &_meleeWeaponUI;
            break;
        // Other numbers are ignored, among them the 0 that displaySlotNumber gives for a weapon
        // without a display slot.
        default:
            return;
    }
    // Shows the panel on its first update; nothing in this method hides one.
    if (auto* panel = ui->UIPanel.get(); panel && !panel->activeSelf()) panel->setActive(true);
    setImage(*ui, std::move(image));
    // The melee panel has no ammunition to count, so its text is left alone. The other slots read
    // like "12/90".
    if (slot == 4) return;
    if (auto* text = ui->ItemText.get()) text->text = fmt::format("{}/{}", magazine, reserve);
}

}  // namespace Dorvane::ThirdPersonController
