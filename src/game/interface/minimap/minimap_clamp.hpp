#pragma once
/// Keeps a map icon above the object it marks, and pulls a far one in onto a sphere round the
/// minimap camera, so it waits at the edge of the map.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

class MinimapClamp : public engine::Component {
public:
    /// The minimap camera's follower; the scene hub's one when not set.
    engine::Ref<engine::GameObject> MinimapCam;
    /// Radius within which icons may stand, units.
    float MinimapSize = 0;
    /// Working value.
    engine::Vec3 TempV3{0};

private:
    void onCreate() override;
    void onFrame() override;
    void onAfterFrame() override;
};
