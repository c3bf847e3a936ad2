#include "game/city/police/ai_controller.hpp"

#include "engine/anim/animator.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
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
    // Patrol, chase and arrest are the police role's, built on these settings.
}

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
        other.gameObject().scene().destroy(walker->gameObject());
    }
}
