/*
 * Keeps item definitions in one process-wide list, finds them by name, and reads typed values off
 * a definition's attributes.
 */
#include "facilities/inventory/item.hpp"

#include <algorithm>

namespace facilities::inventory {

bool ItemAction::isAvailable(const ItemInfo&, ItemUser&) const { return true; }

namespace {
template <class T>
std::optional<T> attribute(const ItemDefinition& d, std::string_view name) {
    // A match needs both the name and the stored type, so the scan goes on past a same-named
    // attribute of another type. Nothing is converted: real() on an attribute holding the int 5
    // gives nullopt.
    for (const auto& a : d.attributes)
        if (a.name == name)
            if (auto* v = std::get_if<T>(&a.value)) return *v;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> ItemDefinition::text(std::string_view a) const {
    return attribute<std::string>(*this, a);
}
std::optional<int> ItemDefinition::integer(std::string_view a) const { return attribute<int>(*this, a); }
std::optional<float> ItemDefinition::real(std::string_view a) const { return attribute<float>(*this, a); }

void Catalogue::add(ItemPtr item) {
    if (!item) return;
    for (auto& existing : items_)
        if (existing->name == item->name) {
            // Replacing in place keeps the entry's position, and whoever still holds the old
            // pointer keeps the old definition.
            existing = std::move(item);
            return;
        }
    items_.push_back(std::move(item));
}

ItemPtr Catalogue::find(std::string_view name) const {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const ItemPtr& i) { return i->name == name; });
    return it == items_.end() ? nullptr : *it;
}

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

}  // namespace facilities::inventory
