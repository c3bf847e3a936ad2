#pragma once
/// The inventory action that starts placing an item (furniture, the bed) in the world.
#include <string>

#include "facilities/inventory/item.hpp"

class BuildItemAction : public facilities::inventory::ItemAction {
public:
    /// The item's text attribute that holds the template key of its placed object.
    std::string m_AttributeName = "ProductKey";

    /// Offered when the user's object carries the carrying state.
    bool isAvailable(const facilities::inventory::ItemInfo& item,
                     facilities::inventory::ItemUser& user) const override;
    /// Starts placing the item; the handed unit leaves its inventory.
    void execute(const facilities::inventory::ItemInfo& item, facilities::inventory::ItemUser& user) override;
};
