/*
 * Drives the layered character from the engine's callbacks. Start fills the context and builds the
 * steps; each frame runs the step list, then refreshes the current weapon, the crosshair size and
 * the recoil, while movement runs on the physics step and the spine aim after the frame. Trigger
 * contacts set the item on offer, and animation events time the equipping, switching, reloading
 * and melee hits. The steps and callbacks share state through `_context`, so it has to be filled
 * before they run. A second component plays footsteps according to the speed kept in that context.
 */
#include "game/player/shooter/dv_third_person_controller.hpp"

#include <algorithm>

#include "engine/anim/animation_event.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/player/shooter/common_functions.hpp"
#include "game/player/shooter/dv_character_controller.hpp"
#include "game/player/shooter/third_person_controller_helper.hpp"
#include "game/player/weapons/dv_ui.hpp"
#include "game/player/weapons/dv_weapon.hpp"
#include "game/player/weapons/dv_weapon_steps.hpp"
#include "game/player/weapons/pedestrian_damage.hpp"

namespace Dorvane::ThirdPersonController {

bool DVThirdPersonController::ContainsShooter() const {
    return std::find(_states.begin(), _states.end(), PlayerState::Shooter) != _states.end();
}

void DVThirdPersonController::onStart() {
    _context.SetData(gameObject());
    std::vector<PlayerState> distinct;
    // Keeps the first of each value and their order: Shooter, None, Shooter becomes Shooter, None.
    for (PlayerState s : _states)
        if (std::find(distinct.begin(), distinct.end(), s) == distinct.end()) distinct.push_back(s);
    _states = distinct;

    _playerStates.clear();
    _movement = std::make_unique<DVPlayerMovement>(_context);
    _ikHandler = std::make_unique<DVPlayerIKHandle>(_context);
    // `onFrame` runs the steps in the order they are added: the ground state reaches the animator
    // before a jump is tried, and the item and weapon steps follow for a controller with the
    // shooter layer.
    _playerStates.push_back(std::make_shared<DVPlayerGroundChecker>(_context));
    _playerStates.push_back(std::make_shared<DVPlayerJump>(_context));
    if (ContainsShooter()) {
        _playerStates.push_back(std::make_shared<DVPlayerItemPickUp>(_context));
        _playerStates.push_back(std::make_shared<DVPlayerWeaponSwitch>(_context));
        _playerStates.push_back(std::make_shared<DVPlayerWeaponManager>(_context));
    }
}

void DVThirdPersonController::onFrame() {
    // A copy of the list shares ownership of the steps, so one that changes `_playerStates` while
    // running can neither break the loop nor destroy itself halfway.
    const std::vector<std::shared_ptr<IState>> steps = _playerStates;
    for (const auto& step : steps) ThirdPersonControllerHelper::Schedule(step.get());

    // Read after the steps, so a weapon change they make already counts for this frame's recoil
    // and for the IK and event handlers that use `CurrentWeapon`.
    _context.CurrentWeapon = _context.WeaponHandler().GetCurrentWeapon(_context);

    CrossHairSettings& cross = _context.CrossHair();
    // `std::clamp` needs `MinSpread` to be no greater than `MaxSpread`; otherwise its behaviour is
    // undefined.
    cross.CrossHairSpread = std::clamp(cross.CrossHairSpread, cross.MinSpread, cross.MaxSpread);
    if (auto* rect = cross.CrossHair.get()) rect->sizeDelta = engine::Vec2(cross.CrossHairSpread);

    // Recoil is applied once a frame, unscaled: it lasts its duration, and grows with the rate.
    DVWeapon* w = _context.CurrentWeapon.get();
    if (_context.RecoilTime > 0 && w && w->Data) {
        if (engine::VirtualCamera* pov = _context.Pov()) {
            pov->povVertical.value -= w->Data->VerticalRecoil;
            pov->povHorizontal.value -=
                engine::random().floatRange(-w->Data->HorizontalRecoil, w->Data->HorizontalRecoil);
            pov->povVertical.settle();
            pov->povHorizontal.settle();
        }
        // Runs down even when there is no camera to kick, but waits while no weapon with data is
        // held.
        _context.RecoilTime -= engine::time().deltaTime;
    }
}

void DVThirdPersonController::onPhysicsStep() {
    if (!_movement) return;
    // The new object starts with a zero move direction, which the movement step relies on to stop
    // the mover when there is no input. `_movement` itself only shows here that start has run.
    DVPlayerMovement fresh(_context);
    ThirdPersonControllerHelper::Schedule(&fresh);
}

void DVThirdPersonController::onAfterFrame() {
    if (!_ikHandler) return;
    // The copy holds the same context pointer, so it turns the same spine as the original would.
    DVPlayerIKHandle copy = *_ikHandler;
    ThirdPersonControllerHelper::Schedule(&copy);
}

void DVThirdPersonController::onInverseKinematics(int) {
    // During a reload no goal is set, which leaves the left hand to the reload animation instead
    // of holding it on the grip.
    if (!_context._animator || _context.Animator().IsReloading()) return;
    DVWeapon* w = _context.CurrentWeapon.get();
    engine::GameObject* grip = w ? w->LeftHandRef.get() : nullptr;
    if (!grip) return;
    _context.Animator().setLeftHand(grip->transform().position(), grip->transform().rotation());
}

void DVThirdPersonController::onTriggerStay(engine::Collider& other) {
    engine::GameObject& item = other.gameObject();
    if (item.layer != engine::layerFromName("ItemPickUp") || !ContainsShooter()) return;
    // Repeats for as long as the contact lasts, so with two items in reach the one reported last
    // is on offer.
    _context.CurrentPickUpItem = &item;
    DVUIActions::ShowItemPickUp().invoke(true, ThirdPersonControllerHelper::GetItemImage(&item),
                                         ThirdPersonControllerHelper::GetItemName(&item));
}

void DVThirdPersonController::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer != engine::layerFromName("ItemPickUp")) return;
    // Clears the offer whichever item was left. Another item still in contact is offered again by
    // its next `onTriggerStay`.
    _context.CurrentPickUpItem.reset();
    DVUIActions::ShowItemPickUp().invoke(false, nullptr, std::string());
}

