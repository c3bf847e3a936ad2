/*
 * Checks hunger, health, death and revival in two separate systems, the newer one in stats and the
 * older one in vitals, and then levels, cash drops, the older purse and the crowbar lock. The
 * vitals tests call withBars, which stores a configure step and then builds the city, so the
 * choice of system is made before the first frame. Tests then write the fields directly, let time
 * pass with run or single frames, and compare the fields with labels, bars, the log and the played
 * sounds. Time matters throughout, since most expected values are a rate multiplied by the seconds
 * run.
 */
#include "engine/physics/collider.hpp"
#include "engine/storage/records.hpp"
#include "engine/ui/graphic.hpp"

#include <set>
#include "game/core/stats/cash_drop.hpp"
#include "game/core/stats/levelbased.hpp"
#include "game/core/stats/vantor_level.hpp"
#include "game/support/city.hpp"

namespace {

struct Vitals : CityFixture {
    // These are null until withBars has built a city, and are replaced each time it is called
    // again. The fill image exists only with the older vitals.
    engine::ui::Slider *healthBar = nullptr, *hungerBar = nullptr;
    engine::ui::Label *healthText = nullptr, *hungerText = nullptr;
    engine::ui::ImageView* fill = nullptr;

    // The newer vitals with bars and texts, draining as the scene says.
    City& withBars(bool newer) {
        // The step runs later, inside city(), so newer is captured by value.
        configure = [this, newer](City& c) {
            auto& s = rt.scene();
            healthBar = &s.create("Health Bar").add<engine::ui::Slider>();
            hungerBar = &s.create("Hunger Bar").add<engine::ui::Slider>();
            // With a maximum of 100 a bar can show a vital's own number without scaling.
            for (auto* b : {healthBar, hungerBar}) b->maxValue = 100;
            healthText = &label(s, "Health");
            hungerText = &label(s, "Hunger");
            if (newer) {
                c.stats->UseVitals = true;
                c.stats->hungerFallRate = 1;
                c.stats->healthFallRate = 2;
                c.stats->lowHungerThreshold = 30;
                c.stats->healthBarS = engine::Ref<engine::ui::Slider>(healthBar);
                c.stats->hungerBarS = engine::Ref<engine::ui::Slider>(hungerBar);
                c.stats->health_text = engine::Ref<engine::ui::Label>(healthText);
                c.stats->hunger_text = engine::Ref<engine::ui::Label>(hungerText);
                // The older component is switched off so that it does not drain and write
                // alongside the newer one.
                c.vitals->setEnabled(false);
            } else {
                fill = &s.create("Fill").add<engine::ui::ImageView>();
                c.vitals->healthBarImage = engine::Ref<engine::ui::ImageView>(fill);
                c.vitals->healthBarS = engine::Ref<engine::ui::Slider>(healthBar);
                c.vitals->hungerBarS = engine::Ref<engine::ui::Slider>(hungerBar);
                c.vitals->health_text = engine::Ref<engine::ui::Label>(healthText);
                c.vitals->hunger_text = engine::Ref<engine::ui::Label>(hungerText);
                // 20 degrees lies between the two limits, so temperature costs no health until a
                // test moves it.
                c.vitals->freezingTemp = 0;
                c.vitals->heatTemp = 40;
                c.vitals->currentTemp = 20;
            }
        };
        return city();
    }
};

}  // namespace

TEST_F(Vitals, HungerFallsThenHealthThenThePlayerDiesOnceAndRecovers) {
    auto& c = withBars(true);
    run(69.5f);
    EXPECT_FLOAT_EQ(c.stats->health, 100) << "full for the first 70 s";
    // Hunger falls by 1 a second, from 100 to 30.5, just above the threshold of 30 where health
    // begins to suffer.
    EXPECT_NEAR(c.stats->hunger, 30.5f, 0.1f);
    run(10.5f);
    EXPECT_NEAR(c.stats->health, 80, 1.1f) << "then 2 a second";
    EXPECT_EQ(healthText->text, std::to_string(static_cast<int>(c.stats->health)));
    EXPECT_NEAR(hungerBar->value(), c.stats->hunger, 1e-4);
    // The remaining 80 points last 40 seconds at 2 a second, so death falls near second 120 and
    // the run ends at 125.
    run(45);
    EXPECT_TRUE(c.stats->isDead);
    EXPECT_EQ(c.stats->health, 0);
    // The death message, event and sounds must fire on the passage to dead, not in each step spent
    // at zero health.
    EXPECT_EQ(count("Player is dead"), 1);
    EXPECT_EQ(count("On Die SFX"), 1);
    EXPECT_EQ(played("crying"), 1);
    EXPECT_EQ(played("fall"), 1);
    EXPECT_TRUE(c.deadPanel->activeSelf());
    run(5);
    EXPECT_EQ(count("Player is dead"), 1) << "dead stays dead, quietly";

    // Revival is not a full reset: health returns to 100 but hunger only to 70. The panel is
    // hidden with a delay, hence the extra run before it is checked.
    c.services->Revive();
    EXPECT_FALSE(c.stats->isDead);
    EXPECT_EQ(c.stats->health, 100);
    EXPECT_EQ(c.stats->hunger, 70);
    run(0.5f);
    EXPECT_FALSE(c.deadPanel->activeSelf()) << "its hide has run";
    run(3);
    EXPECT_TRUE(log.logged("Moved"));
}

