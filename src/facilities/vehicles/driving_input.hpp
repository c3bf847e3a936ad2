#pragma once
/// The controls of the vehicle facility: the move and look axes, the brake, and the key and
/// on-screen button that get into and out of a vehicle. Keys and on-screen controls are read
/// alike: a virtual axis or button of the same name counts as much as the keys.
#include <string>

#include "engine/input/keys.hpp"
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
}

namespace facilities {

class DrivingInput : public engine::Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string lookXAxis = "Mouse X";
    std::string lookYAxis = "Mouse Y";
    engine::Key enterKey = engine::Key::F;
    /// The on-screen button that does what `enterKey` does.
    std::string enterButton = "Enter Button";
    engine::Key brakeKey = engine::Key::Space;
    std::string brakeButton = "Brake Button";
    /// Shown while these controls are in use (the on-screen joystick, pedals, buttons).
    engine::Ref<engine::GameObject> onScreenControls;

    /// x right, y forward, each -1..1: the keys, or the on-screen joystick if pushed further.
    engine::Vec2 move() const;
    /// This frame's look input, as the camera rig reads it (drags and sticks, or the look source).
    engine::Vec2 look() const;
    /// 0..1.
    float brake() const;
    /// The enter key or button went down this frame.
    bool enterPressed() const;

    /// Fires in the frame the enter key or button goes down, while this component is enabled.
    engine::Event<> enter;

    void showControls(bool on);

protected:
    void onFrame() override;
};

}  // namespace facilities
