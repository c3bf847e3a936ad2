#pragma once
/// The main mission chain: runs the first mission of the table that is not complete, shows its
/// name, description, waypoint and actor, and hands out its goods; a completion (a game event
/// naming the mission's id, or a scene control) pays its reward, opens its tutorial and, after a
/// short clearing, moves on to the next. A save participant: each completion lasts.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "game/core/save/i_data_persistance.hpp"

namespace engine::ui {
class Label;
}
namespace facilities::popups {
class NotificationHelper;
}
class TutorialManager;
struct MissionsDataSave;

enum class MissionReward : int { None = 0, Money = 1, Product = 2 };

/// One entry of the mission table.
struct MissionData {
    int MissionID = 0;
    std::string MissionName;
    std::string MissionDescription;
    /// Shown while the mission runs, or none.
    engine::Ref<engine::GameObject> Waypoint;
    /// The mission's actor, or none.
    engine::Ref<engine::GameObject> ActorModel;
    ::MissionReward MissionReward = ::MissionReward::None;
    /// Inventory items given at the start of a `Product` mission, one of each.
    std::vector<std::string> Products;
    /// Paid at the completion of a `Money` mission.
    int PriceReward = 0;
    bool IsComplete = false;
    /// The actor is shown at the start and removed after the mission.
    bool IsDestoryAble = false;
    /// The actor is hidden after the mission (when not destroyable).
    bool IsDeactiable = false;
};

class VantorMissionManager : public engine::Component, public iDataPersistance {
public:
    /// The on-foot controls and the camera rig, switched on again after a mission.
    engine::Ref<engine::GameObject> playerCanva;
    engine::Ref<engine::GameObject> playerViewrigCamera;
    engine::Ref<engine::GameObject> MissionDisplay;
    engine::Ref<engine::ui::Label> MissionName;
    engine::Ref<engine::ui::Label> MissionDescription;
    engine::Ref<facilities::popups::NotificationHelper> notificationHelper;
    /// Seconds from a check request to the check.
    int MissionCheckTimes = 2;
    std::vector<MissionData> missionDatas;
    /// One entry per mission, same order and ids as the table.
    std::vector<MissionsDataSave> missionsDataSaves;
    engine::Ref<TutorialManager> tutorialManager;
    /// The whole-city minimap layer, shown once every mission is done.
    engine::Ref<engine::GameObject> allMinimap;
    /// Index of the running mission in the table; -1 between missions.
    int current = -1;
    /// When set, a check request is dropped; no operation sets it.
    bool isMissionRunning = false;
    /// Every mission is done.
    bool missionCompleted = false;
    engine::Ref<engine::GameObject> modelOBJ;
    /// Raised with the id of each mission as it starts, after its goods are given: the scene
    /// completes there a mission whose deed was done before it came up.
    engine::Event<int> missionStarted;

    /// The running mission, or null between missions.
    MissionData* currentMission();
    /// Completes the running mission when its id is `id` and it is not already complete.
    void MissionSuccessChecking(int id);
    /// The short completion of the running mission: reward and clearing only.
    void Mission1Successfull();
    /// Shows the on-foot controls and the camera rig.
    void SetupBackPlayer();

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

private:
    void onStart() override;
    engine::Sequence checkRequest();
    engine::Sequence successNotice();
    engine::Sequence clearing(int index);
    void check();
    void open(int index);
    void complete(bool full);
};
