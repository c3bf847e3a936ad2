#pragma once
/// Automatic layout: rows, columns and grids that place and size their children, elements that
/// state their sizes, and fitters that size an element to its content.
///
/// Layout runs at each refresh of the interface, parents before children. A layout group writes
/// its children's RectTransforms (anchored to its top-left) as the engine's other code would, so
/// they read back as laid out. Inactive children and those that ignore layout take no space.
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

/// A component that places its object's children once the object's own rectangle is known.
class LayoutDriver {
public:
    virtual ~LayoutDriver() = default;
    virtual void driveLayout(RectTransform& self) = 0;
};

/// Sizes an element states for the groups that lay it out (negative: not stated).
class LayoutElement : public Component {
public:
    Vec2 minSize{-1};
    Vec2 preferredSize{-1};
    /// Shares of space left over once every child has its preferred size.
    Vec2 flexibleSize{-1};
    /// Takes no part in its parent's layout (placed by its own anchors instead).
    bool ignoreLayout = false;
};

enum class Alignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static Padding all(float p) { return {p, p, p, p}; }
};

/// The common part of rows, columns and grids.
class LayoutGroup : public Component, public LayoutDriver {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    /// The size this group wants for its children (with a width, for wrapped content).
    virtual Vec2 preferredLayoutSize(float width) = 0;
    Vec2 minLayoutSize();

protected:
    /// The children that take part, in order.
    std::vector<RectTransform*> layoutChildren() const;
    /// Sets a child's rectangle from the group's top-left: x right, y down, in the group's units.
    static void placeChild(RectTransform& child, Vec2 topLeftOffset, Vec2 size);
};

/// A row (horizontal) or a column (vertical) of children, with spacing between them.
class LinearLayout : public LayoutGroup {
public:
    bool vertical = false;
    float spacing = 0;
    /// Sets the children's sizes (to their preferred sizes, stretched by flexible space).
    bool controlChildWidth = true;
    bool controlChildHeight = true;
    /// Hands spare space to every child, not only to those flexible.
    bool forceExpandWidth = false;
    bool forceExpandHeight = false;
    bool reverseArrangement = false;

    void driveLayout(RectTransform& self) override;
    Vec2 preferredLayoutSize(float width) override;
};

/// A row of children.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() { vertical = false; }
};
/// A column of children.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() { vertical = true; }
};

/// Children in cells of one size, row after row.
class GridLayout : public LayoutGroup {
public:
    enum class Constraint : std::uint8_t { Flexible, FixedColumns, FixedRows };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void driveLayout(RectTransform& self) override;
    Vec2 preferredLayoutSize(float width) override;
    /// Columns and rows the children take at a content width.
    IVec2 gridShape(float width, int count) const;
};

/// Sizes its element to what its content wants, on either axis.
class ContentSizeFitter : public Component {
public:
    enum class Fit : std::uint8_t { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::PreferredSize;
};

/// What an element would like to be: a stated size, else its group's or its graphic's, else 0.
Vec2 preferredSizeOf(GameObject& o, float width = 0);
Vec2 minSizeOf(GameObject& o);
Vec2 flexibleSizeOf(GameObject& o);

}  // namespace engine::ui
