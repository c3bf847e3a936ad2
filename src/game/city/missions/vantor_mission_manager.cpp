/*
 * Drives the missions as a cycle: a delayed check opens the first incomplete entry, a completion
 * marks it and pays out, and a timed clearing removes its actor and requests the next check. The
 * steps are tied together by `current`: open sets it, the completion paths read it through
 * currentMission, and clearing puts it back to -1. Progress is saved as completion flags, so a
 * mission interrupted by a reload is opened again from its start.
 */
#include "game/city/missions/vantor_mission_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/city/missions/tutorial_manager.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/interface/ads/advertising_controller.hpp"

namespace {

void show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->setActive(on);
}
SoundManager* sounds() {
    auto* hub = Zt4Manager::Vantor.get();
    return hub ? hub->soundManager.get() : nullptr;
}
void restoreVitals() {
    auto* hub = Zt4Manager::Vantor.get();
    if (auto* p = hub ? hub->p_datas.get() : nullptr) {
        p->AddHunger(100);
        p->AdHealth(100);
    }
}

}  // namespace

MissionData* VantorMissionManager::currentMission() {
    // The -1 held between missions fails here, so completion calls that arrive then find null and
    // are dropped.
    if (current < 0 || static_cast<std::size_t>(current) >= missionDatas.size()) return nullptr;
    return &missionDatas[static_cast<std::size_t>(current)];
}

void VantorMissionManager::onStart() {
    start(checkRequest());
    // complete shows the minimap only at the moment the last mission ends, so a chain loaded as
    // finished has it shown again here.
    if (missionCompleted) show(allMinimap, true);
}

engine::Sequence VantorMissionManager::checkRequest() {
    engine::logInfo("Found mission check request. Please wait for timer to check. ");
    if (isMissionRunning) {
        engine::logInfo("Mission is running so we cant start checking.");
        co_return;
    }
    co_await engine::seconds(static_cast<float>(MissionCheckTimes));
    check();
    engine::logInfo("Mission is not running so we start checking.");
}

// Table order is the order of play. When each entry is complete nothing opens and no further
// request is started, which ends the cycle.
void VantorMissionManager::check() {
    for (std::size_t i = 0; i < missionDatas.size(); ++i) {
        engine::logInfo("Checking missions.");
        if (!missionDatas[i].IsComplete) {
            engine::logInfo("Mission Found!.");
            open(static_cast<int>(i));
            return;
        }
    }
}

void VantorMissionManager::open(int index) {
    current = index;
    MissionData& m = missionDatas[static_cast<std::size_t>(index)];
    if (MissionDisplay) {
        show(MissionDisplay, true);
        if (auto* l = MissionName.get()) l->text = m.MissionName;
        if (auto* l = MissionDescription.get()) l->text = m.MissionDescription;
    }
    // Kept as a member because clearing hides or destroys this actor seconds after the completion.
    modelOBJ = m.ActorModel;
    show(m.Waypoint, true);
    // An actor with only IsDeactiable set keeps whatever visibility it had; it is not switched on
    // here.
    if (m.IsDestoryAble) show(modelOBJ, true);
    if (auto* s = sounds()) s->OnMissionAccept();
    restoreVitals();
    if (m.MissionReward == ::MissionReward::Product) {
        auto* hub = Zt4Manager::Vantor.get();
        auto* pickup = hub ? hub->playerPickup.get() : nullptr;
        if (auto* inv = pickup ? pickup->inventory.get() : nullptr)
            for (const auto& name : m.Products)
                // Every load starts the mission again: goods already held are not given twice.
                if (inv->count(name) == 0) inv->add(name, 1);
    }
    engine::logInfo("Mission Started!.");
    // Raised last, once `current`, the display and the goods are in place, so a listener may
    // complete this mission from inside the call.
    missionStarted.invoke(m.MissionID);
}

void VantorMissionManager::MissionSuccessChecking(int id) {
    MissionData* m = currentMission();
    // The IsComplete test matters during the clearing, when `current` still points at the finished
    // mission: a repeated event would otherwise pay the reward twice.
    if (!m || m->MissionID != id || m->IsComplete) return;
    complete(true);
}

