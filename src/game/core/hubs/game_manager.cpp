/*
 * Turns player actions into changes of the hub's shared fields, then brings panels, labels and the
 * save into line with them. Start-up reads the ownership flags and sets the scene to match. A
 * carried item lives in _ItemName, itemType, quantity and paperbox: PickItemUI fills them, Unpack,
 * DropItemBTN and SoldProduct read them, and they may be cleared only after those reads. A ride
 * works likewise: Rickshaw keeps the offer that accepting and completing use later. Scene
 * references are looked up at the moment of use, and a step whose reference is empty is generally
 * skipped.
 */
#include "game/core/hubs/game_manager.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/paper_box.hpp"
#include "game/city/carrying/raycast_for_pick.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/city/laptop/laptop.hpp"
#include "game/city/missions/tutorial_manager.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/city/trade/get_customer.hpp"
#include "game/city/trade/price_list.hpp"
#include "game/city/trade/shop_manager.hpp"
#include "game/city/trade/vantor_vfx.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/start_order.hpp"
#include "game/core/stats/levelbased.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/core/world/door.hpp"
#include "game/core/world/dropped.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/minimap/minimap_camera_follow.hpp"
#include "game/interface/panels/destroyer.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/interface/settings/settings_ui_manager.hpp"
#include "game/player/vehicles/bike_enter_exit.hpp"
#include "game/player/vehicles/player_vehicle_spawner.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"

namespace {
// The shop task line's yellow, and the console's refusal and success.
constexpr engine::Color kTaskYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
// An empty reference is skipped, so callers can pass optional scene objects without testing them
// first.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
// Reads the object's own switch, not its parents'; an empty reference counts as hidden.
bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

/// Where goods unpacked from a box stand: on what the box stands on. A box pressed down into the
/// street's surface (trodden on, or fallen onto the kerb's edge) has its foot below that surface,
/// and goods made there would fall through the town and be lost.
engine::Vec3 standingSpot(const engine::GameObject& box) {
    // The box's position is its foot, the lowest point the goods may be given.
    const engine::Vec3 at = box.transform().position();
    // A surface within a box's height of its foot passes through the box; one higher is over it.
    constexpr float kBoxHeight = 0.5f;
    // Starting from the foot means that a box with no surface inside its height keeps its own
    // level. With the foot at -0.1 and the street at 0, the ray runs from 0.4 down to -0.1, hits
    // the street and raises the result to 0.
    float top = at.y;
    for (const auto& hit :
         engine::physics().raycastAll(at + engine::Vec3(0, kBoxHeight, 0), {0, -1, 0}, kBoxHeight)) {
        const engine::Collider* c = hit.collider.get();
        // The colliders under the box are passed over; otherwise its own top could be taken for
        // the ground and the goods would start up there.
        if (!c || c->transform().isChildOf(box.transform())) continue;
        // Several surfaces can lie within the ray, and the highest wins, so the goods end up below
        // none of them.
        top = std::max(top, hit.point.y);
    }
    return {at.x, top, at.z};
}
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* p = l.get()) p->text = text;
}
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text, engine::Color colour) {
    if (auto* p = l.get()) {
        p->text = text;
        p->color = colour;
    }
}
}  // namespace

GameManager::GameManager() { order = startorder::kSceneHub; }

void GameManager::onCreate() {
    // The first hub keeps the shared reference; a later one does not replace it while it is set.
    if (!Vantor) Vantor = engine::Ref<GameManager>(this);
    lightIsOn = true;
    IsWolfRunning = true;
}

