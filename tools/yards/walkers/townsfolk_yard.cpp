/*
 * Bakes a nav mesh from the courtyard, then adds two kinds of walker: a spawner's group on a
 * closed ring of linked waypoints, and one person on a path of plain child objects. The order
 * counts, because the bake works from the geometry already in the scene: the courtyard comes
 * before it and the people after. The readout follows the path walker alone.
 */
#include <vector>

#include <fmt/format.h>

#include "content/templates/people/people_layers.hpp"
#include "content/templates/people/people_templates.hpp"
#include "content/templates/walkers/walker_templates.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_sources.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "game/city/walkers/ped_spawners.hpp"
#include "game/city/walkers/waypoints.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/walkers/walker_yards.hpp"

namespace yards {

using namespace engine;

namespace {

/// A closed chain of waypoints round the courtyard, each facing along the way.
GameObject& loop(Scene& s, const char* name, const std::vector<Vec3>& points) {
    GameObject& root = s.create(name);
    // Needs at least two points: with none there is no front to link, and with one the direction
    // to the next is zero.
    std::vector<NPCWaypoint*> chain;
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& o = s.create("Waypoint", &root.transform());
        o.transform().setPosition(points[i]);
        // The remainder takes the last point back to the first: for i = 3 of 4 points, (3 + 1) % 4
        // = 0.
        o.transform().setForward(points[(i + 1) % points.size()] - points[i]);
        auto& w = o.add<NPCWaypoint>();
        w.width = 1.2f;
        // Both links of a pair are set once the later waypoint exists; the two ends are joined
        // after the loop.
        if (!chain.empty()) {
            w.previousWaypoint = Ref<NPCWaypoint>(chain.back());
            chain.back()->nextWaypoint = Ref<NPCWaypoint>(w);
        }
        chain.push_back(&w);
    }
    chain.front()->previousWaypoint = Ref<NPCWaypoint>(chain.back());
    chain.back()->nextWaypoint = Ref<NPCWaypoint>(chain.front());
    return root;
}

}  // namespace

void buildTownsfolkYard(Scene& s) {
    walkerCourtyard(s);
    content::namePeopleLayers();
    std::string why;
    // A failed bake only logs its reason; the rest of the yard is still built.
    if (auto mesh = bakeNavMesh(collectNavGeometry(s), NavBuildSettings{}, &why))
        navigation().setNavMesh(mesh);
    else
        logWarning("townsfolk yard: no ground to walk: {}", why);

    // Three waypoint walkers made once, on the round by the walls.
    GameObject& round = loop(s, "Wall Round", {{-9, 0, -3}, {-9, 0, 12}, {9, 0, 12}, {9, 0, -3}});
    auto& spawner = round.add<PedSpawner>();
    spawner.pedPrefab = &content::waypointWalkerTemplate();
    spawner.pedsToSpawn = 3;

    // One townsman on a smaller path of his own, round the middle of the yard.
    GameObject& path = s.create("Middle Path");
    const Vec3 corners[] = {{-3, 0, 1}, {-3, 0, 7}, {3, 0, 7}, {3, 0, 1}};
    int n = 0;
    // The names count from 1, so the readout adds one to index to match.
    for (Vec3 at : corners)
        s.create(fmt::format("Path Point {}", ++n), &path.transform()).transform().setPosition(at);
    GameObject& walker = s.instantiate(content::pathWalkerTemplate(), corners[0]);
    walker.get<Ped_Controller>()->PATH = &path;

    GameObject& eye = walkerEye(s, {0, 6, -6.5f});
    eye.transform().setRotation(euler(30, 0, 0));
    Ref<Ped_Controller> w = walker.get<Ped_Controller>();
    walkerReadout(walkerCanvas(s), "Townsfolk", [w]() -> std::string {
        Ped_Controller* c = w.get();
        if (!c) return "gone";
        return fmt::format("path walker heading for point {}\nfacing {}", c->index + 1,
                           compass(c->transform().forward()));
    });
}

}  // namespace yards
