// Seeded damage to each of the three files a game keeps (the save, the placed objects, the
// inventory slot): the city still starts, says clearly which file it could not read, keeps the
// damaged bytes aside, and nothing it saves later touches them.
#include <filesystem>

#include "game/support/city.hpp"
#include "system/mutate.hpp"

namespace {

namespace fs = std::filesystem;

struct SavedFiles : CityFixture {
    /// The three files of a game under way: money, goods placed in the street and a purse.
    void makeAGame() {
        auto cat = std::make_shared<facilities::inventory::ItemDefinition>();
        cat->name = "Sodacan";
        facilities::inventory::catalogue().add(cat);
        city();
        c.stats->Money = 1234;
        c.stats->level = 3;
        c.purse->set("Money", 1234);
        c.inventory->add("Sodacan", 4);
        for (int i = 0; i < 3; ++i) {
            auto& box = rt.scene().instantiate(boxTemplate(), {2.0f + i, 0, -3.5f});
            c.placed->AddItem(box, "Paper_Box", "Soda", 6 + i, "Paperbox");
        }
        ASSERT_TRUE(c.saves->SaveGame());
        for (const char* f : kFiles) {
            auto bytes = folder.read(f);
            ASSERT_TRUE(bytes && !bytes->empty()) << f;
            good.emplace_back(*bytes);
        }
    }
    void restore() {
        for (std::size_t i = 0; i < std::size(kFiles); ++i) {
            folder.write(kFiles[i], good[i]);
            for (const auto& e : fs::directory_iterator(folder.path()))
                if (e.path().extension().string().rfind(".bad", 0) == 0) fs::remove(e.path());
        }
    }
    bool loggedAbout(const std::string& file) const {
        for (const auto& e : log.errors)
            if (e.find(file) != std::string::npos) return true;
        return false;
    }

    static constexpr const char* kFiles[] = {"savegame.json", "placed_objects.xml", "inventory_slot_0.json"};
    std::vector<std::string> good;
};

}  // namespace

TEST_F(SavedFiles, DamagedFilesNeverCrashAndAreKeptAsideUntouched) {
    makeAGame();
    engine::Random chance(2026);
    int keptAside = 0, stillRead = 0;
    for (std::size_t f = 0; f < std::size(kFiles); ++f) {
        const std::string file = kFiles[f];
        const bool xml = file.ends_with(".xml");
        for (int round = 0; round < 36; ++round) {
            const auto kind = static_cast<mutate::Kind>(round % static_cast<int>(mutate::Kind::kCount));
            const std::string bad = mutate::apply(kind, good[f], chance, xml);
            SCOPED_TRACE(file + ", " + mutate::name(kind) + ", round " + std::to_string(round) + ": " +
                         bad.substr(0, 60));
            restore();
            folder.write(file, bad);
            log.errors.clear();
            city();
            if (folder.has(file + ".bad")) {
                ++keptAside;
                EXPECT_EQ(folder.read(file + ".bad"), bad) << "the damaged bytes are kept whole";
                EXPECT_TRUE(loggedAbout(file)) << "the error names the file";
            } else {
                ++stillRead;
                EXPECT_TRUE(log.errors.empty()) << log.errors.front();
            }
            // Playing on and saving writes a whole new file and leaves the damaged one alone.
            c.stats->Money += 5;
            ASSERT_TRUE(c.saves->SaveGame());
            if (folder.has(file + ".bad")) {
                EXPECT_EQ(folder.read(file + ".bad"), bad);
            }
            log.errors.clear();
            city();
            EXPECT_FALSE(folder.has(file + ".bad1")) << "what was saved after the damage reads back";
            EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        }
    }
    // The mix is worth having only if it both breaks files and leaves some readable.
    EXPECT_GT(keptAside, 40);
    EXPECT_GT(stillRead, 5);
}

// Untouched files give back the game as it was saved.
TEST_F(SavedFiles, AGameComesBackWhole) {
    makeAGame();
    restore();
    log.errors.clear();
    city();
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(c.stats->Money, 1234);
    EXPECT_EQ(c.purse->amount("Money"), 1234);
    EXPECT_EQ(c.inventory->count("Sodacan"), 4);
    EXPECT_EQ(c.placed->itemDB.items.size(), 3u);
}
