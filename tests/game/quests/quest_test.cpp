// Story quests: the offer, completion, the step handlers and the target marker.
#include <gtest/gtest.h>
#include <functional>

#include "engine/ui/graphic.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/city/quests/vantor_quest.hpp"
#include "game/vehicles/drive_world.hpp"

using namespace engine;

namespace {

// Quest lists hold pointers to these definitions, so they live at file scope and outlast every
// scene. The last number is the amount the goal requires: two talks here, one passenger below.
const QuestScriptableObj kUncle{"Meet Your Uncle", "At the tea stall", 200, 2, GoalType::Talk};
const QuestScriptableObj kFare{"First Fare", "Carry a passenger", 150, 1, GoalType::Passenger};

struct QuestTest : DriveWorld {};

TEST_F(QuestTest, OfferPutsTheFirstUntickedQuestOnThePanelAfterThreeSeconds) {
    GameObject* panel = nullptr;
    town([&](Scene& s) {
        panel = &s.create("Quest Panel");
        panel->setActive(false);
        giver->QuestPanelUI = panel->ref();
        // The second member of each pair is the tick. The first quest is already ticked, so the
        // offer has to pass over it and take the fare.
        giver->quests = {{&kUncle, true}, {&kFare, false}};
    });
    // The record keeps what the definitions do not carry.
    giver->quest.isActive = true;
    // Chosen above the fare's required amount of 1. The offer replaces title, reward, goal type
    // and required amount but leaves this count alone, so 4 of 1 is reached at once.
    giver->quest.goal.currentAmount = 4;
    // The two runs lie on either side of the three seconds: the panel is still hidden at 2.9 s and
    // shown at 3.1 s.
    run(2.9f);
    EXPECT_FALSE(panel->activeSelf());
    run(0.2f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(giver->quest.title, "First Fare");
    EXPECT_EQ(giver->quest.reward_Money, 150);
    EXPECT_EQ(giver->quest.goal.Goaltype, GoalType::Passenger);
    EXPECT_EQ(giver->quest.goal.requiredAmount, 1);
    EXPECT_TRUE(giver->quest.isActive);
    EXPECT_EQ(giver->quest.goal.currentAmount, 4);
    // Already reached for the new, smaller goal.
    EXPECT_TRUE(giver->quest.goal.IsReached());
}

TEST_F(QuestTest, AListWithNothingLeftOffersNothing) {
    GameObject* panel = nullptr;
    town([&](Scene& s) {
        panel = &s.create("Quest Panel");
        panel->setActive(false);
        giver->QuestPanelUI = panel->ref();
        giver->quests = {{&kUncle, true}};
    });
    // Longer than the three seconds an offer takes, so a panel that is still hidden means no offer
    // came.
    run(4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(giver->CheckZtQuest(), nullptr);
}

TEST_F(QuestTest, GoalsCountOnlyTheirOwnKindAndPassTheirTarget) {
    // A goal that requires nothing is reached from the start, since 0 of 0 already satisfies it.
    QuestGoal g{GoalType::Passenger, 0, 0};
    EXPECT_TRUE(g.IsReached());
    g.requiredAmount = 1;
    g.Talk();
    g.GarbageClean();
    EXPECT_EQ(g.currentAmount, 0);
    // The second call takes the count to 2 of 1. The count is not held at the target, so IsReached
    // has to accept more than was required.
    g.Passenger();
    g.Passenger();
    EXPECT_EQ(g.currentAmount, 2);
    EXPECT_TRUE(g.IsReached());
}

TEST_F(QuestTest, CompletingPaysShowsBothToastsHidesTheGarbageBadgeAndOffersTheNext) {
    GameObject* badge = nullptr;
    town([&](Scene& s) {
        badge = &s.create("Garbage Badge");
        giver->quests = {{&kUncle, false}};
    });
    // The badge hides only through this event. The quest completed below has no garbage goal,
    // which shows that Complete raises the event whatever the quest was.
    events->GarbageNC.subscribe([&] { badge->setActive(false); }, badge);
    const int experience = hub->vantor_Level->experience;
    Vantor_Quest q;
    q.isActive = true;
    q.title = "Rickshaw Fare";
    q.reward_Money = 120;
    // Emptied so that the title found at the end must have been put there by an offer made after
    // this point.
    giver->quest.title.clear();
    q.Complete();
    EXPECT_FALSE(q.isActive);
    EXPECT_EQ(hub->money, 120);
    EXPECT_TRUE(toasted("+120$"));
    EXPECT_TRUE(toasted("Rickshaw Fare Is completed"));
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(hub->vantor_Level->experience, experience + 15);
    run(3.1f);
    EXPECT_EQ(giver->quest.title, "Meet Your Uncle");
}

// One row per step handler. The member pointer lets a single test body run them all, and the flags
// record where they differ: whether a call short of the goal logs an error, whether the call
// itself counts as a talk, and whether finishing also ends the walker's current quest.
struct StepCase {
    const char* name;
    void (QuestGiver::*handler)();
    bool logsWhenShort;
    bool countsTalk;
    bool clearsCurrent;
};

TEST_F(QuestTest, StepHandlersFollowTheirTable) {
    const StepCase cases[] = {
        {"03", &QuestGiver::quest03isCompleted, false, false, false},
        {"04", &QuestGiver::quest04isCompleted, true, true, false},
        {"06", &QuestGiver::quest06isCompleted, true, false, false},
        {"09", &QuestGiver::quest09isCompleted, true, false, true},
        {"10", &QuestGiver::quest10isCompleted, true, false, true},
    };
    town();
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two records are in play: the walker's current quest, which decides whether a step may
        // finish, and the giver's own. This reference stays good through the loop because the
        // quest is overwritten in place.
        auto& current = *walker->quest;
        // Inactive: nothing at all, not even the count.
        current = Vantor_Quest{};
        current.goal = {GoalType::Talk, 1, 0};
        // The log keeps growing from row to row, so each row compares against the count it started
        // with.
        const int before = count(" Error 333");
        std::invoke(c.handler, giver);
        EXPECT_EQ(current.goal.currentAmount, 0);
        EXPECT_EQ(count(" Error 333"), before);

        // Active and short of its goal (a Talk step counts first for 04 only).
        current.isActive = true;
        // Two talks are required so that the one counted by 04 gives 1 of 2 and still falls short.
        // With one required, that call would already finish the step.
        current.goal = {GoalType::Talk, 2, 0};
        std::invoke(c.handler, giver);
        EXPECT_EQ(current.goal.currentAmount, c.countsTalk ? 1 : 0);
        EXPECT_EQ(count(" Error 333"), before + (c.logsWhenShort ? 1 : 0));
        EXPECT_TRUE(current.isActive);

        // Reached: the marker goes off, the giver's record ends, and 09 and 10 end the current one.
        current.goal.currentAmount = 2;
        // Marker, flag and record are all switched on first, so finding them off afterwards is the
        // handler's doing.
        markerUi->setActive(true);
        giver->missionWaypoint->quest_Marker = true;
        giver->quest.isActive = true;
        std::invoke(c.handler, giver);
        EXPECT_FALSE(markerUi->activeSelf());
        EXPECT_FALSE(giver->missionWaypoint->quest_Marker);
        EXPECT_FALSE(giver->quest.isActive);
        EXPECT_EQ(current.isActive, !c.clearsCurrent);
    }
}

TEST_F(QuestTest, TheFirstStoryStepAimsTheMarkerButLeavesItOff) {
    GameObject* target = nullptr;
    town([&](Scene& s) {
        target = &s.create("Uncle");
        giver->quest01_Target = target->ref();
    });
    giver->quest.isActive = true;
    // Switched on beforehand, so the handler has to turn it off itself while it also sets the
    // target.
    giver->missionWaypoint->quest_Marker = true;
    giver->quest01isCompleted();
    EXPECT_EQ(giver->missionWaypoint->Quest_target.get(), target);
    EXPECT_FALSE(giver->missionWaypoint->quest_Marker);
    EXPECT_FALSE(giver->quest.isActive);
}

// --- the marker -------------------------------------------------------------------------------

struct MarkerTest : DriveWorld {
    GameObject* target = nullptr;
    MissionWaypoint* marker = nullptr;
    Camera* eye = nullptr;
    void SetUp() override {
        // Set before the town is built. The expected pixel positions below are worked out for this
        // same size.
        Camera::setScreenSize({1280, 720});
        town([&](Scene& s) { target = &s.create("Target"); });
        marker = giver->missionWaypoint.get();
        // The camera sits on the same object as the waypoint component.
        eye = marker->get<Camera>();
    }
};

TEST_F(MarkerTest, ATargetBehindIsThrownToTheFarEdgeAndOneInFrontHeldInside) {
    // Half the icon's size. It keeps the icon's centre between 32 and 1248 across and between 32
    // and 688 up, so that no part of the icon is cut off.
    const Vec2 half{32, 32};
    const IVec2 screen{1280, 720};
    // Behind on either side: the edge across from where the camera would put it.
    for (float x : {-3.0f, 3.0f}) {
        const Vec3 behind{x, 0, -10};
        const Vec3 sp = eye->worldToScreenPoint(behind);
        // A point behind the camera is projected to the opposite side, so the edge is picked by
        // comparing with the middle, 640: left of it gives 1248, otherwise 32.
        EXPECT_EQ(marker->iconPosition(*eye, behind, half, screen).x, sp.x < 640 ? 1280 - half.x : half.x);
    }
    // The loop would also pass if both points landed on one side, so this makes sure the two edges
    // differ.
    EXPECT_NE(marker->iconPosition(*eye, {-3, 0, -10}, half, screen).x,
              marker->iconPosition(*eye, {3, 0, -10}, half, screen).x);
    // In front but off the screen: held inside the edges by half the icon.
    const Vec2 off = marker->iconPosition(*eye, {80, 40, 5}, half, screen);
    // Far to the right and far up at once, so both axes are held: 1248 and 688.
    EXPECT_EQ(off, Vec2(1280 - half.x, 720 - half.y));
    // In view: where the camera sees it.
    const Vec3 sp = eye->worldToScreenPoint({1, 1, 10});
    EXPECT_EQ(marker->iconPosition(*eye, {1, 1, 10}, half, screen), Vec2(sp.x, sp.y));
}

TEST_F(MarkerTest, VisibilityKeepsTheMarginInsideTheView) {
    target->transform().setPosition({0, 0, 20});
    EXPECT_TRUE(marker->isVisible(*eye, *target));
    // Near the right edge of the view: seen with no margin, not with a big one.
    const float halfWidth = std::tan(glm::radians(eye->fieldOfView * 0.5f)) * eye->aspect() * 20;
    // halfWidth is how far the view reaches sideways at a depth of 20, so the target sits half a
    // metre inside the edge: enough with no margin, too little with a margin of 2.
    target->transform().setPosition({halfWidth - 0.5f, 0, 20});
    EXPECT_TRUE(marker->isVisible(*eye, *target));
    marker->exper = 2;
    EXPECT_FALSE(marker->isVisible(*eye, *target));
    // Back to no margin, so the last check fails only because the target is behind the camera.
    marker->exper = 0;
    target->transform().setPosition({0, 0, -5});
    EXPECT_FALSE(marker->isVisible(*eye, *target));
}

TEST_F(MarkerTest, TheReadoutShowsWholeMetres) {
    Scene& s = rt.scene();
    GameObject& icon = s.create("Icon");
    icon.add<ui::RectTransform>();
    marker->Shop_img = &icon.add<ui::ImageView>();
    GameObject& meter = s.create("Meter");
    meter.add<ui::RectTransform>();
    marker->Shop_meter = &meter.add<ui::Label>();
    target->transform().setPosition({0, 0, 37.8f});
    marker->woodmission(*target);
    // 37.8 is cut to 37, not rounded to 38.
    EXPECT_EQ(marker->Shop_meter->text, "37M");
}

}  // namespace