void GameManager::onStart() {
    auto* shopUi = shopmanager ? shopmanager->Ui.get() : nullptr;
    if (shopUi) shopUi->setActive(shop1);
    // The sell point and the buy sign are opposites: exactly one of the two is asked to show,
    // depending on shop1.
    show(SellPoint, shop1);
    show(_buyShop, !shop1);
    if (shop1 && shopmanager) {
        if (shown(_tabletOBJ))
            write(shopmanager->task, "Order Item From Your Tab", kTaskYellow);
        else
            write(shopmanager->task, "a tablet required.", kRed);
    }
    show(_tabletOBJ, quest06);
    if (auto* settings = settings_UI_Manager.get()) settings->Init();
    // The camera takes Sensitivity between Init and Apply, so a value that Init puts into the
    // field still reaches it.
    if (auto* look = cineVirtualCamera.get()) look->_Sensitivity = Sensitivity;
    if (auto* settings = settings_UI_Manager.get()) settings->Apply();
    // The counter gets its level and experience before the level gates are refreshed below.
    vantor_Level->SetupLevel(level, experience);
    if (auto* gates = levelbased.get()) gates->Refreshlavebase();
    if (auto* ads = advertisingController.get()) {
        ads->RequestAndLoadInterstitialAd();
        ads->ShowInterstitialAd();
    }
    // The spawner is looked for on the hub's own object. Its indices are 0 for bike01, 1 for car01
    // and 2 for car02, and have to stay in step with these flags.
    if (auto* spawner = get<PlayerVehicleSpawner>()) {
        if (car01) spawner->VehicleSpawn(1);
        if (car02) spawner->VehicleSpawn(2);
        if (bike01) spawner->VehicleSpawn(0);
    }
    if (!GiftClaimed) show(GiftPanel, true);
    show(fadeBlackStart, true);
    // Zero on one axis is enough to count as no start position: {12, 0, 5} leaves the player where
    // the scene placed them.
    if (playerPositionX != 0 && playerPositionY != 0 && playerPositionZ != 0)
        if (auto* p = player.get())
            p->transform().setPosition({playerPositionX, playerPositionY, playerPositionZ});
}

void GameManager::onFocus(bool) {
    // The tick clock runs a checkpoint on every focus change; without one in the scene, the hub
    // keeps the game safe when the player leaves it.
    if (!TimeManager::Instance) save_load();
}

// --- toasts and audio --------------------------------------------------------------------------

void GameManager::Notification(const std::string& notif, int timer) {
    // The toast is made as a child of the panel, and its Destroyer holds both the label to fill
    // and the timer. Without a template or panel the text goes to the log, but the clip still
    // plays as long as the assets are there.
    auto* assets = gameAssets.get();
    auto* panel = notificationPanel.get();
    if (assets && assets->notification_Prefab && panel) {
        engine::GameObject& toast =
            gameObject().scene().instantiate(*assets->notification_Prefab, panel->transform().position(),
                                             engine::identity(), &panel->transform());
        if (auto* d = toast.get<Destroyer>()) {
            write(d->noti, notif);
            d->NotificationDestroy(timer);
        }
    } else {
        engine::logWarning("toast without a template or a panel: {}", notif);
    }
    if (assets) PlayAudio(assets->notification_SFX);
}

// An empty clip or a missing source is silently ignored, so callers can pass asset fields that
// were never filled.
void GameManager::PlayAudio(const engine::AudioClip& clip) {
    if (auto* s = audioSource.get(); s && clip) s->playOneShot(clip);
}

void GameManager::PlayAudio02(const engine::AudioClip& clip) {
    if (auto* s = audioSource2.get()) {
        // The clip is assigned even when it is empty, so the previous one is dropped; only the
        // playing is conditional.
        s->setClip(clip);
        if (clip) s->play();
    }
}

void GameManager::PlayAudioSFX(const engine::AudioClip& clip) {
    if (auto* s = audioSource3.get(); s && clip) s->playOneShot(clip);
}

// Money of 750 is shown as 750$. The label holds plain text, so it stays at the old amount until
// this runs again.
void GameManager::RefreshUI() { write(moneyTMP, fmt::format("{}$", money)); }

// Does nothing when there is no save manager.
void GameManager::save_load() {
    if (auto* saves = DataPersistance::instance.get()) saves->Checkpoint();
}

void GameManager::awardAndGate() {
    // The counter writes its values back before the gates are refreshed, so the gates work from
    // the new level.
    vantor_Level->SaveLevel();
    if (auto* gates = levelbased.get()) gates->Refreshlavebase();
}

void GameManager::AddExp(int exp) {
    vantor_Level->AddExperience(exp);
    awardAndGate();
}

void GameManager::ClaimGift() {
    show(GiftPanel, false);
    // Set before the checkpoint below; start-up offers the gift only while this flag is false.
    GiftClaimed = true;
    money += 500;
    // Without this the label shows the money from before the gift.
    RefreshUI();
    save_load();
}

// Clears the task flags, the tablet and the shop, and puts money back to 500. Level, experience,
// vehicle flags and GiftClaimed are left alone. The checkpoint comes last, after every one of
// these changes.
void GameManager::ResetData() {
    task01 = false;
    task_BuyALaptop = false;
    task_Unboxpaper = false;
    quest06 = false;
    money = 500;
    tablet = false;
    shop1 = false;
    if (auto* vitals = playerVitals.get()) vitals->resetVitals();
    save_load();
}

