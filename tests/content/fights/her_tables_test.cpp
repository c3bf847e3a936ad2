// Her weapons as the game gives them: her own controller and clips, her anchors, the real guns,
// blade and rounds, and the keys a player presses. The pick-up rules and the switch table are
// written out here as the rules read, and each row is played through her animator and its events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/templates/weapons/weapon_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/shooter/dv_third_person_controller.hpp"
#include "game/player/weapons/dv_weapon.hpp"
#include "support/headless_host.hpp"
#include "support/log_capture.hpp"
#include "yards/yards.hpp"

namespace {

namespace dv = Dorvane::ThirdPersonController;
using content::art::WeaponKind;
using dv::WeaponSlot;

// Drives her through two tables of rows, one for the number keys and one for the interact key. The
// shared fixture loads the scrapyard, has the game's manager switch to her and clears the loose
// weapons. A test then hangs weapons on her anchors through the handler's own EquipWeapon, presses
// a key and lets frames run. Results are read from the name of a weapon's parent, from its slot
// label and from the context's current weapon. The array's indices 1 to 4 are the holster numbers
// used by the switch rows.
const char* const kHolster[] = {"", "PrimarySlot1", "PrimarySlot2", "SecondarySlot", "MeleeSlot"};
constexpr const char* kHand = "RightHandRef";

// The log is declared before the host, so it is destroyed after it and still exists while the host
// shuts down. The raw pointers belong to the loaded scene and are valid only as long as the host
// keeps it. A fatal failure in SetUp skips the test body, but TearDown still runs, which is why it
// touches nothing but the log.
struct HerYard : ::testing::Test {
    LogCapture log;
    std::unique_ptr<engine::Host> host;
    engine::Scene* scene = nullptr;
    engine::GameObject* her = nullptr;
    dv::DVThirdPersonController* controller = nullptr;

    void SetUp() override {
        host = std::make_unique<engine::Host>(headlessOptions(3));
        ASSERT_TRUE(host->ok());
        yards::registerAll(host->runtime());
        host->runtime().loadSceneNow("yard-scrapyard");
        scene = &host->runtime().scene();
        frames(2);
        GameManager* hub = GameManager::Vantor.get();
        ASSERT_TRUE(hub);
        // The switch must come before the search below, which needs her controller in the scene;
        // three frames pass in between.
        hub->SwitchPlayer();
        frames(3);
        // Keeps the last controller found, and stays null if there is none, which the next check
        // turns into a fatal failure.
        for (auto* c : scene->findObjectsOfType<dv::DVThirdPersonController>()) controller = c;
        ASSERT_TRUE(controller);
        her = &controller->gameObject();
        // The yard's own pick-ups lie far off; these tests bring their own.
        for (dv::DVWeapon* w : scene->findObjectsOfType<dv::DVWeapon>())
            if (!w->transform().parent()) scene->destroy(w->gameObject());
        frames(2);
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host->step(1.0f / 30);
    }
    // The cast drops a part frame: 0.5 gives 15 steps, and anything under a thirtieth of a second
    // gives none.
    void seconds(float s) { frames(static_cast<int>(s * 30)); }
    // Holds the key down for one whole frame and releases it for another, so the game sees both
    // edges. A tap therefore costs two frames of the time being tested. A key the host refuses
    // ends this helper, not the test that called it.
    void tap(const char* key) {
        ASSERT_TRUE(host->input().pressKey(key));
        frames(1);
        host->input().releaseKey(key);
        frames(1);
    }
    dv::DVPlayerContext& ctx() { return controller->Context(); }
    // The name must exist somewhere below her transform, since the result of the search is used
    // without a check.
    engine::GameObject& anchor(const char* name) { return her->transform().findDeep(name)->gameObject(); }

