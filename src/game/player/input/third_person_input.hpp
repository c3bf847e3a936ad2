#pragma once
/// The rigid-body walker's action set, "ThirdPersonInput": the map "Player" (Move, Jump, Attack,
/// Look) and the map "Bike" (MoveRight, Move, Brake), read from its JSON text.
#include <memory>
#include <string_view>

#include "engine/input/actions.hpp"
#include "game/player/input/action_set.hpp"

class ThirdPersonInput {
public:
    /// The set's JSON text as the game ships it.
    static std::string_view json();

    /// Builds the set from the text and looks up every map and action by name; a text that lacks
    /// one throws engine::InputActionError naming the map and the action.
    explicit ThirdPersonInput(std::string_view text = json());
    ~ThirdPersonInput();
    ThirdPersonInput(const ThirdPersonInput&) = delete;
    ThirdPersonInput& operator=(const ThirdPersonInput&) = delete;

    /// The set; null once disposed.
    engine::InputActionAsset* asset() const { return asset_.get(); }
    /// Destroys the set; the accessors below then hold nothing and do nothing.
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
        virtual void OnJump(const engine::InputActionContext&) = 0;
        virtual void OnAttack(const engine::InputActionContext&) = 0;
        virtual void OnLook(const engine::InputActionContext&) = 0;
    };
    /// Receives the reports of the "Bike" actions.
    class IBikeActions {
    public:
        virtual ~IBikeActions() = default;
        virtual void OnMoveRight(const engine::InputActionContext&) = 0;
        virtual void OnMove(const engine::InputActionContext&) = 0;
        virtual void OnBrake(const engine::InputActionContext&) = 0;
    };

    /// The "Player" map and its actions.
    struct PlayerActions {
        engine::InputActionMap* map = nullptr;
        engine::InputAction* Move = nullptr;
        engine::InputAction* Jump = nullptr;
        engine::InputAction* Attack = nullptr;
        engine::InputAction* Look = nullptr;
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        /// Registers the one callback object (replacing any earlier one; null removes it).
        void SetCallbacks(IPlayerActions* callbacks);

    private:
        friend class ThirdPersonInput;
        action_sets::CallbackLinks links_;
    };
    /// The "Bike" map and its actions.
    struct BikeActions {
        engine::InputActionMap* map = nullptr;
        engine::InputAction* MoveRight = nullptr;
        engine::InputAction* Move = nullptr;
        engine::InputAction* Brake = nullptr;
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        void SetCallbacks(IBikeActions* callbacks);

    private:
        friend class ThirdPersonInput;
        action_sets::CallbackLinks links_;
    };

    PlayerActions Player;
    BikeActions Bike;

private:
    std::unique_ptr<engine::InputActionAsset> asset_;
};
