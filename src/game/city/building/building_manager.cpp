/*
 * Lets the player carry a new object along the camera's ray and then put it down or give it up.
 * Selecting creates the object, quiets its physics and remembers its materials; each frame then
 * moves it to the last point hit and paints it by whether it may stand there. Placing undoes the
 * paint and the quieting, hands the object to the shop or to the surface under it, and saves;
 * closing destroys it and brings back the box it came from. Only one object is pending at a time.
 * Two flags are kept apart: canPlace for the surface, checkplacement for overlaps reported by
 * trigger callbacks.
 */
#include "game/city/building/building_manager.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/city/carrying/inventory_building_interactor.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/city/carrying/product_holder.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"

namespace {

PlayerPickup* pickup() {
    auto* hub = Zt4Manager::Vantor.get();
    return hub ? hub->playerPickup.get() : nullptr;
}

// Gravity or a push would otherwise drag the object away from the point it is set to each frame.
void makeKinematic(engine::GameObject& obj) {
    if (auto* body = obj.get<engine::Rigidbody>()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
}

}  // namespace

// --- the ray and the colours ---------------------------------------------------------------------

float BuildingManager::RoundToNearestGrid(float p) const {
    // Needs a grid size above zero, which onFrame checks. A positive value goes up once it is more
    // than a quarter of a cell past a line: with a grid of 1, 2.2 gives 2 and 2.3 gives 3.
    const float r = std::fmod(p, gridSize);
    return r > 0.25f * gridSize ? p - r + gridSize : p - r;
}

void BuildingManager::onFrame() {
    if (auto* pending = pendingOBJ.get()) {
        // This is the point found by the previous frame's ray. When the ray misses, pos is left
        // alone, so the object waits at the last spot hit.
        engine::Vec3 at = pos;
        if (gridOn && gridSize > 0)
            at = {RoundToNearestGrid(pos.x), RoundToNearestGrid(pos.y), RoundToNearestGrid(pos.z)};
        pending->transform().setPosition(at);
        updateMaterials();
    }
    auto* eye = playerCameraTransform.get();
    if (!eye) return;
    engine::QueryFilter filter;
    filter.layers = buildingMask;
    // Otherwise the ray could hit the carried object itself and draw it towards the camera.
    if (auto* pending = pendingOBJ.get()) filter.ignore = pending;
    const auto found = engine::physics().raycast(eye->transform().position(), eye->transform().forward(),
                                                 static_cast<float>(Range), filter);
    if (found && found->collider) {
        engine::GameObject& surface = found->collider->gameObject();
        parentOBJ = surface.ref();
        pos = found->point;
        canPlace = surface.compareTag("Shop") || surface.compareTag("Buildable");
    } else {
        parentOBJ.reset();
        canPlace = false;
    }
}

void BuildingManager::updateMaterials() {
    const bool ok = placeable();
    if (auto* button = placementBTN.get()) {
        if (auto* image = button->getInChildren<engine::ui::Graphic>(true))
            // A leaf green and a brick red: plain to read, and not the glare of the pure colours.
            image->color = ok ? engine::Color(0.22f, 0.72f, 0.36f, 1) : engine::Color(0.82f, 0.26f, 0.22f, 1);
        if (auto* b = button->getInChildren<engine::ui::Button>(true)) b->interactable = ok;
    }
    const engine::MaterialPtr& paint = ok ? canPlacemat : cantPlacemat;
    if (!paint) return;
    // Every material slot gets the same paint. The originals are safe in painted_, so painting
    // again each frame loses nothing.
    for (auto& p : painted_)
        if (auto* d = p.drawable.get())
            for (auto& m : d->materials) m = paint;
}

// --- selecting -----------------------------------------------------------------------------------

void BuildingManager::cancelPending() {
    if (!pendingOBJ) return;
    closeBuilding();
}

void BuildingManager::takePending(engine::GameObject& obj) {
    pendingOBJ = obj.ref();
    makeKinematic(obj);
    mainObjHasMesh = obj.get<engine::Drawable>() != nullptr;
    painted_.clear();
    // The materials are copied before updateMaterials first paints the object; taken any later,
    // the paint itself would be saved as the original.
    for (auto* d : obj.getAllInChildren<engine::Drawable>(true))
        painted_.push_back({engine::Ref<engine::Drawable>(d), d->materials});
    defaultmat =
        painted_.empty() || painted_.front().materials.empty() ? nullptr : painted_.front().materials.front();
    // A new object starts as not overlapping, whatever the one before it had reported.
    checkplacement = true;
}

void BuildingManager::Select(const std::string& key, bool isInventoryItem) {
    // Must come before the inventory fields are set below, because closing the old object clears
    // them.
    cancelPending();
    const engine::Template* t =
        PrefabSaveDATA::Instance ? PrefabSaveDATA::Instance->RequestPrefab(key) : nullptr;
    // An unknown key ends here with nothing pending; the earlier object has already been given up.
    if (!t) return;
    if (isInventoryItem) {
        cachedItemKey = key;
        invenitoryItem = true;
    }
    turnOnUI();
    engine::GameObject& obj = gameObject().scene().instantiate(*t, pos, transform().rotation());
    // Comes before the overlap check is enabled, since enabling the check turns its own box back
    // on. In the other order that box would be switched off again.
    DisableAllColliders(obj);
    takePending(obj);
    if (auto* holder = obj.get<ProductHolder>()) {
        if (auto* check = holder->checkObjPlacement.get()) check->setEnabled(true);
        // The goods stand still while they follow the ray.
        holder->setEnabled(false);
    } else if (auto* furniture = obj.get<InventoryBuildingInteractor>()) {
        if (auto* check = furniture->checkObj.get()) check->setEnabled(true);
    }
}

void BuildingManager::SelectOBJ(int Index) {
    cancelPending();
    const engine::Template* t = nullptr;
    auto* registry = PrefabSaveDATA::Instance.get();
    // Three indices are looked up by fixed keys in the registry, so the list's own entries at 4, 5
    // and 6 are not used. Other indices read the list, and one outside it only logs a warning.
    if (Index == 6 || Index == 5 || Index == 4) {
        const char* key = Index == 6 ? "Bed" : Index == 5 ? "Woodencrate" : "Vending Machine";
        t = registry ? registry->RequestPrefab(key) : nullptr;
    } else if (Index >= 0 && static_cast<std::size_t>(Index) < buildingOBJ.size()) {
        t = buildingOBJ[static_cast<std::size_t>(Index)];
    } else {
        engine::logWarning("no building object {}", Index);
    }
    sel = Index;
    if (!t) return;
    turnOnUI();
    engine::GameObject& obj = gameObject().scene().instantiate(*t, pos, transform().rotation());
    auto& tr = obj.transform();
    // These steps rely on the order of the prefab's children: for 6, the first child loses its box
    // and the next two are hidden; for 5, the sixth is hidden. The counts are tested first, so a
    // prefab with fewer children is left as it is.
    if (Index == 6) {
        if (tr.childCount() > 0)
            if (auto* box = tr.child(0).gameObject().get<engine::BoxCollider>()) box->setEnabled(false);
        if (tr.childCount() > 1) tr.child(1).gameObject().setActive(false);
        if (tr.childCount() > 2) tr.child(2).gameObject().setActive(false);
    } else if (Index == 5 && tr.childCount() > 5) {
        tr.child(5).gameObject().setActive(false);
    }
    // As a trigger the box reports what it touches without pushing it; Place makes it solid again.
    if (auto* box = obj.get<engine::BoxCollider>()) box->isTrigger = true;
    takePending(obj);
}

// --- placing -------------------------------------------------------------------------------------

void BuildingManager::Place() {
    auto* pending = pendingOBJ.get();
    if (!pending || !placeable()) return;
    auto* holder = pending->get<ProductHolder>();
    auto* surface = parentOBJ.get();
    // A closed box on a shelf is not for sale: only single goods are stock, as the store's
    // reload counts them.
    const bool stock = surface && surface->compareTag("Shop") && ZT4_Int && holder && holder->products &&
                       holder->products->ProductType == ProductTypes::Product;
    // Stock is handed to the shop simulator and is not parented here; anything else becomes a
    // child of the surface the ray last hit.
    if (stock) {
        if (auto* shop = shopSimulator.get()) shop->AddProducts(*holder);
    } else if (surface) {
        pending->transform().setParent(&surface->transform(), true);
    }
    if (holder) {
        if (auto* check = holder->checkObjPlacement.get()) check->setEnabled(true);
        // Select switched the holder off for the carrying, so it has to be woken here.
        holder->setEnabled(true);
    }
    // Each drawable gets back its own saved list, so objects with several materials come out as
    // they were.
    for (auto& p : painted_)
        if (auto* d = p.drawable.get()) d->materials = p.materials;
    painted_.clear();
    if (auto* box = pending->get<engine::BoxCollider>()) box->isTrigger = false;
    EnableAllColliders(*pending);
    // Stock, and everything when vehicle physics is not supported, keeps a frozen body. Otherwise
    // the body is removed and the object is left with its colliders alone.
    if (auto* body = pending->get<engine::Rigidbody>()) {
        if (stock || !SupportVehiclePhysics)
            makeKinematic(*pending);
        else
            gameObject().scene().destroy(*body);
    }
    const bool fromInventory = invenitoryItem;
    // Only a bed taken from the inventory counts for the mission; one chosen through SelectOBJ
    // does not.
    if (fromInventory && cachedItemKey == "Bed")
        if (auto* hub = Zt4Manager::Vantor.get())
            if (auto* missions = hub->missionManager.get()) missions->MissionSuccessChecking(5);
    if (auto* store = PrefabDataManager::Instance.get()) {
        // The key used at selection wins, then the product's key, then the name of the template it
        // was made from. If none applies the key stays empty.
        std::string key;
        if (fromInventory)
            key = cachedItemKey;
        else if (holder && holder->products)
            key = holder->products->ProductKey;
        else if (pending->origin())
            key = pending->origin()->name();
        store->AddItem(*pending, key, stock);
        // A box opened into this object is used up, record and all.
        if (auto* box = pendingSource.get()) {
            // The record is found by the box's name, so it is removed before the box is destroyed.
            // The save follows both changes and so holds the new object without the used box.
            store->RemoveItem(box->name);
            gameObject().scene().destroy(*box);
        }
        store->SavePrefab();
    }
    pendingSource.reset();
    invenitoryItem = false;
    cachedItemKey.clear();
    // Runs before pendingOBJ is cleared, because the effect is placed at the object's position.
    // Afterwards it would fall back to pos, which is not snapped to the grid.
    Effect();
    pendingOBJ.reset();
    defaultmat.reset();
    turnOffUI();
    if (auto* p = pickup()) p->Place();
}

void BuildingManager::RotateObject() {
    auto* pending = pendingOBJ.get();
    if (!pending) return;
    auto& tr = pending->transform();
    // Multiplied on the right, so the turn goes about the object's own up axis and adds to the
    // rotation it already has.
    tr.setRotation(tr.rotation() * engine::angleAxis(rotateAmount, engine::kUp));
}

// Gives up the pending object, and also resets the screen and the inventory fields when none is
// pending.
void BuildingManager::closeBuilding() {
    if (auto* pending = pendingOBJ.get()) gameObject().scene().destroy(*pending);
    pendingOBJ.reset();
    painted_.clear();
    defaultmat.reset();
    // The box was only hidden while its contents were carried, so giving up brings it back; Place
    // destroys it instead.
    if (auto* box = pendingSource.get()) box->setActive(true);
    pendingSource.reset();
    turnOffUI();
    invenitoryItem = false;
    cachedItemKey.clear();
    if (auto* p = pickup()) p->HaventPlace();
}

void BuildingManager::Effect() {
    // Without an effect prefab the sound is skipped too.
    if (!vfxPrefab) return;
    auto* pending = pendingOBJ.get();
    const engine::Vec3 at = pending ? pending->transform().position() : pos;
    gameObject().scene().instantiate(*vfxPrefab, at);
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* s = hub->soundManager.get()) s->OnPlaceSFX2();
}

