#pragma once
/// The rickshaw's passenger seat and its ride quest.
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/city/quests/vantor_quest.hpp"

class Ricksha_M : public engine::Component {
public:
    /// The ride quest; the player's current quest while a ride runs.
    std::shared_ptr<Vantor_Quest> quest = std::make_shared<Vantor_Quest>();
    bool Khanpura = false;
    int TotalPassenger = 0;
    /// A passenger is on board.
    bool busy = false;
    /// Element 0: the seated passenger model.
    std::vector<engine::Ref<engine::GameObject>> passengersOBJ;

    /// Seats the passenger and makes the ride the player's current quest, with its panel.
    void AcceptPassenger(int number);
    /// The passenger gets off.
    void Complete(int number);
};
