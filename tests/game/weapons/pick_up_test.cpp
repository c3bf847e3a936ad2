// Picking weapons up: the interaction button starts the pick-up animation, its event puts the
// weapon in reach where the rules say, dropping the one it replaces. One table, one character.
#include <functional>
#include <string>
#include <vector>

#include "game/player/weapons/dv_pick_up_ammo.hpp"
#include "game/player/weapons/dv_ui.hpp"
#include "game/shooter/shooter_fixture.hpp"

namespace {

using dv::DVWeaponType;
using dv::WeaponSlot;
constexpr auto P = DVWeaponType::Primary;
constexpr auto S = DVWeaponType::Secondary;
constexpr auto M = DVWeaponType::Melee;

// A weapon the character already has when the case begins. The label tells the two primary
// holsters' weapons apart; the secondary and melee rows use None.
struct Carried {
    const char* name;
    DVWeaponType type;
    const char* anchor;
    WeaponSlot label;
};

// One row of the rules. Places are the names where() returns, with "world" for a weapon nobody
// holds. A row with One holstered and Two in hand, for example, expects the new primary in
// "RightHandRef" labelled Second, and Two back in the world. The dropped name must equal one of
// the carried names, or be null when nothing is thrown.
struct PickUpCase {
    const char* what;
    std::vector<Carried> carried;
    DVWeaponType picked;
    /// Where the picked weapon ends, and its label.
    const char* endsIn;
    WeaponSlot label;
    /// The carried weapon thrown back into the world, if any.
    const char* dropped;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description instead of
// its raw bytes.
void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.what; }

class PickUpRules : public ShooterWorld, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpRules, PutsTheWeaponWhereTheRulesSay) {
    const PickUpCase& c = GetParam();
    make();
    // Kept in the order of c.carried, so index i below means the same weapon in both lists.
    std::vector<dv::DVWeapon*> carried;
    for (const Carried& k : c.carried) {
        dv::DVWeapon& w = weapon(k.name, k.type, {5, 0.1f, 5});
        carry(w, k.anchor, k.label);
        carried.push_back(&w);
    }
    frames(2);
    // Never passed to carry(), so it stays lying within reach. It is created after the others have
    // settled, which leaves it as the only thing to offer.
    dv::DVWeapon& picked = weapon("Picked", c.picked);
    seconds(0.3f);
    // Fatal on purpose: without an offer the button has nothing to take, and every later check
    // would fail for the wrong reason.
    ASSERT_EQ(ctx().CurrentPickUpItem.get(), &picked.gameObject()) << "the trigger offers what lies in reach";

    tap(engine::Key::E);
    // Long enough for the pick-up animation to reach the event that moves the weapon; the press
    // alone moves nothing.
    seconds(0.8f);

