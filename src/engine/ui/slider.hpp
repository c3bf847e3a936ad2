#pragma once
/// A slider: a value between two ends, set by dragging along it, shown by a fill and a handle.
/// With `interactable` off it is a bar (health, progress).
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class Slider : public Selectable, public DragHandler, public LayoutDriver {
public:
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start to the value.
    Ref<RectTransform> fillRect;
    /// Stands at the value.
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds, for whole numbers); fires onValueChanged when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(PointerEvent& e) override;
    void onInitializeDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void driveLayout(RectTransform& self) override;

private:
    void set(float v, bool notify);
    void follow(const PointerEvent& e);
    float value_ = 0;
};

}  // namespace engine::ui
