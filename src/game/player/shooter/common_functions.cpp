/*
 * Stateless helpers that act on the objects passed in; those that take a pointer do nothing when
 * it is null.
 */
#include "game/player/shooter/common_functions.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "game/player/shooter/i_damageable.hpp"

namespace Dorvane {

void CommonFunctions::PlayOneShotAudioClip(engine::AudioSource* source, const engine::AudioClip& clip) {
    if (!source) return;
    source->setClip(engine::AudioClip());
    // A looping source is switched back, because the same source may have been used for a loop
    // before.
    if (source->loop) source->loop = false;
    if (clip) source->playOneShot(clip);
}

void CommonFunctions::PlayLoopAudioClip(engine::AudioSource* source, const engine::AudioClip& clip) {
    if (!source) return;
    if (!source->loop) source->loop = true;
    if (!clip) return;
    source->setClip(clip);
    source->play();
}

void CommonFunctions::StopAudioClip(engine::AudioSource* source) {
    if (!source) return;
    source->stop();
    source->setClip(engine::AudioClip());
}

// The hit point is taken into local space first, so the result follows the way the transform
// faces. A local point of (1, 0, 1) gives 45 and normalises to 0; (1, 0, 0) gives 90. Truncation
// to whole degrees leaves no gap between the ranges: 45.9 becomes 45 and counts as ahead.
float CommonFunctions::GetHitAngle(const engine::Transform& transform, engine::Vec3 hitpoint,
                                   bool normalized) {
    const engine::Vec3 local = transform.inverseTransformPoint(hitpoint);
    const int angle = static_cast<int>(std::atan2(local.x, local.z) * engine::kRad2Deg);
    if (!normalized) return static_cast<float>(angle);
    if (angle >= -45 && angle <= 45) return 0;
    if (angle >= 46 && angle <= 134) return 90;
    if (angle >= -134 && angle <= -46) return -90;
    // What remains is 135 to 180 on either side, so behind has one value, never -180.
    return 180;
}

void CommonFunctions::ApplyDamage(engine::GameObject* object, float damage, engine::Vec3 damagePoint) {
    if (!object) return;
    if (auto* target = object->getInParent<IDamageable>()) target->ApplyDamage(damage, damagePoint);
}

bool CommonFunctions::IsInLayerMask(const engine::GameObject& object, engine::LayerMask mask) {
    return (mask & engine::layerBit(object.layer)) != 0;
}

engine::Transform* CommonFunctions::GetActiveChildTransform(engine::Transform* transform) {
    if (!transform) return nullptr;
    for (engine::Transform* child : transform->children())
        if (child->gameObject().activeSelf()) return child;
    return nullptr;
}

void CommonFunctions::LookAtTargetWithoutChaningY(engine::Transform& transform, engine::Vec3 position) {
    const engine::Vec3 at = transform.position();
    position.y = at.y;
    // With the target straight above, below or at the same spot there is no horizontal direction
    // to face, so the rotation is kept.
    if (engine::length(position - at) < 1e-5f) return;
    transform.lookAt(position);
}

}  // namespace Dorvane