void GameManager::ResetGame() {
    // Comes before the scene change, because it works through this scene's references and takes a
    // checkpoint.
    ResetData();
    engine::runtime().loadScene(1);
}

// No checkpoint is taken here; onQuit does that.
void GameManager::Quit() { engine::runtime().quit(); }

// Names must match exactly, including case, and an unknown name counts as not owned. The mapping
// to flags is the one start-up uses for spawning.
bool GameManager::CheckVehicleOwn(const std::string& name) const {
    if (name == "F_GMS_4x4") return car01;
    if (name == "F_Motorbike") return bike01;
    if (name == "TukTuk") return car02;
    return false;
}

void GameManager::OnCarToggle() {
    if (!car01) return;
    // An inactive player object brings the touch controls back; an active or missing one hides
    // them together with the context panel. Without car01 nothing changes.
    if (player && !player->activeSelf()) {
        show(TouchPad, true);
    } else {
        show(TouchPad, false);
        show(dynamicPanel, false);
    }
}

// Switching off hides just the enter button: currentVehicle keeps the last vehicle and the context
// panel stays as it is. The second argument is ignored.
void GameManager::CarUIToggle(bool enable, bool, BikeEnterExit* car) {
    if (enable) {
        currentVehicle = engine::Ref<BikeEnterExit>(car);
        show(dynamicPanel, true);
        show(carEnterBTN, true);
    } else {
        show(carEnterBTN, false);
    }
}

void GameManager::OnCar(bool isInCar) {
    show(dynamicPanel, isInCar);
    show(carEnterBTN, isInCar);
}

void GameManager::CheckAttackButton() {
    // While an item is carried the button is left as it is, since CheckPick has already hidden it.
    // Otherwise it shows exactly when the context panel does not.
    if (!Itempicked) show(AttackButton, !shown(dynamicPanel));
}

// The building manager and the picking ray are switched in opposite directions, here and in
// TurnOffBuildingMode, so that the two do not run together.
void GameManager::TurnOnBuildingMode() {
    engine::logInfo("Turning on building mode");
    if (auto* ui = ui_Manager.get()) ui->FadeOff();
    isBuildingMode = true;
    if (auto* b = buildingManager.get()) b->setEnabled(true);
    if (auto* ray = raycastForPick.get()) ray->setEnabled(false);
}

void GameManager::TurnOffBuildingMode() {
    // Building is closed while the manager is still enabled; it is disabled only after the flags
    // are reset.
    if (auto* b = buildingManager.get()) b->closeBuilding();
    Itempicked = false;
    isBuildingMode = false;
    busy = false;
    if (auto* b = buildingManager.get()) b->setEnabled(false);
    if (auto* ray = raycastForPick.get()) ray->setEnabled(true);
}

void GameManager::ToggleRoomLights() {
    // Every lamp gets the same state, taken from lightIsOn and not from the lamp itself, so lamps
    // that were out of step are aligned again.
    for (auto& l : roomLights) show(l, !lightIsOn);
    lightIsOn = !lightIsOn;
}

void GameManager::DoorToggle() {
    if (auto* assets = gameAssets.get()) PlayAudio(assets->door_SFX);
    if (auto* d = door.get())
        if (auto* doorway = d->get<Door>()) doorway->DoorInterect();
}

// Time follows the panel's real state: 0 halts it while the menu is up, 1 lets it run. With no
// menu panel in the scene, time always runs.
void GameManager::menuTimeScale() { engine::runtime().setTimeScale(shown(MenuPanel) ? 0.0f : 1.0f); }

// The flag stands for the game, not the menu: true hides the menu and lets time run, false opens
// it and stops time.
void GameManager::menuToggle(bool enable) {
    show(MenuPanel, !enable);
    menuTimeScale();
}

void GameManager::menuToggle() {
    show(MenuPanel, !shown(MenuPanel));
    menuTimeScale();
}

void GameManager::AllowGetCustomer() { start(customerPause(engine::random().intRange(10, 29))); }

// Runs on the hub, not on the spawner, because the spawner's object is switched off during the
// wait. The spawner is looked up again afterwards, as it may be gone by then.
engine::Sequence GameManager::customerPause(int seconds) {
    if (auto* spawner = getCustomer.get()) spawner->gameObject().setActive(false);
    co_await engine::seconds(static_cast<float>(seconds));
    if (auto* spawner = getCustomer.get()) spawner->gameObject().setActive(true);
}

