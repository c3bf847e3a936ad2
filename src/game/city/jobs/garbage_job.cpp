/*
 * Runs the garbage job from the first meeting to the last bag. Walking into the garbage man's
 * trigger plays his introduction the first time and opens the offer later; accepting shares the
 * quest with the walker, and each bag finds the walker's quest again through the game hub and
 * counts on it. The job's interface and effects are reached through the event hub, to which
 * GarbageEvent and GarbageJobGiver subscribe at start.
 */
#include <fmt/format.h>

#include "engine/anim/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* p = l.get()) p->text = text;
}
}  // namespace

// --- the garbage man ------------------------------------------------------------------------

void CollectorJob::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Recorded before the early return below; the introduction reads it when it ends to decide
    // whether the offer still has a listener.
    playerInside_ = true;
    auto* walker = player.get();
    Vantor_Quest* current = walker ? walker->quest.get() : nullptr;
    if (current && current->goal.Goaltype == GoalType::GarbageClean) return;
    if (auto* hub = GameManager::Vantor.get())
        if (auto* w = hub->player_Controller.get())
            if (auto* anim = w->animator.get()) anim->setFloat("Speed", 0);
    // The first meeting is his introduction; the offer follows it.
    if (!shortisruning)
        quest01Short();
    else
        OpenQuestWindow();
}

void CollectorJob::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) playerInside_ = false;
    QuestPanelOff();
}

void CollectorJob::OpenQuestWindow() {
    show(QuestPanelUI, true);
    if (!quest) return;
    write(questTitleTEXT, quest->title);
    write(questDesTEXT, quest->description);
    write(quesRewardMoneyTEXT, fmt::format("{}$", quest->reward_Money));
}

void CollectorJob::QuestPanelOff() { show(QuestPanelUI, false); }

void CollectorJob::AcceptQuest() {
    QuestPanelOff();
    if (!quest) return;
    // The walker shares this very object, so progress counted through the walker is progress of
    // this quest. Both are set before the event and the spawning below, because a bag can only be
    // collected while the walker holds an active garbage quest.
    quest->isActive = true;
    if (auto* walker = player.get()) walker->quest = quest;
    auto* hub = GameManager::Vantor.get();
    if (hub) {
        hub->CurrentQuest(quest->title, quest->description, 0, quest->goal.requiredAmount);
        if (auto* assets = hub->gameAssets.get()) hub->PlayAudio(assets->questAccept_SFX);
    }
    if (quest->goal.Goaltype == GoalType::GarbageClean)
        if (auto* events = VantorEvent::vantor.get()) events->GarbageCollect();
    if (hub) hub->SpawnGarbage();
}

void CollectorJob::quest01Short() {
    show(short1, true);
    if (auto* hub = GameManager::Vantor.get()) show(hub->TouchPad, false);
    show(MainCanva, false);
    if (!shortisruning) start(introduction());
}

engine::Sequence CollectorJob::introduction() {
    // Set before the first wait, so walking out and in again during the introduction leads to the
    // offer and not to a second introduction.
    shortisruning = true;
    // The waits add up to 11.5 s (0.5 + 4 + 4 + 3). The touch pad and the main interface stay
    // hidden for that time, and quest1isOver brings back what quest01Short has hidden, so the two
    // have to be changed together.
    co_await engine::seconds(0.5f);
    if (auto* hub = GameManager::Vantor.get()) hub->Notification("He is a local garbage collector!", 5);
    co_await engine::seconds(4);
    if (auto* hub = GameManager::Vantor.get())
        hub->Notification("Everyday, he comes at 10 AM and leaves after 4 PM", 5);
    co_await engine::seconds(4);
    if (auto* hub = GameManager::Vantor.get())
        hub->Notification("So, if you want, you could get a job from him.", 5);
    co_await engine::seconds(3);
    quest1isOver();
    // Whoever is still standing with him hears the offer now.
    if (playerInside_) OpenQuestWindow();
}

