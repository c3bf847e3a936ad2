#include "content/scenes/city/bindings/people_bindings.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/city/city_plan.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "content/templates/people/people_layers.hpp"
#include "content/templates/people/people_templates.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_sources.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/npc/npc.hpp"
#include "game/city/npc/sp_npc_manager.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/police/ghost_ai.hpp"
#include "game/city/walkers/ped_spawners.hpp"
#include "game/city/walkers/waypoints.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/player/vehicles/bike_enter_exit.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"

namespace content::city {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kOfficers = 4;
/// Waypoints no closer than this along a walkway.
constexpr float kWaypointSpacing = 6;
constexpr float kPavementWidth = 1.6f;
constexpr float kFollowPeriod = 0.5f;
constexpr float kGhostRest = 8;
/// Follow periods between looks for pedestrians made outside the crowd.
constexpr unsigned kRefreshTicks = 20;
constexpr float kRingPeriod = 1.5f;
constexpr int kRingPoints = 12;
/// Spawn candidates no closer than this along a walkway.
constexpr float kCandidateSpacing = 5;

/// Metres from a patrol point within which the walk to it must end: well inside the officer's
/// reach, so that he counts it as reached.
constexpr float kPatrolLanding = 1.2f;

/// The patrol points an officer can walk to from the first one (the station). A point across
/// water or behind a wall would hold the officer who draws it there for good, walking on the
/// spot; with no map to walk, all are kept.
std::vector<Vec3> walkableBeat(const std::vector<Vec3>& beat) {
    if (beat.empty() || !engine::navigation().navMesh(0)) return beat;
    std::vector<Vec3> out;
    for (const Vec3& p : beat) {
        const engine::NavPath path = engine::navigation().calculatePath(beat.front(), p);
        if (path.status == engine::NavPathStatus::Complete && !path.corners.empty() &&
            engine::distance(path.corners.back(), p) <= kPatrolLanding)
            out.push_back(p);
    }
    return out.empty() ? beat : out;
}

bool isOfficer(const NPC& npc) {
    const auto* ai = npc.gameObject().get<Ai_Controller>();
    return ai && ai->PoliceMan;
}

}  // namespace

// --- PoliceWatch ------------------------------------------------------------------------------

GameObject* PoliceWatch::activeCharacter(GameManager& hub) { return hub.activeCharacter(); }

void PoliceWatch::onStart() {
    refresh();
    start(follow());
}

void PoliceWatch::refresh() {
    officers_.clear();
    for (Ai_Controller* ai : gameObject().scene().findObjectsOfType<Ai_Controller>(true))
        if (ai->PoliceMan) officers_.emplace_back(ai);
    others_.clear();
    for (NPC* n : gameObject().scene().findObjectsOfType<NPC>()) others_.emplace_back(n);
}

engine::Sequence PoliceWatch::follow() {
    for (;;) {
        // Whoever is played is the one the crowd gathers round and the police go after.
        if (GameManager* hub = GameManager::Vantor.get())
            if (GameObject* who = activeCharacter(*hub)) {
                if (who->layer == 0) who->layer = kPlayerLayer;
                if (SpNpcManager* c = crowd.get()) {
                    c->playerTransform = who->ref();
                    // Both characters live one life: a townsman's blow on either costs the
                    // vitals the bars show.
                    if (PlayerVitals* v = hub->playerVitals.get())
                        for (auto& r : c->npcs)
                            if (NPC* n = r.get()) n->playerV = engine::Ref<PlayerVitals>(v);
                }
                for (auto& o : officers_)
                    if (Ai_Controller* ai = o.get(); ai && ai->nPCTYPE == NPCTYPE::REGULAR)
                        ai->target = who->ref();
            }
        co_await engine::seconds(kFollowPeriod);
        // A look through the whole scene costs a frame's share: seldom.
        if (++ticks_ % kRefreshTicks == 0) refresh();
    }
}

void PoliceWatch::watch(NPC& npc) {
    for (auto& s : seen_)
        if (s.npc.get() == &npc) {
            if (npc.health < s.health) blow(npc);
            s.health = npc.health;
            return;
        }
    seen_.push_back({engine::Ref<NPC>(npc), npc.health});
}

