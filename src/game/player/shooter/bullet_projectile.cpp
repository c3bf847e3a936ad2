/*
 * Sets a velocity once at start, then leaves the object to end in one of two ways: a trigger
 * contact or the timer.
 */
#include "game/player/shooter/bullet_projectile.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

void BulletProjectile::onStart() {
    if (auto* body = _rigidbody.get()) body->setVelocity(transform().forward() * _Speed);
    start(expire(static_cast<float>(AutoDestroy)));
}

engine::Sequence BulletProjectile::expire(float seconds) {
    co_await engine::seconds(seconds);
    gameObject().scene().destroy(gameObject());
}

void BulletProjectile::onTriggerEnter(engine::Collider&) {
    // Several contacts can arrive before the object is gone; this keeps the impact effect to one.
    if (gameObject().destroying()) return;
    engine::Scene& scene = gameObject().scene();
    if (impactParticle) scene.instantiate(*impactParticle, transform().position(), engine::identity());
    scene.destroy(gameObject());
}
