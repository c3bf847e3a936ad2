// The shop's life in the whole city scene: the market's stands and the shop's boards where the
// town put them, the mission chain with a rickshaw bought early and a fare delivered, and the
// shop offered only to a player who can pay for it and does not own it.
#include <gtest/gtest.h>

#include <set>

#include "content/scenes/city_scene.hpp"
#include "content/scenes/scenes.hpp"
#include "content/templates/goods/goods_catalogue.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "facilities/inventory/currency.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/city/trade/wholesale.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "whole_city.hpp"

namespace {

using engine::GameObject;

// Adds the purse to the whole-city fixture. Every test starts from a city built anew on a fresh
// data folder, so money, ownership and mission progress never carry over from one test to the
// next.
struct ShopCity : WholeCity {
    int wallet() { return find<facilities::inventory::CurrencyOwner>()->amount("Money"); }
};

// Goods keys are gathered in a set, which drops duplicates, so its size equals the number of
// stands only when no two stands sell the same goods.
TEST_F(ShopCity, EachStandSellsItsOwnGoodsAndEveryShelfBoardTakesThem) {
    run(1);
    std::set<std::string> lines;
    for (WholeSellProduct* stand : scene().findObjectsOfType<WholeSellProduct>()) {
        ASSERT_TRUE(stand->products);
        lines.insert(stand->products->ProductKey);
        // A buyer's spot before each table, a step or two away.
        GameObject* spot =
            scene().find(stand->gameObject().name.substr(0, stand->gameObject().name.size() - 6));
        // The spot is looked up under the stand's name less its last six characters, so renaming
        // one without the other ends the test here, before the missing spot is used.
        ASSERT_TRUE(spot) << stand->gameObject().name;
        const float d = engine::length(spot->transform().position() - stand->transform().position());
        EXPECT_LT(d, 2.5f) << stand->gameObject().name;
    }
    EXPECT_GE(lines.size(), 6u) << "six or more stands, each with goods of its own";
    EXPECT_EQ(lines.size(), scene().findObjectsOfType<WholeSellProduct>().size());
    int boards = 0;
    // rfind with position 0 matches only at the start of the name, and the comparison adds 1 or 0.
    // Other objects tagged Shop are not counted.
    for (GameObject* b : scene().findAllWithTag("Shop")) boards += b->name.rfind("Shop Shelf ", 0) == 0;
    EXPECT_GE(boards, 12);
}

struct ShopCityScreens : ShopCity, ::testing::WithParamInterface<engine::IVec2> {
    void SetUp() override {
        // The screen must be set before the base SetUp, which copies it into the host's options;
        // set afterwards, the city would still be built at 1280x720.
        screen = GetParam();
        ShopCity::SetUp();
    }
};

TEST_P(ShopCityScreens, TheShopsCardsKeepClearOfTheHud) {
    run(1);
    const char* shopCards[] = {"Shop Panel", "Customer Card"};
    const char* hud[] = {"Minimap",       "Status",          "Gun Panel",    "Joystick",   "Jump Button",
                         "Sprint Button", "Interact Button", "Phone Button", "Menu Button"};
    for (const char* n : shopCards) scene().findIncludingInactive(n)->setActive(true);
    run(0.1f);
    // The three frames just run may have switched a card off again, so the cards are put up once
    // more and no frame is stepped between here and the measuring.
    for (const char* n : shopCards) scene().findIncludingInactive(n)->setActive(true);
    scene().findIncludingInactive("Interact Button")->setActive(true);
    // Lays the UI out again after the last activations, so the rectangles read below belong to
    // what is up now.
    if (auto* uis = rt().findSystem<engine::ui::UiSystem>()) uis->refresh();
    const auto rect = [&](const char* n) {
        GameObject* o = scene().findIncludingInactive(n);
        EXPECT_TRUE(o) << n;
        // A missing object is recorded as a failure and yields an empty rectangle, so the
        // remaining pairs are still checked instead of a null being followed.
        return o ? engine::ui::rectOf(*o).screenRect() : engine::Rect{};
    };
    for (const char* card : shopCards) {
        const engine::Rect a = rect(card);
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= screen.x && a.y + a.h <= screen.y)
            << card << " is off screen";
        for (const char* other : hud) {
            const engine::Rect b = rect(other);
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching edges count as apart: a card ending at x 300 clears a button starting at
            // 300.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << card << " covers " << other << ": " << a.y << "+" << a.h << " against "
                               << b.y << "+" << b.h;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopCityScreens,
                         ::testing::Values(engine::IVec2(1280, 720), engine::IVec2(2340, 1080),
                                           engine::IVec2(720, 1280)));

TEST_F(ShopCity, EveryShelfBoardTakesGoodsWhereItIsSeenAndNotInTheAirBeforeIt) {
    run(1);
    // Colliders on the goods' reach layer are left out, so a ray cannot stop on one of them before
    // it meets a board.
    const engine::LayerMask rays = engine::kAllLayers & ~engine::layerBit(content::kGoodsReachLayer);
    int boards = 0;
    for (GameObject* b : scene().findAllWithTag("Shop")) {
        if (b->name.rfind("Shop Shelf ", 0) != 0) continue;
        ++boards;
        const engine::Transform* unit = b->transform().parent();
        ASSERT_TRUE(unit) << b->name;
        // In the unit's own frame, from the follow camera's height a step before it: its open front
        // is at z 0, its back panel 45 cm behind.
        const float top = b->transform().localPosition().y + 0.03f;
        // Three eye positions, three places along the board and three depths make 27 rays for each
        // board.
        for (float eyeX : {-0.6f, 0.0f, 0.6f})
            for (float x : {-0.8f, 0.0f, 0.8f})
                for (float z : {0.05f, 0.2f, 0.36f}) {
                    // Both points go through the unit's transform, so the same offsets hold
                    // wherever the town put the unit and whichever way it faces.
                    const engine::Vec3 eye = unit->transformPoint({eyeX, 2.1f, -1.3f});
                    const engine::Vec3 spot = unit->transformPoint({x, top, z});
                    const auto hit = engine::physics().raycast(eye, engine::normalizeSafe(spot - eye), 4,
                                                               {.layers = rays});
                    ASSERT_TRUE(hit) << b->name;
                    EXPECT_TRUE(hit->collider->gameObject().compareTag("Shop"))
                        << b->name << ": looking from " << eyeX << " at " << x << "," << z << " meets "
                        << hit->collider->gameObject().name;
                }
        // Just before the unit's front there is nothing to put goods on.
        const engine::Vec3 air = unit->transformPoint({0, top + 0.2f, -0.1f});
        // The ray starts 20 cm above the aimed height and runs 30 cm down, ending 10 cm below it,
        // so a board's collider jutting 10 cm out of the front would be met.
        const auto below = engine::physics().raycast(air, {0, -1, 0}, 0.3f, {.layers = rays});
        // Meeting nothing passes, and so does meeting something without the Shop tag, such as the
        // ground.
        EXPECT_FALSE(below && below->collider->gameObject().compareTag("Shop")) << b->name;
    }
    EXPECT_GE(boards, 12);
}

TEST_F(ShopCity, AnEarlyRickshawCompletesItsMissionAtItsStartAndAFareCompletesTheNext) {
    // The first mission comes up a moment after the start.
    run(4);
    auto* missions = find<VantorMissionManager>();
    auto* hub = GameManager::Vantor.get();
    ASSERT_TRUE(missions && hub);
    ASSERT_TRUE(missions->currentMission());
    EXPECT_EQ(missions->currentMission()->MissionID, 1);
    // The rickshaw is bought before its mission comes up: it can never be bought again.
    auto* showroom = find<ScriptableObjChanger>();
    ASSERT_TRUE(showroom && showroom->vehicles.size() > 2);
    // Ownership is set directly, with no purchase, so no price enters the wallet sums below.
    showroom->vehicles[2].isOwned = true;
    // A fare delivered out of turn changes nothing.
    Zt4Manager::Vantor->missionManager->MissionSuccessChecking(3);
    const int before = wallet();
    missions->Mission1Successfull();
    run(12);
    ASSERT_TRUE(missions->currentMission());
    EXPECT_EQ(missions->currentMission()->MissionID, 3) << "the second completed as it started";
    // The first two missions pay 600 together; the second pays although it completed on starting.
    EXPECT_EQ(wallet(), before + 450 + 150);
    Zt4Manager::Vantor->missionManager->MissionSuccessChecking(3);
    // The same delivery is reported twice with no frame between. Paid twice, the wallet would
    // stand at before + 2800 instead of before + 1700.
    Zt4Manager::Vantor->missionManager->MissionSuccessChecking(3);
    run(12);
    ASSERT_TRUE(missions->currentMission());
    EXPECT_EQ(missions->currentMission()->MissionID, 4);
    EXPECT_EQ(wallet(), before + 450 + 150 + 1100) << "the fare's mission pays once";
}

TEST_F(ShopCity, AShopBoughtBeforeItsMissionCompletesItAsItStarts) {
    run(4);
    auto* missions = find<VantorMissionManager>();
    ASSERT_TRUE(missions && missions->currentMission());
    // The rickshaw must be owned here too, or the chain would wait at the second mission and never
    // reach the shop's.
    find<ScriptableObjChanger>()->vehicles[2].isOwned = true;
    find<ShopSimulator>()->ownShop = true;
    missions->Mission1Successfull();
    run(12);
    ASSERT_TRUE(missions->currentMission());
    // Stops the test unless the third mission is current, since the delivery reported next counts
    // only for that one.
    ASSERT_EQ(missions->currentMission()->MissionID, 3);
    missions->MissionSuccessChecking(3);
    run(12);
    ASSERT_TRUE(missions->currentMission());
    // With the shop not owned, the same steps leave the chain at mission 4, as the test before
    // this one shows.
    EXPECT_EQ(missions->currentMission()->MissionID, 5) << "the shop's mission completed as it started";
}

TEST_F(ShopCity, TheShopIsOfferedOnlyToAPlayerWhoCanPayAndDoesNotOwnIt) {
    run(1);
    GameObject* offer = scene().findIncludingInactive("Shop Offer");
    ASSERT_TRUE(offer);
    offer->setActive(true);
    GameObject* buy = scene().findIncludingInactive("Buy This Shop");
    GameObject* note = scene().findIncludingInactive("Shop Price Note");
    ASSERT_TRUE(buy && note);
    auto* purse = find<facilities::inventory::CurrencyOwner>();
    struct Case {
        int money;
        bool owned;
        // The expected state of the buy button, then that of the price note.
        bool offered, told;
    };
    // The price is met at exactly 1200: one less shows the note without the button, 1200 the
    // button without the note. An owner sees neither, even with 5000.
    for (const Case& k :
         {Case{1199, false, false, true}, Case{1200, false, true, false}, Case{5000, true, false, false}}) {
        purse->set("Money", k.money);
        find<ShopSimulator>()->ownShop = k.owned;
        // Six frames let the offer take up the new money and ownership before its parts are read.
        run(0.2f);
        EXPECT_EQ(buy->activeSelf(), k.offered) << k.money << (k.owned ? " owned" : "");
        EXPECT_EQ(note->activeSelf(), k.told) << k.money << (k.owned ? " owned" : "");
    }
}

}  // namespace