// Adding food has no upper limit of its own: 50 + 100 stays 150 until the next step cuts it to
// 100. With UseVitals off that step does not run, so 100 + 100 remains 200.
TEST_F(Vitals, FoodAboveFullLastsUntilTheNextStep) {
    auto& c = withBars(true);
    c.stats->hunger = 50;
    c.stats->AddHunger(100);
    EXPECT_EQ(c.stats->hunger, 150);
    rt.frame(0.02f);
    EXPECT_EQ(c.stats->hunger, 100);
    c.stats->UseVitals = false;
    c.stats->AddHunger(100);
    rt.frame(0.02f);
    EXPECT_EQ(c.stats->hunger, 200) << "no step, no clamp";
}

// Here healthFallRate is a divisor, the seconds per point: a rate of 2 costs 1 / 2 = 0.5 a second.
// Cold, heat, thirst at 0 or empty hunger each cost that much, and hunger and thirst together cost
// double.
TEST_F(Vitals, TheOlderVitalsDrainByTheirConditions) {
    struct {
        float hunger, thirst, temp;
        float perSecond;
    } cases[] = {{50, 1, 20, 0},    {50, 1, -5, 0.5f}, {50, 1, 45, 0.5f},
                 {50, 0, 20, 0.5f}, {-1, 1, 20, 0.5f}, {-1, 0, 20, 1}};
    for (auto& k : cases) {
        auto& c = withBars(false);
        c.vitals->healthFallRate = 2;
        // Hunger is held still so that each case keeps the condition it starts with.
        c.vitals->hungertFallRate = 0;
        c.vitals->_health = 100;
        c.vitals->_hunger = k.hunger;
        c.vitals->thirstSlider = k.thirst;
        c.vitals->currentTemp = k.temp;
        fill->fillAmount = 1;
        run(2, 0.1f);
        // After 2 seconds the double drain leaves 98 and a single one 99. The tolerance allows for
        // one step of 0.1 seconds more or less.
        EXPECT_NEAR(c.vitals->_health, 100 - 2 * k.perSecond, 0.11f)
            << k.hunger << " " << k.thirst << " " << k.temp;
        // The fill image moves only in the case where hunger and thirst are both empty. In the
        // single-drain cases health falls while the image stays at 1.
        EXPECT_NEAR(fill->fillAmount, k.perSecond == 1 ? 1 - 0.02f : 1, 0.002f);
    }
}

// Since the rate divides, 0 would give infinity or a value that is not a number, so it has to be
// handled as no drain. Hunger and thirst are both empty here to make sure the drain would
// otherwise run.
TEST_F(Vitals, ARateOfZeroMeansNoDrainAndNeverANumberThatIsNot) {
    auto& c = withBars(false);
    c.vitals->healthFallRate = 0;
    c.vitals->hungertFallRate = 0;
    c.vitals->_hunger = 0;
    c.vitals->thirstSlider = 0;
    run(3);
    EXPECT_EQ(c.vitals->_health, 100);
    // The saved value is read back as well, because JSON has no way to write infinity or a value
    // that is not a number.
    c.saves->SaveGame();
    GameData d;
    engine::fromJson(folder.read("savegame.json").value(), d);
    EXPECT_EQ(d.health, 100);
    EXPECT_EQ(healthText->text, "100/100");
    // Only 0 is special: a negative rate runs the same rule the other way.
    c.vitals->healthFallRate = -1;
    run(1, 0.1f);
    // Both conditions apply, so health changes by -2 / -1 = 2 upwards in a second. It passes 100,
    // so this path does not cap it.
    EXPECT_NEAR(c.vitals->_health, 102, 0.11f);
}