    EXPECT_EQ(where(picked), c.endsIn);
    EXPECT_EQ(picked.WeaponSlot, c.label);
    for (std::size_t i = 0; i < carried.size(); ++i) {
        // The null check comes first because building a std::string from null is undefined.
        // Comparing as a string is needed too, as == on two char pointers would compare addresses.
        const bool thrown = c.dropped && std::string(c.dropped) == c.carried[i].name;
        // Checked in both directions: the thrown weapon must be in the world, and every other
        // carried one must not be.
        EXPECT_EQ(where(*carried[i]) == "world", thrown) << c.carried[i].name;
        if (thrown) {
            EXPECT_EQ(carried[i]->WeaponSlot, WeaponSlot::None);
            EXPECT_EQ(carried[i]->gameObject().layer, kPickUpLayer) << "it can be picked up again";
            EXPECT_TRUE(hasBody(carried[i]->gameObject()));
        }
    }
    // False only in the row where a second melee weapon is refused. That weapon stays where it
    // lies, so its layer and the offer are not checked.
    const bool taken = std::string(c.endsIn) != "world";
    if (taken) {
        EXPECT_EQ(picked.gameObject().layer, kWeaponLayer);
    }
    // A thrown weapon lands in reach and is offered again; otherwise equipping cleared the offer.
    if (taken && !c.dropped) {
        EXPECT_EQ(ctx().CurrentPickUpItem.get(), nullptr);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PickUpRules, ::testing::Values(
    PickUpCase{"first primary, empty hands", {}, P, "RightHandRef", WeaponSlot::First, nullptr},
    PickUpCase{"first primary, hands full", {{"Pistol", S, "RightHandRef", WeaponSlot::None}}, P,
               "PrimarySlot1", WeaponSlot::First, nullptr},
    PickUpCase{"second primary, empty hands", {{"One", P, "PrimarySlot1", WeaponSlot::First}}, P,
               "RightHandRef", WeaponSlot::Second, nullptr},
    PickUpCase{"second primary, hands full", {{"One", P, "RightHandRef", WeaponSlot::First}}, P,
               "PrimarySlot2", WeaponSlot::Second, nullptr},
    PickUpCase{"third primary, empty hands: replaces the first holster",
               {{"One", P, "PrimarySlot1", WeaponSlot::First}, {"Two", P, "PrimarySlot2", WeaponSlot::Second}}, P,
               "PrimarySlot1", WeaponSlot::First, "One"},
    PickUpCase{"third primary, a primary in hand: replaces it",
               {{"One", P, "PrimarySlot1", WeaponSlot::First}, {"Two", P, "RightHandRef", WeaponSlot::Second}}, P,
               "RightHandRef", WeaponSlot::Second, "Two"},
    PickUpCase{"third primary, a secondary in hand: replaces it, labelled Second",
               {{"One", P, "PrimarySlot1", WeaponSlot::First}, {"Two", P, "PrimarySlot2", WeaponSlot::Second},
                {"Pistol", S, "RightHandRef", WeaponSlot::None}}, P, "RightHandRef", WeaponSlot::Second, "Pistol"},
    PickUpCase{"first secondary, empty hands", {}, S, "RightHandRef", WeaponSlot::None, nullptr},
    PickUpCase{"first secondary, hands full", {{"One", P, "RightHandRef", WeaponSlot::First}}, S,
               "SecondarySlot", WeaponSlot::None, nullptr},
    PickUpCase{"second secondary, a primary in hand: swaps the holstered one",
               {{"One", P, "RightHandRef", WeaponSlot::First}, {"Old", S, "SecondarySlot", WeaponSlot::None}}, S,
               "SecondarySlot", WeaponSlot::None, "Old"},
    PickUpCase{"second secondary in hand, holster empty: swaps the hand",
               {{"Old", S, "RightHandRef", WeaponSlot::None}}, S, "RightHandRef", WeaponSlot::None, "Old"},
    PickUpCase{"second melee, empty hands, one holstered: stays where it lies",
               {{"Old", M, "MeleeSlot", WeaponSlot::None}}, M, "world", WeaponSlot::None, nullptr},
    PickUpCase{"first melee, hands full", {{"One", P, "RightHandRef", WeaponSlot::First}}, M,
               "MeleeSlot", WeaponSlot::None, nullptr}
), [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in these names, and they must be
    // unique. "first primary, empty hands" becomes "first_primary__empty_hands", the comma and the
    // space giving one underscore each. The cast is needed because std::isalnum is undefined for
    // negative char values.
    std::string n = info.param.what;
    for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});
// clang-format on

struct AmmoPickUp : ShooterWorld {
    // Puts an ammo box within reach of the character. Boxes all land on the same spot, so a test
    // picks one up before it makes the next.
    engine::GameObject& box(const char* type, int rounds) {
        engine::GameObject& b = scene->create(std::string("Ammo ") + type);
        b.tag = "Ammo";
        b.layer = kPickUpLayer;
        b.transform().setPosition({0, 0.1f, 0.6f});
        b.add<engine::BoxCollider>().size = {0.3f, 0.2f, 0.2f};
        auto& a = b.add<dv::DVPickUpAmmo>();
        // Each box gets a data object of its own. Two boxes of "9mm" therefore share nothing but
        // the text, and their rounds can add up only if the reserve goes by that text.
        auto d = std::make_shared<dv::DVAmmoData>();
        d->AmmoType = type;
        a._data = d;
        a._ammount = rounds;
        return b;
    }
    // Waits for the trigger to offer the box, presses the button, then lets the animation reach
    // the event that takes it.
    void pickUp() {
        seconds(0.3f);
        tap(engine::Key::E);
        seconds(0.8f);
    }
};

TEST_F(AmmoPickUp, BoxesOfOneTypeAddUpAndEveryPanelShowsTheReserve) {
    make();
    dv::DVWeapon& rifle = weapon("Rifle", P, {5, 0.1f, 5});
    carry(rifle, "RightHandRef", WeaponSlot::First);
    std::vector<std::pair<int, std::string>> panels;
    // Subscribed after the rifle is in hand, so only updates from here on are recorded.
    dv::DVUIActions::SetPrimaryWeaponUI().subscribe(
        [&](int slot, engine::ui::SpritePtr, int mag, int reserve) {
            panels.push_back({slot, fmt::format("{}/{}", mag, reserve)});
        },
        controller);
    box("9mm", 20);
    pickUp();
    box("9mm", 15);
    pickUp();
    box("shells", 8);
    pickUp();
    EXPECT_EQ(ctx().Inventory().GetAmmo("9mm"), 35);
    EXPECT_EQ(ctx().Inventory().GetAmmo("shells"), 8) << "kept for a weapon not yet carried";
    ASSERT_FALSE(panels.empty());
    // Slot 1 with a full magazine of 30 and 20 + 15 in reserve. The shells came last, so a panel
    // that showed the latest box rather than the weapon's own ammo would read 30/8.
    EXPECT_EQ(panels.back(), (std::pair<int, std::string>{1, "30/35"}));
    EXPECT_EQ(scene->find("Ammo 9mm"), nullptr) << "each box is used up";
    EXPECT_EQ(ctx().CurrentPickUpItem.get(), nullptr);
}

TEST_F(AmmoPickUp, ReloadMovesWhatTheReserveHolds) {
    // 7 of 30 with 10 in reserve: 17 and 0; with 100: 30 and 77.
    for (auto [reserve, mag, left] : {std::tuple{10, 17, 0}, std::tuple{100, 30, 77}}) {
        SCOPED_TRACE(reserve);
        make();
        dv::DVWeapon& rifle = weapon("Rifle", P, {5, 0.1f, 5});
        carry(rifle, "RightHandRef", WeaponSlot::First);
        rifle._currentAmmo = 7;
        ctx().Inventory().AddItem({"9mm", dv::DVItemType::Bullet, reserve});
        tap(engine::Key::R);
        seconds(1.2f);
        EXPECT_EQ(rifle.CurrentAmmo(), mag);
        EXPECT_EQ(ctx().Inventory().GetAmmo("9mm"), left);
        // make() builds a new character on each pass. The old one has to go first, or two
        // characters would answer the same button; the frame after lets the destruction take
        // effect.
        for (auto* o : scene->all()) scene->destroy(*o);
        frames(1);
    }
}

}  // namespace
