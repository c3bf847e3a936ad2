#include "content/scenes/city/bindings/panel_guard.hpp"

#include <algorithm>
#include <string>

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/selectable.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/panel_motion.hpp"

namespace content::city {

namespace {

/// The button that closes a panel: the one named as closing it, else the one that resumes or
/// goes back (the phone's, which leaves an app for the home screen and then puts the phone away).
engine::ui::Button* closer(engine::GameObject& panel) {
    engine::ui::Button* other = nullptr;
    for (auto* b : panel.getAllInChildren<engine::ui::Button>(false)) {
        const std::string& n = b->gameObject().name;
        if (!b->isInteractable()) continue;
        if (n.find("Close Button") != std::string::npos) return b;
        if (!other &&
            (n.find("Resume Button") != std::string::npos || n.find("Back Button") != std::string::npos))
            other = b;
    }
    return other;
}

}  // namespace

void PanelGuard::onStart() {
    watch_.assign(panels.size(), Watch{});
    for (engine::Transform* t = background ? &background->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject().get<engine::ui::Canvas>()) {
            canvas_ = engine::Ref<engine::ui::Canvas>(c);
            ownOrder_ = c->sortOrder;
            break;
        }
}

void PanelGuard::onFrame() {
    engine::Input* in = engine::Input::current();
    if (in && in->keyDown(engine::Key::Escape)) back();
}

void PanelGuard::back() {
    for (std::size_t i = panels.size(); i-- > 0;) {
        engine::GameObject* p = panels[i].get();
        // Open as the dimming counts it: one still growing into view is open, one on its way
        // out is not.
        if (!p || !p->activeInHierarchy() || i >= watch_.size() || !watch_[i].open) continue;
        if (engine::ui::Button* b = closer(*p)) b->click();
        return;
    }
    if (auto* hub = GameManager::Vantor.get()) hub->menuToggle(false);
}

void PanelGuard::onAfterFrame() {
    if (watch_.size() != panels.size()) watch_.assign(panels.size(), Watch{});
    open_ = 0;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        engine::GameObject* p = panels[i].get();
        Watch& w = watch_[i];
        if (!p) continue;
        const bool active = p->activeInHierarchy();
        float scale = p->transform().localScale().x;
        // Switched on at nothing, with no motion to grow it: let it grow into view.
        if (active && !w.active && scale < 1e-4f) {
            panels::show(*p);
            scale = 1e-3f;
        }
        // Open: on, and not on its way out (shrinking, or left at nothing by a close that only
        // scales).
        const bool shrinking = active && w.active && scale < w.scale - 1e-5f;
        const bool gone = scale < 1e-3f && !(active && !w.active);
        w.open = active && !shrinking && !gone;
        if (w.open) ++open_;
        w.active = active;
        w.scale = scale;
    }
    // Only while a panel is open: the street's panels then go under the dimming with the rest,
    // and otherwise they stand over a dimming that is fading away, as before.
    if (auto* c = canvas_.get()) c->sortOrder = open_ > 0 ? std::max(ownOrder_, openOrder) : ownOrder_;
    engine::GameObject* bg = background.get();
    if (!bg) return;
    auto* fade = bg->get<FadeBackground>();
    if (open_ > 0) {
        if (!bg->activeSelf())
            bg->setActive(true);
        else if (fade && fade->closing())
            fade->Reopen();
    } else if (bg->activeSelf() && fade && !fade->closing()) {
        fade->CloseFade();
    }
}

}  // namespace content::city
