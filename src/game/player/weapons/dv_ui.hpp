#pragma once
/// The layered controller's weapon display: the events it hears from the controller, and the
/// component that shows the pick-up prompt and one panel per display slot.
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {
class Label;
}

namespace Dorvane::ThirdPersonController {

/// From the controller to the display. Raising one with no listener does nothing.
struct DVUIActions {
    /// (show, image, name)
    static engine::Event<bool, engine::ui::SpritePtr, std::string>& ShowItemPickUp();
    /// (display slot number 1 to 4, image, magazine count, reserve)
    static engine::Event<int, engine::ui::SpritePtr, int, int>& SetPrimaryWeaponUI();
    /// (show the panel group)
    static engine::Event<bool>& SetWeaponUI();
};

struct DVItemUI {
    engine::Ref<engine::GameObject> UIPanel;
    engine::Ref<engine::ui::Label> ItemText;
    engine::Ref<engine::ui::ImageView> ItemImage;
};

class DVUIManager : public engine::Component {
public:
    DVItemUI _itemPickUpUI;
    DVItemUI _primaryWeaponUI1, _primaryWeaponUI2, _secondaryWeaponUI, _meleeWeaponUI;
    /// The group holding the four panels.
    engine::Ref<engine::GameObject> _weaponPanels;

    void ShowItemPickUp(bool show, engine::ui::SpritePtr image, const std::string& name);
    /// Shows the slot's panel with its picture; 1 to 3 also read "magazine/reserve".
    void SetPrimaryWeaponUI(int slot, engine::ui::SpritePtr image, int magazine, int reserve);
    void SetWeaponUI(bool show);

protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

private:
    int pickUpSub_ = 0, weaponSub_ = 0, groupSub_ = 0;
};

}  // namespace Dorvane::ThirdPersonController