    /// A real weapon of the game, lying `metres` in front of her feet.
    dv::DVWeapon& lying(WeaponKind kind, const std::string& name, float metres = 0.5f) {
        // Measured along her facing at the moment of the call, so a weapon does not follow her if
        // she turns or moves afterwards.
        const engine::Vec3 at = her->transform().position() + her->transform().forward() * metres;
        engine::GameObject& w =
            scene->instantiate(content::weaponPickupTemplate(kind), at + engine::Vec3(0, 0.2f, 0));
        w.name = name;
        return *w.get<dv::DVWeapon>();
    }
    /// A weapon already carried on an anchor, as a pick-up or a switch would leave it.
    dv::DVWeapon& carried(WeaponKind kind, const std::string& name, const char* at, WeaponSlot label) {
        // Starts thirty metres off, not the half metre at which the pick-up test expects an offer,
        // and is then moved to the anchor by the handler.
        dv::DVWeapon& w = lying(kind, name, 30);
        ctx().WeaponHandler().EquipWeapon(ctx(), w, w.Data->WeaponHandPosition, anchor(at), label);
        frames(1);
        return w;
    }
    // Looks one level up only: a weapon hung on a child of an anchor would report that child's
    // name. No parent at all reads as "world", which is how a dropped or untouched weapon is
    // recognised.
    static std::string where(const dv::DVWeapon& w) {
        const engine::Transform* p = w.transform().parent();
        return p ? p->gameObject().name : "world";
    }
};

// --- the switch table ------------------------------------------------------------------------

enum class Hand { Nothing, First, Second, Secondary, Melee };

// One key press and its outcome. {1, Second, 4, 2, 1} reads: with the shotgun in hand, key 1 plays
// Switch4, hangs the shotgun on PrimarySlot2 and draws the rifle from PrimarySlot1. {1, First, 1,
// 1, 0} puts the rifle away and draws nothing. The table pairs the four buttons with the five hand
// states, twenty rows in all.
struct SwitchRow {
    int button;
    // Its numeric value doubles as an index: First to Melee are 1 to 4, matching the holsters and
    // the weapons built in the test, and Nothing is 0.
    Hand hand;
    // Drawing into empty hands and putting the same weapon away share a trigger, so Switch1, 2, 5
    // and 10 appear twice and the sixteen triggers cover twenty rows.
    int trigger;
    /// Holster put away and holster drawn from (0: none).
    int holsters, draws;
};

// clang-format off
const SwitchRow kSwitchRows[] = {
    {1, Hand::Nothing, 1, 0, 1},  {1, Hand::First, 1, 1, 0},  {1, Hand::Second, 4, 2, 1},
    {1, Hand::Secondary, 8, 3, 1}, {1, Hand::Melee, 14, 4, 1},
    {2, Hand::Nothing, 2, 0, 2},  {2, Hand::Second, 2, 2, 0}, {2, Hand::First, 3, 1, 2},
    {2, Hand::Secondary, 9, 3, 2}, {2, Hand::Melee, 15, 4, 2},
    {3, Hand::Nothing, 5, 0, 3},  {3, Hand::Secondary, 5, 3, 0}, {3, Hand::First, 6, 1, 3},
    {3, Hand::Second, 7, 2, 3},   {3, Hand::Melee, 16, 4, 3},
    {4, Hand::Nothing, 10, 0, 4}, {4, Hand::Melee, 10, 4, 0}, {4, Hand::Secondary, 11, 3, 4},
    {4, Hand::First, 12, 1, 4},   {4, Hand::Second, 13, 2, 4},
};
// clang-format on

void PrintTo(const SwitchRow& r, std::ostream* os) {
    *os << "button " << r.button << " hand " << static_cast<int>(r.hand) << " -> Switch" << r.trigger;
}

class HerSwitches : public HerYard, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(HerSwitches, TheButtonPlaysItsSwitchAndItsEventsMoveTheWeapons) {
    const SwitchRow& row = GetParam();
    // One weapon for each holster: two long guns, the pistol, the blade.
    dv::DVWeapon* arms[5] = {};
    // The index has to equal the holster number, because the rows address both arrays with the
    // same value.
    arms[1] = &carried(WeaponKind::Rifle, "Held Rifle", kHolster[1], WeaponSlot::First);
    arms[2] = &carried(WeaponKind::Shotgun, "Held Shotgun", kHolster[2], WeaponSlot::Second);
    arms[3] = &carried(WeaponKind::Pistol, "Held Pistol", kHolster[3], WeaponSlot::None);
    arms[4] = &carried(WeaponKind::Machete, "Held Machete", kHolster[4], WeaponSlot::None);
    const int inHand = static_cast<int>(row.hand);
    if (inHand) {
        dv::DVWeapon& w = *arms[inHand];
        // Takes the weapon from its holster into the hand and passes its own label back in, so a
        // long gun stays First or Second while held.
        ctx().WeaponHandler().EquipWeapon(ctx(), w, w.Data->WeaponHandPosition, anchor(kHand), w.WeaponSlot);
    }
    seconds(0.5f);

