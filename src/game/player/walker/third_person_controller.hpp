#pragma once
/// The player walker. Declared here with the fields the hubs and the quests use; walking,
/// jumping and the camera target are the walker's own work.
#include <memory>

#include "engine/scene/component.hpp"

class Vantor_Quest;

class ThirdPersonController : public engine::Component {
public:
    /// Walking and sprinting speeds, units per second; the service hub's boosts set the sprint.
    float MoveSpeed = 2.0f;
    float SprintSpeed = 5.335f;
    /// The player's current quest, or none.
    std::shared_ptr<Vantor_Quest> quest;
};
