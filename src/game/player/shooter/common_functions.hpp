#pragma once
/// Small routines the shooter package and the fighters share: one-shot and looping sounds, the
/// side a hit came from, the damage path to `IDamageable`, layer tests and turning on the spot.
#include "engine/audio/audio_clip.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace Dorvane {

struct CommonFunctions {
    /// Clears the source's own clip and its looping, then plays `clip` once on it (when both exist).
    static void PlayOneShotAudioClip(engine::AudioSource* source, const engine::AudioClip& clip);
    /// Loops `clip` on the source (when both exist; the looping is switched on regardless).
    static void PlayLoopAudioClip(engine::AudioSource* source, const engine::AudioClip& clip);
    /// Stops the source and clears its clip.
    static void StopAudioClip(engine::AudioSource* source);
    /// The angle of `hitpoint` round `transform`, atan2(local x, local z) in whole degrees
    /// (truncated). Normalised: 0 ahead (-45..45), 90 right (46..134), -90 left, else 180.
    static float GetHitAngle(const engine::Transform& transform, engine::Vec3 hitpoint, bool normalized);
    /// The `IDamageable` on the object, or else on its nearest parent, takes the damage; nothing
    /// happens when there is none.
    static void ApplyDamage(engine::GameObject* object, float damage, engine::Vec3 damagePoint);
    static bool IsInLayerMask(const engine::GameObject& object, engine::LayerMask mask);
    /// The first direct child whose own active flag is set, or null.
    static engine::Transform* GetActiveChildTransform(engine::Transform* transform);
    /// Turns the transform to face `position` taken at the transform's own height.
    static void LookAtTargetWithoutChaningY(engine::Transform& transform, engine::Vec3 position);
};

}  // namespace Dorvane