bool takeOutOfVehicles(engine::Scene& scene) {
    bool out = false;
    for (CarEnterExit* car : scene.findObjectsOfType<CarEnterExit>())
        if (car->entered) {
            car->leaveAnyway();
            out = true;
        }
    for (BikeEnterExit* bike : scene.findObjectsOfType<BikeEnterExit>())
        if (bike->entered) {
            bike->getOff();
            out = true;
        }
    return out;
}

void PoliceWatch::onFrame() {
    if (GameManager* hub = GameManager::Vantor.get()) {
        // The arrest moves the walking body: it must not be left hidden in a vehicle.
        if (hub->arresting() && !arresting_) takeOutOfVehicles(gameObject().scene());
        arresting_ = hub->arresting();
    }
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [](const Seen& s) { return !s.npc; }),
                seen_.end());
    if (SpNpcManager* c = crowd.get())
        for (auto& r : c->npcs)
            if (NPC* n = r.get()) watch(*n);
    for (auto& o : others_)
        if (NPC* n = o.get(); n && n->gameObject().activeInHierarchy()) watch(*n);
}

void PoliceWatch::blow(NPC& victim) {
    GameManager* hub = GameManager::Vantor.get();
    if (!hub) return;
    const Vec3 at = victim.transform().position();
    if (isOfficer(victim)) {
        auto* struck = victim.get<Ai_Controller>();
        // A fallen officer polices no more.
        if (victim.health <= 0) {
            struck->setEnabled(false);
            if (auto* agent = struck->theAgent.get()) agent->resetPath();
        }
        if (hub->wantedLevel < 2) {
            hub->wantedLevel = 2;
            hub->CheckWantedLevel();
        }
        for (auto& o : officers_)
            if (Ai_Controller* ai = o.get(); ai && ai->enabled() && ai->gameObject().activeInHierarchy() &&
                                             engine::distance(ai->transform().position(), at) <= backupRadius)
                ai->AttackM();
        return;
    }
    for (auto& o : officers_) {
        Ai_Controller* ai = o.get();
        if (!ai || !ai->enabled() || !ai->gameObject().activeInHierarchy()) continue;
        const float d = engine::distance(ai->transform().position(), at);
        if (d <= witnessRadius && hub->wantedLevel == 0) ai->CheckItsPolice();
        if (d <= backupRadius && hub->wantedLevel >= 1 && !ai->AttackMood) ai->AttackM();
    }
}

// --- NightGhost -------------------------------------------------------------------------------

void NightGhost::onStart() {
    day();
    if (auto* hub = VantorEvent::vantor.get()) {
        hub->itsNight.subscribe([this] { night(); }, this);
        hub->itsDay.subscribe([this] { day(); }, this);
    }
}

void NightGhost::night() {
    night_ = true;
    Ghost_AI* g = ghost.get();
    if (!g || g->gameObject().activeSelf()) return;
    gone_ = 0;
    g->transform().setPositionAndRotation(home, engine::euler(0, homeYaw, 0));
    g->Attack = false;
    g->firstSFX = true;
    g->f_MoveSpeed = 7;
    g->gameObject().setActive(true);
}

void NightGhost::day() {
    night_ = false;
    if (Ghost_AI* g = ghost.get()) {
        if (auto* a = g->ad.get()) a->stop();
        g->gameObject().setActive(false);
    }
}

void NightGhost::onFrame() {
    Ghost_AI* g = ghost.get();
    GameManager* hub = GameManager::Vantor.get();
    if (!g || !hub) return;
    if (!g->gameObject().activeSelf()) {
        // Faded at the end of its walk: out again from its spot a little later, all night.
        if (night_ && (gone_ += engine::time().deltaTime) > kGhostRest) night();
        return;
    }
    GameObject* who = PoliceWatch::activeCharacter(*hub);
    if (!who) return;
    g->tr_Player = who->ref();
    if (!g->Attack &&
        engine::distance(who->transform().position(), g->transform().position()) < noticeDistance)
        g->Attack = true;
}

// --- CrowdSpawnRing ---------------------------------------------------------------------------

void CrowdSpawnRing::onStart() {
    place();
    start(keepUp());
}

