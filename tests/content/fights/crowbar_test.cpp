// His crowbar against a townsman of the crowd: blow by blow he flinches, is scared, turns
// angry and falls, each step in its own blow, so a fight in the street always reaches the point
// where he hits back.
#include <gtest/gtest.h>

#include <memory>

#include "content/templates/people/people_templates.hpp"
#include "content/templates/weapons/walker_arms.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/scene/runtime.hpp"
#include "game/city/npc/npc.hpp"
#include "support/log_capture.hpp"

namespace {

TEST(Crowbar, EachBlowTakesATownsmanOneStepDownHisLadder) {
    LogCapture log;
    engine::Runtime rt;
    rt.addSystem(std::make_unique<engine::AnimationSystem>());
    engine::Scene& scene = rt.newEmptyScene("street");
    NPC* man = nullptr;
    rt.buildInto(scene, [&](engine::Scene& s) {
        man = s.instantiate(content::pedestrianTemplate(content::BodyKind::Man)).get<NPC>();
    });
    rt.frame(1.0f / 30);
    ASSERT_NE(man, nullptr);
    const float blow = content::crowbarDamage();
    struct Step {
        NPCState state;
        bool down;
    };
    const Step ladder[] = {
        {NPCState::Calm, false}, {NPCState::Scared, false}, {NPCState::Angry, false}, {NPCState::Calm, true}};
    for (const Step& step : ladder) {
        man->OnDamageTaken(blow);
        rt.frame(1.0f / 30);
        EXPECT_EQ(man->health <= 0, step.down) << "health " << man->health;
        if (!step.down) {
            EXPECT_EQ(man->GetState(), step.state) << "health " << man->health;
        }
    }
}

}  // namespace