// At a rate of 1 a frame of 0.05 seconds takes 0.05 from hunger: 0.01 falls to -0.04, is put back
// to 0, and then falls again. It never drops more than one frame's share below zero.
TEST_F(Vitals, StarvingHungerWobblesAtZeroAndHealthFallsBelowIt) {
    auto& c = withBars(false);
    c.vitals->healthFallRate = 1;
    c.vitals->hungertFallRate = 1;
    c.vitals->_hunger = 0.01f;
    c.vitals->_health = 0.2f;
    std::set<bool> signs;
    for (int i = 0; i < 6; ++i) {
        rt.frame(0.05f);
        signs.insert(c.vitals->_hunger < 0);
        EXPECT_LE(c.vitals->_hunger, 0.01f);
        EXPECT_GE(c.vitals->_hunger, -0.05f);
    }
    EXPECT_EQ(signs.size(), 2u) << "0, then a little below, then 0 again";
    // The label cuts off the fraction, so a hunger of -0.05 also reads 0, without a minus sign.
    EXPECT_EQ(hungerText->text, "0/100");
    EXPECT_LT(c.vitals->_health, 0);
    EXPECT_TRUE(c.deadPanel->activeSelf());
    c.vitals->_health = -3.7f;
    // A frame of zero length refreshes the text without draining anything. Cutting -3.7 towards
    // zero gives -3, not -4.
    rt.frame(0);
    EXPECT_EQ(healthText->text, "-3/100");
}

TEST_F(Vitals, SleepAndReviveOfTheOlderVitalsCapAtAHundred) {
    auto& c = withBars(false);
    c.vitals->_health = 90;
    c.vitals->_health += 30;
    // A direct write is not limited, so 90 + 30 stands at 120 until CheckVitals caps it. AddHealth
    // applies the cap by itself.
    c.vitals->CheckVitals();
    EXPECT_EQ(c.vitals->_health, 100);
    c.vitals->AddHealth(50);
    c.vitals->AddHunger(-150);
    EXPECT_EQ(c.vitals->_health, 100);
    // There is a ceiling but no floor: 100 - 150 leaves -50.
    EXPECT_EQ(c.vitals->_hunger, -50);
    c.vitals->resetVitals();
    EXPECT_EQ(c.vitals->_hunger, 100);
    auto& temp = label(rt.scene(), "Temperature");
    c.vitals->tempNumber = engine::Ref<engine::ui::Label>(temp);
    // The format is two whole digits and one decimal, with the sign in front of the padding. 5.25
    // is exact in binary and thus a true tie; it must round up to 05.3, where rounding to even
    // would give 05.2.
    for (auto [t, text] : {std::pair{5.25f, "05.3"}, std::pair{-3.2f, "-03.2"}, std::pair{36.6f, "36.6"}}) {
        c.vitals->currentTemp = t;
        c.vitals->UpdateTemp();
        EXPECT_EQ(temp.text, text);
    }
}

TEST_F(Vitals, ExperienceGivesOneLevelAPassAndTheGatesFollow) {
    auto& c = city();
    struct {
        int start, add, level, left;
    } cases[] = {{95, 15, 1, 10}, {0, 250, 1, 150}, {0, 99, 0, 99}};
    // A level costs 100 and one call grants at most one: 95 + 15 gives level 1 with 10 left, while
    // 250 also gives level 1 and keeps 150, although that would pay for another.
    for (auto& k : cases) {
        Vantor_Level counter;
        counter.SetupLevel(0, k.start);
        counter.AddExperience(k.add);
        EXPECT_EQ(counter.level, k.level);
        EXPECT_EQ(counter.experience, k.left);
    }
    // Two of the three cases reach a level; the one ending at 99 must stay silent.
    EXPECT_EQ(played("level up"), 2);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"You reached level: 1", "You reached level: 1"}));

    auto& gates = rt.scene().create("Gates").add<Levelbased>();
    auto item = [&](const char* n) { return engine::Ref<engine::GameObject>(rt.scene().create(n)); };
    gates.level3Item = {item("three")};
    gates.level7Item = {item("seven")};
    gates.level10Item = {item("ten")};
    c.hub->levelbased = engine::Ref<Levelbased>(gates);
    c.hub->vantor_Level->SetupLevel(2, 90);
    // 90 + 15 = 105 lifts level 2 to 3 with 5 left. The gate for 3 then disappears, while those
    // for 7 and 10 remain.
    c.hub->AddExp(15);
    EXPECT_EQ(c.hub->level, 3);
    EXPECT_EQ(c.hub->experience, 5);
    EXPECT_FALSE(gates.level3Item[0]->activeSelf());
    EXPECT_TRUE(gates.level7Item[0]->activeSelf());
    EXPECT_TRUE(gates.level10Item[0]->activeSelf());
    c.hub->level = 10;
    // Writing the level directly bypasses AddExp, so the gates have to be refreshed by hand.
    gates.Refreshlavebase();
    EXPECT_FALSE(gates.level7Item[0]->activeSelf());
    EXPECT_FALSE(gates.level10Item[0]->activeSelf());
}

