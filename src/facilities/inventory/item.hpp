#pragma once
/// What can be held in an inventory: item definitions with named attributes and the actions a
/// player can run on them, and the catalogue that finds a definition by its name.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"

namespace facilities::inventory {

class Inventory;
class ItemUser;
struct ItemDefinition;
using ItemPtr = std::shared_ptr<const ItemDefinition>;

/// One item as handed to an action: what it is, how many units, and the inventory it came from.
struct ItemInfo {
    ItemPtr item;
    int amount = 1;
    engine::Ref<Inventory> inventory;
};

/// Something a player can do with an item from the inventory panel. Games subclass it.
class ItemAction {
public:
    virtual ~ItemAction() = default;
    /// The text on the panel's button.
    std::string label;
    /// Whether the action is offered to this user now.
    virtual bool isAvailable(const ItemInfo& item, ItemUser& user) const;
    /// Runs the action. The action decides whether the handed units leave the inventory.
    virtual void execute(const ItemInfo& item, ItemUser& user) = 0;
};
using ItemActionPtr = std::shared_ptr<ItemAction>;

/// A named value that a game reads off an item (the template key of a placeable item, a price).
struct ItemAttribute {
    std::string name;
    std::variant<std::string, int, float> value;
};

/// A kind of item. Definitions are shared and never change once registered.
struct ItemDefinition {
    /// The item's name: how inventories, save slots and games refer to it.
    std::string name;
    std::string description;
    engine::TexturePtr icon;
    /// Units one stack holds; 0 means no limit.
    int maxStack = 0;
    std::vector<ItemAttribute> attributes;
    std::vector<ItemActionPtr> actions;

    /// The text attribute of that name, if the item has one.
    std::optional<std::string> text(std::string_view attribute) const;
    std::optional<int> integer(std::string_view attribute) const;
    std::optional<float> real(std::string_view attribute) const;
};

/// The definitions known to the game, by name. Content registers them before the scenes load.
class Catalogue {
public:
    /// Adds a definition, replacing one of the same name.
    void add(ItemPtr item);
    /// The definition of that name (exact, case-sensitive), or null.
    ItemPtr find(std::string_view name) const;
    const std::vector<ItemPtr>& all() const { return items_; }
    void clear() { items_.clear(); }

private:
    std::vector<ItemPtr> items_;
};

/// The process's catalogue.
Catalogue& catalogue();

}  // namespace facilities::inventory
