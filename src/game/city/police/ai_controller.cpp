/*
 * Moves a walker each frame according to its role flags. Without PoliceMan it keeps heading for
 * destinationPoint until reached halts it. With PoliceMan, PatrolMood selects between randomly
 * drawn patrol points and following target, and AttackMood adds strikes at close range. The
 * physics step switches to attack when something on the player layer is near and the wanted level
 * is at least 1; distance switches back to patrol. For deliveries, the trigger component calls
 * YouReached, which drops the box and redirects the man, and a later trigger removes him.
 */
#include "game/city/police/ai_controller.hpp"

#include "engine/anim/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/carrying/paper_box.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/world/prefab_data_manager.hpp"

void Ai_Controller::onCreate() { am = engine::Ref<engine::Animator>(getInChildren<engine::Animator>(true)); }

void Ai_Controller::onStart() {
    auto* hub = GameManager::Vantor.get();
    if (!target && nPCTYPE == NPCTYPE::REGULAR && hub) target = hub->player;
    theAgent = engine::Ref<engine::NavAgent>(get<engine::NavAgent>());
    if (PoliceMan && nPCTYPE == NPCTYPE::REGULAR) {
        if (hub) policePatrolPoints = hub->patrolLocations;
        PatrolMood = true;
        if (auto* agent = theAgent.get()) agent->speed = 1;
        drawPatrolLocation();
    }
    if (DeliveryMan) {
        if (hub && hub->gameAssets) paperbox = hub->gameAssets->PaperBoxPrefab;
        if (auto* a = am.get()) a->setBool("PickingBox", true);
    }
}

void Ai_Controller::onFrame() {
    if (reached) return;
    if (!PoliceMan) {
        if (auto* agent = theAgent.get())
            if (auto* to = destinationPoint.get()) agent->setDestination(to->transform().position());
        return;
    }
    auto* agent = theAgent.get();
    if (!agent) return;
    const engine::Vec3 here = transform().position();
    if (PatrolMood) {
        // No patrol locations: the officer stands where he is.
        if (policePatrolPoints.empty()) return;
        // The modulo keeps an index that does not fit the list in range: with 4 points, 5 selects
        // point 1.
        auto* point =
            policePatrolPoints[static_cast<std::size_t>(numberOfpatrolLocation) % policePatrolPoints.size()]
                .get();
        if (!point) return;
        const engine::Vec3 p = point->transform().position();
        // Arrival only draws the next index; the agent receives the new destination on the next
        // frame. The same point may be drawn again, which just repeats this branch.
        if (engine::distance(here, p) <= minimumKeepDistance) {
            PatrolMood = true;
            agent->speed = 1;
            drawPatrolLocation();
        } else {
            agent->setDestination(p);
        }
        return;
    }
    auto* chased = target.get();
    if (!chased) return;
    const engine::Vec3 t = chased->transform().position();
    const float d = engine::distance(here, t);
    // Chase mode also gets here but does not strike, since that needs AttackMood. With the default
    // distances, 1.5 m or less allows a strike and more than 30 m gives up; at exactly 30 m the
    // pursuit goes on.
    if (d > minimumKeepDistance)
        agent->setDestination(t);
    else if (AttackMood && attackFinish)
        Attack();
    if (d > maxDistance) {
        showMarker(false);
        setMode(true, false, 1);
    }
}

void Ai_Controller::onPhysicsStep() {
    if (!PoliceMan || AttackMood) return;
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    engine::QueryFilter filter;
    filter.layers = playerLayer;
    filter.hitTriggers = true;
    if (engine::physics().overlapSphere(transform().position(), radius, filter).empty()) return;
    if (hub->wantedLevel >= 1) AttackM();
}

void Ai_Controller::drawPatrolLocation() {
    const int last = static_cast<int>(policePatrolPoints.size()) - 1;
    // The upper bound is inclusive, hence size minus one; an empty list yields 0 instead of an
    // inverted range.
    numberOfpatrolLocation = last < 0 ? 0 : engine::random().intRange(0, last);
}

