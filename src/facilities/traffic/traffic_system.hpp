#pragma once
/// The town's traffic: a bounded number of vehicles driven along a lane graph.
///
/// Each physics step every vehicle follows the one in front at a safe gap (queueing behind it),
/// slows for slower lanes and turns ahead, waits at a junction's stop line until no turn that
/// crosses its own is taken and it has the right of way, and looks ahead along its path with a
/// sphere cast for people and moving bodies (the player's vehicle) to stop for. A vehicle that
/// something solid and moving knocks into stops for a while, and its driver sounds the horn, as
/// one held up by something in the way does after a moment. Vehicles are kinematic followers of
/// their lanes: cheap, but solid to everything else.
///
/// Vehicles appear out of the viewer's sight (behind it, hidden by something static, or far) and
/// are taken away far off, or when they leave the roads; the count never passes
/// `settings.maxVehicles`. All chance comes from the engine's generator, so the same seed gives
/// the same traffic. The lights follow `setVehicleLights`, or `setLights` here.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/traffic/lane_graph.hpp"

namespace engine {
class AudioSource;
class ObjectPool;
}  // namespace engine

namespace facilities::traffic {

class TrafficVehicle;

/// A kind of vehicle in the traffic, and how it drives.
struct TrafficVehicleType {
    std::string name;
    /// Builds one vehicle; its root carries a `TrafficVehicle` (see `buildTrafficVehicle`).
    std::shared_ptr<const engine::Template> prefab;
    /// Bumper to bumper and across, metres.
    float length = 4.2f;
    float width = 1.7f;
    /// Between the axles: the rear one follows the lane, the front one leads it round turns.
    float wheelbase = 2.5f;
    /// How far the middle of the body lies ahead of the vehicle's origin (the point that follows
    /// the lane).
    float bodyAhead = 0;
    /// Metres per second; lanes may be slower.
    float topSpeed = 13;
    /// Metres per second squared: pulling away, and the braking it is comfortable with.
    float acceleration = 2.0f;
    float braking = 3.0f;
    /// How often it is picked, against the other kinds.
    float weight = 1;
    /// At most this many on the roads at once.
    int maxCount = 1000;
    /// Too long to turn round at a dead end: keeps off roads that end in one where it can.
    bool large = false;
    /// Firing rate of its engine's sound.
    float engineHz = 26;
};

struct TrafficSettings {
    int maxVehicles = 24;
    /// Vehicles appear this far from the viewer (out of its sight) ...
    float minSpawnDistance = 40;
    float maxSpawnDistance = 150;
    /// ... and go once farther than this and out of sight.
    float despawnDistance = 170;
    /// Half the angle in front of the viewer that it sees, degrees (wider than any screen).
    float viewHalfAngle = 70;
    /// Farther than this, nothing is seen.
    float sightDistance = 210;
    /// Seconds between looks at what to add or take away.
    float spawnInterval = 0.25f;
    /// Off: vehicles come only from `spawn`.
    bool autoSpawn = true;

    /// The vehicles' physics layer; they neither meet nor look for one another on it.
    int layer = 0;
    /// What vehicles look ahead for (static things are not stopped for: lanes bend round them).
    engine::LayerMask obstacleLayers = engine::kAllLayers;
    /// What hides a vehicle from the viewer.
    engine::LayerMask occluderLayers = engine::kAllLayers;

    /// Following: seconds of headway, and the gap kept at a standstill behind a vehicle and
    /// before a person (metres).
    float headway = 1.3f;
    float minGap = 2.0f;
    float personGap = 2.5f;
    /// A crossing vehicle with the right of way this many seconds off is waited for.
    float yieldWindow = 3.0f;
    /// Seconds at a stop line after which a vehicle goes first.
    float patience = 15;
    /// Seconds a knocked vehicle stays stopped.
    float knockStop = 5;
    /// Seconds stood still after which a vehicle out of sight is taken off and put back where
    /// the road is free.
    float recycleAfter = 20;
    /// Seconds held up by something standing still in the lane before a vehicle backs off, if
    /// it must, and swings out past it.
    float passAfter = 3;
    /// Seconds held up by something in the way before the horn.
    float hornAfter = 2.5f;

