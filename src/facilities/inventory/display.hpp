#pragma once
/// Showing an inventory and a purse in the interface: the inventory panel lists the items with
/// their actions, and the currency display keeps a label at a currency's amount.
#include <string>

#include "engine/scene/component.hpp"
#include "facilities/inventory/item.hpp"

namespace engine {
class Template;
namespace ui {
class Label;
class ImageView;
class Button;
}  // namespace ui
}  // namespace engine

namespace facilities::inventory {

class Inventory;
class ItemUser;
class CurrencyOwner;

/// On a row template of the inventory panel: shows one stack, and runs the item's first
/// available action when its button is tapped.
class InventoryRowView : public engine::Component {
public:
    engine::Ref<engine::ui::Label> nameLabel;
    engine::Ref<engine::ui::Label> amountLabel;
    engine::Ref<engine::ui::ImageView> icon;
    /// Runs the first available action; unusable when there is none.
    engine::Ref<engine::ui::Button> useButton;
    engine::Ref<engine::ui::Label> useLabel;

    /// Shows a stack of the panel's inventory.
    void fill(Inventory& inventory, ItemUser* user, std::size_t stackIndex);

private:
    engine::Ref<Inventory> inventory_;
    engine::Ref<ItemUser> user_;
    std::size_t stack_ = 0;
    int subscription_ = 0;
};

/// The inventory panel: one row per stack, rebuilt whenever the inventory changes while it is open.
class InventoryDisplay : public engine::Component {
public:
    engine::Ref<Inventory> inventory;
    /// Who runs the actions (usually the player).
    engine::Ref<ItemUser> user;
    /// The object shown and hidden; this component's own object when unset.
    engine::Ref<engine::GameObject> panel;
    /// Where the rows go, and what each row is made from.
    engine::Ref<engine::GameObject> content;
    const engine::Template* rowTemplate = nullptr;
    /// Shown when the inventory is empty.
    engine::Ref<engine::GameObject> emptyNote;

    /// Shows the panel with the inventory as it is now; it follows later changes while open.
    void smartOpen();
    /// Hides the panel.
    void smartClose();
    bool isOpen() const;
    /// Rows built for the current stacks.
    int rowCount() const { return rows_; }

private:
    void onDestroy() override;
    void rebuild();
    engine::GameObject& panelObject();
    int subscription_ = 0;
    engine::Ref<Inventory> watched_;
    int rows_ = 0;
};

/// Keeps a label at a currency's amount in plain decimal digits.
class CurrencyDisplay : public engine::Component {
public:
    engine::Ref<CurrencyOwner> owner;
    std::string currency = "Money";
    engine::Ref<engine::ui::Label> label;

    /// Writes the amount now.
    void refresh();

private:
    void onStart() override;
    int subscription_ = 0;
};

}  // namespace facilities::inventory