    tap(std::to_string(row.button).c_str());
    auto* animator = her->get<engine::Animator>();
    bool played = false;
    // Polls for up to ten frames. Both the current and the next state are looked at on each layer,
    // because a switch that is still blending in shows up only as the next one.
    for (int i = 0; i < 10 && !played; ++i) {
        for (int layer = 0; layer < animator->layerCount(); ++layer)
            played = played ||
                     animator->currentStateInfo(layer).isName("Switch" + std::to_string(row.trigger)) ||
                     animator->nextStateInfo(layer).isName("Switch" + std::to_string(row.trigger));
        if (!played) frames(1);
    }
    EXPECT_TRUE(played) << "plays Switch" << row.trigger;
    // Leaves time for the clip's events to move the weapons; the parents checked below change
    // through those events, not at the key press.
    seconds(2.5f);

    // Zero means that nothing is put away, as when she starts with empty hands.
    if (row.holsters) {
        EXPECT_EQ(where(*arms[row.holsters]), kHolster[row.holsters]) << "put away";
    }
    if (row.draws) {
        EXPECT_EQ(where(*arms[row.draws]), kHand) << "drawn";
        EXPECT_EQ(ctx().CurrentWeapon.get(), arms[row.draws]);
    } else {
        // With nothing to draw, the weapon just put away must also have been cleared from the
        // context, not merely hung up.
        EXPECT_EQ(ctx().CurrentWeapon.get(), nullptr) << "hands empty";
    }
    // Switching moves the long guns but must not relabel them, so both are checked even in rows
    // that use the pistol or the blade.
    EXPECT_EQ(arms[1]->WeaponSlot, WeaponSlot::First);
    EXPECT_EQ(arms[2]->WeaponSlot, WeaponSlot::Second);
}

// Button and hand together are unique in the table, which test names must be; the second row for
// key 1 becomes Button1Hand1Switch1.
INSTANTIATE_TEST_SUITE_P(Rows, HerSwitches, ::testing::ValuesIn(kSwitchRows), [](const auto& info) {
    return "Button" + std::to_string(info.param.button) + "Hand" +
           std::to_string(static_cast<int>(info.param.hand)) + "Switch" + std::to_string(info.param.trigger);
});

// --- the pick-up rules -----------------------------------------------------------------------

struct Carry {
    WeaponKind kind;
    const char* name;
    // An anchor's name: a holster or the hand.
    const char* at;
    WeaponSlot label;
};

// What she carries, what lies before her and how it must end. With rifle and shotgun holstered and
// a pistol in hand, a new rifle goes to the hand as Second and the pistol falls, although both
// primaries stay.
struct PickUpRow {
    const char* what;
    // Equipped in the order written.
    std::vector<Carry> carrying;
    WeaponKind picked;
    // An anchor's name, or "world" where the rules leave the new weapon on the ground.
    const char* endsIn;
    WeaponSlot label;
    /// The carried weapon thrown back into the world, if any.
    const char* dropped;
};

void PrintTo(const PickUpRow& r, std::ostream* os) { *os << r.what; }

constexpr auto Rifle = WeaponKind::Rifle, Shotgun = WeaponKind::Shotgun, Pistol = WeaponKind::Pistol,
               Machete = WeaponKind::Machete;

// clang-format off
const PickUpRow kPickUpRows[] = {
    {"no primary, hands empty: into the hand, First", {}, Rifle, kHand, WeaponSlot::First, nullptr},
    {"no primary, hands full: into the first holster, First",
     {{Pistol, "Old Pistol", kHand, WeaponSlot::None}}, Rifle, "PrimarySlot1", WeaponSlot::First, nullptr},
    {"one primary, hands empty: into the hand, Second",
     {{Rifle, "Old Rifle", "PrimarySlot1", WeaponSlot::First}}, Shotgun, kHand, WeaponSlot::Second, nullptr},
    {"one primary, hands full: into the second holster, Second",
     {{Rifle, "Old Rifle", kHand, WeaponSlot::First}}, Shotgun, "PrimarySlot2", WeaponSlot::Second, nullptr},
    {"two primaries, hands empty: the first holster's is dropped and replaced",
     {{Rifle, "Old Rifle", "PrimarySlot1", WeaponSlot::First}, {Shotgun, "Old Shotgun", "PrimarySlot2", WeaponSlot::Second}},
     Rifle, "PrimarySlot1", WeaponSlot::First, "Old Rifle"},
    {"two primaries, a secondary in hand: the hand's is dropped, the new one Second",
     {{Rifle, "Old Rifle", "PrimarySlot1", WeaponSlot::First}, {Shotgun, "Old Shotgun", "PrimarySlot2", WeaponSlot::Second},
      {Pistol, "Old Pistol", kHand, WeaponSlot::None}},
     Rifle, kHand, WeaponSlot::Second, "Old Pistol"},
    {"two primaries, the First in hand: it is dropped, the new one First",
     {{Rifle, "Old Rifle", kHand, WeaponSlot::First}, {Shotgun, "Old Shotgun", "PrimarySlot2", WeaponSlot::Second}},
     Rifle, kHand, WeaponSlot::First, "Old Rifle"},
    {"no secondary, hands empty: into the hand", {}, Pistol, kHand, WeaponSlot::None, nullptr},
    {"no secondary, hands full: into its holster",
     {{Rifle, "Old Rifle", kHand, WeaponSlot::First}}, Pistol, "SecondarySlot", WeaponSlot::None, nullptr},
    {"one secondary holstered, hands full: the holstered one is dropped and replaced",
     {{Rifle, "Old Rifle", kHand, WeaponSlot::First}, {Pistol, "Old Pistol", "SecondarySlot", WeaponSlot::None}},
     Pistol, "SecondarySlot", WeaponSlot::None, "Old Pistol"},
    {"one secondary in hand, holster empty: the hand's is dropped and replaced",
     {{Pistol, "Old Pistol", kHand, WeaponSlot::None}}, Pistol, kHand, WeaponSlot::None, "Old Pistol"},
    {"one secondary holstered, hands empty: it stays where it lies",
     {{Pistol, "Old Pistol", "SecondarySlot", WeaponSlot::None}}, Pistol, "world", WeaponSlot::None, nullptr},
    {"one melee holstered, hands full: the holstered one is dropped and replaced",
     {{Machete, "Old Machete", "MeleeSlot", WeaponSlot::None}, {Rifle, "Old Rifle", kHand, WeaponSlot::First}},
     Machete, "MeleeSlot", WeaponSlot::None, "Old Machete"},
    {"one melee holstered, hands empty: it stays where it lies",
     {{Machete, "Old Machete", "MeleeSlot", WeaponSlot::None}}, Machete, "world", WeaponSlot::None, nullptr},
    {"no melee, hands full: into its holster",
     {{Rifle, "Old Rifle", kHand, WeaponSlot::First}}, Machete, "MeleeSlot", WeaponSlot::None, nullptr},
};
// clang-format on

class HerPickUps : public HerYard, public ::testing::WithParamInterface<PickUpRow> {};

TEST_P(HerPickUps, TheInteractKeyPicksUpWhereTheRulesSay) {
    const PickUpRow& row = GetParam();
    std::vector<dv::DVWeapon*> carrying;
    // Kept in row order, so the index in the last loop pairs a weapon with its entry in the row.
    for (const Carry& c : row.carrying) carrying.push_back(&carried(c.kind, c.name, c.at, c.label));
    seconds(0.5f);
    dv::DVWeapon& picked = lying(row.picked, "Picked");
    seconds(0.5f);
    // Checked for the rows that end in "world" too, so a weapon left lying was refused by the
    // rules and not simply out of reach.
    ASSERT_EQ(ctx().CurrentPickUpItem.get(), &picked.gameObject()) << "offered when in reach";

    tap("e");
    seconds(1.5f);

    EXPECT_EQ(where(picked), row.endsIn);
    EXPECT_EQ(picked.WeaponSlot, row.label);
    // Goes through the whole load, so a row also fails when a weapon that should have stayed on
    // her is thrown away.
    for (std::size_t i = 0; i < carrying.size(); ++i) {
        // The null test must come first: a string cannot be built from a null pointer.
        const bool thrown = row.dropped && std::string(row.dropped) == row.carrying[i].name;
        EXPECT_EQ(where(*carrying[i]) == "world", thrown) << row.carrying[i].name;
        // A dropped weapon loses its label, or it would still claim a primary slot while lying on
        // the ground.
        if (thrown) {
            EXPECT_EQ(carrying[i]->WeaponSlot, WeaponSlot::None);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HerPickUps, ::testing::ValuesIn(kPickUpRows), [](const auto& info) {
    // The index keeps names unique and the loop below replaces what a test name may not contain:
    // the first row becomes 0_no_primary__hands_empty__into_the_hand__First.
    std::string n = std::to_string(info.index) + "_" + info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
