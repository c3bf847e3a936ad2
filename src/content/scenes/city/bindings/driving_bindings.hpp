#pragma once
/// Driving and the two jobs in the town: the showroom with its desk, display and delivery spot,
/// the vehicle spawner (owned vehicles parked at start, one called at a time), the three ways
/// in and out on the player, the rickshaw stops with their passengers, the garbage man with his
/// bags, the story quests with their panel, and the marker.
///
/// What the rest of the town can count on:
/// - Buying the showroom's entry 2 (the rickshaw) completes main mission 2 through the service
///   hub's `missionManager`; a delivered fare completes main mission 3 the same way.
/// - The scene hub's `car01`, `car02` and `bike01` always say what the showroom says is owned
///   (the 4x4, the rickshaw, the motorbike), so `GameManager::CheckVehicleOwn` agrees with it.
/// - The hidden body of a player at the wheel goes where the vehicle goes, so the crowd, the
///   police, the minimap and the marker follow a driving player.
#include <array>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

class GameManager;
class Zt4Manager;
class TimeManager;
class QuestGiver;
class CollectorJob;
class ScriptableObjChanger;
class VehiclesManager;
class Vantor_Quest;

namespace facilities {
class DriverController;
}

namespace content {
struct Hud;
struct StatusHud;
}  // namespace content

namespace content::city {

struct CityPlan;

/// What the driving bindings are given.
struct DrivingWiring {
    GameManager* hub = nullptr;
    Zt4Manager* services = nullptr;
    TimeManager* ticks = nullptr;
    engine::GameObject* player = nullptr;
    const Hud* hud = nullptr;
    const StatusHud* status = nullptr;
};

/// What they made that others wire to.
struct DrivingParts {
    ScriptableObjChanger* showroom = nullptr;
    /// Calls a catalogue vehicle to the call point (the phone's vehicle screen).
    VehiclesManager* caller = nullptr;
    QuestGiver* stories = nullptr;
    CollectorJob* garbage = nullptr;
};

/// Keeps the scene hub's owned-vehicle flags equal to the showroom's ownership: before the hub
/// parks the owned vehicles at start, and after every purchase.
class OwnedVehicleFlags : public engine::Component {
public:
    engine::Ref<GameManager> hub;
    engine::Ref<ScriptableObjChanger> showroom;

private:
    void onStart() override { copy(); }
    void onAfterFrame() override { copy(); }
    void copy();
};

/// The player at the wheel: the hidden walking body rides along with the vehicle (it stays
/// behind when got in by facing it), the left thumb's stick steers and drives, and the walking
/// buttons (jump, sprint) step aside.
class AtTheWheel : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> jump, sprint;

private:
    void onStart() override;
    void onAfterFrame() override;
    bool driving_ = false;
    engine::Ref<facilities::DriverController> driver_;
};

/// A vehicle bought or called comes with no turn of its own; this one turns it to the kerb it
/// stands by (the delivery or call point's facing), nose with the traffic.
class KerbParking : public engine::Component {
public:
    engine::Ref<VehiclesManager> caller;
    std::vector<engine::Ref<engine::GameObject>> spots;

private:
    void onAfterFrame() override;
    const engine::GameObject* last_ = nullptr;
};

/// Watches the player's current quest end: a delivered fare completes main mission 3, and the
/// story quest of the same kind is ticked off the list, so the next one is offered. The garbage
/// man's introduction ticks the first.
class QuestProgress : public engine::Component {
public:
    engine::Ref<GameManager> hub;
    engine::Ref<QuestGiver> stories;
    engine::Ref<CollectorJob> garbage;
    /// Fares delivered since the scene began.
    int fares = 0;

private:
    void onAfterFrame() override;
    void tick(int goalType);
    const Vantor_Quest* watched_ = nullptr;
    bool wasActive_ = false;
    bool introDone_ = false;
};

/// Places everything above and binds it. Call before the phone is built: it takes `caller`.
DrivingParts addDriving(engine::Scene& scene, const CityPlan& plan, const DrivingWiring& wiring);

/// The phone's four call buttons show as their vehicles are owned.
void showCallButtons(DrivingParts& parts, const std::array<engine::GameObject*, 4>& buttons);

}  // namespace content::city
