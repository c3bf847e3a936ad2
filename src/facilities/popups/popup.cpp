/*
 * Turns a request for a notification into an object on screen. Enabled styles enrol in a shared
 * list; show() finds one by id and hands it the request. present() then makes room, builds the
 * pop-up from a template, fills its views, starts its removal timer and raises the shared event
 * last.
 */
#include "facilities/popups/popup.hpp"

#include <algorithm>

#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/tween.hpp"

namespace facilities::popups {

namespace {
std::vector<engine::Ref<PopupStyle>>& styles() {
    static std::vector<engine::Ref<PopupStyle>> s;
    return s;
}
}  // namespace

engine::Event<Popup>& shown() {
    static engine::Event<Popup> e;
    return e;
}

bool NotificationHelper::show() {
    Popup p{styleId, styleVariation, title, description, picture};
    PopupStyle* style = PopupStyle::find(styleId);
    if (!style) {
        engine::logWarning("no pop-up style '{}' in the scene", styleId);
        return false;
    }
    return style->present(p);
}

void PopupView::fill(const Popup& p) { popup_ = p; }

void PopupStyle::onEnable() {
    auto& list = styles();
    // Sweeps out references whose style is gone. A style enabled again goes to the back of the
    // list, where find() looks first.
    std::erase_if(list, [](const engine::Ref<PopupStyle>& r) { return r.empty(); });
    list.emplace_back(this);
}

void PopupStyle::onDisable() {
    std::erase_if(styles(),
                  [this](const engine::Ref<PopupStyle>& r) { return r.empty() || r.get() == this; });
}

PopupStyle* PopupStyle::find(std::string_view id) {
    // The one enabled last wins, as the newest interface is the one on screen.
    auto& list = styles();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (PopupStyle* s = it->get(); s && s->styleId == id && s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool PopupStyle::present(const Popup& p) {
    if (variations.empty()) {
        engine::logWarning("pop-up style '{}' has no template", styleId);
        return false;
    }
    // An index outside the list falls back to 0: with two templates, 5 and -1 both give the first.
    // A null entry inside the list does not fall back and fails below.
    const std::size_t index =
        p.variation >= 0 && static_cast<std::size_t>(p.variation) < variations.size() ? p.variation : 0;
    const engine::Template* t = variations[index];
    if (!t) {
        engine::logWarning("pop-up style '{}' has no template for variation {}", styleId, p.variation);
        return false;
    }
    std::erase_if(shown_,
                  [](const engine::Ref<engine::GameObject>& r) { return r.empty() || r->destroying(); });
    auto& scene = gameObject().scene();
    // Leaves space for one more: with maxShown 3 and three showing, the oldest at the front goes
    // and the new one makes three again. A maxShown of 0 or less sets no limit.
    while (maxShown > 0 && static_cast<int>(shown_.size()) >= maxShown) {
        if (auto* old = shown_.front().get()) scene.destroy(*old);
        shown_.erase(shown_.begin());
    }
    engine::GameObject& popup = scene.instantiateUnder(*t, transform());
    for (PopupView* view : popup.getAllInChildren<PopupView>(true)) view->fill(p);
    shown_.emplace_back(popup);
    // A timer in real time: a pop-up over the pause menu still goes away.
    engine::Ref<engine::GameObject> ref(popup);
    // The callback holds a Ref because the pop-up may have been pushed out before its time; it
    // then does nothing.
    engine::tween::delayedCall(popup, std::max(0.0f, seconds), [ref] {
        if (auto* o = ref.get()) o->scene().destroy(*o);
    });
    shown().invoke(p);
    return true;
}

}  // namespace facilities::popups
