/*
 * Runs passenger rides between stops. A stop spawns its passenger after a wait, and a free
 * rickshaw driving into its trigger gets the offer through the scene hub; AcceptPassenger then
 * makes the ride the walker's current quest. The trigger at the destination recognises the ride by
 * that quest's goal type and the hub's destination name, counts it and, once the goal is reached,
 * completes the quest and lets a passenger off. RickshawEvent separately shows and hides an object
 * on the rickshaw-mode events.
 */
#include <fmt/format.h>

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}

/// The label of a passenger's speech bubble: child 0, its child 0, its child 1, its child 0.
engine::ui::Label* bubbleOf(engine::GameObject& passenger) {
    engine::Transform* t = &passenger.transform();
    for (int i : {0, 0, 1, 0}) {
        // Checks the index before child(i) is called: index 1 needs at least two children. A model
        // built differently yields null and just gets no text.
        if (t->childCount() <= i) return nullptr;
        t = &t->child(i);
    }
    return t->gameObject().get<engine::ui::Label>();
}

// The pointer is borrowed from the walker's shared pointer and should not be kept, since replacing
// the walker's quest can free the object. Null when the hub, the walker or the quest is absent.
Vantor_Quest* currentQuest() {
    auto* hub = GameManager::Vantor.get();
    auto* walker = hub ? hub->player_Controller.get() : nullptr;
    return walker ? walker->quest.get() : nullptr;
}

}  // namespace

// --- the rickshaw ---------------------------------------------------------------------------

void Ricksha_M::AcceptPassenger(int) {
    // The model is seated before the hub is looked up, so it appears even without a hub; the
    // walker's quest and the panel do need one.
    if (!passengersOBJ.empty()) show(passengersOBJ[0], true);
    if (!quest) quest = std::make_shared<Vantor_Quest>();
    quest->isActive = true;
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    // Rickshaw and walker share one quest object, so what deliver() counts through the walker is
    // counted on this quest too.
    if (auto* walker = hub->player_Controller.get()) walker->quest = quest;
    // The required count shown is always 1, whatever the goal says.
    hub->CurrentQuest(quest->title, quest->description, 0, 1);
    if (auto* assets = hub->gameAssets.get()) hub->PlayAudio(assets->questAccept_SFX);
}

// Hides only the seated model; the quest and the busy flag are left as they are.
void Ricksha_M::Complete(int) {
    if (!passengersOBJ.empty()) show(passengersOBJ[0], false);
}

void RickshawEvent::onStart() {
    // Comes before the event hub is looked up, so the object starts hidden even when there is no
    // hub.
    RickshawOff();
    if (auto* events = VantorEvent::vantor.get()) {
        events->RickshawMode.subscribe([this] { RickshawOn(); }, this);
        events->RickshawModeOff.subscribe([this] { RickshawOff(); }, this);
    }
}

void RickshawEvent::RickshawOn() {
    if (auto* r = meshRenderer.get()) r->setEnabled(true);
    if (auto* b = boxCollider.get()) b->setEnabled(true);
}

void RickshawEvent::RickshawOff() {
    if (auto* r = meshRenderer.get()) r->setEnabled(false);
    if (auto* b = boxCollider.get()) b->setEnabled(false);
}

// --- the stop -------------------------------------------------------------------------------

void RickshawPoint::onStart() {
    if (Required) start(waitForPassenger());
}

engine::Sequence RickshawPoint::waitForPassenger() {
    const int wait = engine::random().intRange(7, 9);
    co_await engine::seconds(static_cast<float>(wait));
    spawnPassenger();
}

void RickshawPoint::spawnPassenger() {
    // Both the model and the place are checked before anything is made. On failure HavePassenger
    // stays false, and a driver who stops here is told that nobody is waiting.
    if (passengers.empty() || !passengers[0] || loc.empty() || !loc[0]) {
        engine::logWarning("stop {} has no passenger or no place for one", ThisLocation);
        return;
    }
    const engine::Transform& at = loc[0]->transform();
    engine::GameObject& who = gameObject().scene().instantiate(*passengers[0], at.position(), at.rotation());
    spawnenedNPC = who.ref();
    if (auto* bubble = bubbleOf(who)) bubble->text = "I want to go " + Location;
    HavePassenger = true;
    engine::logInfo("Spawned passenger");
}

