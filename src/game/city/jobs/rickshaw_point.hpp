#pragma once
/// A rickshaw stop: a trigger volume by the road with its own name and the destination it
/// offers. A pick-up stop shows a waiting passenger with a speech bubble a few seconds after the
/// start; the rickshaw driven in gets the offer through the scene hub, and a rickshaw that
/// brings a passenger to the stop named as the destination delivers it.
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {
class Template;
}

class RickshawPoint : public engine::Component {
public:
    /// Passengers offered here, shown on the offer panel.
    int totalpas = 1;
    /// This stop spawns a waiting passenger at start.
    bool Required = false;
    /// Element 0: the waiting passenger, and the one who gets off here.
    std::vector<const engine::Template*> passengers;
    std::vector<const engine::Template*> dropPassenger;
    /// Element 0: where both stand (position and rotation).
    std::vector<engine::Ref<engine::GameObject>> loc;
    /// This stop's name, compared with a ride's destination.
    std::string ThisLocation = "Khanpura";
    /// The destination offered here.
    std::string Location = "Market";
    /// A passenger is waiting here.
    bool HavePassenger = false;
    /// The waiting passenger's model.
    engine::Ref<engine::GameObject> spawnenedNPC;
    /// The passenger dropped off here last, until they walk away. Kept apart from the waiting
    /// one, so each model is removed on its own.
    engine::Ref<engine::GameObject> droppedNPC;
    /// The marker's target when a ride from here is accepted (the destination).
    engine::Ref<engine::GameObject> TargetLocPos;

    /// Switches the target marker on for this stop's destination.
    void Accept();
    /// Puts the waiting passenger here (the start does it 7 to 9 s in).
    void spawnPassenger();
    /// A passenger brought here gets off: the quest counts, and pays when its goal is reached.
    void deliver();

private:
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    engine::Sequence waitForPassenger();
    engine::Sequence walkAway(engine::Ref<engine::GameObject> who);
};
