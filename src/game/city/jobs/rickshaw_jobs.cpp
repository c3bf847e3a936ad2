#include "engine/scene/game_object.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"

void Ricksha_M::AcceptPassenger(int) {
    if (!passengersOBJ.empty())
        if (auto* seated = passengersOBJ[0].get()) seated->setActive(true);
    if (!quest) quest = std::make_shared<Vantor_Quest>();
    quest->isActive = true;
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    if (auto* walker = hub->player_Controller.get()) walker->quest = quest;
    // The required count shown is always 1, whatever the goal says.
    hub->CurrentQuest(quest->title, quest->description, 0, 1);
    if (auto* assets = hub->gameAssets.get()) hub->PlayAudioSFX(assets->questAccept_SFX);
}

void Ricksha_M::Complete(int) {
    if (!passengersOBJ.empty())
        if (auto* seated = passengersOBJ[0].get()) seated->setActive(false);
}

void RickshawPoint::Accept() {
    auto* hub = GameManager::Vantor.get();
    auto* giver = hub ? hub->questGiver.get() : nullptr;
    if (!giver) return;
    if (auto* marker = giver->waypointMarkerUI.get()) marker->setActive(true);
    if (auto* waypoint = giver->missionWaypoint.get()) {
        if (auto* target = TargetLocPos.get()) waypoint->SetupQuestTarget(*target);
        waypoint->quest_Marker = true;
    }
}
