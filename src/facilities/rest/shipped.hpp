#pragma once
/// Files that ship inside the game: the settings document and the downloadable content that a
/// machine with no network, or no operator address, falls back on.
///
/// An address of the form "shipped:NAME" names one of them, so an address setting left at its
/// default still reads like any other address. The files themselves are handed in once at
/// start-up by whoever embeds them; the online facilities only read them.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace facilities {

struct ShippedFile {
    /// A path-like name: "settings/.json", "content/catalogue.json".
    std::string_view name;
    std::string_view bytes;
};

/// The prefix of an address that names a shipped file.
inline constexpr std::string_view shippedScheme = "shipped:";

/// Makes these the shipped files (the views must outlive their use; embedded arrays do).
/// Safe from any thread, though start-up is the time for it.
void setShippedFiles(std::span<const ShippedFile> files);
/// A shipped file's bytes, or nothing when no file has that name.
std::optional<std::string_view> shippedFile(std::string_view name);
/// Whether the address names a shipped file (whether or not one exists).
bool isShippedAddress(std::string_view address);
/// The name inside a shipped address ("shipped:settings/.json" gives "settings/.json").
std::string_view shippedName(std::string_view address);

}  // namespace facilities
