// The phone's dialer: typing after "015", calls that ring a contact or fail, and the nine hidden
// codes, which act only when they are contacts too.
#include "engine/ui/label.hpp"
#include "game/interface/phone/phone_call.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/support/city.hpp"

namespace {

// Some codes begin with another whole code: 015737 starts 0157373, and 0156868 starts 01568686. A
// number has to be compared whole, since a match on its beginning would set off the wrong code.
const std::vector<Contact> kCodes = {
    {"015737", "Garage"},  {"0157373", "Lucky"}, {"0153838", "Mirror"},
    {"0154646", "Doctor"}, {"0156868", "Coach"}, {"0156861", "Physio"},
    {"0154343", "Alarm"},  {"0153434", "Guard"}, {"01568686", "Bank"},
};

// A city with a walker and a dialer wired to its two screens and four labels. A test calls make()
// with its contacts first, because the pointers are null until then.
struct Dialer : CityFixture {
    PhoneCall* phone = nullptr;
    engine::ui::Label *typed = nullptr, *number = nullptr, *status = nullptr, *name = nullptr;
    engine::GameObject *keypad = nullptr, *calling = nullptr;
    ThirdPersonController* walker = nullptr;

    void make(std::vector<Contact> contacts) {
        // The contacts are captured by copy, so the stored function does not depend on make's
        // argument staying alive.
        configure = [this, contacts](City& c) {
            // Two key clips, so tests that count dial tones add up the plays of both.
            c.sound->dialPadSFXs = {clip("key 1"), clip("key 2")};
            walker = &c.player->add<ThirdPersonController>();
            // Switched off so that it does not drive the player; the code tests need it just for
            // its SprintSpeed.
            walker->setEnabled(false);
            c.hub->player_Controller = engine::Ref<ThirdPersonController>(walker);
            // The hub and the services get the same walker, so a sprint change made through either
            // shows in the walker the tests read.
            c.services->controller = engine::Ref<ThirdPersonController>(walker);
            auto& s = c.player->scene();
            keypad = &s.create("Keypad");
            calling = &s.create("Calling");
            calling->setActive(false);
            phone = &s.create("Phone").add<PhoneCall>();
            phone->contacts = contacts;
            phone->dialScreen = keypad->ref();
            phone->callingScreen = calling->ref();
            typed = &label(s, "Typed");
            number = &label(s, "Number");
            status = &label(s, "Status Line");
            name = &label(s, "Name");
            phone->typedNumberShow_TMP = engine::Ref<engine::ui::Label>(typed);
            phone->callingNumber_TMP = engine::Ref<engine::ui::Label>(number);
            phone->callingStatus_TMP = engine::Ref<engine::ui::Label>(status);
            phone->contactName_TMP = engine::Ref<engine::ui::Label>(name);
            phone->callingSFX = clip("ring");
            phone->cheatSFX = clip("cheat");
            phone->notAnsSFX = clip("no answer");
        };
        city();
    }
    // The dialer already holds "015", so the first three characters are skipped: 01511112222
    // presses eight keys. The string needs at least three characters, or substr throws.
    void dial(const std::string& digits) {
        for (char d : digits.substr(3)) phone->Type(std::string(1, d));
    }
};

TEST_F(Dialer, TypesAfterThePrefixUpToElevenCharactersAndClearsWhole) {
    make({});
    EXPECT_EQ(typed->text, "015");
    // The three prefix characters leave room for eight more in eleven, so the last four of these
    // twelve presses are refused, and they make no sound.
    for (int i = 0; i < 12; ++i) phone->Type("7");
    EXPECT_EQ(typed->text, "01577777777");
    EXPECT_EQ(played("key 1") + played("key 2"), 8) << "a dial tone for each key taken, none after";
    // One press removes all eight typed digits and leaves the prefix, which cannot be deleted.
    phone->BackSpace();
    EXPECT_EQ(phone->typedString, "015");
    EXPECT_EQ(typed->text, "015");
}

TEST_F(Dialer, AnUnknownNumberFailsAndEndsWithTheNoAnswerClip) {
    make({{"01511112222", "Ma"}});
    // Nothing was typed, so the bare prefix is called. The calling screen puts +88 in front of it,
    // giving +88015.
    phone->Call();
    EXPECT_FALSE(keypad->activeSelf());
    EXPECT_TRUE(calling->activeSelf());
    EXPECT_EQ(number->text, "+88015");
    EXPECT_EQ(status->text, "....");
    EXPECT_EQ(name->text, "Unknown");
    run(0.5f);
    EXPECT_EQ(status->text, "Not valid");
    EXPECT_EQ(played("ring"), 1);
    // Now 1.35 s after the call, just short of its end at 1.4 s; the next 0.1 s passes it. The two
    // checks pin the end to a narrow window.
    run(0.85f);
    EXPECT_TRUE(calling->activeSelf());
    run(0.1f);
    EXPECT_TRUE(keypad->activeSelf()) << "1.4 s after the call";
    EXPECT_FALSE(calling->activeSelf());
    EXPECT_EQ(played("no answer"), 1);
}

TEST_F(Dialer, AContactRingsForThreeSecondsAndTheCallEndsTwoLater) {
    // The first of two entries with one number is the one that answers; an empty name never rings.
    make({{"01511112222", "Ma"}, {"01511112222", "Someone else"}, {"01533334444", ""}});
    dial("01511112222");
    phone->Call();
    phone->gameObject().setActive(false);  // the phone put away: the call goes on
    run(0.5f);
    EXPECT_EQ(name->text, "Ma");
    EXPECT_EQ(status->text, "Ringing");
    // This brings the time to 5.3 s, and the next 0.2 s to 5.5 s, one on each side of the end at
    // 5.4 s.
    run(4.8f);
    EXPECT_TRUE(calling->activeSelf());
    run(0.2f);
    EXPECT_TRUE(keypad->activeSelf()) << "5.4 s after the call";
    // The typed number has gone back to the prefix by itself, so the next dial() starts from a
    // known state.
    EXPECT_EQ(typed->text, "015");
    EXPECT_EQ(played("cheat"), 0);
    EXPECT_EQ(played("no answer"), 0);

    phone->gameObject().setActive(true);
    // The number is in the contacts, but its name is empty, so the call fails as an unknown one
    // does.
    dial("01533334444");
    phone->Call();
    run(0.5f);
    EXPECT_EQ(status->text, "Not valid");
}

// One hidden code and how to tell that it worked. acted must be false before the code runs and
// true after, because the test asks it at both times.
struct Code {
    const char* number;
    const char* effect;
    // May be empty. The test checks it before calling, since calling an empty std::function
    // throws.
    std::function<void(City&)> before;
    std::function<bool(City&, Dialer&)> acted;
};

// Dialer already brings in the test base class, so just the parameter interface is added;
// TestWithParam would bring in a second one.
struct Codes : Dialer, ::testing::WithParamInterface<Code> {};

TEST_P(Codes, ActsWhileItIsAContactAndNeverOtherwise) {
    const Code& code = GetParam();
    // Each round builds its own city through make(), so nothing done in the unlisted round should
    // carry into the listed one.
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "not listed");
        // The listed round has all nine codes as contacts, so codes that share their first digits
        // are told apart here too.
        make(listed ? kCodes : std::vector<Contact>{});
        // Runs after make(), because it changes the city that make() has just built.
        if (code.before) code.before(c);
        dial(code.number);
        phone->Call();
        run(3.3f);
        EXPECT_FALSE(code.acted(c, *this)) << "not before 3.4 s";
        // From 3.3 s to 3.5 s, across the 3.4 s at which a listed code acts. An unlisted one must
        // still have done nothing.
        run(0.2f);
        EXPECT_EQ(code.acted(c, *this), listed) << code.effect;
        // At 5.7 s both kinds of call are over: a failed one ends after 1.4 s and one that rings
        // after 5.4 s.
        run(2.2f);
        EXPECT_TRUE(keypad->activeSelf());
    }
}

