// Pictures of the town's people for looking at: the crowded square, twelve faces close up, a
// flinch and a fall, people fleeing, a townsman fighting back, an officer's swing and chase, the
// fighters in the scrapyard and the ghost at night. Set KHANPURA_SHOTS to a folder to take them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/camera/camera_rig.hpp"
#include "engine/platform/host.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/ai/base_state_machine.hpp"
#include "game/city/npc/npc.hpp"
#include "game/city/npc/sp_npc_manager.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/police/ghost_ai.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "support/log_capture.hpp"
#include "yards/yards.hpp"

namespace {

using engine::Vec3;

// Stages scenes in the people yards and saves them as PNG files; what the pictures show is left to
// the viewer's eye. A test loads a yard, which replaces the host and sets up a camera of its own,
// then moves people about, aims with look and captures with shot. Time runs only when a test steps
// it, and taking a picture steps it too, so the waits and shots together set the moment that is
// seen. The only checks are that the host starts and that files are written.
struct PeoplePictures : ::testing::Test {
    LogCapture log;
    std::string dir;
    std::unique_ptr<engine::Host> host;
    engine::Scene* scene = nullptr;
    engine::GameObject* player = nullptr;
    engine::VirtualCamera* eye = nullptr;

    void SetUp() override {
        // Skipping here ends the test before a host is made, so an ordinary run opens no window.
        const char* d = std::getenv("KHANPURA_SHOTS");
        if (!d) GTEST_SKIP() << "set KHANPURA_SHOTS to a folder to take the pictures";
        dir = d;
    }
    // Must come first in a test: it fills the scene, player and camera pointers that the other
    // helpers use, and those of an earlier load die with the old host.
    void load(const char* name) {
        engine::HostOptions o;
        o.sound = false;
        o.seed = 11;
        host.reset();  // one window at a time
        host = std::make_unique<engine::Host>(o);
        ASSERT_TRUE(host->ok()) << host->error();
        yards::registerAll(host->runtime());
        host->runtime().loadSceneNow(name);
        scene = &host->runtime().scene();
        player = scene->findWithTag("Player");
        auto& cam = scene->create("Shot Camera");
        eye = &cam.add<engine::VirtualCamera>();
        eye->priority = 100;
        // No follow mode, so the camera stays where look puts it and only its aim tracks the
        // target.
        eye->body = engine::FollowMode::None;
        eye->aim = engine::AimMode::LookAt;
        eye->fieldOfView = 50;
    }
    void seconds(float s) {
        // Part frames are dropped: 0.12 seconds gives three steps and 0.15 gives four.
        for (int i = 0; i < static_cast<int>(s * 30); ++i) host->step(1.0f / 30);
    }
    // The position is fixed at the time of the call, but the target is held by reference, so the
    // view turns with someone who walks. The default offset aims 1.2 metres above the target's
    // origin.
    void look(Vec3 from, engine::GameObject& at, Vec3 offset = {0, 1.2f, 0}) {
        eye->gameObject().transform().setPosition(from);
        eye->lookAt = at.ref();
        eye->lookAtOffset = offset;
    }
    // Runs three frames before capturing, which lets a new camera position take effect and also
    // moves the game on by a tenth of a second. An unwritable folder fails here.
    void shot(const std::string& name) {
        seconds(0.1f);
        engine::Image img = host->capture({1280, 720});
        ASSERT_TRUE(img.savePng(dir + "/" + name + ".png"));
    }
    // A bare object to aim at when the view should rest on a place and not on a person. It stays
    // in the scene until the next load.
    engine::GameObject& mark(Vec3 at) {
        auto& o = scene->create("Mark");
        o.transform().setPosition(at);
        return o;
    }
};

TEST_F(PeoplePictures, DayInTheSquare) {
    load("yard-people");
    seconds(45);
    look({22, 6, -28}, mark({0, 0, 0}), {0, 0, 0});
    shot("crowded-square");
    look({0, 1.7f, -20.5f}, mark({0, 0, -25}), {0, 1.2f, 0});
    shot("twelve-close-up");

    auto* crowd = scene->findObjectOfType<SpNpcManager>();
    // A flinch and a fall, side by side in the line.
    NPC& hurt = *scene->find("Lineup 5")->get<NPC>();
    // Struck in the same instant as the neighbour but with 200 instead of 10, so one picture can
    // hold a flinch beside the start of a fall.
    NPC& dying = *scene->find("Lineup 7")->get<NPC>();
    look({-1.5f, 1.5f, -21.5f}, hurt.gameObject());
    hurt.OnDamageTaken(10);
    dying.OnDamageTaken(200);
    // Three frames here and three more in the shot, so the flinch is caught about 0.2 seconds
    // after the blow.
    seconds(0.12f);
    shot("flinch");
    seconds(1.5f);
    shot("fallen");

    // Half the crowd hurt at once: they run.
    for (std::size_t i = 0; i < crowd->npcs.size(); i += 2)
        if (NPC* n = crowd->npcs[i].get()) n->OnDamageTaken(55);
    seconds(0.8f);
    look({22, 6, -28}, mark({0, 0, 0}), {0, 0, 0});
    shot("fleeing");

    // A townsman turns on the player in the open, and the police come running.
    const Vec3 spot{8, 0, -20};
    player->transform().setPosition(spot);
    // An odd index on purpose of the loop above, which hurts 0, 2, 4 and so on: this one was
    // passed over by it.
    NPC& angry = *crowd->npcs[1];
    angry.transform().setPosition(spot + Vec3(-1.4f, 0, 0.6f));
    seconds(0.5f);
    angry.OnDamageTaken(80);
    // The aim point lies halfway between the two, since the townsman stands at (-1.4, 0, 0.6) from
    // the player's spot.
    look(spot + Vec3(-1.5f, 1.5f, -3.8f), mark(spot + Vec3(-0.7f, 0, 0.3f)));
    for (int i = 0; i < 6; ++i) {
        // Four frames plus the three inside the shot put these pictures seven frames apart.
        seconds(0.15f);
        shot("fighting-back-" + std::to_string(i));
    }
    auto officers = scene->findObjectsOfType<Ai_Controller>();
    Ai_Controller& cop = *officers[0];
    // About 14 metres from the player, which leaves ground to cover for the chase picture.
    cop.gameObject().transform().setPosition(spot + Vec3(12, 0, 8));
    seconds(0.2f);
    // Called directly, so the chase does not depend on an officer having noticed the fight.
    cop.CheckItsPolice();
    seconds(1.6f);
    look(spot + Vec3(2, 1.8f, -5), cop.gameObject());
    shot("police-chase");
    seconds(2.0f);
    look(spot + Vec3(3.5f, 1.6f, -2.5f), mark(spot + Vec3(0.8f, 0, 0.4f)));
    for (int i = 0; i < 6; ++i) {
        // Three frames and the shot's three make a step of 0.2 seconds, closer together than the
        // punches above.
        seconds(0.12f);
        shot("police-swing-" + std::to_string(i));
    }
}

TEST_F(PeoplePictures, ScrapyardByDay) {
    load("yard-people");
    seconds(2);
    auto fighters = scene->findObjectsOfType<BaseStateMachine>();
    player->transform().setPosition({-20, 0, 16});
    seconds(3);
    look(player->transform().position() + Vec3(3, 1.6f, -3.5f), *player);
    shot("scrapyard-fighters");
    for (int i = 0; i < 4; ++i) {
        // Six frames plus three, so the strikes are sampled every 0.3 seconds.
        seconds(0.2f);
        shot("fighter-strike-" + std::to_string(i));
    }
}

TEST_F(PeoplePictures, TheGhostAtNight) {
    load("yard-people-night");
    seconds(2);
    auto* ghost = scene->findObjectOfType<Ghost_AI>(true);
    player->transform().setPosition({-18, 0, 14});
    seconds(1.5f);
    look({-14, 1.8f, 11}, ghost->gameObject());
    shot("ghost-night");
    seconds(2);
    // Taken from the same camera position as the first, with the view still following the ghost,
    // two seconds later.
    shot("ghost-night-near");
}

}  // namespace
