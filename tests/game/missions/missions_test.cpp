// The mission chain: missions run in table order, pay once, hand out goods not already held, are
// completed on start when their deed was done before, and last over a relaunch; the tutorials
// step through their pictures.
#include "engine/ui/graphic.hpp"
#include "game/city/missions/tutorial_manager.hpp"
#include "game/core/save/game_data.hpp"
#include "game/shop/shop_world.hpp"

namespace {

// A shop world with a five-mission chain and three tutorials. The scene is built by the `extra`
// hook, which runs again on each relaunch and points `runner` and `tutorials` at the new objects;
// a reference to a mission or manager taken before a relaunch must not be used after it.
struct Missions : ShopWorld {
    VantorMissionManager* runner = nullptr;
    TutorialManager* tutorials = nullptr;
    std::vector<int> started;
    /// Missions whose deed is already done: the scene completes them as they start.
    std::vector<int> doneBefore;

    Missions() {
        // Has to be set before `relaunch()` below, which runs it. It also needs the "Hubs" object
        // to exist by then, since the result of that lookup is used unchecked.
        extra = [this](engine::Scene& s) {
            auto& obj = s.create("Missions");
            runner = &obj.add<VantorMissionManager>();
            tutorials = &obj.add<TutorialManager>();
            runner->tutorialManager = engine::Ref<TutorialManager>(tutorials);
            auto& panel = s.create("Tutorial Panel");
            panel.setActive(false);
            tutorials->Tut_PANEL = panel.ref();
            tutorials->image =
                engine::Ref<engine::ui::ImageView>(s.create("Picture").add<engine::ui::ImageView>());
            // Three tutorials of three pictures, each a separate sprite object, so comparing
            // pointers tells exactly which picture is on show.
            for (int t = 0; t < 3; ++t) {
                TutorialScriptable pictures;
                for (int i = 0; i < 3; ++i)
                    pictures.tutorialImage.push_back(std::make_shared<engine::ui::Sprite>());
                tutorials->tutorials.push_back(pictures);
            }
            auto mission = [](int id, MissionReward reward, int money, std::vector<std::string> goods = {}) {
                MissionData m;
                m.MissionID = id;
                m.MissionName = "Mission " + std::to_string(id);
                m.MissionReward = reward;
                m.PriceReward = money;
                m.Products = std::move(goods);
                return m;
            };
            // Ids run from 1 without gaps, so mission n sits at index n - 1. The last id, 5,
            // equals the number of missions, and the end of the chain is recognised by that match:
            // adding a mission means keeping the last id equal to the count.
            runner->missionDatas = {
                mission(1, MissionReward::Money, 300), mission(2, MissionReward::Money, 100),
                mission(3, MissionReward::Money, 1300), mission(4, MissionReward::Money, 400),
                mission(5, MissionReward::Product, 0, {"Bed"})};
            // One save entry per mission, matched by id and not yet completed.
            for (auto& m : runner->missionDatas) runner->missionsDataSaves.push_back({m.MissionID, false});
            runner->missionStarted.subscribe(
                [this](int id) {
                    started.push_back(id);
                    // This completes the mission from inside its own start event, so the runner
                    // has to cope with success arriving before its start has finished.
                    if (std::find(doneBefore.begin(), doneBefore.end(), id) != doneBefore.end())
                        runner->MissionSuccessChecking(id);
                },
                &obj);
            s.find("Hubs")->get<Zt4Manager>()->missionManager = engine::Ref<VantorMissionManager>(runner);
        };
        relaunch();
    }
    // Returns 0 when no mission is current; the ids begin at 1, so 0 cannot be mistaken for one.
    int currentId() {
        auto* m = runner->currentMission();
        return m ? m->MissionID : 0;
    }
};

TEST_F(Missions, TheChainRunsInOrderAndEachMissionPaysOnce) {
    EXPECT_EQ(currentId(), 0);
    // A mission comes up about 2 s after the chain is free to go on, so 2.1 s is just enough for
    // the first.
    step(2.1f);
    ASSERT_EQ(currentId(), 1);
    runner->MissionSuccessChecking(2);  // not the current one
    EXPECT_EQ(purse->amount("Money"), startingMoney);
    runner->Mission1Successfull();
    EXPECT_EQ(purse->amount("Money"), startingMoney + 300);
    // During the clearing the mission is still current: its event again pays nothing.
    step(1);
    runner->Mission1Successfull();
    runner->MissionSuccessChecking(1);
    EXPECT_EQ(purse->amount("Money"), startingMoney + 300);
    // The rest of the clearing plus the 2 s wait. Elsewhere 5.2 s covers both from the moment of
    // completion.
    step(3 + 2.1f);
    ASSERT_EQ(currentId(), 2);
    runner->MissionSuccessChecking(2);
    EXPECT_TRUE(tutorials->Tut_PANEL->activeSelf());
    // Completing mission 2 opens the tutorial with the same number.
    EXPECT_EQ(tutorials->tutNo, 2);
    // 300 from mission 1 and 100 from mission 2; the repeated successes above added nothing.
    EXPECT_EQ(purse->amount("Money"), startingMoney + 400);
    step(5.2f);
    EXPECT_EQ(currentId(), 3);
}

TEST_F(Missions, TheShortCompletionWithNoCurrentMissionDoesNothing) {
    // Called before the first 2 s are over, so there is no mission to complete or pay for.
    runner->Mission1Successfull();
    step(0.5f);
    EXPECT_EQ(purse->amount("Money"), startingMoney);
    EXPECT_FALSE(runner->missionDatas[0].IsComplete);
}

TEST_F(Missions, AMissionWhoseDeedWasDoneBeforeCompletesAsItStarts) {
    // Setting this after the scene is built is early enough, because the list is looked up when a
    // mission starts. Trace: 1 is completed by hand, 2 completes itself, 3 by hand, 4 itself, and
    // the chain stops at 5.
    doneBefore = {2, 4};
    step(2.1f);
    runner->Mission1Successfull();
    step(5.2f);
    EXPECT_TRUE(runner->missionDatas[1].IsComplete) << "the rickshaw was bought before mission 2 came up";
    step(5.2f);
    ASSERT_EQ(currentId(), 3);
    // Completes whichever mission is current, here number 3, in spite of the number in its name.
    runner->Mission1Successfull();
    step(5.2f);
    EXPECT_TRUE(runner->missionDatas[3].IsComplete);
    step(5.2f);
    EXPECT_EQ(currentId(), 5);
}

TEST_F(Missions, MissionGoodsAreGivenOnlyWhenNotHeldAndCompletionLastsOverARelaunch) {
    // Marking the first four directly makes the runner pass over them, so 5 is the first to come
    // up.
    for (auto& m : runner->missionDatas)
        if (m.MissionID < 5) m.IsComplete = true;
    step(2.1f);
    ASSERT_EQ(currentId(), 5);
    // The goods arrive when the mission starts, not when it is completed: nothing has reported
    // success yet.
    EXPECT_EQ(inventory->count("Bed"), 1);
    relaunch();
    // The earlier completions are in the save, so the bed mission comes up again at once.
    step(2.1f);
    ASSERT_EQ(currentId(), 5);
    EXPECT_EQ(inventory->count("Bed"), 1) << "the bed is not given twice";
    runner->MissionSuccessChecking(5);
    EXPECT_TRUE(runner->missionCompleted) << "the last mission is the one whose id is the count";
    relaunch();
    // Longer than the wait before a first mission, so an id of 0 means the chain is over and not
    // merely still waiting.
    step(2.5f);
    EXPECT_EQ(currentId(), 0);
    EXPECT_TRUE(runner->missionCompleted);
}

TEST_F(Missions, TheTutorialStepsThroughItsPicturesAndRewinds) {
    tutorials->ShowTutorial(1);
    EXPECT_EQ(tutorials->image->sprite, tutorials->tutorials[1].tutorialImage[0]);
    tutorials->Next();
    tutorials->Next();
    EXPECT_EQ(tutorials->image->sprite, tutorials->tutorials[1].tutorialImage[2]);
    // The picture number goes 0, 1, 2, and the step past the last picture closes the panel and
    // returns it to 0.
    tutorials->Next();
    EXPECT_FALSE(tutorials->Tut_PANEL->activeSelf());
    EXPECT_EQ(tutorials->Currentno, 0);
    // Moves the picture number from 0 to 1 with the panel closed, which gives the numberless show
    // below something to keep.
    tutorials->Next();
    tutorials->ShowTutorial();
    EXPECT_EQ(tutorials->tutNo, 0);
    EXPECT_EQ(tutorials->Currentno, 1) << "the numberless show keeps the picture";
}

}  // namespace