engine::Sequence CrowdSpawnRing::keepUp() {
    for (;;) {
        co_await engine::seconds(kRingPeriod);
        place();
    }
}

void CrowdSpawnRing::place() {
    SpNpcManager* c = crowd.get();
    GameObject* who = c ? c->playerTransform.get() : nullptr;
    if (!c || !who || c->spawnPoints.empty()) return;
    const Vec3 at = who->transform().position();
    std::vector<Vec3> inRange;
    for (const Vec3& p : candidates) {
        const float d = engine::distance(p, at);
        if (d >= nearest && d <= farthest) inRange.push_back(p);
    }
    // Far from every pavement the points stay where they were.
    if (inRange.empty()) return;
    auto& rnd = engine::random();
    for (auto& point : c->spawnPoints)
        if (GameObject* o = point.get())
            o->transform().setPosition(
                inRange[static_cast<std::size_t>(rnd.intRange(0, static_cast<int>(inRange.size()) - 1))]);
}

// --- addPeople --------------------------------------------------------------------------------

namespace {

GameObject& pointAt(engine::Scene& s, const char* name, Vec3 at, engine::Transform* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    o.transform().setPosition(at);
    return o;
}

/// A waypoint chain along a walkway, its waypoints facing along the way so their breadth lies
/// across the pavement, and a spawner that keeps a walker or two on it near the player.
GameObject& walkway(engine::Scene& s, const Walkway& way, GameObject* player) {
    GameObject& root = s.create("Walkway " + way.name);
    std::vector<Vec3> points;
    for (const Vec3& p : way.points)
        if (points.empty() || engine::distance(points.back(), p) >= kWaypointSpacing) points.push_back(p);
    std::vector<NPCWaypoint*> chain;
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& o = pointAt(s, "Waypoint", points[i], &root.transform());
        const Vec3 along =
            points[std::min(i + 1, points.size() - 1)] - points[i > 0 && i + 1 == points.size() ? i - 1 : i];
        if (engine::length(along) > 0.01f) o.transform().setForward(along);
        auto& w = o.add<NPCWaypoint>();
        w.width = kPavementWidth;
        if (!chain.empty()) {
            w.previousWaypoint = engine::Ref<NPCWaypoint>(chain.back());
            chain.back()->nextWaypoint = engine::Ref<NPCWaypoint>(w);
        }
        chain.push_back(&w);
    }
    if (way.loop && chain.size() > 2) {
        chain.front()->previousWaypoint = engine::Ref<NPCWaypoint>(chain.back());
        chain.back()->nextWaypoint = engine::Ref<NPCWaypoint>(chain.front());
    }
    auto& spawner = root.add<PedSpawnerPRO>();
    spawner.ObjectPooling = true;
    spawner.peds = {&waypointWalkerTemplate()};
    spawner.time = 4;
    spawner.totalPopulationMax = 1;
    spawner.maxDistance = 70;
    spawner.height = 1;
    if (player) spawner._camera = player->ref();
    for (engine::Transform* t : root.transform().children())
        spawner.Waypoint.push_back(t->gameObject().ref());
    return root;
}

}  // namespace

