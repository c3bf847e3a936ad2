#pragma once
/// Inventories: stacks of items on a scene object, the user who runs item actions, and the
/// component that marks a world object as standing for an item.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "facilities/inventory/item.hpp"

namespace facilities::inventory {

/// A list of item stacks. Amounts are never negative; empty stacks are dropped.
class Inventory : public engine::Component {
public:
    Inventory();
    ~Inventory() override;
    /// Every inventory in being, oldest first, in whichever scene: what a save walks, rather
    /// than every object of the town.
    static const std::vector<Inventory*>& existing();

    struct Stack {
        ItemPtr item;
        int amount = 0;
    };

    /// The key this inventory is saved under; two inventories in a slot need different ids.
    std::string id = "Player";
    /// Stacks it holds at most; 0 means no limit.
    int maxStacks = 0;

    /// Adds units of the named catalogue item. False (nothing added) for an unknown name, an
    /// amount of 0 or less, or no room.
    bool add(std::string_view name, int amount = 1);
    bool add(const ItemPtr& item, int amount = 1);
    /// Removes up to amount units of the named item; returns how many were removed.
    int remove(std::string_view name, int amount = 1);
    /// Removes the units handed to an action from this inventory; false when it lacks them
    /// (then nothing is removed).
    bool remove(const ItemInfo& handed);
    /// Units of the named item held.
    int count(std::string_view name) const;
    const std::vector<Stack>& stacks() const { return stacks_; }
    /// Everything goes.
    void clear();

    /// A single unit of the stack at index, ready to hand to an action (empty item when there is
    /// no such stack).
    ItemInfo hand(std::size_t stackIndex);

    /// Raised after every change.
    engine::Event<> changed;

private:
    std::vector<Stack> stacks_;
};

/// Whoever uses items: runs an item's actions with this user. Usually on the player.
class ItemUser : public engine::Component {
public:
    /// Runs action `actionIndex` of the item at `stackIndex` of `inventory`, handing it one unit.
    /// False when there is no such stack or action, or the action is not available.
    bool use(Inventory& inventory, std::size_t stackIndex, std::size_t actionIndex);
};

/// On a world object that stands for an item (placed furniture): names that item.
class ItemObject : public engine::Component {
public:
    /// The item's name in the catalogue.
    std::string itemName;
    /// The catalogue entry, or null when the name is unknown.
    ItemPtr item() const;
};

}  // namespace facilities::inventory
