#pragma once
/// Controls: the state every control shares (normal, highlighted, pressed, disabled, shown by
/// tinting its graphic), buttons, and toggles with their groups.
#include <vector>

#include "engine/scene/event.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

enum class ControlState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

/// The tint a control's graphic takes in each state (multiplied with the graphic's colour).
struct ControlTints {
    Color normal{1, 1, 1, 1};
    Color highlighted{1.08f, 1.08f, 1.08f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabled{0.55f, 0.55f, 0.55f, 0.55f};
};

/// The base of every control. It counts the pointers pressing it, so two fingers on one button
/// release it only when both lift.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool interactable = true;
    /// The graphic tinted to show the state; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    ControlTints tints;
    /// Also dims the graphics inside it (its label and icon) when pressed or disabled.
    bool tintChildren = false;

    /// Usable: its own switch and every canvas group above it allow it.
    bool isInteractable() const;
    ControlState state() const;
    bool isPressed() const { return !pressing_.empty(); }
    /// Shows the current state on the graphic. The interface calls it at each refresh.
    virtual void updateVisuals();

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;

protected:
    void onDisable() override;
    Graphic* graphic() const;

private:
    std::vector<int> pressing_;
    std::vector<int> hovering_;
};

/// A control that does something when tapped.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;
    /// What a tap does: fires onClick when the button is usable.
    void click();
    void onPointerClick(PointerEvent& e) override;
};

class Toggle;

/// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    /// The toggles that belong to it (they join by setting their `group`).
    std::vector<Toggle*> toggles() const;
    void notifyOn(Toggle& on);

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> members_;
};

/// An on/off control: a check mark that shows when on, or a switch whose knob slides across.
class Toggle : public Selectable, public PointerClickHandler, public LayoutDriver {
public:
    Event<bool> onValueChanged;
    /// Shown when on (enabled), hidden when off.
    Ref<Graphic> checkmark;
    /// A switch's knob: anchored at the left of its track when off, at the right when on.
    Ref<RectTransform> knob;
    /// A switch's track, coloured by state.
    Ref<Graphic> track;
    Color trackOn{1, 1, 1, 1}, trackOff{1, 1, 1, 1};
    /// Gap between the knob and the track's ends.
    float knobInset = 3;

    bool isOn() const { return on_; }
    /// Sets the value; fires onValueChanged when it changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void setGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void onPointerClick(PointerEvent& e) override;
    void updateVisuals() override;
    void driveLayout(RectTransform& self) override;

private:
    void set(bool on, bool notify);
    bool on_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
