/*
 * Runs scale tweens on panels and keeps the running ones in one list shared by all callers. Every
 * motion goes through scaleTo, which cancels the panel's old tween, starts the new one and files
 * it with replace.
 */
#include "game/interface/panels/panel_motion.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/tween.hpp"

namespace panels {

namespace {
// The panel is kept as a handle and compared by it, so the list never dereferences a panel.
struct Motion {
    engine::Handle panel;
    engine::Tween tween;
};
// One motion per panel: a later call cancels the earlier one.
std::vector<Motion>& motions() {
    static std::vector<Motion> list;
    return list;
}
void replace(engine::GameObject& panel, engine::Tween t) {
    auto& list = motions();
    // Finished motions are dropped here and in cancel, so the list does not grow with every motion
    // played.
    std::erase_if(list, [](const Motion& m) { return !m.tween.active(); });
    for (auto& m : list)
        if (m.panel == panel.handle()) {
            m.tween.cancel();
            m.tween = t;
            return;
        }
    list.push_back({panel.handle(), t});
}
}  // namespace

void cancel(engine::GameObject& panel) {
    auto& list = motions();
    for (auto& m : list)
        if (m.panel == panel.handle()) m.tween.cancel();
    std::erase_if(list, [](const Motion& m) { return !m.tween.active(); });
}

engine::Tween scaleTo(engine::GameObject& panel, engine::Vec3 to, float seconds, engine::Ease ease) {
    cancel(panel);
    engine::Tween t = engine::tween::scale(panel, to, seconds);
    t.setEase(ease);
    replace(panel, t);
    return t;
}

engine::Tween show(engine::GameObject& panel, float seconds) {
    cancel(panel);
    panel.setActive(true);
    return scaleTo(panel, {1, 1, 0}, seconds, engine::Ease::InOutQuint);
}

engine::Tween hide(engine::GameObject& panel, float seconds) {
    engine::Ref<engine::GameObject> ref(panel);
    engine::Tween t = scaleTo(panel, {0, 0, 0}, seconds, engine::Ease::InBack);
    // The switch-off hangs on this tween, so a show that cancels it midway also keeps the panel
    // on.
    t.onComplete([ref] {
        if (auto* p = ref.get()) p->setActive(false);
    });
    return t;
}

engine::Tween scaleOnly(engine::GameObject& panel, bool open) {
    return open ? scaleTo(panel, {1, 1, 0}, 0.2f, engine::Ease::InOutQuint)
                : scaleTo(panel, {0, 0, 0}, 0.2f, engine::Ease::InBack);
}

}  // namespace panels