    /// Vehicles within this distance of the viewer light their surroundings at night.
    float lampDistance = 90;
    /// Engine sounds: how many play at once (the nearest vehicles), and how far one is heard.
    int engineVoices = 3;
    float engineHearing = 45;
    float engineVolume = 0.28f;

    LaneGraphSettings lanes;
    /// Lanes bend round anything static parked in them.
    bool bendRoundParked = true;
};

class TrafficSystem : public engine::Component {
public:
    TrafficSettings settings;
    /// Whose sight vehicles appear out of (a camera). Empty: the object tagged "MainCamera",
    /// else "Player"; with neither, vehicles may appear anywhere.
    engine::Ref<engine::GameObject> viewer;

    /// The lanes and junctions to drive (clears the traffic).
    void setRoads(const std::vector<LaneDesign>& lanes, const std::vector<JunctionDesign>& junctions);
    /// Returns the kind's index.
    int addVehicleType(TrafficVehicleType type);
    /// While `object` is active, the box (centre, full size, turned by yaw degrees) closes the
    /// lanes through it: vehicles stop short of it and choose other ways.
    void addBarrier(engine::Ref<engine::GameObject> object, engine::Vec3 center, engine::Vec3 size,
                    float yaw = 0);
    /// A place (snapped to the nearest lane) where vehicles like to appear, such as where roads
    /// come into the town.
    void addSpawnPoint(engine::Vec3 point);

    /// Switches every vehicle's head and tail lamps (and those of vehicles yet to come).
    void setLights(bool on);
    bool lightsOn() const { return lightsOn_; }

    /// Puts a vehicle of a kind on the lane nearest to `near` (out of sight or not), moving at
    /// `speed`. Null when the kind is unknown or there is no room there.
    engine::GameObject* spawn(int type, engine::Vec3 near, float speed = 0);
    /// Takes a vehicle off the roads.
    void despawn(engine::GameObject& vehicle);
    /// Takes every vehicle off the roads.
    void clear();

    /// One vehicle as the traffic sees it.
    struct VehicleState {
        engine::Ref<engine::GameObject> object;
        int type = 0;
        /// The edge its middle is on, how far along, and its speed.
        int edge = -1;
        float s = 0;
        float speed = 0;
        /// Stopped at a stop line for the junction to clear.
        bool waiting = false;
        /// Stopped after a knock.
        bool held = false;
        /// Something that is not traffic is in its way.
        bool blocked = false;
        /// Swinging out past something that stands in its lane, or backing off to.
        bool passing = false;
    };
    std::vector<VehicleState> vehicles() const;
    int vehicleCount() const;
    const LaneGraph& graph() const { return graph_; }
    /// Whether a barrier stands across the edge now (no vehicle of the town takes it).
    bool closed(int edge) const {
        return edge >= 0 && static_cast<std::size_t>(edge) < closed_.size() &&
               closed_[static_cast<std::size_t>(edge)];
    }
    const std::vector<TrafficVehicleType>& types() const { return types_; }
    /// Whether the viewer could see a point now.
    bool visible(engine::Vec3 point) const;

    /// Raised when a vehicle joins the traffic, and as one leaves it.
    engine::Event<engine::GameObject&> joined;
    engine::Event<engine::GameObject&> left;

    TrafficSystem();
    ~TrafficSystem() override;

protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onDestroy() override;

private:
    struct Car;
    struct Barrier {
        engine::Ref<engine::GameObject> object;
        engine::Vec2 center{0}, half{0};
        float yaw = 0;
    };

