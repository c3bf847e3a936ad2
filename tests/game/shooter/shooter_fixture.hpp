/*
 * Stands a third-person controller up in a small world so that tests can drive it with key presses
 * and elapsed frames. The constructor names the layers and binds the buttons; a test then calls
 * make() to build the character. ctx(), anchor(), hand() and carry() go through pointers that
 * make() sets, so they need it first. Weapons from weapon() lie in the world until the pick-up
 * runs or carry() hangs them on a named anchor. A trigger on the animator starts a clip, and the
 * clip's timed events drive the rest of the action.
 */
#pragma once
// A layered-controller character on flat ground, with a real animator whose clips raise the
// controller's events (pick-up, the sixteen switches from the game's own table, reload, strike),
// weapons to hand it, and the legacy buttons the controller reads.
#include <memory>
#include <string>

#include "engine/anim/controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/layers.hpp"
#include "game/player/player_fixture.hpp"
#include "game/player/shooter/dv_character_controller.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/shooter/dv_state_behaviours.hpp"
#include "game/player/shooter/dv_third_person_controller.hpp"
#include "game/player/weapons/dv_weapon.hpp"
#include "game/player/weapons/dv_weapon_steps.hpp"
#include "game/shooter/bodies.hpp"

namespace dv = Dorvane::ThirdPersonController;

struct ShooterWorld : PlayerWorld {
    static constexpr int kPickUpLayer = 11, kWeaponLayer = 12, kPlayerLayer = 8;

    engine::GameObject* character = nullptr;
    dv::DVThirdPersonController* controller = nullptr;
    engine::GameObject* eye = nullptr;

    ShooterWorld() {
        engine::setLayerName(kPickUpLayer, "ItemPickUp");
        engine::setLayerName(kWeaponLayer, "Weapon");
        engine::setLayerName(kPlayerLayer, "Player");
        in->defineButton("Fire", {engine::Key::MouseLeft});
        in->defineButton("Interaction", {engine::Key::E});
        in->defineButton("Reload", {engine::Key::R});
        in->defineButton("Switch1", {engine::Key::Digit1});
        in->defineButton("Switch2", {engine::Key::Digit2});
        in->defineButton("Switch3", {engine::Key::Digit3});
        in->defineButton("Switch4", {engine::Key::Digit4});
        in->defineButton("Jump", {engine::Key::Space});
    }

    /// A clip of `length` seconds that only raises events.
    static engine::ClipPtr eventClip(const std::string& name, float length,
                                     const std::vector<std::pair<float, std::string>>& events,
                                     const std::vector<std::pair<float, int>>& switches = {}) {
        auto c = std::make_shared<engine::AnimationClip>(name, length);
        for (auto& [t, f] : events) c->addEvent(t, f);
        // A switch event carries the holster index as its argument. The moves go in after the end
        // event although they happen earlier, so finish() has to wait until the list is complete.
        for (auto& [t, i] : switches) c->addEvent(t, "OnWeaponSwitch", i);
        c->finish();
        return c;
    }

    /// The parameters the controller needs, and a state per action: each switch animation raises
    /// the holster indices of the game's switch table between its start and end events.
    static engine::ControllerPtr shooterController() {
        auto c = std::make_shared<engine::AnimatorController>("shooter");
        c->addFloat("Hor").addFloat("Ver").addFloat("FreeMovement").addTrigger("Jump");
        c->addFloat("GroundDistance").addBool("IsGrounded").addTrigger("ItemPickUp").addBool("IsSwitching");
        c->addFloat("WeaponIndex").addTrigger("Reload").addBool("IsReload").addTrigger("MeleeAttack");
        c->addBool("IsMeleeAttacking");
        auto& base = c->layer(0);
        base.addState("Idle");
        // The trigger can cut in from whatever state is playing but does not restart its own
        // state, and once the clip has played through, the state falls back to Idle. With no blend
        // time, an event's time in the clip is also its time since the state was entered. The
        // state is returned so that a behaviour can be hung on it.
        auto action = [&](const std::string& state, const std::string& trigger,
                          engine::ClipPtr clip) -> engine::AnimatorState& {
            auto& s = base.addState(state, clip);
            base.anyStateTo(state).when(trigger).seconds(0).toSelf(false);
            s.transitionTo("Idle").exitAt(1).seconds(0);
            return s;
        };
        action("PickUp", "ItemPickUp", eventClip("pick-up", 0.5f, {{0.25f, "OnItemEquip"}}));
        for (int t = 1; t <= 16; ++t) {
            const std::string name = "Switch" + std::to_string(t);
            c->addTrigger(name);
            std::vector<std::pair<float, int>> moves;
            // Moves fall at 0.2, 0.4 and so on, between the start event at 0.02 and the end at
            // 0.65. Three fit, the third at 0.6; a fourth would land at 0.8, past the clip's 0.7
            // seconds.
            float at = 0.2f;
            for (int index : dv::switchEvents(t)) {
                moves.push_back({at, index});
                at += 0.2f;
            }
            action(name, name,
                   eventClip(name, 0.7f, {{0.02f, "OnSwitchStart"}, {0.65f, "OnSwitchEnd"}}, moves));
        }
        action("Reload", "Reload",
               eventClip("reload", 0.9f, {{0.2f, "OnMagOut"}, {0.5f, "OnMagIn"}, {0.7f, "OnBolt"}}))
            .addBehaviour<WeaponReloadEvent>();
        action("Melee", "MeleeAttack", eventClip("strike", 0.6f, {{0.3f, "OnMeleeAttack"}}))
            .addBehaviour<DVMeleeAttackEvent>();
        c->finish();
        return c;
    }