void RickshawPoint::Accept() {
    auto* hub = GameManager::Vantor.get();
    auto* giver = hub ? hub->questGiver.get() : nullptr;
    if (!giver) return;
    show(giver->waypointMarkerUI, true);
    if (auto* waypoint = giver->missionWaypoint.get()) {
        if (auto* target = TargetLocPos.get()) waypoint->SetupQuestTarget(*target);
        waypoint->quest_Marker = true;
    }
}

void RickshawPoint::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    if (!car.compareTag("Car")) return;
    // A rickshaw left standing (or shoved along by the traffic) has nobody to take a fare.
    if (auto* v = car.get<facilities::Vehicle>(); v && !v->occupied) return;
    // Null for a car that is not a rickshaw. Such a car, like a rickshaw that is already busy,
    // gets neither the offer nor a notice when a passenger waits here.
    auto* rickshaw = car.get<Ricksha_M>();
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    Vantor_Quest* current = currentQuest();
    // A running quest is judged before any offer. While the hub's destination is "Market" and the
    // goal is Passenger, the stop whose ThisLocation is "Market" delivers; other stops answer with
    // the notice, even if a passenger is waiting there.
    if (current && current->isActive) {
        if (current->goal.Goaltype == GoalType::Passenger && hub->passengeDeliveryLoc == ThisLocation)
            deliver();
        else
            hub->Notification("Prioritize finishing the current quest before starting another one", 3);
    } else if (!HavePassenger) {
        hub->Notification("Sorry! Currently no passenger is here!", 2);
    } else if (rickshaw && !rickshaw->busy) {
        hub->Rickshaw(*rickshaw, totalpas, Location, *this);
        if (auto* l = hub->TotalPas_T.get()) l->text = fmt::format("{}", totalpas);
        if (auto* l = hub->Location_T.get()) l->text = Location;
        show(hub->Rickshaw_P, true);
    }
    engine::logInfo("{}{}", hub->passengeDeliveryLoc, ThisLocation);
}

void RickshawPoint::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Car")) return;
    if (auto* hub = GameManager::Vantor.get()) show(hub->Rickshaw_P, false);
}

void RickshawPoint::deliver() {
    auto* hub = GameManager::Vantor.get();
    Vantor_Quest* current = currentQuest();
    // This method is public, so it does not rely on the checks made in onTriggerEnter.
    if (!hub || !current || !current->isActive) return;
    if (current->goal.Goaltype == GoalType::Passenger) ++current->goal.currentAmount;
    hub->refreshQuestUI();
    // With a required amount of 1, the first delivery raises 0 to 1 and goes on to complete the
    // quest. With 2 it returns here, and the quest stays active for another delivery.
    if (current->goal.currentAmount < current->goal.requiredAmount) return;
    current->Complete();
    hub->OnCompletePassenger();
    // The ride is already completed at this point; a stop without a model or a place merely shows
    // nobody getting off.
    if (dropPassenger.empty() || !dropPassenger[0] || loc.empty() || !loc[0]) return;
    const engine::Transform& at = loc[0]->transform();
    engine::GameObject& who =
        gameObject().scene().instantiate(*dropPassenger[0], at.position(), at.rotation());
    droppedNPC = who.ref();
    start(walkAway(who.ref()));
}

engine::Sequence RickshawPoint::walkAway(engine::Ref<engine::GameObject> who) {
    // The handle is the coroutine's own copy, so a later drop-off that overwrites droppedNPC does
    // not change whom this one removes.
    co_await engine::seconds(10);
    // This passenger, and no other: a later drop-off or the waiting passenger keep theirs.
    if (auto* p = who.get()) p->scene().destroy(*p);
}