// Only box colliders are touched, here and in DisableAllColliders; other shapes keep their state
// throughout.
void BuildingManager::EnableAllColliders(engine::GameObject& obj) {
    for (auto* box : obj.getAllInChildren<engine::BoxCollider>(true)) box->setEnabled(true);
}

void BuildingManager::DisableAllColliders(engine::GameObject& obj) {
    for (auto* box : obj.getAllInChildren<engine::BoxCollider>(true)) box->setEnabled(false);
}

// The building screen and the ordinary buttons take turns: turnOffUI reverses all three switches.
void BuildingManager::turnOnUI() {
    if (auto* o = placementBTN.get()) o->setActive(true);
    if (auto* o = BuildCanva.get()) o->setActive(true);
    if (auto* o = buttons.get()) o->setActive(false);
}

void BuildingManager::turnOffUI() {
    if (auto* o = placementBTN.get()) o->setActive(false);
    if (auto* o = BuildCanva.get()) o->setActive(false);
    if (auto* o = buttons.get()) o->setActive(true);
}

// --- overlap checks ------------------------------------------------------------------------------

void CheckObjPlacement::onCreate() {
    boxCollider = engine::Ref<engine::Component>(get<engine::BoxCollider>());
    // Sleeps until Select or Place enables it, which also wakes its box through onEnable.
    setEnabled(false);
}

