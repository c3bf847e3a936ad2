/*
 * Starts cities on an empty or an already written save folder and checks the order of saves and
 * loads, the contents of the save file, and the clock and loading panel over the first seconds. A
 * spy attached to the player in `configure` appends each call it gets to the fixture's list, which
 * the tests compare as a whole. The file itself is read back separately, so live state and stored
 * state can be told apart.
 */
#include "engine/storage/records.hpp"
#include "game/support/city.hpp"

namespace {

// Notes the save manager's calls, as a participant of the city.
struct Spy : engine::Component, iDataPersistance {
    // Not owned. Set it inside `configure`, before the first load or save, because both methods
    // dereference it without a check.
    std::vector<std::string>* calls = nullptr;
    void LoadData(GameData&) override { calls->push_back("load"); }
    void SaveData(GameData&) override { calls->push_back("save"); }
};

struct Startup : CityFixture {
    std::vector<std::string> calls;
    GameData file() {
        GameData d;
        // A missing file is read as an empty JSON object, so the helper can be called before
        // anything has been saved.
        engine::fromJson(folder.read("savegame.json").value_or("{}"), d);
        return d;
    }
};

}  // namespace

TEST_F(Startup, ANewCityStartsFromTheParticipantsAndAppliesTheSettingsTwice) {
    configure = [&](City& c) {
        auto& spy = c.player->add<Spy>();
        spy.calls = &calls;
        // These differ from the service hub's 1 and 26, so the checks below show which hub a value
        // came from: the file gets the service hub's, the settings and the engine get these.
        c.hub->Graphics = 3;
        c.hub->Sensitivity = 40;
    };
    auto& c = city();
    // The new game, then a checkpoint from each application of the settings.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"save", "load", "save", "load", "save", "load", "save", "load"}));
    const GameData d = file();
    EXPECT_EQ(d.Graphics, 1) << "the service hub's own level: Medium";
    EXPECT_EQ(d.Sensitivity, 26);
    EXPECT_EQ(d.startHour, 12) << "written by the checkpoints after the clock's start";
    EXPECT_FALSE(d.p_radioInstalled || d.p_browser || d.p_dcash);
    EXPECT_EQ(d.health, 100) << "the later of the two vitals writes the field";
    EXPECT_TRUE(c.giftPanel->activeSelf()) << "the gift flag is not saved";
    EXPECT_EQ(c.settings->selectNumer, 3);
    EXPECT_EQ(engine::currentQualityLevel(), 3);
    EXPECT_EQ(c.hub->Sensitivity, 40);
    EXPECT_TRUE(folder.has("inventory_slot_0.json"));
    EXPECT_TRUE(c.loading->activeSelf()) << "the main clock opens the loading panel";
    EXPECT_EQ(c.walletLabel->text, "0");
    // The message is evaluated only when the check fails, so `front()` is never called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Startup, TheClockOpensBehindTheLoadingPanelAndSettlesSevenSecondsLater) {
    int days = 0, nights = 0;
    configure = [&](City& c) {
        // Holds the clock at 12:00, so the label stays put and a second day event could not come
        // from time moving on.
        c.clock->timeMultiplier = 0;
        c.events->itsDay.subscribe([&] { ++days; });
        c.events->itsNight.subscribe([&] { ++nights; });
    };
    auto& c = city();
    // The opening falls between 1.9 s and 2.1 s: no event before it, exactly one after.
    run(1.9f);
    EXPECT_EQ(days + nights, 0);
    EXPECT_TRUE(c.loading->activeSelf());
    run(0.2f);
    EXPECT_EQ(days, 1) << "12:00 is day";
    EXPECT_EQ(nights, 0);
    EXPECT_FLOAT_EQ(c.sun->intensity, 1.5f);
    EXPECT_EQ(engine::renderSettings().sky, c.clock->skyboxDay);
    run(0.3f);
    EXPECT_FALSE(c.loading->activeSelf()) << "its hide has ended";
    EXPECT_FALSE(c.clock->initialize);
    // 9.3 s in total. Settling sets the flag without announcing the day again.
    run(6.9f);
    EXPECT_TRUE(c.clock->initialize);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(c.timeLabel->text, "12:00");
}

TEST_F(Startup, ASecondStartReadsWhatTheFirstLeft) {
    auto& c = city();
    c.purse->add("Money", 750);
    // Kept apart from the purse's 750: the two amounts are stored separately and must both come
    // back unchanged.
    c.stats->Money = 12;
    c.services->p_browser = true;
    c.saves->SaveGame();
    calls.clear();
    configure = [&](City& again) {
        auto& spy = again.player->add<Spy>();
        spy.calls = &calls;
    };
    auto& d = city();
    // With a file present the sequence opens with a load; a new city opens with a save.
    EXPECT_EQ(calls, (std::vector<std::string>{"load", "save", "load", "save", "load"}));
    EXPECT_EQ(d.purse->amount("Money"), 750) << "the inventory's slot is read at the city's start";
    EXPECT_EQ(d.walletLabel->text, "750");
    EXPECT_EQ(d.services->GetPlayerMoney(), 750);
    EXPECT_EQ(d.stats->Money, 12);
    EXPECT_TRUE(d.services->p_browser);
    EXPECT_EQ(d.hub->money, 0) << "the scene hub's money is not saved";
}

TEST_F(Startup, TheStartPositionNeedsAllThreeCoordinates) {
    // Zero counts as a coordinate not given, so the second triple, with Y at 0, must not place the
    // player.
    for (auto [x, y, z, moved] : {std::tuple{3.f, 1.f, 7.f, true}, std::tuple{3.f, 0.f, 7.f, false}}) {
        configure = [&](City& c) {
            c.hub->playerPositionX = x;
            c.hub->playerPositionY = y;
            c.hub->playerPositionZ = z;
        };
        auto& c = city();
        EXPECT_EQ(c.player->transform().position() == engine::Vec3(3, 1, 7), moved);
    }
}
