// The walker's melee weapon: cycling with Q and its indicators, the swing's cooldown and its end
// event, unarmed attacks, and the crosshair flash on a hit.
#include "game/player/melee/melee_weapon.hpp"
#include "engine/anim/animator.hpp"
#include "engine/input/actions.hpp"
#include "engine/ui/graphic.hpp"
#include "game/player/player_fixture.hpp"

namespace {

struct MeleeWorld : PlayerWorld {
    MeleeWeapon* melee = nullptr;
    engine::GameObject *inHand = nullptr, *emptyHands = nullptr, *button = nullptr;
    std::vector<engine::GameObject*> models;

    // A swing of 0.6 s that starts from any state without blending and returns to idle at its end.
    // EndAttack comes at 0.55 s, so the tests' waits of 0.7 s go past both the event and the clip.
    static engine::ControllerPtr swingController() {
        auto c = std::make_shared<engine::AnimatorController>("melee");
        c->addTrigger("MeleeTrigger");
        c->layer(0).addState("Idle");
        auto clip = std::make_shared<engine::AnimationClip>("swing", 0.6f);
        clip->addEvent(0.3f, "ActivateWeapon");
        clip->addEvent(0.55f, "EndAttack");
        clip->finish();
        c->layer(0).addState("Swing", clip);
        c->layer(0).anyStateTo("Swing").when("MeleeTrigger").seconds(0);
        c->layer(0).state("Swing").transitionTo("Idle").exitAt(1).seconds(0);
        c->finish();
        return c;
    }

    MeleeWeapon& make(int weaponCount, float cooldown = 0.5f) {
        camera();
        inHand = &scene->create("Slot Active");
        emptyHands = &scene->create("Slot 0 Active");
        button = &scene->create("Attack Button");
        // Everything is built in one go, so the weapon list and slots are filled before the
        // component's first frame.
        rt.buildInto(*scene, [&](engine::Scene& s) {
            engine::GameObject& p = s.create("Player");
            p.add<engine::Animator>().setController(swingController());
            for (int i = 0; i < weaponCount; ++i) {
                engine::GameObject& m = s.create("Weapon " + std::to_string(i), &p.transform());
                auto& d = m.add<ZtWeaponData>();
                // The damage is 10 plus the index, so it tells which weapon is equipped: 11 means
                // index 1.
                d.data = {"Crowbar", 10.0f + i, 2, cooldown};
                models.push_back(&m);
            }
            auto& w = p.add<MeleeWeapon>();
            for (auto* m : models) w.weapons.emplace_back(m);
            w.slotActive = inHand;
            w.slot0Active = emptyHands;
            w.AttackButton = button;
            melee = &w;
        });
        frames(1);
        return *melee;
    }
    // Calls the handler directly with an empty context, leaving the key binding to the last test.
    void attack() { melee->Attack(engine::InputActionContext{}); }
};

TEST_F(MeleeWorld, QCyclesTheWeaponsAndOnlyTheFirstShowsTheInHandIndicator) {
    make(3);
    // The last of three weapons, so the next Q has to wrap round to index 0.
    melee->currentWeaponIndex = 2;
    in->pressKey(engine::Key::Q);
    frames(1);
    in->releaseKey(engine::Key::Q);
    EXPECT_EQ(melee->currentWeaponIndex, 0);
    EXPECT_TRUE(models[0]->activeSelf());
    EXPECT_TRUE(inHand->activeSelf());
    EXPECT_FALSE(emptyHands->activeSelf());
    // A frame with the key up, so that the next press counts as a new one.
    frames(1);
    in->pressKey(engine::Key::Q);
    frames(1);
    in->releaseKey(engine::Key::Q);
    EXPECT_TRUE(models[1]->activeSelf());
    EXPECT_FALSE(models[0]->activeSelf());
    EXPECT_TRUE(melee->hasWeapon);
    EXPECT_FALSE(inHand->activeSelf()) << "index 1 leaves the indicators as the reset left them";
    EXPECT_TRUE(emptyHands->activeSelf());
    EXPECT_FLOAT_EQ(melee->currentWeaponDamage, 11);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(MeleeWorld, QWithNoWeaponsDoesNothing) {
    // With an empty list there is no index to go to, so Q must leave the player unarmed.
    make(0);
    in->pressKey(engine::Key::Q);
    frames(2);
    EXPECT_FALSE(melee->hasWeapon);
}

TEST_F(MeleeWorld, ASwingWaitsStrictlyPastItsCooldownAndForItsEndEvent) {
    make(1, 0.5f);
    melee->EquipWeapon(0);
    seconds(1);
    attack();
    EXPECT_TRUE(melee->isAttacking);
    EXPECT_TRUE(log.logged("Attacking"));
    const double first = melee->lastAttackTime;
    seconds(0.7f);
    EXPECT_FALSE(melee->isAttacking) << "the swing's end event";
    // The swing has ended, so only the cooldown can refuse this attack. Exactly 0.5 s has passed,
    // which is not more than 0.5; one frame later it is, and the attack goes through.
    melee->lastAttackTime = engine::time().time - 0.5;
    attack();
    EXPECT_DOUBLE_EQ(melee->lastAttackTime, engine::time().time - 0.5) << "exactly at the cooldown: nothing";
    frames(1);
    attack();
    EXPECT_TRUE(melee->isAttacking);
    EXPECT_GT(melee->lastAttackTime, first);
}

TEST_F(MeleeWorld, UnequippingMidSwingHidesTheWeaponButTheSwingRunsToItsEnd) {
    make(1, 0);
    melee->EquipWeapon(0);
    // Even a cooldown of 0 needs some time to pass, because the comparison is strict.
    frames(1);
    attack();
    // An index of -1 means empty hands. The swing plays on the player's animator and not on the
    // weapon model, so hiding the model does not stop the end event.
    melee->EquipWeapon(-1);
    EXPECT_FALSE(models[0]->activeSelf());
    EXPECT_FALSE(button->activeSelf()) << "the attack button goes with it";
    EXPECT_TRUE(emptyHands->activeSelf());
    EXPECT_TRUE(melee->isAttacking);
    seconds(0.7f);
    EXPECT_FALSE(melee->isAttacking);
}

TEST_F(MeleeWorld, AttackingUnarmedOnlySaysSo) {
    // The weapon is in the list but was never equipped, and that alone does not arm the player.
    make(1);
    attack();
    EXPECT_TRUE(log.logged(" Player has not a weapon"));
    EXPECT_FALSE(melee->isAttacking);
}

TEST_F(MeleeWorld, TheAttackActionIsPOnTheKeyboard) {
    make(1, 0);
    melee->EquipWeapon(0);
    frames(1);
    // Goes through the input system, unlike attack(), so it also proves that the action is bound
    // and reaches the handler.
    in->pressKey(engine::Key::P);
    frames(1);
    EXPECT_TRUE(melee->isAttacking);
}

}  // namespace