void CheckObjPlacement::onEnable() {
    if (auto* box = boxCollider.get()) box->setEnabled(true);
}

void CheckObjPlacement::onStart() {
    if (auto* hub = Zt4Manager::Vantor.get()) buildingManager = hub->BuildingManager;
    if (auto* m = buildingManager.get()) m->checkplacement = true;
    start(settle());
}

engine::Sequence CheckObjPlacement::settle() {
    // Contacts reported while the object is just appearing may have cleared the flag; half a
    // second later it is set again, so they do not keep blocking.
    co_await engine::seconds(0.5f);
    if (auto* m = buildingManager.get()) m->checkplacement = true;
}

void CheckObjPlacement::onTriggerEnter(engine::Collider&) {
    // Only the overlap flag changes here; the ray's verdict on the surface stays as it is.
    if (auto* m = buildingManager.get()) m->checkplacement = false;
}

void CheckObjPlacement::onTriggerExit(engine::Collider&) {
    if (auto* m = buildingManager.get()) m->checkplacement = true;
}

void Buildable_CollisionDetection::onCreate() {
    // The manager is looked up once, at creation, so the hub must already exist by then; without
    // it the trigger below has no effect.
    if (auto* hub = Zt4Manager::Vantor.get()) buildingManager = hub->BuildingManager;
}

void Buildable_CollisionDetection::onTriggerEnter(engine::Collider& other) {
    // Only things tagged as items matter; touching walls or floors changes nothing.
    if (other.gameObject().compareTag("Item"))
        if (auto* m = buildingManager.get()) m->canPlace = false;
}
