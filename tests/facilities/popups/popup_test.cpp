/*
 * Covers two pieces of interface: pop-ups, asked for through a helper and drawn by the style
 * object with the wanted id, and the inventory panel with its currency label. The pop-up tests
 * share a fixture with one style and one helper, while the panel test builds its own scene and
 * catalogue entries. Frames are run by hand with a given length, so lifetimes and rebuilds can be
 * checked without waiting for the clock.
 */
#include <gtest/gtest.h>

#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/popups/popup.hpp"
#include "support/log_capture.hpp"

using namespace facilities;

namespace {

// Static because the style is given a pointer to the template, which has to stay valid.
const engine::Template& card() {
    static engine::Template t("Card", [](engine::GameObject& root) { root.add<popups::PopupView>(); });
    return t;
}

struct Popups : ::testing::Test {
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    popups::PopupStyle* style = nullptr;
    popups::NotificationHelper* helper = nullptr;
    std::vector<popups::Popup> seen;
    void SetUp() override {
        scene = &rt.newEmptyScene("ui");
        style = &scene->create("Side").add<popups::PopupStyle>();
        style->styleId = "SideNotification";
        style->variations = {&card()};
        style->seconds = 1;
        style->maxShown = 2;
        helper = &scene->create("Shop").add<popups::NotificationHelper>();
        // The event outlives the fixture and the handler holds this, so TearDown has to clear it.
        popups::shown().subscribe([this](popups::Popup p) { seen.push_back(p); });
    }
    void TearDown() override { popups::shown().clear(); }
    // Objects marked for destruction can still be among the children, so they are left out of the
    // count.
    int onScreen() {
        int n = 0;
        for (auto* t : style->transform().children()) n += !t->gameObject().destroying();
        return n;
    }
};

}  // namespace

TEST_F(Popups, APopUpIsBuiltInItsStyleAndGoesAwayInRealTime) {
    helper->setStyle("SideNotification");
    helper->setStyleVariation(4);
    helper->setTexts("Sold!", "Tea for 20");
    EXPECT_TRUE(helper->show());
    ASSERT_EQ(onScreen(), 1);
    auto* view = style->transform().child(0).gameObject().get<popups::PopupView>();
    EXPECT_EQ(view->popup().title, "Sold!");
    EXPECT_EQ(view->popup().text, "Tea for 20");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].variation, 4) << "asked for; drawn with the first template";
    rt.setTimeScale(0);
    // 25 frames of 0.05 make 1.25 seconds, past the style's one second, while game time stands
    // still.
    for (int i = 0; i < 25; ++i) rt.frame(0.05f);
    rt.frame(0.0f);
    EXPECT_EQ(onScreen(), 0) << "gone after its second, even with the game paused";
}

TEST_F(Popups, TheOldestMakesRoomAndAnUnknownStyleIsOnlyLogged) {
    helper->setStyle("SideNotification");
    for (const char* t : {"one", "two", "three"}) {
        helper->setTitle(t);
        helper->show();
    }
    rt.frame(0.0f);
    EXPECT_EQ(onScreen(), 2);
    LogCapture log;
    helper->setStyle("Top");
    EXPECT_FALSE(helper->show());
    EXPECT_TRUE(log.logged("no pop-up style 'Top' in the scene"));
    // The id matches again below, so it is the inactive object that makes show fail.
    style->gameObject().setActive(false);
    helper->setStyle("SideNotification");
    EXPECT_FALSE(helper->show()) << "a hidden style shows nothing";
}

TEST(InventoryPanel, ListsTheStacksFollowsChangesAndRunsTheOfferedAction) {
    struct Use : inventory::ItemAction {
        int runs = 0;
        void execute(const inventory::ItemInfo& item, inventory::ItemUser&) override {
            ++runs;
            // Changes the inventory in the middle of a button click, while the panel that lists it
            // is open.
            item.inventory->remove(item);
        }
    };
    auto use = std::make_shared<Use>();
    use->label = "Place";
    auto bed = std::make_shared<inventory::ItemDefinition>();
    bed->name = "Bed";
    bed->actions = {use};
    auto crate = std::make_shared<inventory::ItemDefinition>();
    crate->name = "Crate";
    inventory::catalogue().add(bed);
    inventory::catalogue().add(crate);
    // The template sets the row's own references, through which the label and the button are
    // reached; the button sits on a child object.
    static engine::Template row("Row", [](engine::GameObject& root) {
        auto& v = root.add<inventory::InventoryRowView>();
        v.nameLabel = engine::Ref<engine::ui::Label>(root.add<engine::ui::Label>());
        auto& b = root.scene().create("Use", &root.transform());
        v.useButton = engine::Ref<engine::ui::Button>(b.add<engine::ui::Button>());
    });
    engine::Runtime rt;
    auto& scene = rt.newEmptyScene("ui");
    auto& player = scene.create("Player");
    auto& inv = player.add<inventory::Inventory>();
    auto& user = player.add<inventory::ItemUser>();
    auto& panel = scene.create("Inventory");
    auto& list = scene.create("List", &panel.transform());
    auto& display = panel.add<inventory::InventoryDisplay>();
    display.inventory = engine::Ref<inventory::Inventory>(inv);
    display.user = engine::Ref<inventory::ItemUser>(user);
    display.content = engine::Ref<engine::GameObject>(list);
    display.rowTemplate = &row;
    inv.add("Bed", 2);
    inv.add("Crate");
    // Rows are there as soon as the panel opens, without a frame, and follow the order of the
    // stacks.
    display.smartOpen();
    EXPECT_TRUE(display.isOpen());
    EXPECT_EQ(display.rowCount(), 2);
    auto* first = list.transform().child(0).gameObject().get<inventory::InventoryRowView>();
    EXPECT_EQ(first->nameLabel->text, "Bed");
    auto* second = list.transform().child(1).gameObject().get<inventory::InventoryRowView>();
    EXPECT_FALSE(second->useButton->interactable) << "a crate offers nothing";
    // The click runs the bed's action, which takes one of the two beds.
    first->useButton->click();
    EXPECT_EQ(use->runs, 1);
    EXPECT_EQ(inv.count("Bed"), 1);
    inv.remove("Crate");
    // The frame gives the open panel its chance to rebuild. Only the bed's stack is left, so two
    // rows become one.
    rt.frame(0.0f);
    EXPECT_EQ(display.rowCount(), 1) << "rebuilt while open";
    display.smartClose();
    EXPECT_FALSE(display.isOpen());

    auto& purse = player.add<inventory::CurrencyOwner>();
    auto& wallet = scene.create("Wallet").add<engine::ui::Label>();
    auto& shows = scene.create("Wallet Display").add<inventory::CurrencyDisplay>();
    shows.owner = engine::Ref<inventory::CurrencyOwner>(purse);
    shows.label = engine::Ref<engine::ui::Label>(wallet);
    // Lets the new display start before the purse changes; the label then follows the change with
    // no further frame.
    rt.frame(0.0f);
    purse.add("Money", 1234);
    EXPECT_EQ(wallet.text, "1234");
    // The catalogue is shared by the whole program, so entries left here would reach later tests.
    inventory::catalogue().clear();
}