void CollectorJob::quest1isOver() {
    // The offer may already be open if the player left and came back during the introduction. It
    // is closed here, and introduction() opens it again for a player who is still inside.
    QuestPanelOff();
    show(short1, false);
    auto* hub = GameManager::Vantor.get();
    if (hub) show(hub->TouchPad, true);
    show(MainCanva, true);
    QuestGiver* giver = hub ? hub->questGiver.get() : nullptr;
    if (giver) giver->quest01isCompleted();
    // The clock is reached through the quest giver, so without a giver the hour check is skipped
    // as well. An hour of 12 raises no event, 13 does.
    TimeManager* clock = giver ? giver->timeManager.get() : nullptr;
    if (clock && clock->hour > 12)
        if (auto* events = VantorEvent::vantor.get()) events->GarbageManN();
}

// --- the job's interface and effects ----------------------------------------------------------

void GarbageEvent::onStart() {
    if (auto* events = VantorEvent::vantor.get()) {
        events->GarbageC.subscribe([this] { _GarbageUIoN(); }, this);
        events->GarbageNC.subscribe([this] { _GarbageUIoff(); }, this);
        events->GarbageInVFX.subscribe([this] { vfx(); }, this);
    }
}

void GarbageEvent::_GarbageUIoN() { show(UI, true); }
void GarbageEvent::_GarbageUIoff() { show(UI, false); }

void GarbageEvent::vfx() {
    if (!VFXparticles.empty()) {
        // With three effects last is 2, the highest valid index; the check for an empty list keeps
        // it from becoming -1.
        const int last = static_cast<int>(VFXparticles.size()) - 1;
        const engine::Template* pick =
            VFXparticles[static_cast<std::size_t>(engine::random().intRange(0, last))];
        if (pick) {
            engine::Transform* parent = _pos ? &_pos->transform() : nullptr;
            engine::GameObject& effect = parent ? gameObject().scene().instantiateUnder(*pick, *parent)
                                                : gameObject().scene().instantiate(*pick);
            obj = effect.ref();
            start(removeLater(effect.ref()));
        }
    }
    // Outside the effect's branch, so the sound plays even when the list is empty or the picked
    // entry is null.
    if (auto* hub = GameManager::Vantor.get())
        if (auto* assets = hub->gameAssets.get()) hub->PlayAudioSFX(assets->GarbageSFX);
    engine::logInfo("VFX DEPLOYED");
}

// The handle is taken by value because the coroutine outlives the call in vfx(); a reference
// parameter would dangle after the wait.
engine::Sequence GarbageEvent::removeLater(engine::Ref<engine::GameObject> effect) {
    co_await engine::seconds(2);
    // Its own effect: one made in the meantime keeps its full two seconds.
    if (auto* e = effect.get()) e->scene().destroy(*e);
}

void GarbageJobGiver::onStart() {
    if (auto* events = VantorEvent::vantor.get()) {
        events->GarbageManActive.subscribe([this] { _Active(); }, this);
        events->GarbageManNotActive.subscribe([this] { _Deactive(); }, this);
    }
}

void GarbageJobGiver::_Active() { show(GarabegMan, true); }
void GarbageJobGiver::_Deactive() { show(GarabegMan, false); }

// --- the bags ---------------------------------------------------------------------------------

void GarbageBag::Interact() {
    auto* hub = GameManager::Vantor.get();
    auto* walker = hub ? hub->player_Controller.get() : nullptr;
    Vantor_Quest* current = walker ? walker->quest.get() : nullptr;
    // Without an active garbage quest the bag stays in the lane and can be collected later.
    if (!current || !current->isActive || current->goal.Goaltype != GoalType::GarbageClean) {
        if (hub) hub->Notification("Take the job from the garbage man first", 2);
        return;
    }
    // The step is counted before the panel is refreshed, so the panel shows the amount including
    // this bag.
    current->goal.GarbageClean();
    if (auto* events = VantorEvent::vantor.get()) events->GarbageVfx();
    // The hub needs no check here: the current quest was found through it, so a null hub has
    // already returned above.
    hub->CurrentQuest(current->title, current->description, current->goal.currentAmount,
                      current->goal.requiredAmount);
    hub->refreshQuestUI();
    // After this line only the local quest pointer is used and no member of the bag. Completing
    // comes last, when the panel has already shown the final count.
    gameObject().scene().destroy(gameObject());
    if (current->goal.IsReached()) current->Complete();
}
