#pragma once
/// The rickshaw's passenger seat and its ride quest.
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/city/quests/vantor_quest.hpp"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

class Ricksha_M : public engine::Component {
public:
    /// The ride quest; the player's current quest while a ride runs. Deliveries count only while
    /// its goal is `Passenger`.
    std::shared_ptr<Vantor_Quest> quest = std::make_shared<Vantor_Quest>();
    /// Held for the scene.
    bool Khanpura = false;
    int TotalPassenger = 0;
    /// A passenger is on board.
    bool busy = false;
    /// Element 0: the seated passenger model, shown while a passenger rides.
    std::vector<engine::Ref<engine::GameObject>> passengersOBJ;

    /// Seats the passenger and makes the ride the player's current quest, with its panel.
    void AcceptPassenger(int number);
    /// The passenger gets off.
    void Complete(int number);
};

/// Shows and hides a rickshaw-mode object (its picture and its box) on the event hub's two
/// rickshaw-mode events; hidden at start.
class RickshawEvent : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void RickshawOn();
    void RickshawOff();

private:
    void onStart() override;
};
