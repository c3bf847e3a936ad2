#pragma once
/// The root-motion walker's action set, "TppInputZT4": one map "Player" with nine actions (Move,
/// Shoot, Aim, Reload, HotBar, HotBar2, MouseWheel, UseItem, Interact), read from its JSON text.
#include <memory>
#include <string_view>

#include "engine/input/actions.hpp"
#include "game/player/input/action_set.hpp"

class TppInputZT4 : public action_sets::ActionSet {
public:
    /// The set's JSON text as the game ships it.
    static std::string_view json();

    /// Builds the set from the text and looks up the map and every action by name; a text that
    /// lacks one throws engine::InputActionError naming it.
    explicit TppInputZT4(std::string_view text = json());
    ~TppInputZT4();

    /// Destroys the set; the accessor below then holds nothing and does nothing.
    void Dispose();

    /// Receives the started, performed and canceled reports of the "Player" actions.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const engine::InputActionContext&) = 0;
        virtual void OnShoot(const engine::InputActionContext&) = 0;
        virtual void OnAim(const engine::InputActionContext&) = 0;
        virtual void OnReload(const engine::InputActionContext&) = 0;
        virtual void OnHotBar(const engine::InputActionContext&) = 0;
        virtual void OnHotBar2(const engine::InputActionContext&) = 0;
        virtual void OnMouseWheel(const engine::InputActionContext&) = 0;
        virtual void OnUseItem(const engine::InputActionContext&) = 0;
        virtual void OnInteract(const engine::InputActionContext&) = 0;
    };

    /// The "Player" map and its actions.
    struct PlayerActions : action_sets::MapActions {
        engine::InputAction* Move = nullptr;
        engine::InputAction* Shoot = nullptr;
        engine::InputAction* Aim = nullptr;
        engine::InputAction* Reload = nullptr;
        engine::InputAction* HotBar = nullptr;
        engine::InputAction* HotBar2 = nullptr;
        engine::InputAction* MouseWheel = nullptr;
        engine::InputAction* UseItem = nullptr;
        engine::InputAction* Interact = nullptr;
        /// Registers the one callback object (replacing any earlier one; null removes it).
        void SetCallbacks(IPlayerActions* callbacks);

    private:
        friend class TppInputZT4;
    };

    PlayerActions Player;
};
