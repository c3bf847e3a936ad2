/*
 * Maps icon names to code points through a table fixed at compile time, and hands out either the
 * code point or its UTF-8 form. Both public functions go through the same binary search, which is
 * right only while the table is sorted, so the build fails if it is not. The UTF-8 strings are
 * made together on the first `iconText` call and sit at the same indices as the table entries.
 */
#include "engine/ui/text/icons.hpp"

#include <array>
#include <string>
#include <utility>

#include "engine/ui/text/utf8.hpp"

namespace engine::ui {

namespace {

struct NamedIcon {
    std::string_view name;
    char32_t code;
};

// Kept sorted by name for the binary search below.
constexpr std::array kIcons = {
    NamedIcon{"account_circle", 0xe853},
    NamedIcon{"add", 0xe145},
    NamedIcon{"apps", 0xe5c3},
    NamedIcon{"arrow_back", 0xe5c4},
    NamedIcon{"arrow_forward", 0xe5c8},
    NamedIcon{"attach_money", 0xe227},
    NamedIcon{"backpack", 0xf19c},
    NamedIcon{"battery_full", 0xe1a4},
    NamedIcon{"bed", 0xefdf},
    NamedIcon{"build", 0xe869},
    NamedIcon{"call", 0xe0b0},
    NamedIcon{"call_end", 0xe0b1},
    NamedIcon{"chair", 0xefed},
    NamedIcon{"check", 0xe5ca},
    NamedIcon{"check_circle", 0xe86c},
    NamedIcon{"close", 0xe5cd},
    NamedIcon{"delete", 0xe872},
    NamedIcon{"directions_bike", 0xe52f},
    NamedIcon{"directions_car", 0xe531},
    NamedIcon{"directions_run", 0xe566},
    NamedIcon{"directions_walk", 0xe536},
    NamedIcon{"download", 0xf090},
    NamedIcon{"electric_rickshaw", 0xeb1e},
    NamedIcon{"error", 0xe000},
    NamedIcon{"expand_less", 0xe5ce},
    NamedIcon{"expand_more", 0xe5cf},
    NamedIcon{"favorite", 0xe87d},
    NamedIcon{"fitness_center", 0xeb43},
    NamedIcon{"flag", 0xe153},
    NamedIcon{"help", 0xe887},
    NamedIcon{"home", 0xe88a},
    NamedIcon{"info", 0xe88e},
    NamedIcon{"inventory", 0xe179},
    NamedIcon{"language", 0xe894},
    NamedIcon{"laptop", 0xe31e},
    NamedIcon{"local_cafe", 0xe541},
    NamedIcon{"local_gas_station", 0xe546},
    NamedIcon{"local_hospital", 0xe548},
    NamedIcon{"local_police", 0xef56},
    NamedIcon{"local_shipping", 0xe558},
    NamedIcon{"local_taxi", 0xe559},
    NamedIcon{"lock", 0xe897},
    NamedIcon{"lock_open", 0xe898},
    NamedIcon{"map", 0xe55b},
    NamedIcon{"menu", 0xe5d2},
    NamedIcon{"mic", 0xe029},
    NamedIcon{"more_vert", 0xe5d4},
    NamedIcon{"navigation", 0xe55d},
    NamedIcon{"notifications", 0xe7f4},
    NamedIcon{"pause", 0xe034},
    NamedIcon{"payments", 0xef63},
    NamedIcon{"person", 0xe7fd},
    NamedIcon{"phone", 0xe0cd},
    NamedIcon{"place", 0xe55f},
    NamedIcon{"play_arrow", 0xe037},
    NamedIcon{"public", 0xe80b},
    NamedIcon{"radio", 0xe03e},
    NamedIcon{"refresh", 0xe5d5},
    NamedIcon{"remove", 0xe15b},
    NamedIcon{"restaurant", 0xe56c},
    NamedIcon{"schedule", 0xe8b5},
    NamedIcon{"search", 0xe8b6},
    NamedIcon{"settings", 0xe8b8},
    NamedIcon{"shopping_bag", 0xf1cc},
    NamedIcon{"shopping_cart", 0xe8cc},
    NamedIcon{"skip_next", 0xe044},
    NamedIcon{"skip_previous", 0xe045},
    NamedIcon{"sms", 0xe625},
    NamedIcon{"sports_kabaddi", 0xea34},
    NamedIcon{"star", 0xe838},
    NamedIcon{"stop", 0xe047},
    NamedIcon{"store", 0xe8d1},
    NamedIcon{"storefront", 0xea12},
    NamedIcon{"thumb_down", 0xe8db},
    NamedIcon{"thumb_up", 0xe8dc},
    NamedIcon{"touch_app", 0xe913},
    NamedIcon{"trending_up", 0xe8e5},
    NamedIcon{"two_wheeler", 0xe9f9},
    NamedIcon{"volume_off", 0xe04f},
    NamedIcon{"volume_up", 0xe050},
    NamedIcon{"wallet", 0xf8ff},
    NamedIcon{"warning", 0xe002},
    NamedIcon{"wb_sunny", 0xe430},
    NamedIcon{"weekend", 0xe16b},
    NamedIcon{"wifi", 0xe63e},
};

// Strict less-than refuses duplicate names as well as misplaced ones. Order is by character code,
// so '_' comes before the lowercase letters and a name comes before its own extensions: `call`,
// `call_end`, `chair`.
constexpr bool sortedByName() {
    for (std::size_t i = 1; i < kIcons.size(); ++i)
        if (!(kIcons[i - 1].name < kIcons[i].name)) return false;
    return true;
}
static_assert(sortedByName(), "keep the icon table sorted by name");

// Returns a pointer into `kIcons`, or null for an unknown name. The loop narrows [lo, hi) to the
// first entry whose name is not less than the one sought; entries before `lo` are less, and those
// from `hi` on are not.
const NamedIcon* findIcon(std::string_view name) {
    std::size_t lo = 0, hi = kIcons.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (kIcons[mid].name < name)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The search ends on a position even when the name is absent: "loc" stops at `local_cafe` and
    // fails the equality test, while "zoom" runs past the last entry, so the bound must be tested
    // before the element is read.
    return lo < kIcons.size() && kIcons[lo].name == name ? &kIcons[lo] : nullptr;
}

}  // namespace

// Matching is exact and case-sensitive, so "Home" finds nothing.
std::optional<char32_t> iconCodepoint(std::string_view name) {
    if (const NamedIcon* i = findIcon(name)) return i->code;
    return std::nullopt;
}

std::string_view iconText(std::string_view name) {
    // Encoded once per icon and kept, so callers may hold the view.
    static const auto encoded = [] {
        std::array<std::string, kIcons.size()> out;
        for (std::size_t i = 0; i < kIcons.size(); ++i) appendUtf8(out[i], kIcons[i].code);
        return out;
    }();
    // `findIcon` points into `kIcons`, so subtracting the table's start gives the index shared
    // with `encoded`.
    if (const NamedIcon* i = findIcon(name)) return encoded[static_cast<std::size_t>(i - kIcons.data())];
    return {};
}

}  // namespace engine::ui
