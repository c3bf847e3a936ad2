#pragma once
/// A target's health: at zero it is removed, or, for a prop, shown destroyed and burning.
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class MeshRenderer;
class Template;
}  // namespace engine

class AIHealth : public engine::Component {
public:
    /// At zero health: shown destroyed (true) or removed (false).
    bool ItsProps = false;
    engine::MaterialPtr destroyedMat;
    const engine::Template* fireFx = nullptr;
    /// Where the fire goes.
    engine::Ref<engine::GameObject> pos;
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    float health = 100;

    /// Takes the damage while health is at least 1, then applies zero health.
    void TakeDamage(float damage);
    void CheckHealth();
};
