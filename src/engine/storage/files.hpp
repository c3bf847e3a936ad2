#pragma once
/// Files in the persistent data folder. Writes replace a file whole: write beside, flush to disk,
/// rename, flush the folder, so a cut-short write leaves the old file or the new one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

/// The running game's persistent data folder.
std::filesystem::path dataFolder();
/// Joins the data folder and a file name; a name that would climb out of the folder is refused
/// (returns an empty path).
std::filesystem::path inDataFolder(std::string_view fileName);

/// Replaces the file with these bytes, creating its folder. False, with a reason, on failure.
/// Once durable, a file holding exactly these bytes from this call's last success, and not
/// replaced or touched since, is left as it is.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
/// The whole file, or nothing (with a reason) when it is missing or unreadable.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr);
bool removeFile(const std::filesystem::path& path, std::string* error = nullptr);
bool exists(const std::filesystem::path& path);
/// Moves a damaged file aside under a free name beside it (name.bad, name.bad1, ...); returns it.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path);

}  // namespace engine::storage
