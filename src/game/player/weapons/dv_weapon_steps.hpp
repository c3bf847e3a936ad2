#pragma once
/// The shooter layer's three steps: the pick-up request, the weapon switch and the weapon
/// manager that aims, fires, strikes and reloads.
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collision.hpp"
#include "game/player/shooter/i_state.hpp"
#include "game/player/weapons/dv_weapon_types.hpp"

namespace Dorvane::ThirdPersonController {

struct DVPlayerContext;

/// Starts the pick-up animation when the interaction button goes down with an item in reach.
class DVPlayerItemPickUp : public IState {
public:
    explicit DVPlayerItemPickUp(DVPlayerContext& context) : _context(&context) {}
    void Execute() override;

private:
    // The controller owns both the context and its steps.
    DVPlayerContext* _context;
};

/// What the hand holds, as the switch table sees it.
enum class HandHolds { Nothing, PrimaryFirst, PrimarySecond, Secondary, Melee };

/// One row of the switch table: a button (1 to 4) with something in hand, and the holster that
/// must hold a weapon (0: none needed), give this trigger ("Switch1" to "Switch16"). The
/// animation the trigger starts puts away into holster `holsters` and then draws from holster
/// `draws` (0: neither), by its `OnWeaponSwitch` events.
struct SwitchRule {
    int button;
    HandHolds hand;
    int needsHolster;
    int trigger;
    int holsters;
    int draws;
};

/// The sixteen switches, in the order they are tested.
std::span<const SwitchRule> switchTable();
/// The holster indices the animation of switch trigger 1 to 16 must raise `OnWeaponSwitch` with,
/// in order: the one put away, then the one drawn (one index when it only holsters or draws).
std::vector<int> switchEvents(int trigger);
/// The trigger for a button press, given the hand and which holsters (1 to 4) hold a weapon;
/// none when the table has no row for it.
std::optional<int> switchTrigger(int button, HandHolds hand, const bool holsterHolds[4]);

/// Turns the four switch buttons into one of sixteen switch animations.
class DVPlayerWeaponSwitch : public IState {
public:
    explicit DVPlayerWeaponSwitch(DVPlayerContext& context) : _context(&context) {}
    void Execute() override;

private:
    DVPlayerContext* _context;
};

/// Aims from the camera every frame, and turns the fire and reload buttons into shots, strikes
/// and reloads.
class DVPlayerWeaponManager : public IState {
public:
    explicit DVPlayerWeaponManager(DVPlayerContext& context) : _context(&context) {}
    void Execute() override;
    /// One fire request at the target point.
    void OnFire(engine::Vec3 targetPoint);

    DVPlayerContext* _context;
    /// The last fired weapon's display slot.
    int _index = 0;
    engine::RaycastHit _hit;
    engine::Vec3 _aimPoint{0};
};

}  // namespace Dorvane::ThirdPersonController
