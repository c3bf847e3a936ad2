/*
 * Holds items as stacks matched by item name, and lets an ItemUser run an item's actions on them.
 * Adding is all or nothing, while removing by name takes what it can; each raises changed once,
 * after the stacks are settled. An action is given an ItemInfo from hand, which describes one unit
 * but leaves it in the stack, so an item is used up only if something then removes it.
 */
#include "facilities/inventory/inventory.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace facilities::inventory {

namespace {
std::vector<Inventory*>& everyInventory() {
    static std::vector<Inventory*> all;
    return all;
}
}  // namespace

Inventory::Inventory() { everyInventory().push_back(this); }
Inventory::~Inventory() { std::erase(everyInventory(), this); }
const std::vector<Inventory*>& Inventory::existing() { return everyInventory(); }

bool Inventory::add(std::string_view name, int amount) {
    ItemPtr item = catalogue().find(name);
    if (!item) {
        engine::logWarning("inventory '{}': no item named '{}'", id, name);
        return false;
    }
    return add(item, amount);
}

bool Inventory::add(const ItemPtr& item, int amount) {
    if (!item || amount <= 0) return false;
    const int cap = item->maxStack > 0 ? item->maxStack : std::numeric_limits<int>::max();
    // Room first, so a refused add changes nothing.
    long long room = 0;
    // With a cap of 10, two stacks allowed and one stack of 8 held, the room is 2 + 10 = 12.
    // Adding 12 tops that stack up to 10 and opens another of 10; adding 13 is refused.
    for (auto& s : stacks_)
        if (s.item->name == item->name) room += cap - s.amount;
    const long long freeStacks =
        maxStacks > 0 ? std::max<long long>(0, maxStacks - static_cast<long long>(stacks_.size()))
                      : std::numeric_limits<int>::max();
    // With no limit on stacks or their size this is INT_MAX squared, which still fits in a long
    // long.
    room += freeStacks * cap;
    if (room < amount) return false;
    int left = amount;
    for (auto& s : stacks_) {
        if (left == 0) break;
        if (s.item->name != item->name) continue;
        const int put = std::min(left, cap - s.amount);
        s.amount += put;
        left -= put;
    }
    while (left > 0) {
        const int put = std::min(left, cap);
        stacks_.push_back({item, put});
        left -= put;
    }
    changed.invoke();
    return true;
}

int Inventory::remove(std::string_view name, int amount) {
    if (amount <= 0) return 0;
    int left = amount;
    // From the last stack back, so full stacks stay full.
    for (auto it = stacks_.rbegin(); it != stacks_.rend() && left > 0; ++it) {
        if (it->item->name != name) continue;
        const int take = std::min(left, it->amount);
        it->amount -= take;
        left -= take;
    }
    // Emptied stacks are swept out after the loop, because erasing inside it would upset the
    // iterator. Removing 6 from stacks of 10, 10 and 4 leaves 10 and 8. Later stacks move down, so
    // indexes held from before may no longer match.
    std::erase_if(stacks_, [](const Stack& s) { return s.amount <= 0; });
    const int removed = amount - left;
    if (removed > 0) changed.invoke();
    return removed;
}

bool Inventory::remove(const ItemInfo& handed) {
    if (!handed.item || handed.amount <= 0) return false;
    // Checked first so that a shortfall removes nothing. The units may come from any stacks of
    // that name, not just the one handed out.
    if (count(handed.item->name) < handed.amount) return false;
    remove(handed.item->name, handed.amount);
    return true;
}

int Inventory::count(std::string_view name) const {
    long long n = 0;
    for (const auto& s : stacks_)
        if (s.item->name == name) n += s.amount;
    // Summed wide and capped, since several large stacks can exceed an int.
    return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}

void Inventory::clear() {
    if (stacks_.empty()) return;
    stacks_.clear();
    changed.invoke();
}

ItemInfo Inventory::hand(std::size_t stackIndex) {
    if (stackIndex >= stacks_.size()) return {};
    return ItemInfo{stacks_[stackIndex].item, 1, engine::Ref<Inventory>(this)};
}

// Checks availability again at the moment of use. The item and action are copied out before
// execute, which may change the stacks. True means that the action was run, not that it had an
// effect.
bool ItemUser::use(Inventory& inventory, std::size_t stackIndex, std::size_t actionIndex) {
    ItemInfo info = inventory.hand(stackIndex);
    if (!info.item || actionIndex >= info.item->actions.size()) return false;
    const ItemActionPtr action = info.item->actions[actionIndex];
    if (!action || !action->isAvailable(info, *this)) return false;
    action->execute(info, *this);
    return true;
}

// Looked up by name on each call, so the result is null while the catalogue has no such item.
ItemPtr ItemObject::item() const { return catalogue().find(itemName); }

}  // namespace facilities::inventory
