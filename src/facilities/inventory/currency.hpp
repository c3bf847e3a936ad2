#pragma once
/// Purses: named currencies held by a scene object. An amount is a whole number that never goes
/// below zero.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace facilities::inventory {

class CurrencyOwner : public engine::Component {
public:
    CurrencyOwner();
    ~CurrencyOwner() override;
    /// Every purse in being, oldest first, in whichever scene: what a save walks.
    static const std::vector<CurrencyOwner*>& existing();

    /// The key this purse is saved under.
    std::string id = "Player";
    /// Amounts at creation (settings); a save slot replaces them when it is read.
    std::vector<std::pair<std::string, int>> startingAmounts;

    /// The amount held of a currency (0 for one never touched).
    int amount(std::string_view currency) const;
    /// Adds (saturating at the largest int); a negative amount removes.
    void add(std::string_view currency, int amount);
    /// Removes up to amount; the purse stops at zero. Returns what was removed.
    int remove(std::string_view currency, int amount);
    /// Sets the amount (below zero becomes zero).
    void set(std::string_view currency, int amount);
    const std::vector<std::pair<std::string, int>>& amounts() const { return amounts_; }

    /// Raised after every change with the currency and its new amount.
    engine::Event<std::string, int> changed;

private:
    void onCreate() override;
    int& slot(std::string_view currency);
    std::vector<std::pair<std::string, int>> amounts_;
};

}  // namespace facilities::inventory
