/*
 * Subtracts damage and, once health reaches zero, either destroys the object or swaps a prop's
 * materials and spawns its fire.
 */
#include "game/player/pistol/ai_health.hpp"

#include "engine/render/drawable.hpp"
#include "engine/scene/scene.hpp"

void AIHealth::TakeDamage(float damage) {
    // A prop already at zero takes no more, so it catches fire once.
    if (health < 1) return;
    // From 100 health, ten hits of 10 reach exactly 0, which CheckHealth already counts as
    // destroyed.
    health -= damage;
    CheckHealth();
}

void AIHealth::CheckHealth() {
    if (health > 0) return;
    if (!ItsProps) {
        gameObject().scene().destroy(gameObject());
        return;
    }
    if (auto* r = MeshRenderer.get(); r && destroyedMat) {
        // Replaces each material slot, so no part of the mesh keeps its old look.
        for (auto& m : r->materials) m = destroyedMat;
        if (r->materials.empty()) r->materials.push_back(destroyedMat);
    }
    if (fireFx) {
        const engine::Vec3 at = pos ? pos->transform().position() : transform().position();
        gameObject().scene().instantiate(*fireFx, at, engine::identity());
    }
}
