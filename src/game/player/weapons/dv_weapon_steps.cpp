/*
 * Turns the player's buttons into animation triggers and shots through three steps that share one
 * context. A pick-up, a switch, a reload and a strike only start an animation here, while a shot
 * goes out at once through OnFire; busy keeps a new action from starting during a switch, reload
 * or strike. Switches come from one constant table: switchTrigger reads it to choose the
 * animation, and switchEvents to tell which holster events that animation must raise.
 */
#include "game/player/weapons/dv_weapon_steps.hpp"

#include <array>

#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "game/player/shooter/common_functions.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/shooter/dv_player_context.hpp"
#include "game/player/weapons/dv_ui.hpp"
#include "game/player/weapons/dv_weapon.hpp"

namespace Dorvane::ThirdPersonController {

namespace {

// Without an animator the answer is false, so a weapon can still fire.
bool busy(DVPlayerContext& c) {
    if (!c._animator) return false;
    const DVThirdPersonAnimator& a = c.Animator();
    return a.IsSwitching() || a.IsReloading() || a.IsMeleeAttacking();
}

// clang-format off
constexpr std::array<SwitchRule, 20> kSwitches{{
    {1, HandHolds::Nothing,       1, 1,  0, 1},
    {1, HandHolds::PrimaryFirst,  0, 1,  1, 0},
    {1, HandHolds::PrimarySecond, 1, 4,  2, 1},
    {1, HandHolds::Secondary,     1, 8,  3, 1},
    {1, HandHolds::Melee,         1, 14, 4, 1},
    {2, HandHolds::Nothing,       2, 2,  0, 2},
    {2, HandHolds::PrimarySecond, 0, 2,  2, 0},
    {2, HandHolds::PrimaryFirst,  2, 3,  1, 2},
    {2, HandHolds::Secondary,     2, 9,  3, 2},
    {2, HandHolds::Melee,         2, 15, 4, 2},
    {3, HandHolds::Nothing,       3, 5,  0, 3},
    {3, HandHolds::Secondary,     0, 5,  3, 0},
    {3, HandHolds::PrimaryFirst,  3, 6,  1, 3},
    {3, HandHolds::PrimarySecond, 3, 7,  2, 3},
    {3, HandHolds::Melee,         3, 16, 4, 3},
    {4, HandHolds::Nothing,       4, 10, 0, 4},
    {4, HandHolds::Melee,         0, 10, 4, 0},
    {4, HandHolds::Secondary,     4, 11, 3, 4},
    {4, HandHolds::PrimaryFirst,  4, 12, 1, 4},
    {4, HandHolds::PrimarySecond, 4, 13, 2, 4},
}};
// clang-format on

HandHolds handHolds(const DVWeapon* w) {
    // Only primaries need the label, since two of them share a type but not a holster.
    if (!w || !w->Data) return HandHolds::Nothing;
    switch (w->Data->WeaponType) {
        case DVWeaponType::Secondary:
            return HandHolds::Secondary;
        case DVWeaponType::Melee:
            return HandHolds::Melee;
        case DVWeaponType::Primary:
            if (w->WeaponSlot == WeaponSlot::First) return HandHolds::PrimaryFirst;
            if (w->WeaponSlot == WeaponSlot::Second) return HandHolds::PrimarySecond;
            return HandHolds::Nothing;  // a primary without a label has no row
    }
    return HandHolds::Nothing;
}

}  // namespace

std::span<const SwitchRule> switchTable() { return kSwitches; }

std::vector<int> switchEvents(int trigger) {
    // Triggers 1, 2, 5 and 10 have two rows, one that draws and one that puts away, but both name
    // the same holster, so the first match is enough: trigger 1 gives just 1. Trigger 4 gives 2,
    // then 1. An unknown trigger gives an empty list.
    for (const SwitchRule& r : kSwitches)
        if (r.trigger == trigger) {
            std::vector<int> out;
            if (r.holsters) out.push_back(r.holsters);
            if (r.draws) out.push_back(r.draws);
            return out;
        }
    return {};
}

// A pair of button and hand has at most one row, so row order does not change the result. Button 1
// with the Second primary in hand gives trigger 4 if holster 1 is filled, and none if it is empty.
// The array needs four entries, because needsHolster goes up to 4.
std::optional<int> switchTrigger(int button, HandHolds hand, const bool holsterHolds[4]) {
    for (const SwitchRule& r : kSwitches)
        if (r.button == button && r.hand == hand && (r.needsHolster == 0 || holsterHolds[r.needsHolster - 1]))
            return r.trigger;
    return std::nullopt;
}

// Only asks for the animation; the item stays where it is, and on offer, until DVItemPickUpManager
// takes it.
void DVPlayerItemPickUp::Execute() {
    DVInputHandler* in = _context->Input();
    if (busy(*_context) || !in || !in->GetButtonDown(DVInputKeys::Interaction) ||
        !_context->CurrentPickUpItem)
        return;
    if (_context->_animator) _context->Animator().OnItemPickUp();
}

void DVPlayerWeaponSwitch::Execute() {
    DVInputHandler* in = _context->Input();
    if (busy(*_context) || !in) return;
    static constexpr const char* kButtons[] = {DVInputKeys::Switch1, DVInputKeys::Switch2,
                                               DVInputKeys::Switch3, DVInputKeys::Switch4};
    int button = 0;
    // Stops at the first button found, so the lowest number wins when several go down in one
    // frame.
    for (int i = 0; i < 4 && !button; ++i)
        if (in->GetButtonDown(kButtons[i])) button = i + 1;
    if (!button) return;

    DVWeaponSlots& s = _context->WeaponSlots();
    const engine::Ref<engine::GameObject>* holsters[] = {&s.PrimarySlot1, &s.PrimarySlot2, &s.SecondarySlot,
                                                         &s.MeleeSlot};
    // Entry 0 is holster 1. Filled means having an active child, the same test the weapon handler
    // applies when it draws, and the holster order must match the handler's too.
    bool holds[4];
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* h = holsters[i]->get();
        holds[i] = h && CommonFunctions::GetActiveChildTransform(&h->transform()) != nullptr;
    }
    DVWeapon* w = _context->CurrentWeapon.get();
    // A primary in hand without a label matches no row; nothing in hand is "Nothing" only then.
    if (w && w->Data && w->Data->WeaponType == DVWeaponType::Primary && w->WeaponSlot == WeaponSlot::None)
        return;
    if (auto trigger = switchTrigger(button, handHolds(w), holds); trigger && _context->_animator)
        _context->Animator().WeaponSwitch(*trigger);
}

