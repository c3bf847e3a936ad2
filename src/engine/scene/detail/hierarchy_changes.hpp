#pragma once
/// A count that rises whenever any transform changes its parent: what caches of who holds whom
/// compare.
#include <cstdint>

namespace engine::detail {

std::uint64_t hierarchyChanges();

/// A count that rises whenever any object is shown, hidden or marked for destruction: what
/// caches of who is live compare.
std::uint64_t liveChanges();
void noteLiveChange();

}  // namespace engine::detail
