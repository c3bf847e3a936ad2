#pragma once
/// What the two ready-made action sets share: one set read from JSON text, its maps and actions
/// looked up by name when it is made, and a callback object per map that hears every report of
/// that map's actions.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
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

/// What every map of a set offers beside its own actions: the map itself, its switch, and the
/// subscriptions of its one callback object.
class MapActions {
public:
    engine::InputActionMap* map = nullptr;
    void Enable() const {
        if (map) map->enable();
    }
    void Disable() const {
        if (map) map->disable();
    }
    bool enabled() const { return map && map->enabled(); }

protected:
    /// Replaces the callback object: each action of the table then reports to its method of `c`;
    /// a null `c`, or a map that is gone, leaves none.
    template <class Callbacks>
    void relink(Callbacks* c,
                std::initializer_list<
                    std::pair<engine::InputAction*, void (Callbacks::*)(const engine::InputActionContext&)>>
                    table) {
        links_.clear();
        if (!c || !map) return;
        for (auto [action, method] : table)
            links_.link(*action, [c, method](const engine::InputActionContext& x) { (c->*method)(x); });
    }
    /// Drops the subscriptions and forgets the map, before the set goes.
    void release() {
        links_.clear();
        map = nullptr;
    }

private:
    CallbackLinks links_;
};

/// What every set offers beside its maps: the set read from its text, and its switch.
class ActionSet {
public:
    ActionSet(const ActionSet&) = delete;
    ActionSet& operator=(const ActionSet&) = delete;

    /// The set; null once disposed.
    engine::InputActionAsset* asset() const { return asset_.get(); }
    void Enable() {
        if (asset_) asset_->enable();
    }
    void Disable() {
        if (asset_) asset_->disable();
    }
    /// An action by "Map/Action" or by name; null when absent.
    engine::InputAction* FindAction(std::string_view nameOrPath) const {
        return asset_ ? asset_->findAction(nameOrPath) : nullptr;
    }

protected:
    /// Reads the set (see readSet).
    explicit ActionSet(std::string_view json) : asset_(readSet(json)) {}
    ~ActionSet() = default;
    /// Disables and destroys the set, once its maps are released.
    void release() {
        if (!asset_) return;
        asset_->disable();
        asset_.reset();
    }

private:
    std::unique_ptr<engine::InputActionAsset> asset_;
};

}  // namespace action_sets
