/*
 * Keeps a purse as a list of name and amount pairs, searched from the front, and tracks the living
 * purses in one shared list. Adding, removing and setting go through slot, which finds or creates
 * the entry, and then raise changed, even when the amount stays the same. Starting amounts are
 * written without raising it.
 */
#include "facilities/inventory/currency.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace facilities::inventory {

namespace {
std::vector<CurrencyOwner*>& everyCurrencyOwner() {
    static std::vector<CurrencyOwner*> all;
    return all;
}
}  // namespace

CurrencyOwner::CurrencyOwner() { everyCurrencyOwner().push_back(this); }
CurrencyOwner::~CurrencyOwner() { std::erase(everyCurrencyOwner(), this); }
const std::vector<CurrencyOwner*>& CurrencyOwner::existing() { return everyCurrencyOwner(); }

void CurrencyOwner::onCreate() {
    // A name listed twice ends with its last amount.
    for (const auto& [name, value] : startingAmounts) slot(name) = std::max(0, value);
}

// The reference points into amounts_, so it may dangle once another currency is appended.
int& CurrencyOwner::slot(std::string_view currency) {
    for (auto& [name, value] : amounts_)
        if (name == currency) return value;
    amounts_.emplace_back(std::string(currency), 0);
    return amounts_.back().second;
}

int CurrencyOwner::amount(std::string_view currency) const {
    for (const auto& [name, value] : amounts_)
        if (name == currency) return value;
    return 0;
}

void CurrencyOwner::add(std::string_view currency, int amount) {
    if (amount < 0) {
        // The most negative int has no positive twin; removing INT_MAX empties any purse anyway.
        remove(currency,
               amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount);
        return;
    }
    int& v = slot(currency);
    // Summed in 64 bits, since two large ints could overflow before the cap applies.
    const long long sum = static_cast<long long>(v) + amount;
    v = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    changed.invoke(std::string(currency), v);
}

int CurrencyOwner::remove(std::string_view currency, int amount) {
    if (amount < 0) {
        add(currency, amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount);
        return 0;
    }
    int& v = slot(currency);
    // With 30 held and 50 asked, 30 is taken and returned, and the purse ends at 0.
    const int taken = std::min(v, amount);
    v -= taken;
    changed.invoke(std::string(currency), v);
    return taken;
}

void CurrencyOwner::set(std::string_view currency, int amount) {
    int& v = slot(currency);
    v = std::max(0, amount);
    changed.invoke(std::string(currency), v);
}

}  // namespace facilities::inventory
