#pragma once
/// What the two ready-made action sets share: one set read from JSON text, its maps and actions
/// looked up by name when it is made, and a callback object per map that hears every report of
/// that map's actions.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/actions.hpp"

namespace action_sets {

/// Reads the set; throws engine::InputActionError naming the set when the text is not one.
std::unique_ptr<engine::InputActionAsset> readSet(std::string_view json);

/// The map by name; throws engine::InputActionError naming the set and the map when absent.
engine::InputActionMap& requireMap(engine::InputActionAsset& set, std::string_view map);

/// The action by name; throws engine::InputActionError naming the set, the map and the action.
engine::InputAction& requireAction(const engine::InputActionAsset& set, engine::InputActionMap& map,
                                   std::string_view action);

/// The subscriptions a map's callback object holds on its actions' three reports.
class CallbackLinks {
public:
    using Handler = std::function<void(const engine::InputActionContext&)>;
    CallbackLinks() = default;
    CallbackLinks(const CallbackLinks&) = delete;
    CallbackLinks& operator=(const CallbackLinks&) = delete;
    ~CallbackLinks() { clear(); }

    /// Sends started, performed and canceled of the action to the handler.
    void link(engine::InputAction& action, Handler handler);
    /// Drops every subscription.
    void clear();
    /// Forgets the subscriptions without touching their actions (the set is gone).
    void forget() { links_.clear(); }

private:
    struct Link {
        engine::InputAction* action;
        int started, performed, canceled;
    };
    std::vector<Link> links_;
};

}  // namespace action_sets