void GameManager::locate_Market() {
    if (auto* p = player.get()) p->transform().setPosition(marketLocation);
}
void GameManager::locate_home() {
    if (auto* p = player.get()) p->transform().setPosition(homeLocation);
}
void GameManager::locate_Shop() {
    if (auto* p = player.get()) p->transform().setPosition(shoplocation);
}

// --- carried items -----------------------------------------------------------------------------

void GameManager::PickItemUI(int Qt, const std::string& name, const std::string& type) {
    // A busy player keeps the present item; a new pick is dropped without notice. Neither busy nor
    // Itempicked is set here.
    if (busy) return;
    quantity = Qt;
    _ItemName = name;
    itemType = type;
}

void GameManager::PickItemUI(int Qt, const std::string& name, const std::string& type,
                             engine::GameObject& box) {
    // Tested here as well, because the inner call's return leaves only that call. Without it,
    // paperbox would change to the new box while the name and quantity still described the old
    // item.
    if (busy) return;
    PickItemUI(Qt, name, type);
    paperbox = engine::Ref<engine::GameObject>(box);
}

void GameManager::ClearItemCache() {
    quantity = 0;
    _ItemName.clear();
    itemType.clear();
    write(PickedItemNameTEXT, "");
    // The drop button goes only when the player is no longer busy, so a caller that wants it
    // hidden must clear busy first, as clearCarried does.
    if (!busy) {
        show(DropUI, false);
        write(PickedItemNameTEXT, "");
    }
}

void GameManager::CheckPick() {
    if (Itempicked) {
        show(AttackButton, false);
        engine::logInfo("Item Picked");
    } else {
        show(AttackButton, true);
        engine::logInfo("Item not Picked");
        // The context panel has priority: empty hands show the attack button only while that panel
        // is hidden.
        show(AttackButton, !shown(dynamicPanel));
    }
}

void GameManager::Unpack() {
    const bool box = itemType == "Paperbox";
    const bool laptop = box && _ItemName == "Laptop";
    const bool ketchup = box && _ItemName == "Ketchup";
    const bool soda = box && _ItemName == "Soda";
    // Only a closed box of a known product, with its object still present, can be unpacked.
    // Anything else closes the context panel and leaves the carried item untouched.
    if (!(laptop || ketchup || soda) || !paperbox) {
        show(dynamicPanel, false);
        return;
    }
    engine::GameObject& boxObj = *paperbox;
    auto* store = PrefabDataManager::Instance.get();
    // The stored entry is found by the object's name, so it is removed while the box still exists.
    if (store) store->RemoveItem(boxObj.name);
    if (auto* vfx = vantor_VFX.get()) vfx->UpackVFX(boxObj);
    // Worked out before the box is hidden or destroyed, since it needs the box's position and
    // colliders.
    const engine::Vec3 at = standingSpot(boxObj);
    if (soda)
        gameObject().scene().destroy(boxObj);
    else
        boxObj.setActive(false);
    const engine::Template* t = nullptr;
    const char* id = nullptr;
    if (laptop) {
        t = gameAssets ? gameAssets->laptobPrefab : nullptr;
        id = "Tablet";
    } else if (ketchup) {
        t = gameAssets ? gameAssets->kethcupPrefab : nullptr;
        id = "Ketchup";
    } else {
        t = PrefabSaveDATA::Instance ? PrefabSaveDATA::Instance->RequestPrefab("Sodacan") : nullptr;
        id = "Soda";
    }
    const std::string name = _ItemName;
    // One object is made for each unit: a box of 3 gives three products at the same spot, each
    // recorded with a quantity of 1.
    for (int i = 0; t && i < quantity; ++i) {
        engine::GameObject& product = gameObject().scene().instantiate(*t, at);
        if (auto* record = product.get<PaperBox>()) {
            record->ItemName = name;
            record->quantity = 1;
        }
        if (store) {
            store->AddItem(product, id, false);
            store->SavePrefab();
        }
    }
    // Laptop and ketchup boxes have only been hidden so far and are removed here. The reference is
    // looked up again because a soda box was already handed to destroy above.
    if (auto* b = paperbox.get()) gameObject().scene().destroy(*b);
    // Must follow the loop, which counts up to the quantity that this sets to zero.
    ClearItemCache();
    show(dynamicPanel, false);
}

void GameManager::clearCarried() {
    Itempicked = false;
    // Cleared before ClearItemCache, which would otherwise leave the drop button on screen.
    busy = false;
    ClearItemCache();
    _ItemName.clear();
    itemType.clear();
    quantity = 0;
    paperbox.reset();
}

