#pragma once
/// The on-screen marker that points to a quest's target. Declared here with what the hubs and
/// the rickshaw stops switch; placing the marker on screen is the marker's own work.
#include "engine/scene/component.hpp"

class MissionWaypoint : public engine::Component {
public:
    /// Place the marker for `Quest_target` every frame.
    bool quest_Marker = false;
    bool shopQuestTask02 = false;
    engine::Ref<engine::GameObject> Quest_target;
    engine::Ref<engine::GameObject> Market_target;
    float exper = 0;

    /// The target becomes obj; the marker is not switched on.
    void SetupQuestTarget(engine::GameObject& obj) { Quest_target = engine::Ref<engine::GameObject>(obj); }
};
