/*
 * Maps handles to live objects through one global table of slots. An object claims a slot when
 * constructed and frees it when destroyed, raising the generation so that older handles stop
 * matching. For example, handle {5, 1} finds nothing once its object is gone, even if a new object
 * lives in slot 5 as {5, 2}.
 */
#include "engine/scene/ref.hpp"

#include <vector>

namespace engine {

namespace {
// Slot 0 is never used, so a zero handle is always null.
struct Table {
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Entry> entries{Entry{}};
    std::vector<std::uint32_t> free;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    auto& t = table();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.entries.size());
        t.entries.push_back({});
    }
    t.entries[slot].object = this;
    handle_ = {slot, t.entries[slot].generation};
}

Object::~Object() {
    auto& t = table();
    auto& e = t.entries[handle_.slot];
    e.object = nullptr;
    // Generation 0 means null, so a counter that wraps goes on from 1.
    if (++e.generation == 0) e.generation = 1;
    t.free.push_back(handle_.slot);
}

Object* Object::resolve(Handle h) {
    if (h.generation == 0) return nullptr;
    auto& t = table();
    if (h.slot >= t.entries.size()) return nullptr;
    const auto& e = t.entries[h.slot];
    return e.generation == h.generation ? e.object : nullptr;
}

}  // namespace engine
