#pragma once
/// The root-motion walker's action set, "TppInputZT4": one map "Player" with nine actions (Move,
/// Shoot, Aim, Reload, HotBar, HotBar2, MouseWheel, UseItem, Interact), read from its JSON text.
#include <memory>
#include <string_view>

#include "engine/input/actions.hpp"
#include "game/player/input/action_set.hpp"

class TppInputZT4 {
public:
    /// The set's JSON text as the game ships it.
    static std::string_view json();

    /// Builds the set from the text and looks up the map and every action by name; a text that
    /// lacks one throws engine::InputActionError naming it.
    explicit TppInputZT4(std::string_view text = json());
    ~TppInputZT4();
    TppInputZT4(const TppInputZT4&) = delete;
    TppInputZT4& operator=(const TppInputZT4&) = delete;

    /// The set; null once disposed.
    engine::InputActionAsset* asset() const { return asset_.get(); }
    /// Destroys the set; the accessor below then holds nothing and does nothing.
    void Dispose();
    void Enable();
    void Disable();
    /// An action by "Map/Action" or by name; null when absent.
    engine::InputAction* FindAction(std::string_view nameOrPath) const;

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
    struct PlayerActions {
        engine::InputActionMap* map = nullptr;
        engine::InputAction* Move = nullptr;
        engine::InputAction* Shoot = nullptr;
        engine::InputAction* Aim = nullptr;
        engine::InputAction* Reload = nullptr;
        engine::InputAction* HotBar = nullptr;
        engine::InputAction* HotBar2 = nullptr;
        engine::InputAction* MouseWheel = nullptr;
        engine::InputAction* UseItem = nullptr;
        engine::InputAction* Interact = nullptr;
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        /// Registers the one callback object (replacing any earlier one; null removes it).
        void SetCallbacks(IPlayerActions* callbacks);

    private:
        friend class TppInputZT4;
        action_sets::CallbackLinks links_;
    };

    PlayerActions Player;

private:
    std::unique_ptr<engine::InputActionAsset> asset_;
};
