/*
 * Round-trips records through JSON and XML and checks the writing of files in the data folder. A
 * record lists its members in fields(), and that one list serves both writing and reading, so the
 * two directions cannot drift apart. The file tests first build a Runtime on a temporary folder of
 * their own, then turn relative names into paths with storage::inDataFolder, and pass those paths
 * to the storage functions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/runtime.hpp"
#include "engine/storage/files.hpp"
#include "engine/storage/records.hpp"

using namespace engine;

namespace {
struct Entry {
    int MissionID = 0;
    bool isCompleted = false;
    // The order of these calls is the order of the members in the text; the names are the keys a
    // stored file is read back by, so renaming one loses its old value.
    void fields(Fields& f) {
        f.field("MissionID", MissionID);
        f.field("isCompleted", isCompleted);
    }
};
struct Save {
    int Money = 0;
    float health = 100;
    std::string ShopName = "Super Market";
    std::optional<std::string> note;
    // An optional list can tell "no value", written as null, from a list that is empty; the plain
    // vector below cannot.
    std::optional<std::vector<Entry>> missions;
    std::vector<Entry> vehicles;
    void fields(Fields& f) {
        f.field("Money", Money);
        f.field("health", health);
        f.field("ShopName", ShopName);
        f.field("note", note);
        f.field("missions", missions, "Entry");
        f.field("vehicles", vehicles, "Entry");
    }
};
}  // namespace

TEST(Json, RoundTripKeepsOrderAndOptionals) {
    Save s;
    s.Money = 42;
    s.ShopName = "দোকান";
    s.vehicles = {{1, true}, {2, false}};
    const std::string text = toJson(s);
    EXPECT_LT(text.find("\"Money\""), text.find("\"health\""));
    EXPECT_NE(text.find("\"missions\": null"), std::string::npos);
    Save back;
    // Filled beforehand so that the null in the text has to clear it; with an empty optional, a
    // reader that ignored null would pass too.
    back.missions = std::vector<Entry>{{9, true}};
    fromJson(text, back);
    EXPECT_EQ(back.Money, 42);
    EXPECT_EQ(back.ShopName, "দোকান");
    EXPECT_FALSE(back.missions.has_value());
    ASSERT_EQ(back.vehicles.size(), 2u);
    EXPECT_TRUE(back.vehicles[0].isCompleted);
}

TEST(Json, BadTextIsAnErrorAndMissingMembersKeepDefaults) {
    // In order: no text, an unclosed object, a list where an object is due, a string and a
    // fraction for an int, a number for a list, a number beyond the int limit of 2147483647, and
    // bytes that are not text.
    const char* bad[] = {"",
                         "{",
                         "[1,2]",
                         "{\"Money\": \"ten\"}",
                         "{\"Money\": 1.5}",
                         "{\"vehicles\": 3}",
                         "{\"Money\": 99999999999}",
                         "\x01\x02\xff"};
    for (const char* t : bad) {
        Save s;
        EXPECT_THROW(fromJson(t, s), RecordError) << t;
    }
    // Deep nesting must end in an error: a reader that recursed once per bracket without a limit
    // could run out of stack.
    std::string deep(100000, '[');
    Save s;
    EXPECT_THROW(fromJson(deep, s), RecordError);
    // An unknown member is skipped along with its nested value, and reading goes on to Money after
    // it.
    fromJson("{\"unknown\": [1, {\"x\": 2}], \"Money\": 3}", s);
    EXPECT_EQ(s.Money, 3);
    EXPECT_EQ(s.ShopName, "Super Market");
}

TEST(Xml, WritesTheStandardShapeAndReadsItBack) {
    struct Point {
        float x = 0, y = 0, z = 0;
        void fields(Fields& f) {
            f.field("x", x);
            f.field("y", y);
            f.field("z", z);
        }
    };
    struct Item {
        std::optional<std::string> PrefabID;
        Point position;
        std::optional<std::string> _itemName;
        int _item_Quantity = 0;
        bool isShopItem = false;
        void fields(Fields& f) {
            f.field("PrefabID", PrefabID);
            f.field("position", position);
            f.field("_itemName", _itemName);
            f.field("_item_Quantity", _item_Quantity);
            f.field("isShopItem", isShopItem);
        }
    };
    struct Db {
        std::vector<Item> items;
        // The third argument is the tag of the single elements, so the list reads as
        // <items><Item>...</Item></items>.
        void fields(Fields& f) { f.field("items", items, "Item"); }
    } db;
    Db empty;
    const std::string none = toXml("ItemDB", empty);
    // These three bytes are the UTF-8 byte order mark, which stands before the XML declaration.
    EXPECT_EQ(none.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(none.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);
    EXPECT_NE(none.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""),
              std::string::npos);
    EXPECT_NE(none.find("<items />"), std::string::npos);

    // The values fill the members in declaration order, so moving a member of Item changes what
    // this line means.
    db.items.push_back({"Bed", {1.5f, 0, -2.25f}, std::nullopt, 0, true});
    const std::string text = toXml("ItemDB", db);
    EXPECT_EQ(text.find("_itemName"), std::string::npos) << "a string without a value is left out";
    // Two spaces a level: ItemDB at 0, items at 2, Item at 4, and so PrefabID at 6.
    EXPECT_NE(text.find("\n      <PrefabID>Bed</PrefabID>"), std::string::npos) << text;
    Db back;
    fromXml(text, "ItemDB", back);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].PrefabID, "Bed");
    EXPECT_FALSE(back.items[0]._itemName.has_value());
    EXPECT_FLOAT_EQ(back.items[0].position.z, -2.25f);
    EXPECT_TRUE(back.items[0].isShopItem);
    EXPECT_THROW(fromXml("<ItemDB><items><Item><_item_Quantity>x</_item_Quantity></Item></items></ItemDB>",
                         "ItemDB", back),
                 RecordError);
    // Text that is not XML gives the same error type as a bad value, so a caller needs one catch
    // for both.
    EXPECT_THROW(fromXml("not xml", "ItemDB", back), RecordError);
}

TEST(Files, AtomicWriteReplacesWholeAndRefusesEscapes) {
    // The process id keeps test processes running side by side apart, and the removal clears what
    // an earlier process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("kp-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Runtime rt(RuntimeConfig{1, dir});
    // Nothing here creates the "save" folder, so the storage functions have to.
    const auto path = storage::inDataFolder("save/game.json");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(storage::writeFileAtomic(path, "first"));
    EXPECT_TRUE(storage::writeFileAtomic(path, "second"));
    EXPECT_EQ(storage::readFile(path).value(), "second");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_TRUE(storage::inDataFolder("../escape").empty());
    // Joining an absolute path with the filesystem operator/ would drop the data folder
    // altogether, so it needs refusing as much as "..". A refusal is an empty path, not an
    // exception, and callers have to test for it.
    EXPECT_TRUE(storage::inDataFolder("/etc/passwd").empty());
    const auto aside = storage::keepAside(path);
    ASSERT_TRUE(aside.has_value());
    // keepAside moves the file and does not copy it: the old name is free afterwards, and the
    // bytes are found under the returned path.
    EXPECT_FALSE(storage::exists(path));
    EXPECT_EQ(storage::readFile(*aside).value(), "second");
    EXPECT_FALSE(storage::readFile(dir / "missing").has_value());
    std::filesystem::remove_all(dir);
}

// A file already holding the same bytes from this process's last write is left alone; one
// replaced, rewritten or removed behind its back is written again.
TEST(Files, AtomicWriteSkipsOnlyAFileThatStillHoldsItsLastBytes) {
    const auto dir = std::filesystem::temp_directory_path() / ("kp-durable-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Runtime rt(RuntimeConfig{1, dir});
    const auto path = storage::inDataFolder("game.json");
    // Gives 0 when there is no file, so a missing file does not pass for the one written first.
    auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_TRUE(storage::writeFileAtomic(path, "same"));
    const auto first = inode();
    // A replacement is written beside the old file, so it always gets another inode.
    ASSERT_TRUE(storage::writeFileAtomic(path, "same"));
    EXPECT_EQ(inode(), first);
    ASSERT_TRUE(storage::writeFileAtomic(path, "changed"));
    EXPECT_NE(inode(), first);

    // The path now names a foreign file while the last write was "changed", so a skip based on
    // remembered bytes alone would leave the wrong content.
    std::ofstream(path.string() + ".other") << "someone else's";
    std::filesystem::rename(path.string() + ".other", path);
    ASSERT_TRUE(storage::writeFileAtomic(path, "changed"));
    EXPECT_EQ(storage::readFile(path).value(), "changed");

    // Appending in place keeps the inode, so comparing inodes alone would miss this change. The
    // temporary stream closes at the end of the statement, so the byte is in the file before the
    // next write.
    std::ofstream(path, std::ios::app) << "!";
    ASSERT_TRUE(storage::writeFileAtomic(path, "changed"));
    EXPECT_EQ(storage::readFile(path).value(), "changed");

    std::filesystem::remove(path);
    ASSERT_TRUE(storage::writeFileAtomic(path, "changed"));
    EXPECT_EQ(storage::readFile(path).value(), "changed");
    // A file moved away by the storage code itself must also count as gone, or the next write of
    // the same bytes would be skipped.
    ASSERT_TRUE(storage::keepAside(path));
    ASSERT_TRUE(storage::writeFileAtomic(path, "changed"));
    EXPECT_EQ(storage::readFile(path).value(), "changed");
    std::filesystem::remove_all(dir);
}