void VantorMissionManager::Mission1Successfull() {
    MissionData* m = currentMission();
    if (!m || m->IsComplete) return;
    complete(false);
}

// Dereferences currentMission without a test, so a caller must have checked it first. `full` adds
// the tutorials, the end of the chain and the restored vitals to the reward and clearing.
void VantorMissionManager::complete(bool full) {
    MissionData& m = *currentMission();
    m.IsComplete = true;
    start(successNotice());
    if (m.MissionReward == ::MissionReward::Money)
        if (auto* hub = Zt4Manager::Vantor.get()) hub->AddMoney(m.PriceReward);
    if (full) {
        if (m.MissionID == 2) {
            if (auto* t = tutorialManager.get()) t->ShowTutorial(2);
        } else if (m.MissionID == 4) {
            if (auto* t = tutorialManager.get()) t->ShowTutorial(1);
        } else if (m.MissionID == static_cast<int>(missionsDataSaves.size())) {
            // The last mission is the one whose id equals the number of save entries: with six
            // entries, id 6 ends the chain, which fits ids counted from 1.
            show(allMinimap, true);
            missionCompleted = true;
            if (auto* hub = Zt4Manager::Vantor.get())
                if (auto* ads = hub->advertisingController.get()) {
                    ads->RequestAndLoadRewardedAd();
                    ads->ShowRewardedAd();
                }
        }
        restoreVitals();
    }
    show(m.Waypoint, false);
    show(MissionDisplay, false);
    start(clearing(current));
}

engine::Sequence VantorMissionManager::successNotice() {
    co_await engine::seconds(1);
    if (auto* s = sounds()) s->OnMissionSuccess();
    if (auto* n = notificationHelper.get()) {
        n->setTitle("Mission Successfull");
        n->show();
    }
}

engine::Sequence VantorMissionManager::clearing(int index) {
    SetupBackPlayer();
    co_await engine::seconds(3);
    // Looked up by index after the wait, so no reference into the vector is held across the
    // suspension.
    MissionData& m = missionDatas[static_cast<std::size_t>(index)];
    // A destroyable actor is hidden at 3 s and destroyed at 5 s. With MissionCheckTimes at 2 the
    // next mission then opens about 7 s after the completion, or about 5 s in the other two cases.
    if (modelOBJ && m.IsDestoryAble) {
        show(modelOBJ, false);
        co_await engine::seconds(2);
        if (auto* actor = modelOBJ.get()) actor->scene().destroy(*actor);
    } else if (m.IsDeactiable) {
        show(modelOBJ, false);
    } else {
        show(m.Waypoint, false);
    }
    isMissionRunning = false;
    // Released before the new request, so no completion can land on the old mission while the
    // check is pending.
    current = -1;
    start(checkRequest());
    engine::logInfo("Mission Cleared!");
}

void VantorMissionManager::SetupBackPlayer() {
    show(playerCanva, true);
    show(playerViewrigCamera, true);
}

void VantorMissionManager::SaveData(GameData& data) {
    // Flags are copied by position, and only where both ids agree. If the sizes differ the save
    // entries keep their old flags and are still written out below.
    if (missionsDataSaves.size() == missionDatas.size())
        for (std::size_t i = 0; i < missionDatas.size(); ++i)
            if (missionsDataSaves[i].MissionID == missionDatas[i].MissionID)
                missionsDataSaves[i].isCompleted = missionDatas[i].IsComplete;
    data.missionCompleted = missionCompleted;
    data.missionsDataSave = missionsDataSaves;
}

void VantorMissionManager::LoadData(GameData& data) {
    // A save without a mission list, or with a different number of entries, leaves the present
    // entries alone; only missionCompleted is then taken from it.
    if (data.missionsDataSave && data.missionsDataSave->size() == missionsDataSaves.size()) {
        missionsDataSaves = *data.missionsDataSave;
        if (missionsDataSaves.size() == missionDatas.size())
            for (std::size_t i = 0; i < missionDatas.size(); ++i)
                if (missionsDataSaves[i].MissionID == missionDatas[i].MissionID)
                    missionDatas[i].IsComplete = missionsDataSaves[i].isCompleted;
    }
    missionCompleted = data.missionCompleted;
}
