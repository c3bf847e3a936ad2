#pragma once
/// The town's people in a scene: the crowd and its spawn points, the walkers on the pavements,
/// police patrols, the scrapyard's fighters and the ghost, and the bindings that tie them to the
/// game: violence near an officer makes the player wanted (level 1) and brings a chase; a blow on
/// an officer raises it to 2, which ends in arrest, fine and release. The crowd, the officers
/// and the ghost follow whichever character is being played.
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Scene;
}

class GameManager;
class NPC;
class SpNpcManager;
class Ai_Controller;
class Ghost_AI;

namespace content {
struct MinimapView;
}

namespace content::city {

struct CityPlan;

/// Watches the health of every pedestrian and officer for blows, keeps the people's player the
/// one being played, and takes a player arrested at the wheel out of the vehicle first, so the
/// arrest leaves them on foot and in control.
class PoliceWatch : public engine::Component {
public:
    engine::Ref<SpNpcManager> crowd;
    /// Metres within which an officer sees a blow.
    float witnessRadius = 22;
    /// Metres within which other officers join a chase.
    float backupRadius = 40;

    /// The character being played: the hub's first object of the active one, or its player.
    static engine::GameObject* activeCharacter(GameManager& hub);

private:
    void onStart() override;
    void onFrame() override;
    engine::Sequence follow();
    void refresh();
    void blow(NPC& victim);
    void watch(NPC& npc);

    struct Seen {
        engine::Ref<NPC> npc;
        float health;
    };
    std::vector<Seen> seen_;
    std::vector<engine::Ref<Ai_Controller>> officers_;
    /// Every pedestrian in the scene, found again every ten seconds (bystanders; the crowd's own
    /// are watched through the crowd, customers among them).
    std::vector<engine::Ref<NPC>> others_;
    unsigned ticks_ = 0;
    bool arresting_ = false;
};

/// The ghost walks the scrapyard at night: shown at dusk at its spot, drifting to its crawl
/// target (and again from its spot a little after it fades there), and coming for the player who
/// wanders near; gone at dawn.
class NightGhost : public engine::Component {
public:
    engine::Ref<Ghost_AI> ghost;
    engine::Vec3 home{0};
    float homeYaw = 0;
    /// Metres from the ghost at which it notices the player.
    float noticeDistance = 14;

private:
    void onStart() override;
    void onFrame() override;
    void night();
    void day();
    bool night_ = false;
    float gone_ = 0;
};

/// Keeps the crowd's spawn points on the pavements round the player, out of arm's reach and
/// within the crowd's range, so that wherever the player goes the streets fill up.
class CrowdSpawnRing : public engine::Component {
public:
    engine::Ref<SpNpcManager> crowd;
    /// Where people may appear: points along the walkways and the town's own spawn spots.
    std::vector<engine::Vec3> candidates;
    /// Metres from the player between which a spawn point may stand.
    float nearest = 10, farthest = 32;

private:
    void onStart() override;
    engine::Sequence keepUp();
    void place();
};

/// Puts whoever sits in a car or on a bike back on foot beside it, in control; true when
/// someone got out.
bool takeOutOfVehicles(engine::Scene& scene);

/// What `addPeople` placed.
struct PeoplePlaced {
    engine::GameObject* crowd = nullptr;
    std::vector<engine::GameObject*> walkways;
    std::vector<engine::GameObject*> officers;
    std::vector<engine::GameObject*> fighters;
    engine::GameObject* ghost = nullptr;
    engine::GameObject* bindings = nullptr;
};

/// Puts the people in: call it after the town, the player and the scene hub are placed. With a
/// minimap view, officers show on it while they chase. A scene without a navigation mesh in use
/// gets one baked from its static colliders.
PeoplePlaced addPeople(engine::Scene& scene, const CityPlan& plan, const MinimapView* map = nullptr);

}  // namespace content::city
