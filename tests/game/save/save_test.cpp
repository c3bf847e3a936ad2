/*
 * Runs the save manager and its file handler against a real folder, from a single record's text up
 * to a process killed in the middle of a write. In most tests a scene is built with a manager and
 * one or more ledgers; the manager passes one record through them and writes it as JSON, scrambled
 * if asked. Building a second scene in the same test stands for the next start of the game,
 * because the folder stays while the scene is replaced. The journal shared by all ledgers shows
 * the order of the calls, and the captured log shows how failures were handled.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/storage/records.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/save/serializable_dictonary.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/support/game_fixture.hpp"

namespace {

// One list for all ledgers, so it shows the order between participants as well as within one.
// Tests clear it just before the part they want to see.
std::vector<std::string> journal;

// A participant that keeps one number and notes every call.
struct Ledger : engine::Component, iDataPersistance {
    std::string name;
    int money = 0;
    float health = 100;
    explicit Ledger(std::string n = "a", int m = 0) : name(std::move(n)), money(m) {}
    void LoadData(GameData& d) override {
        journal.push_back(name + ".load");
        money = d.Money;
        health = d.health;
    }
    // All ledgers write the same two fields of one record. When two of them save, the later one's
    // values remain, and the load that follows gives those to both.
    void SaveData(GameData& d) override {
        journal.push_back(name + ".save");
        d.Money = money;
        d.health = health;
    }
};

// The text of a saved game as this game writes it: members in record order, four-space indents.
const char* kFixture = R"({
    "Money": 230,
    "level": 2,
    "experience": 40,
    "ShopName": "মায়ের দোকান",
    "GiftClaimed": false,
    "hasCrowbar": true,
    "health": 87.5,
    "hunger": 64.25,
    "startHour": 15,
    "Volume": 0.0,
    "Sensitivity": 31.5,
    "Graphics": 2,
    "Res": 1,
    "ProfpsMode": false,
    "enableLight": true,
    "enablePPE": true,
    "motionBlur": false,
    "shadowmode": 1,
    "enableBloom": 0,
    "enableFog": 0,
    "tablet": false,
    "shop01": true,
    "game": 1,
    "cash": 1400,
    "totalReject": 3,
    "totalCustomer": 17,
    "agentID": 0,
    "agentRemaingTime": 120.5,
    "p_radioInstalled": true,
    "p_browser": false,
    "p_dcash": false,
    "missionCompleted": false,
    "missionsDataSave": [
        {
            "MissionID": 1,
            "isCompleted": true
        },
        {
            "MissionID": 2,
            "isCompleted": false
        }
    ],
    "vehicleDataSaves": null,
    "vehicles": []
})";

// Only some members are set; the others, such as Res or enablePPE, keep their defaults. Comparing
// with the fixture text therefore also pins those defaults. vehicleDataSaves is left unset and is
// written as null, while the empty vehicles list is written as [].
GameData fixtureRecord() {
    GameData d;
    d.Money = 230;
    d.level = 2;
    d.experience = 40;
    d.ShopName = "মায়ের দোকান";
    d.hasCrowbar = true;
    // The fractions used here, such as 87.5 and 64.25, are exact in binary, so their text has no
    // rounding digits and can be compared letter for letter.
    d.health = 87.5f;
    d.hunger = 64.25f;
    d.startHour = 15;
    d.Sensitivity = 31.5f;
    d.Graphics = 2;
    d.shop01 = true;
    d.cash = 1400;
    d.totalReject = 3;
    d.totalCustomer = 17;
    d.agentID = 0;
    d.agentRemaingTime = 120.5f;
    d.p_radioInstalled = true;
    d.missionsDataSave = std::vector<MissionsDataSave>{{1, true}, {2, false}};
    return d;
}

// 16-bit units of UTF-8 text, counted the way the scrambler sees them.
std::size_t units(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The first byte of a character tells its length, so the text must be valid UTF-8 and i
        // must always stand on a first byte. ক takes three bytes and counts as one unit; a
        // four-byte character is a pair and counts as two.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

struct Save : GameFixture {
    void SetUp() override { journal.clear(); }
    DataPersistance* manager = nullptr;
    Ledger* first = nullptr;
    Ledger* second = nullptr;

    // A city with a save manager and two participants.
    void city(bool scrambled = false, int money = 50) {
        build([&](engine::Scene& s) {
            manager = &s.create("Saves").add<DataPersistance>();
            // Set while the scene is being built, because the manager has already read or started
            // a game by the time build returns.
            manager->useEncryption = scrambled;
            // Both ledgers start with the same amount, so a new game's record holds that number
            // whichever of them wrote last.
            first = &s.create("Player").add<Ledger>("a", money);
            second = &s.create("Shop").add<Ledger>("b", money);
        });
    }
    // An absent file reads as empty text.
    std::string file() { return folder.read("savegame.json").value_or(""); }
};

}  // namespace

TEST_F(Save, TheFileHasTheRecordsFormatAndReadsBack) {
    GameData d = fixtureRecord();
    EXPECT_EQ(engine::toJson(d), kFixture);

    // Written by hand rather than through Save, so that reading is checked apart from writing.
    folder.write("savegame.json", kFixture);
    FileDataHandler handler(folder.path().string(), "savegame.json", false);
    auto back = handler.Load();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ShopName, "মায়ের দোকান");
    EXPECT_FLOAT_EQ(back->hunger, 64.25f);
    EXPECT_EQ(back->agentRemaingTime, 120.5f);
    ASSERT_TRUE(back->missionsDataSave);
    EXPECT_EQ(back->missionsDataSave->size(), 2u);
    // The null in the file comes back as no list at all, which is not the same as an empty list;
    // only then does the text written again match.
    EXPECT_FALSE(back->vehicleDataSaves.has_value());
    EXPECT_EQ(engine::toJson(*back), kFixture) << "a file read and written again is the same file";
}

TEST_F(Save, ANewGameStartsFromTheParticipantsOwnValues) {
    city(false, 50);
    // Each pass goes through all participants before the next begins. The saves come first, so the
    // new record is filled with the ledgers' 50 before anything is loaded back into them.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.save", "b.save", "a.load", "b.load", "a.save", "b.save",
                                                 "a.load", "b.load"}));
    EXPECT_TRUE(log.logged(" NO DATA WAS FOUND. VANTOR LOADED NEW GAME"));
    EXPECT_TRUE(log.logged(" No data was found. A new Game needs to be started before data can be saved"));
    EXPECT_TRUE(log.logged("New Game"));
    GameData onDisk;
    engine::fromJson(file(), onDisk);
    EXPECT_EQ(onDisk.Money, 50);
    EXPECT_EQ(onDisk.GiftClaimed, false);
    EXPECT_TRUE(onDisk.vehicles.empty());
    // A first start without a file is normal: it is logged as a message, not as an error.
    EXPECT_TRUE(log.errors.empty());

    // The next start reads it.
    journal.clear();
    // The ledgers now start at 0, so the 50 found below can only have come from the file. The
    // journal shows loads alone, as nothing needs saving.
    city(false, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.load", "b.load"}));
    EXPECT_EQ(first->money, 50);
}

TEST_F(Save, ACheckpointPutsTheSavedValuesBackAndFailingToWriteKeepsTheirs) {
    city();
    first->money = 75;
    manager->SaveGame();
    first->money = 10;
    second->money = 20;
    journal.clear();
    // Saves and then loads. The first ledger writes 10, the second overwrites it with 20, and the
    // load hands 20 to both.
    manager->Checkpoint();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.save", "b.save", "a.load", "b.load"}));
    EXPECT_EQ(first->money, 20) << "of two writers of one field, the later in the list decides";
    EXPECT_EQ(second->money, 20);
    EXPECT_EQ(count("Error"), 0);

    // The folder disappears under a file: the write fails, and loading the older file would
    // take the player back to 10.
    std::filesystem::remove_all(folder.path());
    // A plain file now stands where the folder was, so nothing can be created under that path. The
    // 99 checked below shows that no load followed the failed save, since the last good file held
    // 20.
    std::ofstream(folder.path()) << "in the way";
    first->money = 99;
    second->money = 99;
    manager->Checkpoint();
    EXPECT_TRUE(log.logged("Error occured when trying to save data to file: "));
    EXPECT_EQ(first->money, 99);
    // Puts a real folder back at the path for whatever runs after this.
    std::filesystem::remove(folder.path());
    std::filesystem::create_directories(folder.path());
}

TEST_F(Save, ParticipantsAreCollectedOnceFromActiveObjects) {
    Ledger* hidden = nullptr;
    build([&](engine::Scene& s) {
        manager = &s.create("Saves").add<DataPersistance>();
        first = &s.create("Player").add<Ledger>("a", 5);
        auto& off = s.create("Off");
        hidden = &off.add<Ledger>("hidden", 5);
        off.setActive(false);
    });
    // Created after the scene has started, and so after the participants were collected. The
    // hidden ledger is the other case: it was there in time but inactive, and switching it on
    // later does not add it.
    rt.scene().create("Late").add<Ledger>("late", 5);
    hidden->gameObject().setActive(true);
    journal.clear();
    manager->Checkpoint();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.save", "a.load"}));
}

TEST_F(Save, TheLaterOfTwoSaveManagersIsTheOneInUse) {
    DataPersistance* later = nullptr;
    build([&](engine::Scene& s) {
        s.create("Saves").add<DataPersistance>();
        later = &s.create("More Saves").add<DataPersistance>();
    });
    // The first manager finds none before it, so only the second logs the message, and the second
    // is also the one that ends up as the instance.
    EXPECT_EQ(count(" Found more than one Data Persistance Manager In The Scene"), 1);
    EXPECT_EQ(DataPersistance::instance.get(), later);
}

TEST_F(Save, DeletingKeepsTheRecordAndAMissingFileIsOnlyNoted) {
    city(false, 40);
    manager->DeleteData();
    EXPECT_FALSE(folder.has("savegame.json"));
    EXPECT_TRUE(log.logged("File deleted: " + (folder / "savegame.json").string()));
    manager->DeleteData();
    EXPECT_TRUE(log.logged("File does not exist: " + (folder / "savegame.json").string()));
    // Only the file goes. The record stays in memory with its 40, so the game in progress carries
    // on.
    ASSERT_TRUE(manager->gameData);
    EXPECT_EQ(manager->gameData->Money, 40);
}

TEST_F(Save, TheScramblerKeepsEveryUnitAndUndoesItself) {
    // The folder and file name do not matter here: only the text conversion is used and no file is
    // touched.
    FileDataHandler h("", "x", true);
    // ASCII, Bengali (three UTF-8 bytes each) and a pair of 16-bit units (four bytes).
    const std::string plain = "{\"ShopName\": \"Tea স্টল 🫖\"}";
    const std::string scrambled = h.EncryptDecrypt(plain);
    EXPECT_NE(scrambled, plain);
    // The number of 16-bit units stays the same, but the number of bytes need not, since a changed
    // unit can take more or fewer bytes in UTF-8.
    EXPECT_EQ(units(scrambled), units(plain));
    EXPECT_EQ(h.EncryptDecrypt(scrambled), plain);
    // Each unit is XOR the key word's unit at the same position, round and round.
    EXPECT_EQ(h.EncryptDecrypt("ab"), std::string("\x15\x07"));
    // A key unit below 0x80 changes only the low seven bits: 0x95 ^ 0x74 = 0xE1, while the high
    // byte 0x09 stays.
    EXPECT_EQ(h.EncryptDecrypt("ক"), "ৡ") << "U+0995 ^ 't' = U+09E1";

    // A key word of the scene's own; even one that turns units into lone halves of a pair.
    FileDataHandler odd("", "x", true, "ঢ\xed\xa0\x80");
    // The four-byte character is two units and the exclamation mark a third, so this key repeats
    // every three units and its halves meet ordinary letters.
    FileDataHandler odd2("", "x", true, "\xf0\x9f\xab\x96!");
    for (auto* k : {&odd, &odd2}) EXPECT_EQ(k->EncryptDecrypt(k->EncryptDecrypt(plain)), plain);
    FileDataHandler empty("", "x", true, "");
    EXPECT_EQ(empty.EncryptDecrypt(plain), scrambled) << "no key word: the built-in one";
    // These bytes are not UTF-8 and have no units to scramble, so the call throws instead of
    // returning altered text.
    EXPECT_THROW(h.EncryptDecrypt("\xff\xfe"), std::exception);
}

TEST_F(Save, ScrambledGamesPlayAndTheWrongSettingStartsANewOneWithTheOldFileKept) {
    city(true, 321);
    const std::string onDisk = file();
    EXPECT_EQ(onDisk.find("Money"), std::string::npos) << "scrambled";
    // Started with 0, so the 321 must have been read and unscrambled from the file.
    city(true, 0);
    EXPECT_EQ(first->money, 321);

    // Goes both ways: a scrambled file read as plain, then a plain file read as scrambled.
    for (bool scrambled : {false, true}) {
        // Written one way, read the other.
        city(!scrambled, 5);
        // Taken from the disk instead of assumed, because the city just built loads a file it can
        // read. In the first round that is the scrambled one holding 321, so its 5 is never used.
        const std::string written = file();
        // Removes the copy set aside in an earlier round, so the one compared below belongs to
        // this round.
        std::filesystem::remove(folder / "savegame.json.bad");
        log.errors.clear();
        city(scrambled, 6);
        EXPECT_TRUE(log.logged("Error occured when trying to load data to file: " +
                               (folder / "savegame.json").string()));
        EXPECT_EQ(folder.read("savegame.json.bad"), written);
        EXPECT_EQ(first->money, 6) << "a new game";
    }
}

TEST_F(Save, TheKeyWordIsTheScenesToChoose) {
    build([&](engine::Scene& s) {
        manager = &s.create("Saves").add<DataPersistance>();
        manager->useEncryption = true;
        manager->encryptionCodeWord = "মশলা চা";
        first = &s.create("Player").add<Ledger>("a", 77);
    });
    // A handler made by hand with the same word reads the manager's file, which shows that the
    // manager really used the word set in the scene.
    FileDataHandler same(folder.path().string(), "savegame.json", true, "মশলা চা");
    ASSERT_TRUE(same.Load());
    EXPECT_EQ(same.Load()->Money, 77);
    // This city leaves the key word alone, so its manager tries the built-in one. It cannot read
    // the file and starts a new game with the ledger's 0.
    city(true, 0);
    EXPECT_TRUE(log.logged("Error occured when trying to load data to file: "))
        << "the built-in word does not read a file scrambled with another";
    EXPECT_EQ(first->money, 0);
}

TEST_F(Save, DamagedFilesAreKeptAsideAndOddValuesPutRight) {
    // Each entry must be refused as a whole: nothing at all, a file cut short, bytes that are not
    // text, members of the wrong type, numbers too large for a double or for a 32-bit int, nesting
    // 100,000 deep, and a list where a record belongs. The binary entry is given its length of 10
    // because it contains zero bytes, which would otherwise end the string.
    const std::string unreadable[] = {
        "",
        std::string(kFixture).substr(0, 300),
        std::string("\x89PNG\r\n\x1a\n\x00\x00", 10),
        R"({"Money": "lots"})",
        R"({"health": true})",
        R"({"missionsDataSave": {"MissionID": 1}})",
        R"({"Money": 1e400})",
        R"({"Money": 99999999999})",
        std::string(100000, '[') + std::string(100000, ']'),
        "[1, 2, 3]",
    };
    for (const auto& bytes : unreadable) {
        // Cut to 30 characters so that a failure does not print the 200,000 brackets.
        SCOPED_TRACE(bytes.substr(0, 30));
        std::filesystem::remove(folder / "savegame.json.bad");
        folder.write("savegame.json", bytes);
        // Cleared for each row, so that exactly one error is counted for this start.
        log.errors.clear();
        city(false, 12);
        EXPECT_EQ(count("Error occured when trying to load data to file: "), 1);
        // The damaged file is kept byte for byte, while the new game writes its own file under the
        // usual name.
        EXPECT_EQ(folder.read("savegame.json.bad"), bytes);
        EXPECT_EQ(first->money, 12);
        GameData fresh;
        EXPECT_NO_THROW(engine::fromJson(file(), fresh)) << "the new game's file is whole";
    }

    // Well-formed text with odd values is mended member by member, not refused: 1e39 is beyond a
    // float's range of about 3.4e38, so health stays 100; hour 31 becomes 12, agent -9 becomes -1,
    // and a remaining time of -4 becomes 0. The unknown member is skipped and Money 7 is kept.
    folder.write("savegame.json", R"({"Money": 7, "health": 1e39, "startHour": 31, "agentID": -9,
                                      "agentRemaingTime": -4, "unknown": [1, 2]})");
    log.warnings.clear();
    city(false, 0);
    EXPECT_EQ(first->money, 7);
    EXPECT_EQ(first->health, 100) << "a health too large for a float is not a number";
    EXPECT_TRUE(log.logged("startHour 31 is not an hour of the day"));
    EXPECT_TRUE(log.logged("agentID -9 is below -1"));
    ASSERT_TRUE(manager->gameData);
    EXPECT_EQ(manager->gameData->startHour, 12);
    EXPECT_EQ(manager->gameData->agentID, -1);
    EXPECT_EQ(manager->gameData->agentRemaingTime, 0);
}

TEST_F(Save, AFolderThatCannotBeWrittenStillPlaysANewGame) {
    folder.write("blocker", "");
    // blocker is a file, so no folder can be made beneath it and every save fails.
    rt.setDataFolder(folder / "blocker" / "data");
    city(false, 44);
    EXPECT_GE(count("Error occured when trying to save data to file: "), 1);
    // After the failed save there is still no file to load. The manager has to carry on with the
    // record in memory, or it would keep starting new games.
    EXPECT_EQ(count("New Game"), 1) << "one new game, not one after another";
    ASSERT_TRUE(manager->gameData);
    EXPECT_EQ(manager->gameData->Money, 44);
    EXPECT_EQ(first->money, 44);
    first->money = 3;
    // With nothing written, the checkpoint leaves the ledger's 3 as it is instead of returning the
    // older 44.
    manager->Checkpoint();
    EXPECT_EQ(first->money, 3);
}

TEST_F(Save, AFileNameThatLeavesTheFolderIsRefused) {
    build([&](engine::Scene& s) {
        manager = &s.create("Saves").add<DataPersistance>();
        // Two steps up from the data folder, which is where the check below looks for a file. The
        // name is refused, yet the game still starts with the ledger's own value.
        manager->fileName = "../../escape.json";
        first = &s.create("Player").add<Ledger>("a", 1);
    });
    EXPECT_TRUE(log.logged("the file name leaves the data folder"));
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path().parent_path() / "escape.json"));
    EXPECT_EQ(first->money, 1);
}

TEST_F(Save, EverySaveAlsoWritesTheSlotAndThePlacedObjectsOnceRead) {
    facilities::inventory::CurrencyOwner* purse = nullptr;
    PrefabDataManager* store = nullptr;
    build([&](engine::Scene& s) {
        manager = &s.create("Saves").add<DataPersistance>();
        auto& player = s.create("Player");
        first = &player.add<Ledger>("a", 1);
        purse = &player.add<facilities::inventory::CurrencyOwner>();
        s.create("Slots").add<facilities::inventory::InventorySaveSystem>();
        store = &s.create("Placed").add<PrefabDataManager>();
    });
    EXPECT_TRUE(folder.has("inventory_slot_0.json")) << "written with the new game's first save";
    // A store that wrote before it had read would put an empty list over the objects saved
    // earlier, so the first save leaves it out.
    EXPECT_FALSE(folder.has("placed_objects.xml")) << "the store had not read its file yet";
    // A number that is easy to find in the slot file; after one more is added further down, the
    // file must hold 601.
    purse->add("Money", 600);
    auto& box = rt.scene().create("box");
    // The store adds a number to the name, so the first Paper_Box is saved, and later removed, as
    // Paper_Box0.
    store->AddItem(box, "Paper_Box", false);
    manager->SaveGame();
    EXPECT_NE(folder.read("inventory_slot_0.json")->find("600"), std::string::npos);
    EXPECT_NE(folder.read("placed_objects.xml")->find("Paper_Box0"), std::string::npos);

    // And the store's own save goes through the save manager, so all three agree.
    first->money = 808;
    purse->add("Money", 1);
    store->RemoveItem("Paper_Box0");
    // Only the store is asked to save, but the ledger's 808 and the purse's 601 must reach their
    // own files too.
    store->SavePrefab();
    EXPECT_NE(file().find("808"), std::string::npos);
    EXPECT_NE(folder.read("inventory_slot_0.json")->find("601"), std::string::npos);
    EXPECT_EQ(folder.read("placed_objects.xml")->find("Paper_Box0"), std::string::npos);
}

TEST(SerializableDictonaryTest, KeepsPairsAndSurvivesUnequalLists) {
    // The key needs an order to be looked up by, and both types list their members through fields
    // so that they can be written and read.
    struct Key {
        std::string k;
        void fields(engine::Fields& f) { f.field("k", k); }
        bool operator<(const Key& o) const { return k < o.k; }
    };
    struct Value {
        int v = 0;
        void fields(engine::Fields& f) { f.field("v", v); }
    };
    SerializableDictonary<Key, Value> d;
    d[{"tea"}] = {5};
    d[{"rice"}] = {9};
    const std::string text = engine::toJson(d);
    SerializableDictonary<Key, Value> back;
    engine::fromJson(text, back);
    // Checked before the lookup, because the brackets add an empty entry for a key that is not
    // there.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[{"tea"}].v, 5);

    // This test has no fixture, so it captures the log itself, and does so before the read that is
    // expected to complain.
    LogCapture log;
    SerializableDictonary<Key, Value> uneven;
    // Keys and values are matched by position. Only a has a partner, so b and c are dropped and
    // the mismatch is logged.
    engine::fromJson(R"({"keys": [{"k": "a"}, {"k": "b"}, {"k": "c"}], "values": [{"v": 1}]})", uneven);
    EXPECT_TRUE(log.logged("the amount of keys (3) does not match the number of value (1)"));
    ASSERT_EQ(uneven.size(), 1u);
    EXPECT_EQ(uneven[{"a"}].v, 1);
}

// A process killed at any moment of a save leaves either the old file or the new one, whole:
// never less than the last save that had finished, and the next save goes through.
TEST_F(Save, AKillDuringASaveLeavesAWholeFile) {
    // The name follows from the number: 3 gives three x's and the ending, 9999 gives 1999. A file
    // that mixed two saves would have a name that does not fit its Money, and the remainder by
    // 4000 keeps the size bounded.
    auto record = [](int i) {
        GameData d;
        d.Money = i;
        d.ShopName = std::string(static_cast<std::size_t>(i % 4000), 'x') + "দোকান";
        return d;
    };
    int killedMidway = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool scrambled = round % 2 == 1;
        // Each round has its own file, so anything a kill leaves behind cannot affect the next
        // round.
        const std::string name = "kill" + std::to_string(round) + ".json";
        FileDataHandler h(folder.path().string(), name, scrambled);
        GameData first = record(0);
        // A whole file exists before the child starts, so there is an old version to fall back on
        // from the first overwrite.
        ASSERT_TRUE(h.Save(first));
        // The child tells, after each save that returned, which one it was.
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            // Saves as fast as it can, each file larger than the last, until killed.
            for (int i = 1;; ++i) {
                GameData d = record(i);
                // The number is sent only after Save has returned true, so whatever the parent
                // reads is a finished save. If the pipe fails, _exit ends the child without
                // running the test program's own exit work, and the parent sees that it was not
                // killed.
                if (h.Save(d) && ::write(done[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(done[1]);
        // Once the first save and a few more are through (as many as the round says), the kill
        // lands somewhere in the next.
        int firstDone = 0, seen = 0;
        // Waits until the first save is through. The parent has closed its own writing end, so if
        // the child died early this read would end and fail the test instead of waiting forever.
        ASSERT_EQ(::read(done[0], &firstDone, sizeof firstDone), static_cast<ssize_t>(sizeof firstDone));
        for (int more = round % 4; more > 0; --more)
            ASSERT_EQ(::read(done[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
        // From 200 microseconds in round 0 to 3500 in round 11, so that the kills fall at
        // different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + round * 300));
        ::kill(child, SIGKILL);
        // The child must be gone before its last reports are drained and the file is read, or it
        // could still be writing.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
        // Starts from what has been read so far. The loop below then takes the reports still in
        // the pipe, so last ends as the newest save known to have finished.
        int last = std::max(firstDone, seen), i = 0;
        while (::read(done[0], &i, sizeof i) == sizeof i) last = i;
        ::close(done[0]);
        // Adds one for a round in which more than the first save had finished before the kill.
        killedMidway += last > firstDone;

        auto back = h.Load();
        ASSERT_TRUE(back) << "the file did not parse";
        // Rebuilds the record from the loaded number, so the name must belong to the same save as
        // the Money.
        EXPECT_EQ(back->ShopName, record(back->Money).ShopName);
        EXPECT_GE(back->Money, last) << "a finished save was lost";
        // The child may have finished one more save and been killed before it could report it:
        // with last at 7, the file may hold 7 or 8.
        EXPECT_LE(back->Money, last + 1);
        // Whatever the kill left beside the file does not stand in the way of the next save.
        GameData next = record(9999);
        ASSERT_TRUE(h.Save(next));
        EXPECT_EQ(h.Load()->Money, 9999);
    }
    // Rounds 0, 4 and 8 wait for the first save alone. The other nine read at least one further
    // report and so are certain to count.
    EXPECT_GE(killedMidway, 9) << "kills land after several saves, not only after the first";
    EXPECT_TRUE(log.errors.empty());
}
