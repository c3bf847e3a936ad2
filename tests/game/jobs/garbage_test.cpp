// The garbage job: the introduction, the offer, the round of bags and its effects.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/vehicles/drive_world.hpp"

using namespace engine;

namespace {

// The builder is empty because the tests only count the effects, by log line or as children.
const Template kPuff("Puff", [](GameObject&) {});

// The pointers are filled while the town is built and belong to the scene. A bag's pointer must
// not be used once a frame has run after it was collected.
struct GarbageTest : DriveWorld {
    CollectorJob* job = nullptr;
    GarbageEvent* round = nullptr;
    GameObject* offer = nullptr;
    GameObject* badge = nullptr;
    GameObject* effects = nullptr;
    std::vector<GarbageBag*> bags;

    // The man's trigger reaches from z 8 to z 12 and the player starts at z -10, so no meeting
    // happens until a test calls walkUp().
    void SetUp() override {
        town([&](Scene& s) {
            GameObject& man = s.create("Garbage Man");
            man.transform().setPosition({0, 0, 10});
            auto& box = man.add<BoxCollider>();
            box.isTrigger = true;
            box.size = {4, 3, 4};
            job = &man.add<CollectorJob>();
            job->player = walker;
            job->quest->title = "Garbage Man";
            job->quest->reward_Money = 300;
            // Two bags are required and none collected yet, which matches the two bags made below.
            job->quest->goal = {GoalType::GarbageClean, 2, 0};
            offer = &s.create("Offer");
            offer->setActive(false);
            job->QuestPanelUI = offer->ref();
            GameObject& r = s.create("Round");
            round = &r.add<GarbageEvent>();
            badge = &s.create("Badge");
            badge->setActive(false);
            round->UI = badge->ref();
            effects = &s.create("Effects");
            round->_pos = effects->ref();
            round->VFXparticles = {&kPuff};
            for (int i = 0; i < 2; ++i) bags.push_back(&s.create("Bag").add<GarbageBag>());
            // The player has a body that meets the garbage man's volume.
            player->transform().setPosition({0, 0, -10});
            // A kinematic body goes where setPosition puts it and is not pushed about by the
            // physics.
            player->add<Rigidbody>().isKinematic = true;
            player->add<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        });
    }
    void walkUp() {
        player->transform().setPosition({0, 0, 10});
        // The triggers are noticed in a physics step, not in setPosition, so some frames have to
        // pass.
        run(0.1f);
    }
    void walkAway() {
        player->transform().setPosition({0, 0, -10});
        run(0.1f);
    }
};

// With the 0.1 s in walkUp(), the checks fall at about 1.1, 5.1 and 9.1 s for the three lines and
// 12.6 s for the offer.
TEST_F(GarbageTest, TheFirstMeetingPlaysTheIntroductionAndTheOfferFollows) {
    walkUp();
    EXPECT_TRUE(job->shortisruning);
    EXPECT_FALSE(offer->activeSelf());
    run(1);
    EXPECT_TRUE(toasted("He is a local garbage collector!"));
    run(4);
    EXPECT_TRUE(toasted("Everyday, he comes at 10 AM and leaves after 4 PM"));
    run(4);
    EXPECT_TRUE(toasted("So, if you want, you could get a job from him."));
    run(3.5f);
    EXPECT_TRUE(offer->activeSelf());
    // He introduces himself once: the next meeting opens the offer at once.
    walkAway();
    EXPECT_FALSE(offer->activeSelf());
    walkUp();
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_EQ(toasts("He is a local garbage collector!"), 1);
}

TEST_F(GarbageTest, TheRoundCountsEachBagAndTheLastOnePays) {
    // Marks the introduction as already played, so walkUp() brings the offer without the wait of
    // some twelve seconds.
    job->shortisruning = true;
    walkUp();
    job->AcceptQuest();
    // The walker holds the job's own quest, so progress made through one is seen through the
    // other.
    EXPECT_EQ(walker->quest, job->quest);
    EXPECT_TRUE(badge->activeSelf());
    // Someone already on the garbage round hears no offer.
    walkAway();
    walkUp();
    EXPECT_FALSE(offer->activeSelf());

    bags[0]->Interact();
    EXPECT_EQ(job->quest->goal.currentAmount, 1);
    EXPECT_TRUE(job->quest->isActive);
    EXPECT_EQ(count("VFX DEPLOYED"), 1);
    // The second bag brings the count to 2 of 2, which ends the quest, pays the 300 and takes the
    // badge down in the same call.
    bags[1]->Interact();
    EXPECT_FALSE(job->quest->isActive);
    EXPECT_EQ(hub->money, 300);
    EXPECT_TRUE(toasted("Garbage Man Is completed"));
    EXPECT_FALSE(badge->activeSelf());
    // Collected bags leave the scene with the following frames. Both share one name, so finding
    // none proves that both are gone.
    run(0.1f);
    EXPECT_EQ(rt.scene().find("Bag"), nullptr);
}

TEST_F(GarbageTest, ABagWithoutTheJobIsLeftWhereItLies) {
    bags[0]->Interact();
    EXPECT_TRUE(toasted("Take the job from the garbage man first"));
    // The same wait as after a finished round: a bag marked for removal would be gone by now.
    run(0.1f);
    EXPECT_NE(rt.scene().find("Bag"), nullptr);
    EXPECT_EQ(count("VFX DEPLOYED"), 0);
}

// The first effect is made at 0 s and the second at 1 s. At 2.1 s only the first is past its two
// seconds, and at 3.1 s both are.
TEST_F(GarbageTest, EachEffectIsRemovedTwoSecondsAfterItsOwnBag) {
    events->GarbageVfx();
    run(1);
    events->GarbageVfx();
    EXPECT_EQ(effects->transform().childCount(), 2);
    run(1.1f);
    // The first has gone at its time; the second, made later, stays its full two seconds.
    EXPECT_EQ(effects->transform().childCount(), 1);
    run(1);
    EXPECT_EQ(effects->transform().childCount(), 0);
}

TEST_F(GarbageTest, TheGarbageManComesAndGoesWithTheHour) {
    GameObject& man = job->gameObject();
    // This component sits on an object of its own, so hiding the man does not switch off what has
    // to bring him back.
    auto& shifts = rt.scene().create("Shifts").add<GarbageJobGiver>();
    shifts.GarabegMan = man.ref();
    run(0.1f);
    events->GarbageManN();
    EXPECT_FALSE(man.activeSelf());
    events->GarbageManAc();
    EXPECT_TRUE(man.activeSelf());
}

}  // namespace
