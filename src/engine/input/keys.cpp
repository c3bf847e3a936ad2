/*
 * Translates between Key values and their text names through two constant tables. The main table
 * is indexed by the enum value, so going from key to name is a single lookup, while going from
 * name to key scans that table and then a shorter list of aliases. Several spellings can lead to
 * one key, but a key gives back just its main name: "Esc" finds Key::Escape, which reads back as
 * "escape".
 */
#include "engine/input/keys.hpp"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Entry i names the Key whose value is i, so a new name must sit at the same position as its
// enumerator in Key.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "none",
    // letters
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u",
    "v", "w", "x", "y", "z",
    // digits
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    // editing and movement
    "space", "enter", "escape", "tab", "backspace", "delete", "insert", "home", "end", "page-up", "page-down",
    "up", "down", "left", "right",
    // modifiers
    "left-shift", "right-shift", "left-ctrl", "right-ctrl", "left-alt", "right-alt",
    // punctuation
    "minus", "equals", "left-bracket", "right-bracket", "backslash", "semicolon", "quote", "backquote",
    "comma", "period", "slash", "caps-lock",
    // function keys
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    // keypad
    "keypad-0", "keypad-1", "keypad-2", "keypad-3", "keypad-4", "keypad-5", "keypad-6", "keypad-7",
    "keypad-8", "keypad-9", "keypad-enter", "keypad-plus", "keypad-minus", "keypad-multiply", "keypad-divide",
    "keypad-period", "back",
    // mouse
    "mouse-left", "mouse-right", "mouse-middle", "mouse-back", "mouse-forward",
    // gamepad
    "gamepad-south", "gamepad-east", "gamepad-west", "gamepad-north", "gamepad-left-shoulder",
    "gamepad-right-shoulder", "gamepad-left-stick", "gamepad-right-stick", "gamepad-start", "gamepad-select",
    "gamepad-dpad-up", "gamepad-dpad-down", "gamepad-dpad-left", "gamepad-dpad-right"};
// A missing name would silently shift every name after it.
static_assert(kNames[kKeyCount - 1] == "gamepad-dpad-right" && kNames[static_cast<int>(Key::Back)] == "back");

// Other spellings people type: the character itself, and a few common words.
struct Alias {
    std::string_view name;
    Key key;
};
// Names here must be lower case, since they are compared with input that has already been lowered.
constexpr Alias kAliases[] = {
    {" ", Key::Space},
    {"return", Key::Enter},
    {"esc", Key::Escape},
    {"-", Key::Minus},
    {"=", Key::Equals},
    {"[", Key::LeftBracket},
    {"]", Key::RightBracket},
    {"\\", Key::Backslash},
    {";", Key::Semicolon},
    {"'", Key::Quote},
    {"`", Key::Backquote},
    {",", Key::Comma},
    {".", Key::Period},
    {"/", Key::Slash},
    {"shift", Key::LeftShift},
    {"ctrl", Key::LeftCtrl},
    {"control", Key::LeftCtrl},
    {"alt", Key::LeftAlt},
    {"up-arrow", Key::Up},
    {"down-arrow", Key::Down},
    {"left-arrow", Key::Left},
    {"right-arrow", Key::Right},
    {"left-control", Key::LeftCtrl},
    {"right-control", Key::RightCtrl},
};

}  // namespace

// Key::Count or a larger value reads "none" instead of indexing past the table. The view points at
// a string literal, so callers may keep it.
std::string_view keyName(Key k) {
    const auto i = static_cast<std::size_t>(k);
    return i < kNames.size() ? kNames[i] : std::string_view("none");
}

std::optional<Key> keyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Starts at 1 to skip Key::None, so the text "none" gives no key.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    for (const Alias& a : kAliases)
        if (a.name == lower) return a.key;
    // Empty text ends up here too, as no entry in either table is empty.
    return std::nullopt;
}

}  // namespace engine
