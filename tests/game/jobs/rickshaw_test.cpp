// Rickshaw fares: the waiting passenger, the offer, the ride and the drop-off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/vehicles/drive_world.hpp"

using namespace engine;

namespace {

/// A passenger laid out as the stops expect: the bubble's label at child 0/0/1/0.
void buildPassenger(GameObject& root) {
    Scene& s = root.scene();
    GameObject& a = s.create("Rig", &root.transform());
    GameObject& b = s.create("Figure", &a.transform());
    // The hand only takes up index 0, so that the bubble becomes child 1 of the figure.
    s.create("Hand", &b.transform());
    GameObject& bubble = s.create("Bubble", &b.transform());
    GameObject& text = s.create("Bubble Text", &bubble.transform());
    text.add<ui::RectTransform>();
    text.add<ui::Label>();
}
const Template kWaiting("Waiting", buildPassenger);
const Template kDropped("Dropped", [](GameObject&) {});

// Two stops, one rickshaw and one fare. Both stops are pick-up points, so the market can have a
// passenger waiting while it is also the destination of a ride.
struct RickshawTest : DriveWorld {
    RickshawPoint* khanpura = nullptr;
    RickshawPoint* market = nullptr;
    GameObject* rickshaw = nullptr;
    Ricksha_M* fare = nullptr;
    GameObject* offer = nullptr;
    GameObject* seated = nullptr;

    // Builds a stop with a trigger 4 wide around x. `name` is what a ride's destination is
    // compared with on arrival, and `to` is where its own passengers want to go.
    RickshawPoint& stop(Scene& s, const char* name, const char* to, bool pickUp, float x) {
        GameObject& o = s.create(std::string("Stop ") + name);
        o.transform().setPosition({x, 0, 0});
        auto& box = o.add<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 3, 4};
        GameObject& spot = s.create("Spot", &o.transform());
        auto& p = o.add<RickshawPoint>();
        p.ThisLocation = name;
        p.Location = to;
        p.Required = pickUp;
        p.passengers = {&kWaiting};
        p.dropPassenger = {&kDropped};
        p.loc = {spot.ref()};
        // The stop's target is itself, which is why the waypoint points at Khanpura after a fare
        // is taken there.
        p.TargetLocPos = o.ref();
        return p;
    }

    void SetUp() override {
        town([&](Scene& s) {
            khanpura = &stop(s, "Khanpura", "Market", true, 0);
            // At 40 units apart, the two triggers can never both touch the rickshaw.
            market = &stop(s, "Market", "Ghat", true, 40);
            rickshaw = &s.create("Rickshaw");
            // The tag matters: with another one the rickshaw gets no offer at a stop.
            rickshaw->tag = "Car";
            // High up and far back, outside both triggers, so nothing fires before the first
            // driveTo().
            rickshaw->transform().setPosition({0, 10, -30});
            rickshaw->add<Rigidbody>().isKinematic = true;
            rickshaw->add<BoxCollider>().size = {1.4f, 1.6f, 2.6f};
            fare = &rickshaw->add<Ricksha_M>();
            fare->quest->title = "Rickshaw Fare";
            fare->quest->reward_Money = 150;
            // One arrival is required and none made yet, so a single drop-off completes the fare.
            fare->quest->goal = {GoalType::Passenger, 1, 0};
            seated = &s.create("Seated", &rickshaw->transform());
            seated->setActive(false);
            fare->passengersOBJ = {seated->ref()};
            offer = &s.create("Offer");
            offer->setActive(false);
            hub->Rickshaw_P = offer->ref();
        });
    }

    /// Drives the rickshaw into a stop (or away from them all), and lets the triggers fire.
    void driveTo(const RickshawPoint* p) {
        // The rickshaw jumps instead of travelling, so it crosses no trigger on the way. Passing
        // null between two visits to one stop makes the second a new entry.
        rickshaw->transform().setPosition(p ? p->transform().position() : Vec3(0, 10, -30));
        run(0.1f);
    }
};

// The checks bracket the random wait: at 6.9 s nobody may be there yet, and at 6.9 + 0.1 + 2.1 =
// 9.1 s somebody must be.
TEST_F(RickshawTest, APassengerAppearsSevenToNineSecondsInWithTheDestinationInTheBubble) {
    run(6.9f);
    EXPECT_FALSE(khanpura->HavePassenger);
    driveTo(khanpura);
    EXPECT_TRUE(toasted("Sorry! Currently no passenger is here!"));
    EXPECT_FALSE(offer->activeSelf());
    run(2.1f);
    ASSERT_TRUE(khanpura->HavePassenger);
    ASSERT_TRUE(khanpura->spawnenedNPC);
    EXPECT_EQ(khanpura->spawnenedNPC->transform()
                  .child(0)
                  .child(0)
                  .child(1)
                  .child(0)
                  .gameObject()
                  .get<ui::Label>()
                  ->text,
              "I want to go Market");
}