    void prepare();
    void bendRoundParked();
    bool viewerPose(engine::Vec3& eye, engine::Vec3& forward) const;
    void refreshBarriers();
    void index();
    void plan(Car& c);
    void claimAhead(Car& c);
    enum class Grant { No, Yes, WithNext };
    Grant canClaim(const Car& c, int turn) const;
    bool blockedAt(const Car& o, int turn) const;
    bool behind(const Car& q, const Car& o) const;
    void hold(Car& c, int turn);
    bool goesBefore(const Car& a, const Car& b) const;
    float toStopLine(const Car& c) const;
    /// Points along the way a vehicle will drive, a metre apart from its front bumper on:
    /// `at` is how far ahead the middle of each metre lies.
    struct Sample {
        engine::Vec3 point{0}, dir{0, 0, 1};
        float at = 0;
    };
    void corridor(const Car& c, float length, std::vector<Sample>& out) const;
    /// The first solid thing (not traffic, and static only when asked) that a vehicle of half
    /// width `halfWidth` would meet along the samples.
    struct Seen {
        float gap = INFINITY, speed = 0, lo = 0, hi = 0, end = 0;
        bool person = false;
        engine::Ref<engine::GameObject> object;
    };
    Seen look(const Car& c, const std::vector<Sample>& path, float halfWidth, bool statics) const;
    /// The gap to where another vehicle swinging out will drive.
    float passGap(const Car& c, const std::vector<Sample>& path) const;
    bool trafficClear(const Car& c, const std::vector<Sample>& path) const;
    float roomBehind(const Car& c) const;
    void askBack(const Car& c, float metres);
    /// Whether moving on by ds would put the body of one swinging out into something solid.
    bool wouldTouch(const Car& c, float ds) const;
    bool sweepClear(const Car& c) const;
    void tryPass(Car& c);
    bool firstInLine(const Car& c, int edge) const;
    bool hasRoom(const Car& c, int turn, bool* onlyWithNext = nullptr) const;
    bool spotFree(int edge, float s, const TrafficVehicleType& type) const;
    engine::Vec3 lanePoint(const Car& c, float s) const;
    void sense(Car& c);
    void drive(Car& c, float dt);
    void advance(Car& c, float dt);
    void pose(Car& c, float moved);
    void honk(Car& c);
    float leaderGap(const Car& c, float& leaderSpeed) const;
    engine::Vec3 routePoint(const Car& c, float s) const;
    void manage();
    bool trySpawn(bool filling);
    bool roomAt(int edge, float s, float length, bool roomy) const;
    int pickType();
    Car* add(int type, int edge, float s, float speed);
    void remove(std::size_t index);
    void voices();
    float lengthOf(const Car& c) const;
    /// From the middle of the wheelbase to the front bumper.
    float noseOf(const Car& c) const;

    LaneGraph graph_;
    std::vector<LaneDesign> laneDesigns_;
    std::vector<JunctionDesign> junctionDesigns_;
    std::vector<TrafficVehicleType> types_;
    std::vector<std::unique_ptr<engine::ObjectPool>> pools_;
    /// Hidden vehicles kept for reuse, of each kind.
    static constexpr int kIdleKept = 3;
    std::vector<Barrier> barriers_;
    std::vector<std::vector<std::pair<int, float>>> barrierSpans_;  // per edge: barrier, from
    std::vector<char> closed_;
    std::vector<engine::Vec3> spawnPoints_;
    std::vector<LaneGraph::Nearest> spawnSpots_;
    std::vector<float> roadWeights_;  // cumulative lengths of road edges
    std::vector<int> roadEdges_;

    std::vector<Car> cars_;
    std::vector<Sample> scratch_;
    std::vector<std::vector<int>> onEdge_;       // per edge: cars by distance along it
    std::vector<std::vector<int>> claimed_;      // per junction: cars holding a turn of it
    std::vector<std::vector<int>> approaching_;  // per junction: the first unclaimed car of each way in
    int nextId_ = 1;
    bool built_ = false;
    bool prepared_ = false;
    bool filled_ = false;
    bool lightsOn_ = false;
    double now_ = 0;
    float spawnClock_ = 0;
    int step_ = 0;

    struct Voice {
        engine::Ref<engine::AudioSource> source;
        int car = 0;  // id of the vehicle it follows, 0: none
        int type = -1;
    };
    std::vector<Voice> voices_;
    engine::Ref<engine::AudioSource> horn_;
    float voiceClock_ = 0;
};

}  // namespace facilities::traffic