void DVThirdPersonController::CheckForEnemies(engine::Transform& origin) {
    DVWeapon* w = _context.CurrentWeapon.get();
    if (!w || !w->Data || !_context._data) return;
    engine::QueryFilter filter;
    // Only colliders on the damage layers and within the weapon's `Range` of the origin are
    // struck.
    filter.layers = _context.Data().DamageLayer;
    const std::vector<engine::Ref<engine::Collider>> found =
        engine::physics().overlapSphere(origin.position(), w->Data->Range, filter);
    const engine::Vec3 from = transform().position();
    for (const auto& c : found) {
        engine::Collider* collider = c.get();
        // Checked inside the loop because damage dealt to an earlier collider may have destroyed a
        // later one.
        if (!collider) continue;
        engine::GameObject& struck = collider->gameObject();
        DamagePedestrian(struck, w->Data->Damage);
        CommonFunctions::ApplyDamage(&struck, w->Data->Damage, from);
    }
}

void DVThirdPersonController::OnItemEquip() {
    // The event comes partway through the animation, and by then the character may have left the
    // item's trigger and cleared it.
    if (_context.CurrentPickUpItem) _context.PickUpManager().OnItemPickUp(_context);
}

void DVThirdPersonController::OnWeaponSwitch(int index) {
    _context.WeaponHandler().OnWeaponSwitch(_context, index);
}

// Together with `OnSwitchEnd` this brackets the switch animation: `IsSwitching` reads true between
// the two events, so a clip needs both.
void DVThirdPersonController::OnSwitchStart() {
    if (_context._animator) _context.Animator().OnSwitch(true);
}

void DVThirdPersonController::OnSwitchEnd() {
    if (_context._animator) _context.Animator().OnSwitch(false);
    _context.SetAnimator();
}

void DVThirdPersonController::OnMagIn() {
    DVWeapon* w = _context.CurrentWeapon.get();
    if (!w) return;
    _context.WeaponHandler().OnMagIn(_context);
    w->MagIn();
}

void DVThirdPersonController::OnMagOut() {
    if (DVWeapon* w = _context.CurrentWeapon.get()) w->MagOut();
}

void DVThirdPersonController::OnBolt() {
    if (DVWeapon* w = _context.CurrentWeapon.get()) w->Bolt();
}

void DVThirdPersonController::OnMeleeAttack() {
    // The hit sphere is centred on the weapon, not on the character, and is tested at the moment
    // the clip raises the event.
    if (DVWeapon* w = _context.CurrentWeapon.get()) CheckForEnemies(w->transform());
}

void DVThirdPersonController::onAnimationEvent(const engine::AnimationEvent& e) {
    if (!_context._transform) return;  // not started yet
    // The event names must match those set in the clips; a name not listed here is ignored.
    if (e.is("OnItemEquip"))
        OnItemEquip();
    else if (e.is("OnWeaponSwitch"))
        OnWeaponSwitch(e.intParameter);
    else if (e.is("OnSwitchStart"))
        OnSwitchStart();
    else if (e.is("OnSwitchEnd"))
        OnSwitchEnd();
    else if (e.is("OnMagIn"))
        OnMagIn();
    else if (e.is("OnMagOut"))
        OnMagOut();
    else if (e.is("OnBolt"))
        OnBolt();
    else if (e.is("OnMeleeAttack"))
        OnMeleeAttack();
}

void DVPlayerAudioHandler::onStart() {
    _audioSource = get<engine::AudioSource>();
    // The mover keeps the body it set up on this object.
    if (auto* mover = get<CharacterController::DVCharacterController>()) _rigidBody = mover->_oldRigidBody;
    _controller = get<DVThirdPersonController>();
}

void DVPlayerAudioHandler::FootSteps() {
    DVThirdPersonController* c = _controller.get();
    // `Speed` is the squared input length, so 0.1 stands for a push of about 0.32. Below that,
    // step events from a clip still blending out make no sound.
    if (c && c->Context().Speed > 0.1f) CommonFunctions::PlayOneShotAudioClip(_audioSource.get(), _footSteps);
}

void DVPlayerAudioHandler::onAnimationEvent(const engine::AnimationEvent& e) {
    if (e.is("FootSteps")) FootSteps();
}

}  // namespace Dorvane::ThirdPersonController
