/*
 * Runs story quests through two records: the giver's own quest, filled by each offer, and the
 * quest the player holds, whose progress decides whether a step may end. Most handlers are flag
 * sets passed to step, which counts, checks, hides the marker and panel, saves and may start the
 * next offer. The first story step has its own path and leaves the panel open.
 */
#include "game/city/quests/quest_giver.hpp"

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/ui/label.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/player/walker/third_person_controller.hpp"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* p = l.get()) p->text = text;
}
}  // namespace

void QuestGiver::onCreate() { _audioSource = get<engine::AudioSource>(); }

void QuestGiver::onStart() { offerNext(); }

void QuestGiver::offerNext() { start(CheckQuest2()); }

const QuestScriptableObj* QuestGiver::CheckZtQuest() const {
    for (const Quests& q : quests)
        if (!q.Completed) return q.QuestSO;
    return nullptr;
}

engine::Sequence QuestGiver::CheckQuest2() {
    co_await engine::seconds(3);
    // The list is read after the wait, so a quest ticked during those 3 seconds is skipped.
    const QuestScriptableObj* next = CheckZtQuest();
    if (!next) co_return;
    // Only the descriptive fields are copied; isActive and the goal's currentAmount keep their
    // earlier values.
    quest.title = next->title;
    quest.description = next->description;
    quest.goal.Goaltype = next->Goaltype;
    quest.reward_Money = next->reward_Money;
    quest.goal.requiredAmount = next->requiredAmount;
    show(QuestPanelUI, true);
    write(questTitleTEXT, quest.title);
    write(questDesTEXT, quest.description);
    if (auto* source = _audioSource.get(); source && audioClip) source->playOneShot(audioClip);
}

void QuestGiver::OpenQuestWindow() {
    show(QuestPanelUI, true);
    write(questTitleTEXT, quest.title);
    write(questDesTEXT, quest.description);
    write(quesRewardMoneyTEXT, fmt::format("{}$", quest.reward_Money));
}

void QuestGiver::CloseQuestWindow() { show(QuestPanelUI, false); }

void QuestGiver::save_load() {
    if (auto* saves = DataPersistance::instance.get()) saves->Checkpoint();
}

void QuestGiver::markerOff() {
    show(waypointMarkerUI, false);
    if (auto* marker = missionWaypoint.get()) marker->quest_Marker = false;
}

void QuestGiver::quest01isCompleted() {
    if (auto* hub = GameManager::Vantor.get()) hub->TalkQuest();
    show(waypointMarkerUI, false);
    if (auto* marker = missionWaypoint.get()) {
        if (auto* target = quest01_Target.get()) marker->SetupQuestTarget(*target);
        // SetupQuestTarget changes only the target, so the marker stays off until something else
        // sets quest_Marker.
        marker->quest_Marker = false;
    }
    show(QuestPanelUI, true);
    quest.isActive = false;
    save_load();
}

void QuestGiver::step(const Step& s) {
    auto* walker = player.get();
    Vantor_Quest* current = walker ? walker->quest.get() : nullptr;
    if (!current || !current->isActive) return;
    // Counting comes before the check so that this call can finish the goal: with 1 required, 0
    // becomes 1 and the step goes on.
    if (s.countsTalk && current->goal.Goaltype == GoalType::Talk) ++current->goal.currentAmount;
    // Refreshed before the early return, so progress is passed on even when the goal is still
    // short.
    if (auto* hub = GameManager::Vantor.get()) hub->refreshQuestUI();
    if (current->goal.currentAmount < current->goal.requiredAmount) {
        if (!s.silentWhenShort) engine::logInfo(" Error 333");
        return;
    }
    if (s.checkpointBefore) save_load();
    markerOff();
    show(QuestPanelUI, false);
    quest.isActive = false;
    save_load();
    // Without this flag the step does not itself end the player's quest through this pointer.
    if (s.clearsCurrent) current->isActive = false;
    // The offer waits 3 seconds before it writes into the record, so the save above runs first.
    if (s.offers) offerNext();
}

// Which handler does what: it counts a talk step, stays silent when short, saves before the
// marker goes, clears the current quest, offers the next quest.
void QuestGiver::quest03isCompleted() { step({false, true, true, false, false}); }
// The one handler that counts progress itself; the others need the goal's amount to be met
// already.
void QuestGiver::quest04isCompleted() { step({true, false, true, false, true}); }
void QuestGiver::quest05isCompleted() { step({false, false, true, false, true}); }
// Saves once, after the marker and panel are hidden, where the other handlers here also save
// before.
void QuestGiver::quest06isCompleted() { step({false, false, false, false, true}); }
void QuestGiver::quest07isCompleted() { step({false, false, true, false, true}); }
void QuestGiver::quest08isCompleted() { step({false, false, true, false, true}); }
void QuestGiver::quest09isCompleted() { step({false, false, true, true, true}); }
void QuestGiver::quest10isCompleted() { step({false, false, true, true, true}); }
