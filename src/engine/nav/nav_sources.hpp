#pragma once
/// What a navigation bake is made from: the static solid colliders of a scene.
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Scene;

/// Gives the colliders on this object and below it a navigation area (the nearest one up the
/// hierarchy counts).
class NavArea : public Component {
public:
    int area = kNavAreaWalkable;
};

/// The triangles of every enabled, solid collider on an active object marked `isStatic` and
/// carried by no body, that reaches into region (empty: everywhere). Boxes and meshes are
/// exact; spheres and capsules are taken as their boxes. Main thread only.
NavGeometry collectNavGeometry(const Scene& scene, const Bounds& region = {}, LayerMask layers = kAllLayers);

}  // namespace engine