void GameManager::DropItemBTN() {
    struct Case {
        const char* name;
        const char* type;
        // The carried model to hide, as a pointer to the hub's field; null for the trash bag,
        // where no model is hidden here.
        engine::Ref<engine::GameObject>* model;
        // True for closed boxes, which keep their quantity and end the box-carrying animation; a
        // single product counts as 1.
        bool box;
        const char* templateId;
        // The id in the saved store; null means that the dropped object is not recorded.
        const char* entryId;
    };
    const Case cases[] = {
        {"Laptop", "Paperbox", &paperBox, true, "Paper_Box", "Paper_Box"},
        {"Soda", "Paperbox", &paperBox, true, "Paper_Box", "Paper_Box"},
        {"Ketchup", "Paperbox", &paperBox, true, "Paper_Box", "Paper_Box"},
        {"Laptop", "Item", &_tablet, false, "Tablet", "Tablet"},
        {"Ketchup", "Item", &_Ketchup, false, "Ketchup", "Ketchup"},
        {"Soda", "Item", &_Soda, false, "Soda", "Soda"},
        {"Trashbag", "Item", nullptr, false, "TrashBag", nullptr},
    };
    // Name and type decide together: Laptop with Paperbox drops a box, Laptop with Item drops a
    // tablet. The pairs are unique, so at most one row matches, and with no match nothing is
    // dropped or cleared.
    const Case* c = nullptr;
    for (const auto& k : cases)
        if (_ItemName == k.name && itemType == k.type) c = &k;
    if (!c) return;
    if (c->model) show(*c->model, false);
    if (c->box)
        if (auto* a = playerAniamtor.get()) a->setBool("PickingBox", false);
    const engine::Template* t =
        PrefabSaveDATA::Instance ? PrefabSaveDATA::Instance->RequestPrefab(c->templateId) : nullptr;
    if (t) {
        // Without a drop location the item appears at the hub's own position.
        const engine::Vec3 at = DropLoc ? DropLoc->transform().position() : transform().position();
        engine::GameObject& dropped = gameObject().scene().instantiate(*t, at);
        fallFreely(dropped);
        if (auto* record = dropped.get<PaperBox>()) {
            record->ItemName = _ItemName;
            record->type = itemType;
            record->quantity = c->box ? quantity : 1;
        }
        if (c->entryId)
            if (auto* store = PrefabDataManager::Instance.get()) {
                // A box's entry also stores its contents and their number; a single product is
                // described by its id alone.
                if (c->box)
                    store->AddItem(dropped, c->entryId, _ItemName, quantity, itemType);
                else
                    store->AddItem(dropped, c->entryId, false);
                store->SavePrefab();
            }
    }
    if (auto* assets = gameAssets.get()) PlayAudio(assets->pickUp_SFX);
    // Has to be last, since the record and the store entry above are filled from the fields it
    // clears.
    clearCarried();
}

void GameManager::SoldProduct() {
    // Only the laptop asks for a single item; ketchup and soda sell by name alone.
    int award = 0;
    // A sale made here gives experience only and leaves money alone. An item that matches no
    // branch returns early and stays in the player's hands.
    if (_ItemName == "Laptop" && itemType == "Item") {
        show(_tablet, false);
        award = 3;
    } else if (_ItemName == "Ketchup") {
        show(_Ketchup, false);
        award = engine::random().intRange(3, 4);
    } else if (_ItemName == "Soda") {
        show(_Soda, false);
        award = engine::random().intRange(5, 9);
    } else {
        return;
    }
    // The award is kept in a local variable because this wipes the name and type it was chosen by.
    clearCarried();
    AddExp(award);
}

// --- laptop ------------------------------------------------------------------------------------

void GameManager::setuplaptop() {
    show(_tabletOBJ, true);
    tablet = true;
    save_load();
    Itempicked = false;
    // Must be false before ClearItemCache, so that the drop button is hidden too.
    busy = false;
    ClearItemCache();
    if (shopmanager) write(shopmanager->task, "Order Item From Your Tab", kTaskYellow);
    if (auto* vfx = vantor_VFX.get()) vfx->laptopVFX();
    show(tabletSetupUI, false);
    CheckTutoiral01();
}

// Registers the laptop object that setuplaptop shows and PowerOnLaptop starts; a later call
// replaces it.
void GameManager::LaptopInitData(engine::GameObject& tab) {
    _tabletOBJ = engine::Ref<engine::GameObject>(tab);
}