void Ai_Controller::setMode(bool patrol, bool attack, float speed) {
    PatrolMood = patrol;
    AttackMood = attack;
    if (auto* agent = theAgent.get()) agent->speed = speed;
}

void Ai_Controller::showMarker(bool on) {
    if (auto* icon = minimapIcon.get()) icon->setActive(on);
}

void Ai_Controller::PatrolReached() {
    setMode(true, false, 1);
    drawPatrolLocation();
}

void Ai_Controller::ChaseMood() {
    setMode(false, false, 3);
    showMarker(true);
}

void Ai_Controller::AttackM() {
    setMode(false, true, 3);
    showMarker(true);
}

void Ai_Controller::PatrolMODOD() {
    showMarker(false);
    setMode(true, false, 1);
}

void Ai_Controller::CheckItsPolice() {
    auto* hub = GameManager::Vantor.get();
    if (!PoliceMan || nPCTYPE != NPCTYPE::REGULAR || !hub || hub->wantedLevel != 0) return;
    hub->wantedLevel = 1;
    hub->CheckWantedLevel();
    AttackM();
}

void Ai_Controller::Attack() {
    if (nPCTYPE == NPCTYPE::DEBBUG) return;
    auto* hub = GameManager::Vantor.get();
    // The arrest is tested before attackFinish, so a direct call arrests even during a cooldown.
    // This path starts no cooldown, so onFrame does not repeat the arrest while the flag stays
    // false.
    if (hub && hub->wantedLevel >= 2) {
        hub->Busted();
        attackFinish = false;
        return;
    }
    if (!attackFinish) return;
    if (auto* a = am.get()) a->setTrigger(engine::random().value() < 0.5f ? "attack" : "attack02");
    // Stays false until coolDown sets it a second later; otherwise onFrame would trigger a strike
    // on every frame within reach.
    attackFinish = false;
    start(coolDown());
}

engine::Sequence Ai_Controller::coolDown() {
    co_await engine::seconds(1);
    attackFinish = true;
}

// On a first drop checkdelivery clears reached again, so a delivery man walks on in the next
// frame; a walker with no delivery stays halted by the flag.
void Ai_Controller::YouReached() {
    reached = true;
    if (DeliveryMan) checkdelivery();
}

void Ai_Controller::checkdelivery() {
    if (deliveryFinished) return;
    if (auto* a = am.get()) a->setBool("PickingBox", false);
    auto* hub = GameManager::Vantor.get();
    engine::Vec3 at = transform().position() + transform().forward() * 0.8f;
    if (auto* held = _fakebox.get()) {
        at = held->transform().position();
        held->setActive(false);
    }
    if (paperbox) {
        engine::GameObject& box = gameObject().scene().instantiate(*paperbox, at);
        if (auto* store = PrefabDataManager::Instance.get()) {
            // Added before SavePrefab so that the save comes after the new box is in the store.
            store->AddItem(box, "Paper_Box", orderItemName, quantityOfItem, "Paperbox");
            store->SavePrefab();
        }
        if (auto* record = box.get<PaperBox>()) {
            record->ItemName = orderItemName;
            record->type = "Paperbox";
            record->quantity = quantityOfItem;
        }
    }
    deliveryFinished = true;
    if (hub) {
        destinationPoint = hub->spawnpoint;
        hub->DeliveryisRunning = false;
    }
    reached = false;
    // Has to follow the store entry and the box's record, which both read the order fields.
    ClearCache();
}

void Ai_Controller::ClearCache() {
    orderItemName.clear();
    quantityOfItem = 0;
}

void deliveryPoint::onTriggerEnter(engine::Collider& other) {
    auto* walker = other.gameObject().getInParent<Ai_Controller>();
    if (!walker || !walker->DeliveryMan) return;
    if (ItsDeliveryPoint) {
        // A delivery man who has put his box down walks on past the point.
        if (!walker->deliveryFinished) walker->YouReached();
    } else if (walker->deliveryFinished) {
        // Before the drop this trigger ignores him, so crossing it on the way out does not remove
        // him.
        other.gameObject().scene().destroy(walker->gameObject());
    }
}
