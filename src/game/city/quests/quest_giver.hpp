#pragma once
/// The story-quest giver. Declared here with the marker objects the hubs and the rickshaw stops
/// switch; offering quests is the giver's own work.
#include "engine/scene/component.hpp"
#include "game/city/quests/vantor_quest.hpp"

class MissionWaypoint;
class TimeManager;

class QuestGiver : public engine::Component {
public:
    engine::Ref<TimeManager> timeManager;
    /// The giver's own record.
    Vantor_Quest quest;
    engine::Ref<MissionWaypoint> missionWaypoint;
    /// The marker's on-screen object, shown and hidden with the marker.
    engine::Ref<engine::GameObject> waypointMarkerUI;
};
