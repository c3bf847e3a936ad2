#pragma once
/// The walker of the police and of deliveries, by role. The delivery man walks to the delivery
/// point with a laptop order, puts down a box holding it (recorded and written at once), and
/// walks back to where he came from, where he is removed. The police role keeps its settings
/// here for the patrol, chase and arrest behaviour.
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

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void checkdelivery();
};

/// A trigger at the delivery point (`ItsDeliveryPoint`) or at the place where a delivery man who
/// has finished is removed.
class deliveryPoint : public engine::Component {
public:
    bool ItsDeliveryPoint = false;

private:
    void onTriggerEnter(engine::Collider& other) override;
};
