/*
 * Keeps each control's state and shows it through tints, and applies the rules of clicks and
 * toggle groups. Pointer events add or remove pointer ids in two lists, then call `updateVisuals`,
 * which works the state out afresh and writes it to the graphics; nothing stores the state itself.
 * Changes to a toggle after it has joined a group go through `Toggle::set`, which asks the group
 * before switching off and tells it after switching on.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

// --- the shared state ------------------------------------------------------------------------

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, so a group placed there counts too. A group's
    // own switch is read before `ignoreParentGroups` ends the walk: a group that ignores its
    // parents can still disable what is inside it.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const auto* g = t->gameObject().get<CanvasGroup>();
        if (g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

ControlState Selectable::state() const {
    // The order is a priority. A control disabled while a finger is on it reads Disabled at once,
    // although the finger's id stays in `pressing_`.
    if (!isInteractable()) return ControlState::Disabled;
    if (!pressing_.empty()) return ControlState::Pressed;
    // Only the mouse hovers: a finger that has lifted is gone.
    if (!hovering_.empty()) return ControlState::Highlighted;
    return ControlState::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return get<Graphic>();
}

namespace {

// Sets the tint of the graphics under a control, leaving alone those of controls inside it.
void tintBelow(Transform& t, const Graphic* skip, const Color& tint) {
    for (Transform* c : t.children()) {
        GameObject& o = c->gameObject();
        // Skips the nested control's whole subtree, not just its own graphics, because the
        // recursion below is never reached for it.
        if (o.get<Selectable>()) continue;
        for (Graphic* g : o.getAll<Graphic>())
            if (g != skip) g->stateTint = tint;
        tintBelow(*c, skip, tint);
    }
}

}  // namespace

void Selectable::updateVisuals() {
    Graphic* g = graphic();
    const ControlState s = state();
    if (g) {
        switch (s) {
            case ControlState::Normal:
                g->stateTint = tints.normal;
                break;
            case ControlState::Highlighted:
                g->stateTint = tints.highlighted;
                break;
            case ControlState::Pressed:
                g->stateTint = tints.pressed;
                break;
            case ControlState::Disabled:
                g->stateTint = tints.disabled;
                break;
        }
    }
    if (tintChildren) {
        // Highlighted shares plain white with Normal, so the children return to full colour as
        // soon as the press or the disabling ends.
        const Color inner = s == ControlState::Disabled  ? Color(1, 1, 1, 0.5f)
                            : s == ControlState::Pressed ? Color(0.85f, 0.85f, 0.85f, 1)
                                                         : Color(1, 1, 1, 1);
        tintBelow(transform(), g, inner);
    }
}

void Selectable::onPointerDown(PointerEvent& e) {
    if (!isInteractable()) return;
    if (std::find(pressing_.begin(), pressing_.end(), e.pointerId) == pressing_.end())
        pressing_.push_back(e.pointerId);
    updateVisuals();
}

void Selectable::onPointerUp(PointerEvent& e) {
    // Runs even when the control is not interactable: one disabled in mid-press must still forget
    // the finger, or it would read Pressed once enabled again.
    std::erase(pressing_, e.pointerId);
    updateVisuals();
}

void Selectable::onPointerEnter(PointerEvent& e) {
    if (e.pointerId == kMousePointer &&
        std::find(hovering_.begin(), hovering_.end(), e.pointerId) == hovering_.end())
        hovering_.push_back(e.pointerId);
    updateVisuals();
}

void Selectable::onPointerExit(PointerEvent& e) {
    std::erase(hovering_, e.pointerId);
    updateVisuals();
}

void Selectable::onDisable() {
    // Forgets its pointers, so a lift or exit that never arrives while it is off cannot leave it
    // pressed or hovered later.
    pressing_.clear();
    hovering_.clear();
    updateVisuals();
}

// --- buttons ---------------------------------------------------------------------------------

void Button::click() {
    if (isInteractable() && isActiveAndEnabled()) onClick.invoke();
}

void Button::onPointerClick(PointerEvent&) { click(); }

// --- toggles ---------------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    // A toggle that moves to another group is not removed from this list, so its current group
    // decides whether it still belongs.
    for (const Ref<Toggle>& t : members_)
        if (Toggle* p = t.get(); p && p->group() == this) out.push_back(p);
    return out;
}

void ToggleGroup::notifyOn(Toggle& on) {
    for (Toggle* t : toggles())
        if (t != &on && t->isOn()) t->setIsOn(false);
}

void Toggle::setGroup(ToggleGroup* g) {
    group_ = Ref<ToggleGroup>(g);
    if (g) {
        // The toggle must be listed, with `group_` already set, before `notifyOn` runs. Otherwise
        // the toggle being switched off would find no other one on and refuse.
        std::erase_if(g->members_, [](const Ref<Toggle>& t) { return t.empty(); });
        g->members_.push_back(Ref<Toggle>(this));
        if (on_) g->notifyOn(*this);
    }
}

void Toggle::set(bool on, bool notify) {
    if (on == on_) return;
    ToggleGroup* g = group_.get();
    // A group that may not be empty keeps its last toggle on.
    if (!on && g && !g->allowSwitchOff && notify) {
        bool anotherOn = false;
        for (Toggle* t : g->toggles()) anotherOn |= t != this && t->isOn();
        if (!anotherOn) return;
    }
    // Stored before the group is told, for the same reason: the others may go off only once this
    // one counts as on. They have switched off by the time this toggle's own event fires.
    on_ = on;
    updateVisuals();
    if (on && g) g->notifyOn(*this);
    if (notify) onValueChanged.invoke(on_);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::onPointerClick(PointerEvent&) {
    if (!isInteractable()) return;
    setIsOn(!on_);
}

void Toggle::updateVisuals() {
    Selectable::updateVisuals();
    if (Graphic* c = checkmark.get(); c && c->enabled() != on_) c->setEnabled(on_);
    if (Graphic* t = track.get()) t->color = on_ ? trackOn : trackOff;
}

void Toggle::driveLayout(RectTransform&) {
    if (RectTransform* k = knob.get()) {
        const float x = on_ ? 1.0f : 0.0f;
        // Pivot and anchors share one end of the track, so the inset is the gap from that end to
        // the knob's nearest edge. With an inset of 3, on puts the right edge 3 units inside the
        // right end, and off puts the left edge 3 units inside the left.
        k->anchorMin.x = k->anchorMax.x = k->pivot.x = x;
        k->setAnchoredPosition({on_ ? -knobInset : knobInset, k->anchoredPosition().y});
    }
}

}  // namespace engine::ui
