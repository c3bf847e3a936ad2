// The four switch buttons choose one of sixteen switch animations by what is in hand and what
// the holsters hold; the animation's events then holster and draw. Every row of the table is
// played through the real animator.
#include <map>
#include <string>

#include "game/shooter/shooter_fixture.hpp"

namespace {

using dv::DVWeaponType;
using dv::HandHolds;
using dv::WeaponSlot;

// Holster n of the rule table is entry n - 1 here. The order must match the kinds in arm() and the
// numbers holsterOf() returns.
const char* const kHolsters[] = {"PrimarySlot1", "PrimarySlot2", "SecondarySlot", "MeleeSlot"};

struct SwitchWorld : ShooterWorld {
    /// One weapon of each kind, each in its own holster.
    std::map<int, dv::DVWeapon*> arsenal;
    // Fills all four holsters and leaves the hand empty. The arsenal is keyed from 1, so a rule's
    // holster number finds its weapon directly and 0 is left to mean none.
    void arm() {
        make();
        const std::pair<DVWeaponType, WeaponSlot> kinds[] = {{DVWeaponType::Primary, WeaponSlot::First},
                                                             {DVWeaponType::Primary, WeaponSlot::Second},
                                                             {DVWeaponType::Secondary, WeaponSlot::None},
                                                             {DVWeaponType::Melee, WeaponSlot::None}};
        for (int i = 0; i < 4; ++i) {
            dv::DVWeapon& w =
                weapon(std::string("Held ") + std::to_string(i + 1), kinds[i].first, {8, 0.1f, 8});
            carry(w, kHolsters[i], kinds[i].second);
            arsenal[i + 1] = &w;
        }
    }
    /// Holster i's weapon into the hand instead (as a draw would leave it).
    void intoHand(int i) { carry(*arsenal[i], "RightHandRef", arsenal[i]->WeaponSlot); }
    // Turns what a rule says is in the hand into a holster number. The result 0 stands for an
    // empty hand, which callers test as false.
    int holsterOf(HandHolds h) {
        switch (h) {
            case HandHolds::PrimaryFirst:
                return 1;
            case HandHolds::PrimarySecond:
                return 2;
            case HandHolds::Secondary:
                return 3;
            case HandHolds::Melee:
                return 4;
            default:
                return 0;
        }
    }
    bool switching() { return ctx().Animator().IsSwitching(); }
};

}  // namespace

namespace Dorvane::ThirdPersonController {
// Has to be in the rule type's own namespace, since GoogleTest finds it by argument-dependent
// lookup. That is why the unnamed namespace is closed above and opened again below.
void PrintTo(const SwitchRule& r, std::ostream* os) {
    *os << "button " << r.button << " -> Switch" << r.trigger;
}
}  // namespace Dorvane::ThirdPersonController

namespace {

class SwitchTable : public SwitchWorld, public ::testing::WithParamInterface<dv::SwitchRule> {};

// Starts from four full holsters, moves the weapon the rule names into the hand, presses the
// button and compares the result with the rule's own columns.
TEST_P(SwitchTable, TheButtonPlaysItsSwitchAndTheEventsMoveTheWeapons) {
    const dv::SwitchRule& rule = GetParam();
    arm();
    const int inHand = holsterOf(rule.hand);
    // For a rule with an empty hand all four weapons stay holstered.
    if (inHand) intoHand(inHand);
    frames(2);

    // Relies on the digit keys having consecutive values: button 1 gives Digit1 + 0, button 4
    // gives Digit1 + 3.
    tap(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + rule.button - 1));
    const std::string state = "Switch" + std::to_string(rule.trigger);
    EXPECT_TRUE(character->get<engine::Animator>()->currentStateInfo(0).isName(state)) << "plays " << state;
    // The state begins with the press, but the switching flag is raised by an event inside the
    // animation, so a few frames have to pass first.
    frames(3);
    EXPECT_TRUE(switching()) << "bracketed by its start event";
    seconds(1);
    EXPECT_FALSE(switching());

