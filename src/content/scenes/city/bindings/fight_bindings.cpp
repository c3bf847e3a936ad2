/*
 * Sets up the two-character fight play and keeps it consistent frame by frame. `fightSceneOf`
 * gathers what the city already has, and `addFights` arms him, builds her, files the objects of
 * each in the hub's two lists and creates the components that do the rest. Those components are
 * not called when something changes: they poll shared state, chiefly the hub's `IsWolfRunning` and
 * the crowbar's `hasWeapon`, and act when their own state disagrees with it. The scrapyard's
 * weapons, ammunition and barrels are placed last and need nothing further from here.
 */
#include "content/scenes/city/bindings/fight_bindings.hpp"

#include <algorithm>

#include "content/scenes/city/bindings/people_bindings.hpp"
#include "content/scenes/city/city_plan.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "content/templates/weapons/weapon_kit.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/input/actions.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/melee/melee_weapon.hpp"
#include "game/player/pistol/ai_health.hpp"
#include "game/player/shooter/vantor_shooter.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "game/player/walker/ui_virtual_button.hpp"

namespace content::city {

using art::AmmoKind;
using art::WeaponKind;
using engine::GameObject;
using engine::Vec3;

void CharacterSwitchFollower::onStart() {
    // Takes the hub's present choice as the baseline, so the first frame is not mistaken for a
    // switch.
    if (GameManager* h = hub.get()) wolf_ = h->IsWolfRunning;
}

void CharacterSwitchFollower::onFrame() {
    GameManager* h = hub.get();
    GameObject* a = him.get();
    GameObject* b = her.get();
    // `wolf_` is updated only past this check, so a switch made while a reference is empty is
    // still carried out once all three resolve.
    if (!h || !a || !b || h->IsWolfRunning == wolf_) return;
    wolf_ = h->IsWolfRunning;
    // Driving stays his: at the wheel he gets out first, and she stands where he got out.
    if (!wolf_ && takeOutOfVehicles(gameObject().scene()))
        for (auto& o : h->wolfOBJs)
            if (GameObject* g = o.get()) g->setActive(false);
    // Read only after the vehicle step above, so the position copied is the one he has once he is
    // out.
    GameObject& from = wolf_ ? *b : *a;
    GameObject& to = wolf_ ? *a : *b;
    // Only the heading is carried over; pitch and roll are dropped so the arriving body stands
    // upright.
    const float yaw = engine::yawOf(from.transform().forward());
    to.transform().setPositionAndRotation(from.transform().position(), engine::euler(0, yaw, 0));
    // The view keeps looking where it looked.
    GameObject* eye = gameObject().scene().findWithTag("MainCamera");
    // The view may point elsewhere than the body, so its heading is taken separately; without a
    // tagged camera the body's heading stands in.
    const float viewYaw = eye ? engine::yawOf(eye->transform().forward()) : yaw;
    if (wolf_) {
        if (auto* look = a->get<CineVirtualCamera>()) look->_xInput = viewYaw;
    } else if (auto* cam = herCamera.get()) {
        cam->povHorizontal.value = viewYaw;
        cam->povHorizontal.settle();
        cam->snap();
    }
    if (GameObject* icon = arrow.get()) icon->transform().setParent(&to.transform(), false);
}

void HandsBetweenWeapons::onFrame() {
    MeleeWeapon* m = melee.get();
    VantorShooter* g = shooter.get();
    if (!m || !g) return;
    const GameManager* h = hub.get();
    // This comes before the early return below, so the panel is corrected even on frames when the
    // hands need no change. It is left alone while she is played, since showing it then would put
    // his counts on her screen.
    if (GameObject* panel = gunPanel.get();
        panel && (!h || h->IsWolfRunning) && panel->activeSelf() == m->hasWeapon)
        panel->setActive(!m->hasWeapon);
    // The shooter should be enabled exactly when the crowbar is away, so unequal flags mean the
    // hands are settled. With the crowbar just drawn both are true: the shooter is disabled, and
    // the next frame returns here.
    if (g->enabled() != m->hasWeapon) return;
    g->setEnabled(!m->hasWeapon);
    if (m->hasWeapon) {
        g->NoWeapon();
    } else if (auto* w = g->weapon.get()) {
        // `WeaponChange` takes an index, so the shooter's current weapon is found in the list by
        // its object. A weapon that is not in the list selects nothing.
        for (std::size_t i = 0; i < g->weapons.size(); ++i)
            if (g->weapons[i].get() == &w->gameObject()) g->WeaponChange(static_cast<int>(i));
    }
}

void CrowbarWhenBought::onFrame() {
    MeleeWeapon* m = melee.get();
    if (!m) return;
    // Ownership is read again each frame, so a purchase takes effect without any signal from the
    // seller. Missing services or stats count as not owned.
    const Zt4Manager* services = Zt4Manager::Vantor.get();
    const PlayerDatas* stats = services ? services->p_datas.get() : nullptr;
    const bool owned = stats && stats->hasCrowbar;
    if (m->enabled() == owned) return;
    // The weapon is unequipped before its component is disabled.
    if (!owned) m->EquipWeapon(-1);
    m->setEnabled(owned);
}

void makeBurnable(GameObject& barrel) {
    auto& health = barrel.add<AIHealth>();
    health.ItsProps = true;
    health.health = 20;
    // The effect is held by address and shared between barrels, while the charred material below
    // is made anew for each one.
    health.fireFx = &barrelFireTemplate();
    auto charred = engine::makeMaterial(engine::Color::hex(0x2a2420));
    charred->specular = 0.05f;
    health.destroyedMat = charred;
    health.MeshRenderer = barrel.getInChildren<engine::MeshRenderer>();
    GameObject& top = barrel.scene().create("Fire Point", &barrel.transform());
    top.transform().setLocalPosition({0, 0.92f, 0});
    health.pos = &top;
    // A barrel that already has a collider keeps it. The box added otherwise is centred at half
    // its height, so it reaches from the barrel's origin up to the fire point at 0.92.
    if (!barrel.get<engine::Collider>()) {
        auto& box = barrel.add<engine::BoxCollider>();
        box.size = {0.62f, 0.92f, 0.62f};
        box.center = {0, 0.46f, 0};
    }
}

namespace {

/// A crate of magazines for the rigged gun: walking into it fills the reserve.
GameObject& magazineCrate(engine::Scene& scene, Vec3 at) {
    GameObject& crate = scene.create("Magazine Crate");
    crate.transform().setPosition(at);
    const art::WeaponProp box = art::ammoBox(AmmoKind::PistolRounds);
    // The visible box is a child of its own so that its 1.6 scale does not also enlarge the
    // pick-up zone.
    GameObject& look = scene.create("Box", &crate.transform());
    look.transform().setLocalScale(Vec3(1.6f));
    look.add<engine::MeshRenderer>(box.mesh,
                                   engine::makeMaterial(std::make_shared<engine::Texture>(*box.paint)));
    GameObject& zone = scene.create("Magazine Pick Up", &crate.transform());
    auto& c = zone.add<engine::BoxCollider>();
    c.isTrigger = true;
    // With its centre at 0.8 the 1.6 high zone starts at the crate's base, and it reaches 1.5 to
    // each side.
    c.size = {3.0f, 1.6f, 3.0f};
    c.center = {0, 0.8f, 0};
    zone.add<ZT4_PICKUP>().type = ZT4_PICKUP::ZtType::MAGAZINE;
    return crate;
}

void placeScrapyard(engine::Scene& scene, const FightScene& where, FightsPlaced& out) {
    // Two long guns, a pistol and a blade where the yard's pick-ups are, and rounds for each gun
    // beside the last of them; an empty list places nothing.
    const WeaponKind weapons[] = {WeaponKind::Rifle, WeaponKind::Shotgun, WeaponKind::Pistol,
                                  WeaponKind::Machete};
    const AmmoKind ammo[] = {AmmoKind::RifleRounds, AmmoKind::Shells, AmmoKind::PistolRounds};
    // Declared outside the loop because its final value, the number of weapons placed, chooses
    // where the ammunition goes.
    std::size_t i = 0;
    for (; i < where.pickups.size() && i < 4; ++i)
        out.pickups.push_back(&scene.instantiate(weaponPickupTemplate(weapons[i]),
                                                 where.pickups[i] + Vec3(0, 0.3f, 0),
                                                 engine::euler(0, 40.0f * static_cast<float>(i), 90)));
    if (!where.pickups.empty()) {
        // The clamp keeps the index inside the list: with two points `i` ends at 2 and index 1 is
        // used, with four it ends at 4 and index 3 is used.
        const Vec3 base = where.pickups[std::min<std::size_t>(i, where.pickups.size() - 1)];
        // `k - 1` spreads the three kinds evenly about the base, at -3.2, 0 and 3.2 along x.
        for (int k = 0; k < 3; ++k)
            out.pickups.push_back(&scene.instantiate(
                ammoPickupTemplate(ammo[k]), base + Vec3(3.2f * static_cast<float>(k - 1), 0.02f, 2.5f),
                engine::euler(0, 20.0f * static_cast<float>(k), 0)));
        // Unlike the other pick-ups, the crate is not entered in `out.pickups`.
        magazineCrate(scene, base + Vec3(-2.4f, 0, -1.2f));
    }
    // Barrels do not depend on the pick-up list and are made burnable even when it is empty.
    for (GameObject* b : where.barrels)
        if (b) makeBurnable(*b);
}

}  // namespace

void HiddenFromAnEyeInside::onFrame() {
    const engine::Camera* eye = engine::Camera::main();
    bool inside = false;
    if (eye) {
        const Vec3 feet = transform().position();
        const Vec3 p = eye->transform().position();
        // Finds the height on the body's upright line nearest the eye. With feet at 0 and height
        // 1.8, an eye straight above at 2.3 is clamped to 1.8 and lies 0.5 away, so it counts as
        // inside; at 2.6 it is 0.8 away and does not. `height` must be at least 0.2 for the
        // clamp's bounds to be in order.
        const float y = std::clamp(p.y, feet.y + 0.2f, feet.y + height);
        inside = engine::distance(p, Vec3(feet.x, y, feet.z)) < within;
    }
    if (!inside) {
        showAgain();
        return;
    }
    // A filled list means the body is already hidden, so its children are not searched again until
    // it has been shown.
    if (!hidden_.empty()) return;
    for (engine::Drawable* d : gameObject().getAllInChildren<engine::Drawable>())
        if (d->enabled()) {
            // Only drawables that were on are switched off and remembered, so parts hidden for
            // another reason stay hidden when the rest return.
            d->setEnabled(false);
            hidden_.emplace_back(*d);
        }
}

// Restores the drawables when the component is disabled in mid-hiding, as no later frame would do
// it and the character would come back invisible.
void HiddenFromAnEyeInside::onDisable() { showAgain(); }

void HiddenFromAnEyeInside::showAgain() {
    for (auto& r : hidden_)
        if (engine::Drawable* d = r.get()) d->setEnabled(true);
    hidden_.clear();
}

FightsPlaced addFights(engine::Scene& scene, const FightScene& where) {
    FightsPlaced out;
    GameObject* player = where.player;
    GameManager* hub = where.hub;
    // Without a player or hub nothing is built, and the caller gets a result whose pointers are
    // null.
    if (!player || !hub) return out;

    out.arms = armWalker(scene, *player);
    const float yaw = engine::yawOf(player->transform().forward());
    out.her = buildSecondCharacter(scene, player->transform().position(), yaw);

    std::vector<GameObject*> his{player}, hers{out.her.player};
    for (GameObject* body : {player, out.her.player})
        if (body) body->add<HiddenFromAnEyeInside>();
    if (where.hud && where.hud->canvas) {
        GameObject& canvas = *where.hud->canvas;
        if (out.arms.shooter) {
            out.gunPanel = &buildRiggedGunHud(canvas, *out.arms.shooter);
            his.push_back(out.gunPanel);
        }
        out.herHud = buildShooterHud(canvas, *out.her.player);
        hers.push_back(out.herHud.root);
        for (GameObject* b : {where.hud->jump, where.hud->sprint, where.hud->attack})
            if (b) his.push_back(b);
        if (MeleeWeapon* melee = out.arms.melee) {
            melee->AttackButton = where.hud->attack;
            if (where.hud->attack)
                if (auto* button = where.hud->attack->get<UIVirtualButton>())
                    button->buttonClickOutputEvent.subscribe([melee] { melee->Attack({}); }, melee);
        }
    }
    // The hub's list may already hold some of these, the player for one, so each is added only if
    // absent.
    for (GameObject* o : his)
        if (std::find_if(hub->wolfOBJs.begin(), hub->wolfOBJs.end(), [o](auto& r) { return r.get() == o; }) ==
            hub->wolfOBJs.end())
            hub->wolfOBJs.emplace_back(o);
    for (GameObject* o : hers) hub->QuenlaOBJS.emplace_back(o);
    // He is played first.
    for (GameObject* o : hers) o->setActive(false);

    // The bindings sit on an object of their own, not on either character, because they must keep
    // running while one of the two is inactive.
    GameObject& bindings = scene.create("Fight Bindings");
    auto& hands = bindings.add<HandsBetweenWeapons>();
    hands.melee = out.arms.melee;
    hands.shooter = out.arms.shooter;
    hands.gunPanel = out.gunPanel;
    hands.hub = hub;
    bindings.add<CrowbarWhenBought>().melee = out.arms.melee;
    auto& follow = bindings.add<CharacterSwitchFollower>();
    follow.hub = hub;
    follow.him = player;
    follow.her = out.her.player;
    if (out.her.aimCamera) follow.herCamera = out.her.aimCamera->get<engine::VirtualCamera>();
    if (where.map) follow.arrow = where.map->playerIcon;
    out.bindings = &bindings;

    for (GameObject* w : where.wardrobes) {
        if (!w) continue;
        // An event component already on the wardrobe is reused, so whatever is subscribed to it
        // stays. Using the wardrobe only asks the hub to switch; the follower moves the bodies
        // once it sees the flag change.
        auto& use = w->get<ZT4DefaultEvent>() ? *w->get<ZT4DefaultEvent>() : w->add<ZT4DefaultEvent>();
        use.OnEvent.subscribe([hub] { hub->SwitchPlayer(); }, hub);
    }
    placeScrapyard(scene, where, out);
    return out;
}

// The result points at the HUD, map, player and hub without owning them, so they must outlive its
// use. Wardrobe and barrel references that no longer resolve are left out.
FightScene fightSceneOf(const CityPlan& plan, GameObject& player, GameManager& hub, const Hud& hud,
                        const MinimapView* map) {
    FightScene s;
    s.player = &player;
    s.hub = &hub;
    s.hud = &hud;
    s.map = map;
    if (GameObject* w = plan.home.wardrobe.get()) s.wardrobes.push_back(w);
    s.pickups = plan.scrapyard.pickups;
    for (const auto& b : plan.scrapyard.barrels)
        if (GameObject* o = b.get()) s.barrels.push_back(o);
    return s;
}

}  // namespace content::city
