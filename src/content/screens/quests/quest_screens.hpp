#pragma once
/// The quests' screens: the story quest's panel, the current quest's tracker, the rickshaw
/// fare's offer, the garbage man's offer with his job's badge and his introduction's overlay,
/// and the target marker with its distance. Each is built hidden and bound to its component.
namespace engine {
class Scene;
class GameObject;
class Camera;
}  // namespace engine
class GameManager;
class QuestGiver;
class CollectorJob;
class GarbageEvent;
class MissionWaypoint;

namespace content::screens {

/// One canvas for all of them, over the HUD.
engine::GameObject& buildQuestCanvas(engine::Scene& scene);
/// The story quest's panel (with a close control, so it never stands in the way).
void buildStoryPanel(engine::GameObject& canvas, QuestGiver& giver);
/// The current quest's tracker and the rickshaw fare's offer, on the scene hub.
void buildHubQuestScreens(engine::GameObject& canvas, GameManager& hub);
/// The garbage man's offer, his job's badge and his introduction's overlay.
void buildGarbageScreens(engine::GameObject& canvas, CollectorJob& job, GarbageEvent& badge);
/// The marker: an icon that follows the target and its distance. The waypoint goes on the
/// camera's object.
MissionWaypoint& buildMarker(engine::GameObject& canvas, engine::Camera& eye, QuestGiver& giver);

}  // namespace content::screens
