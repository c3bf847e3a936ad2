#pragma once
/// Getting into a car through the vehicle facility's on-foot controller: the button asks it to
/// look for a car right in front of the camera and get in; it puts the body back beside the car
/// when the player gets out.
#include "engine/scene/component.hpp"

namespace facilities {
class OnFootController;
}

class VantorCarEnterV2 : public engine::Component {
public:
    /// The on-foot controller: the service hub's at start, else the scene's.
    engine::Ref<facilities::OnFootController> simpleCharacter;
    /// Bound to the on-screen enter button.
    void TryToEnter();

private:
    void onStart() override;
};

/// Held for the scene.
class VantorCarEnter : public engine::Component {};