    // Zero means the rule puts nothing away. Otherwise the weapon must be back in its own holster,
    // not just out of the hand.
    if (rule.holsters) {
        EXPECT_EQ(where(*arsenal[rule.holsters]), kHolsters[rule.holsters - 1]) << "put away";
    }
    // Zero means the rule draws nothing, and the hand must then end up empty.
    if (rule.draws) {
        EXPECT_EQ(where(*arsenal[rule.draws]), "RightHandRef") << "drawn";
        EXPECT_EQ(ctx().CurrentWeapon.get(), arsenal[rule.draws]);
        EXPECT_EQ(character->get<engine::Animator>()->getFloat("WeaponIndex"),
                  static_cast<float>(arsenal[rule.draws]->Data->WeaponIndex));
    } else {
        EXPECT_EQ(ctx().CurrentWeapon.get(), nullptr);
        EXPECT_EQ(character->get<engine::Animator>()->getFloat("WeaponIndex"), 0)
            << "set at the end from the hand";
    }
    // The label belongs to the weapon, not to where it hangs, so no switch may change it.
    for (auto& [i, w] : arsenal)
        EXPECT_EQ(w->WeaponSlot, i == 1 ? WeaponSlot::First : i == 2 ? WeaponSlot::Second : WeaponSlot::None);
}

INSTANTIATE_TEST_SUITE_P(Rows, SwitchTable,
                         ::testing::ValuesIn(dv::switchTable().begin(), dv::switchTable().end()),
                         [](const auto& info) {
                             // The three numbers keep the names unique, and the hand is printed as
                             // its enum value because only letters, digits and underscores are
                             // allowed.
                             return "Button" + std::to_string(info.param.button) + "_Hand" +
                                    std::to_string(static_cast<int>(info.param.hand)) + "_Switch" +
                                    std::to_string(info.param.trigger);
                         });

TEST_F(SwitchWorld, CombinationsOutsideTheTableAndBusyMomentsDoNothing) {
    // make() instead of arm(), so the holsters hold only what each step puts there.
    make();
    dv::DVWeapon& pistol = weapon("Pistol", DVWeaponType::Secondary, {8, 0.1f, 8});
    carry(pistol, "RightHandRef");
    frames(2);
    auto* anim = character->get<engine::Animator>();
    tap(engine::Key::Digit2);  // a secondary in hand and nothing in "PrimarySlot2"
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Idle"));

    dv::DVWeapon& rifle = weapon("Rifle", DVWeaponType::Primary, {8, 0.1f, 8});
    carry(rifle, "PrimarySlot1", WeaponSlot::First);
    // Set by hand to stand in for a running reload. It has to be cleared again below, or the
    // two-button step would be refused as well.
    anim->setBool("IsReload", true);
    tap(engine::Key::Digit1);
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Idle")) << "no switch during a reload";
    anim->setBool("IsReload", false);

    // Two buttons in one frame: only the first in order is handled.
    in->pressKey(engine::Key::Digit1);
    in->pressKey(engine::Key::Digit3);
    frames(1);
    in->releaseKey(engine::Key::Digit1);
    in->releaseKey(engine::Key::Digit3);
    // Digit1 with a secondary in hand and a rifle in the first holster. At the end the rifle is
    // drawn and the pistol holstered, so Digit3 had no effect.
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Switch8"));
    seconds(1);
    EXPECT_EQ(where(rifle), "RightHandRef");
    EXPECT_EQ(where(pistol), "SecondarySlot");
}

TEST_F(SwitchWorld, HolsteringClearsThePickUpOfferUntilTheTriggerOffersItAgain) {
    arm();
    intoHand(3);
    dv::DVWeapon& lying = weapon("Lying", DVWeaponType::Melee);
    seconds(0.2f);
    ASSERT_EQ(ctx().CurrentPickUpItem.get(), &lying.gameObject());
    // Called directly instead of through an animation, so the cleared offer can be seen before any
    // frame runs. The weapon still lies in reach, and the frames that follow offer it again.
    ctx().WeaponHandler().OnWeaponSwitch(ctx(), 3);
    EXPECT_EQ(ctx().CurrentPickUpItem.get(), nullptr);
    frames(2);
    EXPECT_EQ(ctx().CurrentPickUpItem.get(), &lying.gameObject());
}

}  // namespace