void GameManager::PowerOnLaptop() {
    show(TouchPad, false);
    show(laptopCamera, true);
    if (auto* tab = _tabletOBJ.get())
        if (auto* laptop = tab->get<Laptop>()) laptop->PowerOn();
    CheckTutoiral01();
}

void GameManager::PowerOffLaptop() {
    show(TouchPad, true);
    show(laptopCamera, false);
}

void GameManager::LaptopShutDown() { show(laptopUI, false); }

void GameManager::CheckTutoiral01() {
    // The flag is only read here, so the first tutorial is requested on each call until tutorial01
    // is set elsewhere.
    if (!tutorial01)
        if (auto* t = tutorialManager.get()) t->ShowTutorial(0);
}

void GameManager::Order(int quantiy, const std::string& productName, int price) {
    money -= price;
    if (gameAssets && gameAssets->deliveryBoy_Prefab) {
        const engine::Vec3 at = spawnpoint ? spawnpoint->transform().position() : transform().position();
        engine::GameObject& man = gameObject().scene().instantiate(*gameAssets->deliveryBoy_Prefab, at);
        if (auto* walker = man.getInChildren<Ai_Controller>(true)) {
            // The order travels with the delivery man: target, product and quantity are handed to
            // his walker, and the hub keeps no copy.
            walker->destinationPoint = deliveryPoint;
            walker->orderItemName = productName;
            walker->quantityOfItem = quantiy;
        }
    }
    save_load();
    RefreshUI();
}

void GameManager::buyproperty() {
    if (propertyName != "Shop") {
        write(status, "Property name isnt same.", kRed);
        return;
    }
    const int price = gameAssets && gameAssets->pricelist ? gameAssets->pricelist->Shop_Price : 0;
    // Having exactly the price is enough and leaves 0.
    if (money < price) {
        Notification(gameAssets ? gameAssets->insufficiant_String : std::string(), 3);
        return;
    }
    // With the default text, a price of 800 reads "Payment successful -800$".
    Notification(fmt::format("{}-{}$", gameAssets ? gameAssets->PaymentSuccess_String : std::string(), price),
                 3);
    money -= price;
    RefreshUI();
    // Set before the checkpoint below, so that the purchase and the payment are both in place when
    // it runs.
    shop1 = true;
    show(buyBUtton, false);
    show(propertyUIPanel, false);
    show(_shopCheckpointBuy, false);
    save_load();
    show(SellPoint, true);
}

// --- rickshaw offer ------------------------------------------------------------------------------

void GameManager::Rickshaw(Ricksha_M& job, int Total_P, const std::string& Loc, RickshawPoint& rickP) {
    // Only stores the offer: a newer one overwrites it, and no panel is opened here.
    rickshawPoint = engine::Ref<RickshawPoint>(rickP);
    currentPassenger = Total_P;
    passengeDeliveryLoc = Loc;
    ricksha_M = engine::Ref<Ricksha_M>(job);
}

void GameManager::OnAcceptPassenger() {
    // With no offer kept (or its stop or rickshaw gone) there is no ride to accept.
    auto* job = ricksha_M.get();
    auto* stop = rickshawPoint.get();
    if (!job || !stop) return;
    show(Rickshaw_P, false);
    job->AcceptPassenger(1);
    job->busy = true;
    // The stop is marked empty before it is told of the acceptance, and its waiting figure is
    // removed last.
    stop->HavePassenger = false;
    stop->Accept();
    if (auto* waiting = stop->spawnenedNPC.get()) gameObject().scene().destroy(*waiting);
}

// Closes the panel only; the stored offer stays until Rickshaw replaces it.
void GameManager::OnCancelRickshawUI() { show(Rickshaw_P, false); }

// Uses the rickshaw kept from the offer, and unlike accepting does not need the stop any more.
// Both the marker object and the waypoint's flag are switched off.
void GameManager::OnCompletePassenger() {
    auto* job = ricksha_M.get();
    if (!job) return;
    job->Complete(1);
    job->busy = false;
    if (auto* giver = questGiver.get()) {
        show(giver->waypointMarkerUI, false);
        if (auto* waypoint = giver->missionWaypoint.get()) waypoint->quest_Marker = false;
    }
}

void GameManager::CurrentQuest(const std::string& title, const std::string& desc, int current, int required) {
    show(QuestPanel, true);
    write(questTitleText, title);
    write(questDes, desc);
    // Progress of 2 out of 5 is shown as 2/5.
    write(questQuantityText, fmt::format("{}/{}", current, required));
}
