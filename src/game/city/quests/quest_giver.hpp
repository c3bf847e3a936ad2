#pragma once
/// The story-quest giver: offers the first unticked quest of its list 3 s after start and after
/// every completion, and ends story steps when scene triggers and buttons call its handlers.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"
#include "game/city/quests/quest_scriptable_obj.hpp"
#include "game/city/quests/vantor_quest.hpp"

namespace engine {
class AudioSource;
namespace ui {
class Label;
}
}  // namespace engine

class MissionWaypoint;
class TimeManager;
class ThirdPersonController;

class QuestGiver : public engine::Component {
public:
    /// Played when a quest is put on screen.
    engine::AudioClip audioClip;
    /// The story quests, in offer order.
    std::vector<Quests> quests;
    /// Read by the garbage job for the hour.
    engine::Ref<TimeManager> timeManager;
    /// The giver's own record; every offer writes into it.
    Vantor_Quest quest;
    /// Whose `quest` is the player's current quest.
    engine::Ref<ThirdPersonController> player;
    engine::Ref<engine::GameObject> QuestPanelUI;
    engine::Ref<engine::ui::Label> questTitleTEXT;
    engine::Ref<engine::ui::Label> questDesTEXT;
    engine::Ref<engine::ui::Label> quesRewardMoneyTEXT;
    /// Held for the scene; no operation reads them.
    engine::Ref<engine::GameObject> buyShopCheckPoint, quest03_Target, quest04_Target, quest05_Target,
        quest08_Target, quest09_Target;
    /// The marker's target after the first story step.
    engine::Ref<engine::GameObject> quest01_Target;
    engine::Ref<MissionWaypoint> missionWaypoint;
    /// The marker's on-screen object, shown and hidden with the marker.
    engine::Ref<engine::GameObject> waypointMarkerUI;
    /// Taken at creation from the giver's own object.
    engine::Ref<engine::AudioSource> _audioSource;

    /// The offer: 3 s of game time, then the first unticked quest is copied into the record and
    /// put on the panel (with the clip). Several may run at once; the last one wins.
    engine::Sequence CheckQuest2();
    /// Starts an offer (bound to interface controls).
    void CheckQuestTask() { offerNext(); }
    /// Starts an offer on the giver's object.
    void offerNext();
    /// The first entry not ticked `Completed`, or null.
    const QuestScriptableObj* CheckZtQuest() const;
    /// The panel with the record's title, description and reward ("250$").
    void OpenQuestWindow();
    /// Closes the panel (its close control).
    void CloseQuestWindow();
    /// A checkpoint: save everything, then load it back.
    void save_load();

    /// The first story step, at the end of the garbage man's introduction.
    void quest01isCompleted();
    /// Story-step handlers bound to scene triggers and buttons; each does nothing while the
    /// player's current quest is inactive.
    void quest03isCompleted();
    void quest04isCompleted();
    void quest05isCompleted();
    void quest06isCompleted();
    void quest07isCompleted();
    void quest08isCompleted();
    void quest09isCompleted();
    void quest10isCompleted();

private:
    void onCreate() override;
    void onStart() override;
    struct Step {
        bool countsTalk, silentWhenShort, checkpointBefore, clearsCurrent, offers;
    };
    void step(const Step& s);
    void markerOff();
};
