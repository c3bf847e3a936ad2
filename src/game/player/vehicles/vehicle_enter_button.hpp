#pragma once
/// The enter button and key: one control for every way of getting in. On foot it gets into the
/// car whose volume the player stands in, else onto the bike that offered itself, else into the
/// car right in front of the camera; at the wheel it gets out. It is shown only when one of
/// these applies.
#include "engine/input/keys.hpp"
#include "engine/scene/component.hpp"

namespace facilities {
class DriverController;
}
class CarEnterEXITv2;
class VantorCarEnterV2;

class VehicleEnterButton : public engine::Component {
public:
    /// The on-screen button, shown when it would do something.
    engine::Ref<engine::GameObject> button;
    /// The player's side of the car volumes, and the in-front-of-the-camera way.
    engine::Ref<CarEnterEXITv2> carDoor;
    engine::Ref<VantorCarEnterV2> frontDoor;
    /// The key that does what the button does on foot (at the wheel the driver reads it).
    engine::Key key = engine::Key::F;
    /// How far in front of the camera a car counts for showing the button.
    float reach = 10;

    /// What a tap does.
    void press();
    /// Whether a press would do something now.
    bool applies() const;

private:
    void onStart() override;
    void onFrame() override;
    facilities::DriverController* driver() const;
    bool carInFront() const;
    double exitedAt_ = -1;
    // Found once: looking it up over the whole scene three times a frame cost more than the rest.
    mutable engine::Ref<facilities::DriverController> driver_;
};
