#pragma once
/// The shooter's projectile: flies straight along its facing, bursts on the first trigger contact
/// (leaving an impact effect) and removes itself after a few seconds if it meets nothing. It
/// deals no damage.
#include "engine/scene/component.hpp"

namespace engine {
class Rigidbody;
class Template;
}  // namespace engine

class BulletProjectile : public engine::Component {
public:
    /// Made where it bursts, unturned.
    const engine::Template* impactParticle = nullptr;
    engine::Ref<engine::Rigidbody> _rigidbody;
    /// Units per second.
    float _Speed = 10;
    /// Carried as a setting; the projectile hurts nothing.
    int Damage = 4;
    /// Seconds before a projectile that met nothing goes.
    int AutoDestroy = 7;

private:
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence expire(float seconds);
};
