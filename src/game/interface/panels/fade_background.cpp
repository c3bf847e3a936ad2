/*
 * Drives one canvas group's alpha with a single tween held in fade_: enabling the object fades it
 * in, CloseFade fades it out and then disables it.
 */
#include "game/interface/panels/fade_background.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

void FadeBackground::onEnable() {
    if (auto* group = CanvasGroup.get()) group->alpha = 0;
    closing_ = false;
    fadeTo(1, 0.2f);
}

void FadeBackground::fadeTo(float alpha, float seconds) {
    fade_.cancel();
    auto* group = CanvasGroup.get();
    // Starting from the present alpha avoids a jump: a fade-out reversed at 0.4 climbs from 0.4 to
    // 1.
    const float from = group ? group->alpha : 0;
    engine::Ref<engine::ui::CanvasGroup> ref = CanvasGroup;
    fade_ = engine::tween::value(gameObject(), from, alpha, seconds, [ref](float a) {
        if (auto* g = ref.get()) g->alpha = a;
    });
}

void FadeBackground::CloseFade() {
    fadeTo(0, 0.5f);
    closing_ = true;
    engine::Ref<FadeBackground> self(this);
    fade_.onComplete([self] {
        if (auto* s = self.get()) {
            s->closing_ = false;
            s->Complete();
        }
    });
}

void FadeBackground::Complete() { gameObject().setActive(false); }

void FadeBackground::Reopen() {
    if (!closing()) return;
    closing_ = false;
    fadeTo(1, 0.2f);
}
