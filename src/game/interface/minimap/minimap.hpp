#pragma once
/// Places a marker on a flat map image: the object's world position, taken in the frame of the
/// map's world origin, as a share of the map's world extent, times the image's extent.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

class Minimap : public engine::Component {
public:
    /// The marker on the map image.
    engine::Ref<engine::GameObject> playerInMap;
    /// A point of the map image whose local position is the image's extent.
    engine::Ref<engine::GameObject> map2dEnd;
    /// The world point at the map's origin, with its rotation and scale.
    engine::Ref<engine::GameObject> map3dParent;
    /// The world point at the image's far corner; it must differ from the origin in x and z.
    engine::Ref<engine::GameObject> map3dEnd;
    /// The last computed values: the share across the map (u, v, v), and the marker's place.
    engine::Vec3 normalized{0};
    engine::Vec3 mapped{0};

private:
    void onFrame() override;
};
