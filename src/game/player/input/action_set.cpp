/*
 * Looks up maps and actions by name and ties handlers to an action's three reports. A missing name
 * throws at lookup, so callers get a reference and need no null test. Each link keeps the action's
 * address with its three subscription numbers, which clear uses to undo them.
 */
#include "game/player/input/action_set.hpp"

#include <fmt/format.h>

namespace action_sets {

std::unique_ptr<engine::InputActionAsset> readSet(std::string_view json) {
    return engine::InputActionAsset::fromJson(json);
}

engine::InputActionMap& requireMap(engine::InputActionAsset& set, std::string_view map) {
    if (auto* m = set.findMap(map)) return *m;
    throw engine::InputActionError(
        fmt::format("input actions \"{}\": the map \"{}\" is missing", set.name(), map));
}

engine::InputAction& requireAction(const engine::InputActionAsset& set, engine::InputActionMap& map,
                                   std::string_view action) {
    if (auto* a = map.findAction(action)) return *a;
    throw engine::InputActionError(fmt::format("input actions \"{}\": the map \"{}\" has no action \"{}\"",
                                               set.name(), map.name(), action));
}

void CallbackLinks::link(engine::InputAction& action, Handler handler) {
    Link l{&action, 0, 0, 0};
    // The handler is copied for the first two reports and moved into the last, after which it is
    // spent.
    l.started = action.started.subscribe(handler);
    l.performed = action.performed.subscribe(handler);
    l.canceled = action.canceled.subscribe(std::move(handler));
    links_.push_back(l);
}

// Calls into the linked actions, so they must still exist; once the set is gone, forget is the one
// to use.
void CallbackLinks::clear() {
    for (const Link& l : links_) {
        l.action->started.unsubscribe(l.started);
        l.action->performed.unsubscribe(l.performed);
        l.action->canceled.unsubscribe(l.canceled);
    }
    links_.clear();
}

}  // namespace action_sets
