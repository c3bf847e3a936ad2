#pragma once
/// A count that rises whenever any transform changes its parent: what caches of who holds whom
/// compare.
#include <cstdint>

namespace engine::detail {

std::uint64_t hierarchyChanges();

}  // namespace engine::detail
