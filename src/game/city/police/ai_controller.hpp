#pragma once
/// The walker of the police and of deliveries, by role. The delivery man walks to the delivery
/// point with a laptop order, puts down a box holding it (recorded and written at once), and
/// walks back to where he came from, where he is removed. A police officer patrols between the
/// city's patrol locations, spots the player while they are wanted, chases and strikes them, and
/// arrests them from a wanted level of 2.
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {
class Template;
class Animator;
class NavAgent;
class Collider;
}  // namespace engine

enum class NPCTYPE : int { DEBBUG = 0, REGULAR = 1 };

class Ai_Controller : public engine::Component {
public:
    NPCTYPE nPCTYPE = NPCTYPE::REGULAR;
    /// Where the delivery man walks: the delivery point, then the spawn point.
    engine::Ref<engine::GameObject> destinationPoint;
    /// The box dropped at delivery, taken at start from the hub's assets.
    const engine::Template* paperbox = nullptr;
    /// The box model in his hands; the real box is made where it is.
    engine::Ref<engine::GameObject> _fakebox;
    bool DeliveryMan = false;
    bool PoliceMan = false;
    /// Standing at the delivery point: nothing happens each frame.
    bool reached = false;
    /// The box has been put down.
    bool deliveryFinished = false;
    /// The ordered product and how many; emptied after the drop.
    std::string orderItemName;
    int quantityOfItem = 0;
    engine::Ref<engine::GameObject> minimapIcon;
    std::vector<engine::Ref<engine::GameObject>> policePatrolPoints;
    engine::Ref<engine::GameObject> target;
    float minimumKeepDistance = 1.5f;
    float maxDistance = 30;
    bool PatrolMood = false;
    bool AttackMood = false;
    int numberOfpatrolLocation = 0;
    float radius = 8;
    std::uint32_t playerLayer = 0;
    engine::Ref<engine::Animator> am;
    engine::Ref<engine::NavAgent> theAgent;
    bool attackFinish = true;

    /// Stops at the delivery point; a delivery man puts his box down.
    void YouReached();
    /// Empties the order.
    void ClearCache();

    /// Patrol at walking pace towards a newly drawn patrol location.
    void PatrolReached();
    /// Chase mode: running, marker shown.
    void ChaseMood();
    /// Attack mode: running, strikes when close, marker shown.
    void AttackM();
    /// Patrol at walking pace towards the current patrol location, marker hidden.
    void PatrolMODOD();
    /// A regular officer at wanted level 0 raises it to 1 and attacks; else nothing.
    void CheckItsPolice();
    /// The strike, or at a wanted level of 2 or more the arrest.
    void Attack();

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void checkdelivery();
    void setMode(bool patrol, bool attack, float speed);
    void showMarker(bool on);
    void drawPatrolLocation();
    engine::Sequence coolDown();
};

/// A trigger at the delivery point (`ItsDeliveryPoint`) or at the place where a delivery man who
/// has finished is removed.
class deliveryPoint : public engine::Component {
public:
    bool ItsDeliveryPoint = false;

private:
    void onTriggerEnter(engine::Collider& other) override;
};
