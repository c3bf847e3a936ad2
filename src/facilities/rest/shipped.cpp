/*
 * Keeps one process-wide list of shipped files behind a mutex, and tells shipped addresses from
 * others by their prefix.
 */
#include "facilities/rest/shipped.hpp"

#include <mutex>
#include <vector>

namespace facilities {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<ShippedFile> files;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void setShippedFiles(std::span<const ShippedFile> files) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Replaces the whole earlier list; the views are copied, not the bytes behind them.
    r.files.assign(files.begin(), files.end());
}

std::optional<std::string_view> shippedFile(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Names must match exactly, and the first match wins.
    for (auto& f : r.files)
        if (f.name == name) return f.bytes;
    return std::nullopt;
}

bool isShippedAddress(std::string_view address) { return address.starts_with(shippedScheme); }

std::string_view shippedName(std::string_view address) {
    return isShippedAddress(address) ? address.substr(shippedScheme.size()) : std::string_view{};
}

}  // namespace facilities