TEST_F(Vitals, CashIsPickedUpOnceArmedByThePlayerOnly) {
    auto& c = city();
    auto& drop = rt.scene().create("Cash");
    auto& cash = drop.add<CashDrop>();
    cash.money = 120;
    auto& someoneObj = rt.scene().create("Walker");
    auto& someone = someoneObj.add<engine::BoxCollider>();
    auto& body = c.player->add<engine::BoxCollider>();
    rt.frame(0.02f);
    // Contacts are sent by hand, so neither position nor physics plays a part. This one comes
    // after a single short frame, before the cash is armed, and must not use it up.
    cash.sendTriggerEnter(body);
    EXPECT_EQ(c.hub->money, 0) << "not armed yet";
    run(0.35f);
    cash.sendTriggerEnter(someone);
    EXPECT_EQ(c.hub->money, 0);
    cash.sendTriggerEnter(body);
    // Both contacts arrive in the same frame, before the object is removed, so the cash itself
    // must remember that it has been paid out.
    cash.sendTriggerEnter(body);
    EXPECT_EQ(c.hub->money, 120) << "paid once";
    EXPECT_EQ(c.moneyLabel->text, "120$") << "the label follows the pick-up";
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"+120"});
    rt.frame(0.02f);
    EXPECT_FALSE(rt.scene().find("Cash"));
}

TEST_F(Vitals, TheOlderPurseCountsBelowZeroAndTheSodaBoxIsBoughtCarriedAndDropped) {
    auto& c = city();
    auto& cashText = label(rt.scene(), "Cash Text");
    c.stats->cashText = engine::Ref<engine::ui::Label>(cashText);
    auto& drop = rt.scene().create("Drop Here");
    drop.transform().setPosition({4, 0, 4});
    c.stats->DropLoc = engine::Ref<engine::GameObject>(drop);
    // The older purse has no floor: cutting 30 from an empty one leaves -30, and the label shows
    // the sign.
    c.stats->CutMoney(30);
    EXPECT_EQ(c.stats->Money, -30);
    EXPECT_EQ(cashText.text, "-30$");
    ASSERT_FALSE(c.popups.empty());
    EXPECT_EQ(c.popups.back().title, "-$");
    EXPECT_EQ(c.popups.back().text, "30");
    EXPECT_EQ(played("player cash"), 1);
    c.stats->buyItem(0);
    EXPECT_FALSE(c.stats->busy) << "too little money";
    c.stats->AddMoney(300);
    c.stats->buyItem(1);
    EXPECT_FALSE(c.stats->busy) << "only product 0 exists";
    c.stats->buyItem(0);
    EXPECT_TRUE(c.stats->busy);
    // -30 + 300 = 270 before the purchase and 40 after it, so product 0 costs 230.
    EXPECT_EQ(c.stats->Money, 40);
    EXPECT_EQ(cashText.text, "40$");
    c.stats->Unpack();
    EXPECT_TRUE(c.stats->busy) << "a bought box has no world box to unpack";
    c.stats->DropItemBTN();
    EXPECT_FALSE(c.stats->busy);
    auto* box = rt.scene().find("Paper_Box0");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->transform().position(), engine::Vec3(4, 0, 4));
    EXPECT_EQ(box->get<PaperBox>()->ItemName, "Sodacan");
    // The dropped box must be in the placed-object file at once, without a separate save.
    EXPECT_NE(folder.read("placed_objects.xml")->find("Sodacan"), std::string::npos);
}

TEST_F(Vitals, TheCrowbarLockShowsWithoutACrowbar) {
    engine::GameObject* lock = nullptr;
    configure = [&](City& c) {
        lock = &rt.scene().create("Lock");
        c.stats->crowbarLocked = engine::Ref<engine::GameObject>(lock);
    };
    auto& c = city();
    EXPECT_TRUE(lock->activeSelf());
    // Setting the flag alone does not move the lock; CheckCrowbar has to run for it to follow.
    c.stats->hasCrowbar = true;
    c.stats->CheckCrowbar();
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(log.logged("Its has so we turn off lock"));
}
