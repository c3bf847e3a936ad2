#pragma once
// A small town for the driving, jobs and quest tests: the scene hub and the service hub with a
// wallet and its label, the event hub, the story giver and its marker, and a player whose
// walker holds the current quest. Toasts land in the log (the hub has no toast template here),
// so a test reads them there.
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "facilities/inventory/currency.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/support/game_fixture.hpp"

struct DriveWorld : GameFixture {
    GameManager* hub = nullptr;
    Zt4Manager* services = nullptr;
    VantorEvent* events = nullptr;
    QuestGiver* giver = nullptr;
    engine::GameObject* player = nullptr;
    ThirdPersonController* walker = nullptr;
    engine::ui::Label* walletLabel = nullptr;
    engine::GameObject* markerUi = nullptr;

    DriveWorld() { rt.addSystem(std::make_unique<engine::Physics>()); }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }

    /// The hubs and the player; `more` adds the test's own objects in the same build.
    engine::Scene& town(const std::function<void(engine::Scene&)>& more = {}, int wallet = 1000) {
        return build([&](engine::Scene& s) {
            engine::GameObject& hubs = s.create("Hubs");
            events = &hubs.add<VantorEvent>();
            services = &hubs.add<Zt4Manager>();
            hub = &hubs.add<GameManager>();
            hub->GiftClaimed = true;
            engine::GameObject& label = s.create("Wallet Label");
            label.add<engine::ui::RectTransform>();
            walletLabel = &label.add<engine::ui::Label>();
            walletLabel->text = std::to_string(wallet);
            services->Money = walletLabel;
            auto& purse = hubs.add<facilities::inventory::CurrencyOwner>();
            purse.startingAmounts = {{"Money", wallet}};
            services->currencyOwner = &purse;

            player = &s.create("Player");
            player->tag = "Player";
            walker = &player->add<ThirdPersonController>();
            walker->setEnabled(false);
            walker->quest->goal.Goaltype = GoalType::Talk;
            hub->player = player->ref();
            hub->player_Controller = walker;

            engine::GameObject& g = s.create("Story Giver");
            giver = &g.add<QuestGiver>();
            giver->player = walker;
            hub->questGiver = giver;
            engine::GameObject& eye = s.create("Main Camera");
            eye.tag = "MainCamera";
            eye.add<engine::Camera>();
            giver->missionWaypoint = &eye.add<MissionWaypoint>();
            markerUi = &s.create("Marker");
            markerUi->setActive(false);
            giver->waypointMarkerUI = markerUi->ref();
            if (more) more(s);
        });
    }

    /// A toast with this text was asked for.
    bool toasted(const std::string& text) const {
        return count("toast without a template or a panel: " + text) > 0;
    }
    int toasts(const std::string& text) const {
        return count("toast without a template or a panel: " + text);
    }

    /// A solid box.
    engine::GameObject& wall(engine::Scene& s, engine::Vec3 at, engine::Vec3 size) {
        engine::GameObject& w = s.create("Wall");
        w.transform().setPosition(at);
        w.add<engine::BoxCollider>().size = size;
        return w;
    }
};
