#pragma once
/// The rigid-body walker's action set, "ThirdPersonInput": the map "Player" (Move, Jump, Attack,
/// Look) and the map "Bike" (MoveRight, Move, Brake), read from its JSON text.
#include <memory>
#include <string_view>

#include "engine/input/actions.hpp"
#include "game/player/input/action_set.hpp"

class ThirdPersonInput : public action_sets::ActionSet {
public:
    /// The set's JSON text as the game ships it.
    static std::string_view json();

    /// Builds the set from the text and looks up every map and action by name; a text that lacks
    /// one throws engine::InputActionError naming the map and the action.
    explicit ThirdPersonInput(std::string_view text = json());
    ~ThirdPersonInput();

    /// Destroys the set; the accessors below then hold nothing and do nothing.
    void Dispose();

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
    struct PlayerActions : action_sets::MapActions {
        engine::InputAction* Move = nullptr;
        engine::InputAction* Jump = nullptr;
        engine::InputAction* Attack = nullptr;
        engine::InputAction* Look = nullptr;
        /// Registers the one callback object (replacing any earlier one; null removes it).
        void SetCallbacks(IPlayerActions* callbacks);

    private:
        friend class ThirdPersonInput;
    };
    /// The "Bike" map and its actions.
    struct BikeActions : action_sets::MapActions {
        engine::InputAction* MoveRight = nullptr;
        engine::InputAction* Move = nullptr;
        engine::InputAction* Brake = nullptr;
        void SetCallbacks(IBikeActions* callbacks);

    private:
        friend class ThirdPersonInput;
    };

    PlayerActions Player;
    BikeActions Bike;
};