    /// The character, its bones with their five anchors, the main camera behind it; `shooter`
    /// gives it the shooter layer. Runs a frame so it has started.
    dv::DVThirdPersonController& make(bool shooter = true) {
        ground();
        eye = &camera();
        // Components get their settings inside this callback, ahead of the two frames run below;
        // _states in particular decides which steps the controller builds.
        rt.buildInto(*scene, [&](engine::Scene& s) {
            engine::GameObject& p = s.create("Shooter");
            p.layer = kPlayerLayer;
            auto& anim = p.add<engine::Animator>();
            anim.setController(shooterController());
            engine::GameObject& hips = s.create("Hips", &p.transform());
            hips.transform().setLocalPosition({0, 1, 0});
            engine::GameObject& spine = s.create("Spine", &hips.transform());
            engine::GameObject& hand = s.create("RightHand", &spine.transform());
            hand.transform().setLocalPosition({0.3f, 0.2f, 0.2f});
            engine::GameObject& leg = s.create("LeftUpperLeg", &hips.transform());
            s.create("RightHandRef", &hand.transform());
            s.create("PrimarySlot1", &spine.transform());
            s.create("PrimarySlot2", &spine.transform());
            s.create("MeleeSlot", &spine.transform());
            s.create("SecondarySlot", &leg.transform());
            // The sphere spans heights from -0.2 to 2.2, so it also takes in things on the ground.
            // At height 0.1 it reaches the square root of 1.44 - 0.81, about 0.79 m sideways,
            // which includes weapon()'s default spot 0.6 m ahead.
            auto& reach = p.add<engine::SphereCollider>();
            reach.isTrigger = true;
            reach.radius = 1.2f;
            reach.center = {0, 1, 0};
            auto& mover = p.add<Dorvane::CharacterController::DVCharacterController>();
            mover._colliderData.Radius = 0.3f;
            mover._colliderData.Height = 1.7f;
            // A centre at half the height puts the capsule's bottom at the character's origin:
            // 0.85 - 1.7 / 2 = 0.
            mover._colliderData.Center = {0, 0.85f, 0};
            // Only layer 0 counts as ground; the character is on layer 8 and so cannot stand on
            // itself.
            mover._groundCheckerData.Layer = engine::layerBit(0);
            p.add<DVInputHandler>();
            auto& c = p.add<dv::DVThirdPersonController>();
            // Each character gets fresh data, so a test can change MoveSpeed without touching
            // another test's.
            c._context._data = std::make_shared<dv::DVPlayerData>();
            c._context._data->DamageLayer = engine::layerBit(0);
            if (shooter) c._states = {dv::PlayerState::Shooter};
            character = &p;
        });
        controller = character->get<dv::DVThirdPersonController>();
        frames(2);
        return *controller;
    }
    dv::DVPlayerContext& ctx() { return controller->Context(); }

    static std::shared_ptr<dv::DVWeaponData> data(dv::DVWeaponType type,
                                                  dv::FireType fire = dv::FireType::Semi,
                                                  const std::string& ammo = "9mm") {
        auto d = std::make_shared<dv::DVWeaponData>();
        d->WeaponName = type == dv::DVWeaponType::Primary     ? "Rifle"
                        : type == dv::DVWeaponType::Secondary ? "Pistol"
                                                              : "Machete";
        d->WeaponType = type;
        // A melee weapon gets FireType::None whatever the caller passed.
        d->FireType = type == dv::DVWeaponType::Melee ? dv::FireType::None : fire;
        d->WeaponIndex = 1 + static_cast<int>(type);
        d->AmmoType = ammo;
        d->MagSize = 30;
        d->Range = 60;
        d->Damage = 10;
        d->FireRate = 0.1f;
        return d;
    }

    /// A weapon lying in the world, as a pick-up: tag "Weapon", layer "ItemPickUp", a body.
    dv::DVWeapon& weapon(const std::string& name, dv::DVWeaponType type, engine::Vec3 at = {0, 0.1f, 0.6f},
                         dv::FireType fire = dv::FireType::Semi) {
        engine::GameObject& w = scene->create(name);
        w.tag = "Weapon";
        w.layer = kPickUpLayer;
        w.transform().setPosition(at);
        w.add<engine::BoxCollider>().size = {0.1f, 0.1f, 0.5f};
        // addBody() is used because this file sees the animation headers and cannot include the
        // rigid body's as well.
        addBody(w);
        w.add<engine::AudioSource>();
        auto& dw = w.add<dv::DVWeapon>();
        dw.Data = data(type, fire);
        return dw;
    }

    engine::GameObject& anchor(const char* name) {
        return character->transform().findDeep(name)->gameObject();
    }
    engine::GameObject& hand() { return anchor("RightHandRef"); }

    /// Hangs a weapon from an anchor as a carried one, the way the handler does.
    void carry(dv::DVWeapon& w, const char* anchorName, dv::WeaponSlot label = dv::WeaponSlot::None) {
        // This skips the pick-up and its animation. The frame afterwards gives the controller an
        // update in which to take notice of the weapon.
        ctx().WeaponHandler().EquipWeapon(ctx(), w, w.Data->WeaponHandPosition, anchor(anchorName), label);
        frames(1);
    }

    /// Where a weapon hangs now: its anchor's name, or "world".
    static std::string where(const dv::DVWeapon& w) {
        // Only the direct parent is looked at, so a weapon in the hand reads "RightHandRef" and
        // not "RightHand"; one with no parent is lying free.
        const engine::Transform* p = w.transform().parent();
        return p ? p->gameObject().name : "world";
    }

    void tap(engine::Key k) {
        // The key stays down across one frame so that its update sees the press; the release runs
        // no frame of its own.
        in->pressKey(k);
        frames(1);
        in->releaseKey(k);
    }
};