TEST_F(RickshawTest, ARideFromOfferToDropOff) {
    // Just past the latest moment a passenger can appear, so whatever the random wait was, the
    // stop has one.
    run(9.1f);
    driveTo(khanpura);
    ASSERT_TRUE(offer->activeSelf());
    EXPECT_EQ(hub->passengeDeliveryLoc, "Market");

    hub->OnAcceptPassenger();
    run(0.1f);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_TRUE(seated->activeSelf());
    EXPECT_EQ(walker->quest, fare->quest);
    EXPECT_TRUE(fare->quest->isActive);
    EXPECT_TRUE(fare->busy);
    EXPECT_TRUE(giver->missionWaypoint->quest_Marker);
    EXPECT_EQ(giver->missionWaypoint->Quest_target.get(), &khanpura->gameObject());
    EXPECT_FALSE(khanpura->HavePassenger);
    EXPECT_FALSE(khanpura->spawnenedNPC);

    // Any other stop on the way is told to wait its turn.
    driveTo(nullptr);
    // The destination is Market, so the arrival at Khanpura counts as a stop on the way and not as
    // a drop-off.
    hub->passengeDeliveryLoc = "Market";
    driveTo(khanpura);
    EXPECT_TRUE(toasted("Prioritize finishing the current quest before starting another one"));

    driveTo(nullptr);
    driveTo(market);
    EXPECT_EQ(hub->money, 150);
    EXPECT_TRUE(toasted("+150$"));
    EXPECT_FALSE(seated->activeSelf());
    EXPECT_FALSE(fare->busy);
    EXPECT_FALSE(giver->missionWaypoint->quest_Marker);
    ASSERT_TRUE(market->droppedNPC);
    // The passenger set down stays about ten seconds. The reference then reads as empty because
    // the object is gone.
    run(10.1f);
    EXPECT_FALSE(market->droppedNPC);
}

// A stop keeps its waiting passenger and the one just set down in separate references. Mixing them
// up would remove the wrong one when the ten seconds are over, or when the next fare is taken.
TEST_F(RickshawTest, TheDropOffAndTheWaitingPassengerAreEachRemovedOnTheirOwn) {
    run(9.1f);
    driveTo(khanpura);
    hub->OnAcceptPassenger();
    driveTo(nullptr);
    // Kept only to compare identity: the same address later means the passenger was neither
    // removed nor replaced.
    GameObject* waitingAtMarket = market->spawnenedNPC.get();
    ASSERT_NE(waitingAtMarket, nullptr);
    driveTo(market);
    ASSERT_TRUE(market->droppedNPC);
    // The waiting passenger is still the one the stop offers, and outlives the drop-off.
    EXPECT_EQ(market->spawnenedNPC.get(), waitingAtMarket);
    run(10.1f);
    EXPECT_FALSE(market->droppedNPC);
    EXPECT_EQ(market->spawnenedNPC.get(), waitingAtMarket);
    // Taking that fare removes that passenger.
    driveTo(nullptr);
    driveTo(market);
    hub->OnAcceptPassenger();
    run(0.1f);
    EXPECT_FALSE(market->spawnenedNPC);
}

// The first arrival makes the count 1 of 2, so nothing is paid and the passenger stays seated. The
// second makes it 2 of 2 and pays the 150 once.
TEST_F(RickshawTest, AGoalOfTwoKeepsThePassengerOnBoardForASecondArrival) {
    fare->quest->goal.requiredAmount = 2;
    run(9.1f);
    driveTo(khanpura);
    hub->OnAcceptPassenger();
    driveTo(nullptr);
    driveTo(market);
    EXPECT_TRUE(seated->activeSelf());
    EXPECT_EQ(hub->money, 0);
    driveTo(nullptr);
    driveTo(market);
    EXPECT_FALSE(seated->activeSelf());
    EXPECT_EQ(hub->money, 150);
    // The count stays reached: the next ride completes at its first arrival.
    EXPECT_EQ(fare->quest->goal.currentAmount, 2);
}

// A passenger is waiting in both halves, so the missing offer can only come from the busy flag or
// from the tag.
TEST_F(RickshawTest, ABusyOrMissingRickshawGetsNoOffer) {
    run(9.1f);
    fare->busy = true;
    driveTo(khanpura);
    EXPECT_FALSE(offer->activeSelf());
    fare->busy = false;
    driveTo(nullptr);
    rickshaw->tag = "Untagged";
    driveTo(khanpura);
    EXPECT_FALSE(offer->activeSelf());
}

TEST_F(RickshawTest, ARickshawStandingEmptyAtAStopGetsNoOfferAndItsDriverDoes) {
    run(9.1f);
    // The other tests have no Vehicle on the rickshaw and still get offers. Once there is one, its
    // `occupied` flag decides.
    auto& vehicle = rickshaw->add<facilities::Vehicle>();
    driveTo(khanpura);
    EXPECT_FALSE(offer->activeSelf());
    // The refused visit does not use the passenger up, so the driver can have the same fare
    // afterwards.
    EXPECT_TRUE(khanpura->HavePassenger);
    driveTo(nullptr);
    vehicle.occupied = true;
    driveTo(khanpura);
    EXPECT_TRUE(offer->activeSelf());
}

}  // namespace