PeoplePlaced addPeople(engine::Scene& s, const CityPlan& plan, const MinimapView* map) {
    namePeopleLayers();
    PeoplePlaced out;
    // Everyone here walks the navigation mesh: a scene that has none in use yet gets one baked
    // from its static colliders (a later bake of the scene's own replaces it).
    if (!engine::navigation().navMesh(0)) {
        std::string why;
        if (auto mesh = engine::bakeNavMesh(engine::collectNavGeometry(s), engine::NavBuildSettings{}, &why))
            engine::navigation().setNavMesh(mesh);
        else
            engine::logWarning("people: no walkable ground to bake: {}", why);
    }
    GameObject* player = s.findWithTag("Player");
    if (player && player->layer == 0) player->layer = kPlayerLayer;
    GameManager* hub = s.findObjectOfType<GameManager>(true);

    // The crowd: fifty at most round the player, spawned quickly so the streets fill in half a
    // minute.
    GameObject& crowdObject = s.create("Crowd");
    out.crowd = &crowdObject;
    auto& crowd = crowdObject.add<SpNpcManager>();
    crowd.npcPrefab = {&pedestrianTemplate(BodyKind::Man), &pedestrianTemplate(BodyKind::Woman)};
    crowd.maxNPCs = 50;
    crowd.spawnInterval = 0.6f;
    crowd.despawnDistance = 60;
    crowd.height = 1;
    if (player) crowd.playerTransform = player->ref();
    // The spawn points start at the town's spawn spots and then keep round the player.
    auto& ring = crowdObject.add<CrowdSpawnRing>();
    ring.crowd = engine::Ref<SpNpcManager>(crowd);
    for (const Spawn& sp : plan.pedestrianSpawns) ring.candidates.push_back(sp.position);
    for (const Walkway& w : plan.walkways)
        for (const Vec3& p : w.points)
            if (ring.candidates.empty() || engine::distance(ring.candidates.back(), p) >= kCandidateSpacing)
                ring.candidates.push_back(p);
    for (int i = 0; i < kRingPoints && !plan.pedestrianSpawns.empty(); ++i) {
        const Vec3 p =
            plan.pedestrianSpawns[static_cast<std::size_t>(i) % plan.pedestrianSpawns.size()].position;
        crowd.spawnPoints.push_back(pointAt(s, "Pedestrian Spawn", p, &crowdObject.transform()).ref());
    }

    for (const Walkway& w : plan.walkways)
        if (w.points.size() >= 2) out.walkways.push_back(&walkway(s, w, player));

    // The police: patrol points at the station and along every walkway; officers start out
    // from the station and down the pavements.
    GameObject& patrols = s.create("Police Patrols");
    std::vector<Vec3> beat;
    const Place* station = plan.place("Police Station");
    if (station) beat.push_back(station->position);
    for (const Walkway& w : plan.walkways)
        for (std::size_t i = 0; i < w.points.size(); i += std::max<std::size_t>(1, w.points.size() / 3))
            beat.push_back(w.points[i]);
    beat = walkableBeat(beat);
    for (const Vec3& p : beat) {
        GameObject& o = pointAt(s, "Patrol Point", p, &patrols.transform());
        if (hub) hub->patrolLocations.push_back(o.ref());
    }
    if (hub && hub->policeThrowDistance.empty() && station && station->object)
        hub->policeThrowDistance.push_back(station->object);
    for (int i = 0; i < kOfficers && !beat.empty(); ++i) {
        const Vec3 at =
            beat[static_cast<std::size_t>(i * 7) % beat.size()] + Vec3(0.8f * static_cast<float>(i), 0, 0);
        GameObject& officer = s.instantiate(policeOfficerTemplate(), at);
        officer.name = "Police Officer";
        if (map)
            if (GameObject* icon = officer.child(kPoliceIcon))
                addMinimapIcon(*icon, *map, engine::Color::hex(0x2f6fe0), 4.5f);
        out.officers.push_back(&officer);
    }

    // The scrapyard: its fighters by day and night, the ghost at night.
    for (const Spawn& f : plan.scrapyard.fighters)
        out.fighters.push_back(&s.instantiate(fighterTemplate(), f.position, engine::euler(0, f.yaw, 0)));
    GameObject& ghost = s.instantiate(ghostTemplate(), plan.scrapyard.ghost.position,
                                      engine::euler(0, plan.scrapyard.ghost.yaw, 0));
    out.ghost = &ghost;
    GameObject& crawl = pointAt(
        s, "Ghost Crawl Target",
        plan.scrapyard.ghost.position + engine::euler(0, plan.scrapyard.ghost.yaw, 0) * Vec3(0, 0, 18));
    auto* ghostAi = ghost.get<Ghost_AI>();
    ghostAi->crawlTarget = crawl.ref();
    if (player) ghostAi->tr_Player = player->ref();

    GameObject& bindings = s.create("People Bindings");
    out.bindings = &bindings;
    auto& watch = bindings.add<PoliceWatch>();
    watch.crowd = engine::Ref<SpNpcManager>(crowd);
    auto& night = bindings.add<NightGhost>();
    night.ghost = engine::Ref<Ghost_AI>(ghostAi);
    night.home = plan.scrapyard.ghost.position;
    night.homeYaw = plan.scrapyard.ghost.yaw;
    return out;
}

}  // namespace content::city