void DVPlayerWeaponManager::Execute() {
    DVWeapon* w = _context->CurrentWeapon.get();
    if (!w || !w->Data) return;
    engine::GameObject* camera = _context->PlayerCamera();
    // Cleared every frame, so a miss cannot leave the previous target behind for OnFire.
    _hit = engine::RaycastHit();
    _aimPoint = engine::Vec3(0);
    if (camera && _context->_data) {
        engine::QueryFilter filter;
        filter.layers = _context->Data().DamageLayer;
        if (auto hit = engine::physics().raycast(camera->transform().position(),
                                                 camera->transform().forward(), w->Data->Range, filter)) {
            _hit = *hit;
            _aimPoint = hit->point;
        }
    }
    // Comes after the ray, so the aim point stays current during a reload, switch or strike.
    if (busy(*_context)) return;
    DVInputHandler* in = _context->Input();
    if (!in) return;
    const DVWeaponData& d = *w->Data;
    // A reload press ends the step even when it is refused, so no shot goes out in the same frame.
    // With 30 of 30 rounds loaded, or nothing in reserve, no animation starts.
    if (in->GetButtonDown(DVInputKeys::Reload)) {
        const int reserve = _context->_inventory ? _context->Inventory().GetAmmo(d.AmmoType) : 0;
        if (d.FireType != FireType::None && w->CurrentAmmo() != d.MagSize && reserve >= 1 &&
            _context->_animator)
            _context->Animator().OnReload();
        return;
    }
    switch (d.FireType) {
        case FireType::Auto:
            if (in->GetButton(DVInputKeys::Fire)) OnFire(_hit.point);
            break;
        case FireType::Semi:
            if (in->GetButtonDown(DVInputKeys::Fire)) OnFire(_hit.point);
            break;
        case FireType::None:
            if (in->GetButtonDown(DVInputKeys::Fire) && _context->_animator)
                _context->Animator().OnMeleeAttack();
            break;
    }
}

// Can be called without Execute, so it checks the weapon and its data itself.
void DVPlayerWeaponManager::OnFire(engine::Vec3 targetPoint) {
    DVWeapon* w = _context->CurrentWeapon.get();
    if (!w || !w->Data || !_context->_data) return;
    const DVWeaponData& d = *w->Data;
    w->Fire(targetPoint, _context->Data().DamageLayer);
    // Read after Fire, so spread and recoil depend on the rounds left once the request has been
    // handled.
    if (w->CurrentAmmo() >= 1) {
        _context->CrossHair().CrossHairSpread += d.CrossHairSpread;
        _context->GenerateRecoil(d.RecoilDuration);
    }
    switch (d.WeaponType) {
        case DVWeaponType::Primary:
            _index = w->WeaponSlot == WeaponSlot::First ? 1 : 2;
            break;
        case DVWeaponType::Secondary:
            _index = 3;
            break;
        case DVWeaponType::Melee:
            _index = 4;
            break;
    }
    const int reserve = _context->_inventory ? _context->Inventory().GetAmmo(d.AmmoType) : 0;
    DVUIActions::SetPrimaryWeaponUI().invoke(_index, w->GetItemImage(), w->CurrentAmmo(), reserve);
}

}  // namespace Dorvane::ThirdPersonController
