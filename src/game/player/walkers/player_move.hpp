#pragma once
/// The plainest walker: a capsule mover walked by two keyboard axes along its own facing, with
/// the mover's own gravity.
#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class CharacterMover;
}

class PlayerMove : public engine::Component {
public:
    std::string horizontalInputName = "Horizontal";
    std::string verticalInputName = "Vertical";
    /// Metres per second.
    float movementSpeed = 2;

private:
    void onCreate() override;
    void onFrame() override;
    engine::Ref<engine::CharacterMover> ch_;
    bool toldNoMover_ = false;
};
