/*
 * Puts together one animator controller in code and shares it among its callers. The parameters
 * are declared first, then the layers are added in the order of their index constants: whole-body
 * movement, the weapon hold, and one-shot actions on top. Game code steers it through the
 * parameters, whose names the transitions repeat as strings, so a renamed parameter must be
 * renamed in both places.
 */
#include "content/templates/second_character/shooter_controller.hpp"

#include <string>

#include "content/art/person/person_clips.hpp"
#include "content/art/person/shooter_clips.hpp"
#include "game/player/shooter/dv_state_behaviours.hpp"

namespace content {

namespace {

// IsGrounded starts true so that a character standing at the start counts as landed. The sixteen
// numbered triggers pair with the states of the same names in actionLayer.
void parameters(engine::AnimatorController& c) {
    c.addFloat("Hor").addFloat("Ver").addFloat("FreeMovement").addTrigger("Jump");
    c.addFloat("GroundDistance").addBool("IsGrounded", true).addTrigger("ItemPickUp").addBool("IsSwitching");
    c.addFloat("WeaponIndex").addTrigger("Reload").addBool("IsReload").addTrigger("MeleeAttack");
    c.addBool("IsMeleeAttacking");
    for (int i = 1; i <= 16; ++i) c.addTrigger("Switch" + std::to_string(i));
}

// Layer 0 is fetched, not added, unlike the two above it. A jump runs Move, JumpStart, InAir, Land
// and back to Move.
void baseLayer(engine::AnimatorController& c) {
    const PersonClips& p = personClips();
    const ShooterClips& s = shooterClips();
    auto& base = c.layer(0);
    base.name = "Base";
    // She faces the camera's heading and walks any way: the walk plays for every direction.
    base.addState("Move", engine::BlendTree::planar("Hor", "Ver",
                                                    {{p.idle, {0, 0}},
                                                     {s.walk, {0, 1}},
                                                     {s.walk, {0, -1}, 0.9f},
                                                     {s.walk, {1, 0}, 0.9f},
                                                     {s.walk, {-1, 0}, 0.9f}}));
    base.addState("JumpStart", p.jumpStart);
    base.addState("InAir", p.jumpAir);
    base.addState("Land", p.jumpLand);
    base.addState("PickUp", s.pickUp);
    base.state("Move").transitionTo("JumpStart").when("Jump").seconds(0.1f);
    // No condition is set here: the take-off clip hands over by itself once 90 percent of it has
    // played.
    base.state("JumpStart").transitionTo("InAir").exitAt(0.9f).seconds(0.15f);
    // The fall has no fixed length; InAir holds until IsGrounded turns true.
    base.state("InAir").transitionTo("Land").when("IsGrounded").seconds(0.08f);
    base.state("Land").transitionTo("Move").exitAt(0.6f).seconds(0.2f);
    // Can break in from any state, a jump included, and the way out leads to Move. toSelf(false)
    // keeps the pick-up from restarting itself.
    base.anyStateTo("PickUp").when("ItemPickUp").seconds(0.15f).toSelf(false);
    base.state("PickUp").transitionTo("Move").exitAt(0.95f).seconds(0.2f);
}

// The mask limits this layer to the upper body, so the legs keep walking beneath the hold.
void holdLayer(engine::AnimatorController& c) {
    const ShooterClips& s = shooterClips();
    auto& hold = c.addLayer("Hold", 1);
    hold.mask = engine::AvatarMask::upperBody();
    hold.ikPass = true;
    hold.addState("Nothing");
    hold.addState("LongGun", s.holdRifle);
    hold.addState("Pistol", s.holdPistol);
    hold.addState("Blade", s.holdBlade);
    // The names must match the states added above, and the numbers the WeaponIndex values that
    // game code sets.
    const std::pair<const char*, int> holds[] = {
        {"Nothing", kHoldNothing}, {"LongGun", kHoldLongGun}, {"Pistol", kHoldPistol}, {"Blade", kHoldBlade}};
    // WeaponIndex is a float, so each hold owns a band of half a unit either side of its number:
    // the pistol, 2, is chosen between 1.5 and 2.5. The condition stays true while the weapon is
    // held, and without toSelf(false) the state would keep entering itself.
    for (auto [state, index] : holds)
        hold.anyStateTo(state)
            .greater("WeaponIndex", static_cast<float>(index) - 0.5f)
            .less("WeaponIndex", static_cast<float>(index) + 0.5f)
            .seconds(0.2f)
            .toSelf(false);
}

// The actions share one pattern: a trigger enters the state from anywhere, the clip plays to its
// end, and the layer falls back to Empty.
void actionLayer(engine::AnimatorController& c) {
    const ShooterClips& s = shooterClips();
    auto& act = c.addLayer("Actions", 1);
    act.mask = engine::AvatarMask::upperBody();
    act.addState("Empty");
    for (int t = 1; t <= 16; ++t) {
        const std::string name = "Switch" + std::to_string(t);
        // Indexed from 1 to match the trigger names, so the table needs at least 17 entries and
        // entry 0 is not used here.
        act.addState(name, s.switches[static_cast<std::size_t>(t)]);
        act.anyStateTo(name).when(name).seconds(0.12f).toSelf(false);
        act.state(name).transitionTo("Empty").exitAt(1).seconds(0.1f);
    }
    // A long gun's reload racks the bolt; a pistol's works the slide.
    act.addState("ReloadLong", s.reloadRifle).addBehaviour<WeaponReloadEvent>();
    act.addState("ReloadPistol", s.reloadPistol).addBehaviour<WeaponReloadEvent>();
    // One Reload trigger serves both weapons and WeaponIndex picks the clip: a long gun, 1, lies
    // below 1.5 and a pistol, 2, above it.
    act.anyStateTo("ReloadLong").when("Reload").less("WeaponIndex", 1.5f).seconds(0.12f).toSelf(false);
    act.anyStateTo("ReloadPistol").when("Reload").greater("WeaponIndex", 1.5f).seconds(0.12f).toSelf(false);
    act.state("ReloadLong").transitionTo("Empty").exitAt(1).seconds(0.15f);
    act.state("ReloadPistol").transitionTo("Empty").exitAt(1).seconds(0.15f);
    act.addState("Strike", s.strike).addBehaviour<DVMeleeAttackEvent>();
    act.anyStateTo("Strike").when("MeleeAttack").seconds(0.08f).toSelf(false);
    act.state("Strike").transitionTo("Empty").exitAt(1).seconds(0.15f);
}

}  // namespace

// The controller is built once and the same pointer is returned afterwards, so a change made
// through it reaches every animator that uses it. finish() comes last, after all layers are in
// place.
engine::ControllerPtr secondCharacterController() {
    static const engine::ControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("second character");
        parameters(*c);
        baseLayer(*c);
        holdLayer(*c);
        actionLayer(*c);
        c->finish();
        return c;
    }();
    return controller;
}

}  // namespace content
