/*
 * Casts one ray per frame from the camera and keeps the outline, the interact button and the
 * interaction panel in step with it. The last outline is remembered so that it can be switched
 * off, and a flag makes the panel close once when the ray goes empty, not on every empty frame.
 */
#include "game/city/carrying/raycast_for_pick.hpp"

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "engine/render/outline.hpp"
#include "engine/scene/game_object.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/core/hubs/zt4_manager.hpp"

void RaycastForPick::onStart() {
    if (auto* hub = Zt4Manager::Vantor.get(); hub && hub->playerPickup) playerPickup = hub->playerPickup;
}

void RaycastForPick::onFrame() {
    // Hidden first and shown again below, so the button also goes when the hands fill while the
    // same object stays in view.
    if (hit)
        if (auto* b = InteractBTN.get()) b->setActive(false);
    auto* eye = playerCameraTransform.get();
    if (!eye) return;
    engine::QueryFilter filter;
    filter.layers = InterectableMask;
    const auto found = engine::physics().raycast(eye->transform().position(), eye->transform().forward(),
                                                 std::max(1.0f, hitRange), filter);
    auto* pickup = playerPickup.get();
    if (found && found->collider) {
        engine::GameObject& obj = found->collider->gameObject();
        hit = obj.ref();
        auto* outline = obj.getInParent<engine::Outline>();
        // Looking straight from one object to another switches the old outline off here; an
        // unchanged outline is left on.
        if (auto* before = previousOutlinable.get(); before && before != outline) before->setEnabled(false);
        previousOutlinable.reset();
        if (outline) {
            outline->setEnabled(true);
            previousOutlinable = engine::Ref<engine::Outline>(outline);
        }
        if (!pickup || !pickup->Busy)
            if (auto* b = InteractBTN.get()) b->setActive(true);
        hitSomething = true;
        return;
    }
    hit.reset();
    if (auto* before = previousOutlinable.get()) before->setEnabled(false);
    previousOutlinable.reset();
    if (hitSomething) {
        if (auto* hub = Zt4Manager::Vantor.get())
            if (auto* p = hub->playerPickup.get()) p->CloseInteractUI();
        hitSomething = false;
    }
}
