/*
 * Gathers the geometry a navigation mesh is baked from: collectNavGeometry filters the colliders,
 * areaOf finds the area each one carries, and addCollider turns its shape into triangles. Each
 * collider is built on its own first, so that its bounds can be tested before it joins the result.
 */
#include "engine/nav/nav_sources.hpp"

#include <algorithm>

#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

int areaOf(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (auto* a = t->gameObject().get<NavArea>()) return a->area;
    return kNavAreaWalkable;
}

void addCollider(NavGeometry& g, const Collider& c, int area) {
    const Mat4& m = c.transform().localToWorld();
    switch (c.shape()) {
        case Collider::Shape::Box:
            g.addBox(m, c.center, static_cast<const BoxCollider&>(c).size, area);
            break;
        case Collider::Shape::Sphere: {
            const float d = 2 * static_cast<const SphereCollider&>(c).radius;
            g.addBox(m, c.center, Vec3(d), area);
            break;
        }
        case Collider::Shape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(c);
            Vec3 size(2 * cc.radius);
            // The long axis takes the full height, but no less than the diameter: radius 0.5,
            // height 2 and direction 1 give (1, 2, 1). The clamp keeps the index inside the
            // vector.
            size[std::clamp(cc.direction, 0, 2)] = std::max(cc.height, 2 * cc.radius);
            g.addBox(m, c.center, size, area);
            break;
        }
        case Collider::Shape::Mesh:
            if (auto& mesh = static_cast<const MeshCollider&>(c).mesh)
                g.addMesh(*mesh, m * glm::translate(Mat4(1), c.center), area);
            break;
        case Collider::Shape::Mover:
            break;
    }
}

}  // namespace

NavGeometry collectNavGeometry(const Scene& scene, const Bounds& region, LayerMask layers) {
    NavGeometry out;
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        const GameObject& o = c->gameObject();
        if (!c->enabled() || c->isTrigger || c->shape() == Collider::Shape::Mover || !o.isStatic) continue;
        if (!(layers & layerBit(o.layer)) || c->attachedRigidbody()) continue;
        NavGeometry one;
        addCollider(one, *c, areaOf(o));
        if (one.indices.empty()) continue;
        // The test takes a collider whole: if its bounds meet the region, all its triangles go in,
        // unclipped.
        if (!region.empty() && !one.bounds().intersects(region)) continue;
        out.append(one);
    }
    return out;
}

}  // namespace engine