// A code whose result might already hold needs a before step: health and hunger are lowered to 10
// so that 100 means restored, and the clock is put to night before the sunrise code. The last
// lambda names each case after its number, as in Code015737, because test names take letters and
// digits but no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Hidden, Codes,
    ::testing::Values(
        Code{"015737", "logs a vehicle it does not spawn", nullptr,
             [](City&, Dialer& d) { return d.count("Spawn Vehicle") == 1 && d.played("cheat") == 1; }},
        Code{"0157373", "adds 5555 to the hub's money with a toast", nullptr,
             [](City& c, Dialer& d) {
                 // The hub starts with no money here, so the sum, the label and the toast can be
                 // compared with exact values.
                 return c.hub->money == 5555 && c.moneyLabel->text == "5555$" && d.played("cheat") == 1 &&
                        !d.toastTexts().empty() && d.toastTexts().back() == "Added 5555$";
             }},
        Code{"0153838", "switches the character", nullptr,
             [](City& c, Dialer&) { return !c.hub->IsWolfRunning; }},
        Code{"0154646", "restores health and hunger",
             [](City& c) { c.vitals->_hunger = c.vitals->_health = 10; },
             [](City& c, Dialer&) { return c.vitals->_hunger == 100 && c.vitals->_health == 100; }},
        Code{"0156868", "boosts the sprint", nullptr,
             [](City&, Dialer& d) { return d.walker->SprintSpeed == 25; }},
        Code{"0156861", "clears the boost", nullptr,
             [](City&, Dialer& d) { return d.walker->SprintSpeed == 5; }},
        Code{"0154343", "sets the clock to sunrise", [](City& c) { c.clock->SetTimeNight(); },
             [](City& c, Dialer&) { return c.clock->hour() == 6; }},
        Code{"0153434", "sets the clock to sunset", nullptr,
             [](City& c, Dialer&) { return c.clock->hour() == 18; }},
        Code{"01568686", "adds 9999 to the wallet", nullptr,
             [](City& c, Dialer&) { return c.purse->amount("Money") == 9999; }}),
    [](const auto& info) { return std::string("Code") + info.param.number; });

}  // namespace
