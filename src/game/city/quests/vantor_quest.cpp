#include "game/city/quests/vantor_quest.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"

#include "game/city/quests/quest_giver.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"

void Vantor_Quest::Complete() {
    isActive = false;
    GameManager* hub = GameManager::Vantor.get();
    if (hub) {
        hub->money += reward_Money;
        hub->Notification(fmt::format("+{}$", reward_Money), 4);
        hub->Notification(title + " Is completed", 7);
        hub->CompleteQuest();
        // A finished quest leaves the tracker: its count would only mislead.
        if (auto* tracker = hub->QuestPanel.get()) tracker->setActive(false);
    }
    // Whatever the quest was, the garbage job's interface goes.
    if (auto* events = VantorEvent::vantor.get()) events->GarbageNotCollect();
    if (!hub) return;
    if (auto* assets = hub->gameAssets.get()) hub->PlayAudio02(assets->questComplete2_SFX);
    hub->RefreshUI();
    if (auto* giver = hub->questGiver.get()) giver->offerNext();
    hub->AddExp(15);
}
