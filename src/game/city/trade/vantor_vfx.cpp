/*
 * Makes effect objects from templates and keeps the latest in `tempVFX`. Unboxing puffs are handed
 * to a timed sequence that destroys them, while laptop effects are left in the scene.
 */
#include "game/city/trade/vantor_vfx.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"

void Vantor_VFX::laptopVFX() {
    if (LaptopParticle_prefab) {
        const engine::Vec3 at = laptopPos ? laptopPos->transform().position() : transform().position();
        tempVFX =
            engine::Ref<engine::GameObject>(gameObject().scene().instantiate(*LaptopParticle_prefab, at));
    }
    // Outside the template test, so the sound plays even when no particle effect is set.
    if (auto* hub = GameManager::Vantor.get())
        if (auto* assets = hub->gameAssets.get()) hub->PlayAudioSFX(assets->burtSFX);
}

void Vantor_VFX::UpackVFX(engine::GameObject& at) {
    if (!UnpackVFX_prefab) return;
    tempVFX = engine::Ref<engine::GameObject>(
        gameObject().scene().instantiate(*UnpackVFX_prefab, at.transform().position()));
    start(removeLater(tempVFX, _DestroyTime));
}

// `effect` is a copy by value: `tempVFX` may point to a newer puff by the time the wait ends.
engine::Sequence Vantor_VFX::removeLater(engine::Ref<engine::GameObject> effect, float seconds) {
    co_await engine::seconds(seconds);
    // Each puff removes itself, however many came after it.
    if (auto* e = effect.get()) e->scene().destroy(*e);
}

void Vantor_VFX::onFrame() {
    if (auto* input = engine::Input::current(); input && input->keyDown(engine::Key::Digit0)) laptopVFX();
}
