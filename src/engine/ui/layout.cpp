/*
 * Measures elements and writes the rectangles of a row's, column's or grid's children.
 * preferredSizeOf, minSizeOf and flexibleSizeOf answer for one element, and groups ask them about
 * their children, so measuring a nested group recurses down the tree. driveLayout starts from the
 * group's own size, which must be settled first, and ends in placeChild for the children it lays
 * out. Measuring and placing both take their children from layoutChildren, so they agree on which
 * ones count.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/detail/element_parts.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

namespace {

// Depends on Alignment listing its values three to a row, top row first. LowerCenter is 7, so 7 %
// 3 = 1 gives x 0.5 and 7 / 3 = 2 gives y 1.
Vec2 alignFactor(Alignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};  // x from left, y from top
}

// The element's sorted parts, or null for an object that is not an element.
const ElementParts* parts(const GameObject& o) {
    auto* rt = o.get<RectTransform>();
    return rt ? &partsOf(*rt) : nullptr;
}

// A disabled LayoutElement counts as absent, so its ignoreLayout has no effect and the child is
// laid out as usual.
bool takesPart(const GameObject& o) {
    if (!o.activeSelf()) return false;
    const ElementParts* p = parts(o);
    if (!p) return false;
    const LayoutElement* le = p->layoutElement;
    return !(le && le->enabled() && le->ignoreLayout);
}

LayoutElement* elementOf(const ElementParts* p) {
    return p && p->layoutElement && p->layoutElement->enabled() ? p->layoutElement : nullptr;
}

LayoutGroup* groupOf(const ElementParts* p) {
    return p && p->layoutGroup && p->layoutGroup->enabled() ? p->layoutGroup : nullptr;
}

}  // namespace

// Each axis is settled separately: a stated size wins, and a negative one is filled from the
// content. With a stated size of (120, -1), the content is measured at width 120, whatever the
// caller passed, and only its height is used.
Vec2 preferredSizeOf(GameObject& o, float width) {
    const ElementParts* p = parts(o);
    Vec2 out{-1};
    if (LayoutElement* le = elementOf(p)) out = le->preferredSize;
    if (out.x >= 0 && out.y >= 0) return out;
    Vec2 content{-1};
    if (LayoutGroup* g = groupOf(p)) {
        content = g->preferredLayoutSize(out.x >= 0 ? out.x : width);
    } else if (p) {
        // The first enabled graphic that reports a size on either axis decides; sizes are not
        // combined. An enabled group takes precedence, and then the graphics are not asked.
        for (Graphic* gr : p->graphics) {
            if (!gr->enabled()) continue;
            const Vec2 p = gr->preferredSize(out.x >= 0 ? out.x : width);
            if (p.x >= 0 || p.y >= 0) {
                content = p;
                break;
            }
        }
    }
    // Nothing to measure wants no room of its own: state a size with a LayoutElement. (Its laid
    // out size would feed back: a child stretched once would ask to stay stretched.)
    content = glm::max(content, Vec2(0));
    if (out.x < 0) out.x = content.x;
    if (out.y < 0) out.y = content.y;
    return out;
}

// Graphics have no say here, so a bare label has a minimum of 0 and can be squeezed to nothing in
// a crowded row or column.
Vec2 minSizeOf(GameObject& o) {
    const ElementParts* p = parts(o);
    Vec2 m{0};
    if (LayoutElement* le = elementOf(p)) m = glm::max(le->minSize, Vec2(0));
    if (LayoutGroup* g = groupOf(p)) m = glm::max(m, g->minLayoutSize());
    return m;
}

Vec2 flexibleSizeOf(GameObject& o) {
    if (LayoutElement* le = elementOf(parts(o))) return glm::max(le->flexibleSize, Vec2(0));
    return Vec2(0);
}

// takesPart has already required a RectTransform, so no entry is null.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children())
        if (takesPart(t->gameObject())) out.push_back(t->gameObject().get<RectTransform>());
    return out;
}

// With both anchors on the parent's top-left corner, sizeDelta is the full size. The offset runs
// down while positions run up, hence the negated y. For at (10, 20), size (100, 40) and a centred
// pivot, the position is (60, -40).
void LayoutGroup::placeChild(RectTransform& child, Vec2 at, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.setAnchoredPosition({at.x + child.pivot.x * size.x, -(at.y + (1 - child.pivot.y) * size.y)});
}

Vec2 LayoutGroup::minLayoutSize() {
    Vec2 m{padding.left + padding.right, padding.top + padding.bottom};
    const auto* lin = dynamic_cast<const LinearLayout*>(this);
    const auto kids = layoutChildren();
    float main = 0, cross = 0;
    for (RectTransform* c : kids) {
        const Vec2 cm = minSizeOf(c->gameObject());
        if (lin && lin->vertical) {
            main += cm.y;
            cross = std::max(cross, cm.x);
        } else {
            main += cm.x;
            cross = std::max(cross, cm.y);
        }
    }
    // The empty test matters: size() is unsigned, and 0 - 1 would wrap to a huge count of gaps.
    if (lin && !kids.empty()) main += lin->spacing * static_cast<float>(kids.size() - 1);
    if (lin && lin->vertical) return m + Vec2(cross, main);
    return m + Vec2(main, cross);
}

// --- rows and columns ------------------------------------------------------------------------

Vec2 LinearLayout::preferredLayoutSize(float width) {
    const auto kids = layoutChildren();
    // A width of 0 or less means none was given; inner then stays 0 and children report their
    // natural size. A column given 200 with 10 of padding on each side offers 180.
    const float inner = width > 0 ? std::max(0.0f, width - padding.left - padding.right) : 0;
    float main = 0, cross = 0;
    for (RectTransform* c : kids) {
        // In a column, wrapped text is measured at the width the column will give it.
        const float w = vertical && inner > 0 && (forceExpandWidth || controlChildWidth) ? inner : 0;
        const Vec2 p = preferredSizeOf(c->gameObject(), w);
        if (vertical) {
            main += p.y;
            cross = std::max(cross, p.x);
        } else {
            main += p.x;
            cross = std::max(cross, p.y);
        }
    }
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return vertical ? pad + Vec2(cross, main) : pad + Vec2(main, cross);
}

void LinearLayout::driveLayout(RectTransform& self) {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    // Reversed before the slots are built, so that slots[i] and kids[i] stay the same child to the
    // end.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const Vec2 size = self.size();
    const Vec2 inner{std::max(0.0f, size.x - padding.left - padding.right),
                     std::max(0.0f, size.y - padding.top - padding.bottom)};
    const int axis = vertical ? 1 : 0, crossAxis = 1 - axis;
    const bool controlMain = vertical ? controlChildHeight : controlChildWidth;
    const bool controlCross = vertical ? controlChildWidth : controlChildHeight;
    const bool expandMain = vertical ? forceExpandHeight : forceExpandWidth;
    const bool expandCross = vertical ? forceExpandWidth : forceExpandHeight;

    struct Slot {
        Vec2 size, minimum, preferred;
        float flex;
    };
    std::vector<Slot> slots;
    for (RectTransform* c : kids) {
        Slot s;
        GameObject& o = c->gameObject();
        // The cross size first: in a column the width decides how tall wrapped text is.
        const Vec2 natural = preferredSizeOf(o, 0);
        float crossSize =
            controlCross ? (expandCross ? inner[crossAxis] : std::min(natural[crossAxis], inner[crossAxis]))
                         : c->sizeDelta[crossAxis];
        // Any flexible share on the cross axis fills it; the amount matters only along the main
        // axis.
        if (controlCross && !expandCross && flexibleSizeOf(o)[crossAxis] > 0) crossSize = inner[crossAxis];
        // A column measures again at the width just chosen: a label 300 wide by nature, held to
        // 200, now reports its wrapped height. A row can keep the first measurement.
        const Vec2 pref = vertical ? preferredSizeOf(o, crossSize) : natural;
        s.preferred = pref;
        s.minimum = minSizeOf(o);
        s.flex = flexibleSizeOf(o)[axis];
        s.size[crossAxis] = crossSize;
        s.size[axis] = controlMain ? pref[axis] : c->sizeDelta[axis];
        slots.push_back(s);
    }
    const float gaps = spacing * static_cast<float>(kids.size() - 1);
    float used = gaps;
    for (const Slot& s : slots) used += s.size[axis];
    float spare = inner[axis] - used;
    if (controlMain && spare < 0) {
        // Too little room: shrink each child towards its minimum, in proportion to its give.
        float give = 0;
        for (const Slot& s : slots) give += std::max(0.0f, s.size[axis] - s.minimum[axis]);
        if (give > 0) {
            // Two children of 100 with minimums 40 and 80, short by 40, can give 60 + 20 = 80, so
            // k is 0.5 and they end at 70 and 90. The cap of 1 stops them at their minimums, and
            // any remaining excess runs past the end.
            const float k = std::min(1.0f, -spare / give);
            for (Slot& s : slots) s.size[axis] -= std::max(0.0f, s.size[axis] - s.minimum[axis]) * k;
        }
        spare = 0;
    }
    // Spare room goes to flexible children; with force-expand every child gets a share of space.
    std::vector<float> extra(slots.size(), 0);
    if (spare > 0) {
        float flexTotal = 0;
        for (const Slot& s : slots) flexTotal += s.flex;
        if (flexTotal > 0 && controlMain) {
            // Shares are relative: 60 spare over flex 1 and 2 adds 20 and 40. This needs control
            // of the main size; without it, flexible shares are passed over and force-expand may
            // apply instead.
            for (std::size_t i = 0; i < slots.size(); ++i)
                slots[i].size[axis] += spare * slots[i].flex / flexTotal;
            spare = 0;
        } else if (expandMain) {
            for (std::size_t i = 0; i < slots.size(); ++i)
                extra[i] = spare / static_cast<float>(slots.size());
            // A controlled child grows by its share. Otherwise the share stays in extra as empty
            // room around the child, which is aligned within it: a share of 10 centred starts the
            // child 5 further in.
            if (controlMain)
                for (std::size_t i = 0; i < slots.size(); ++i) slots[i].size[axis] += extra[i], extra[i] = 0;
            spare = 0;
        }
    }
    const Vec2 align = alignFactor(childAlignment);
    // Spare is still above zero only if nobody took it, and then the whole run of children shifts
    // by the alignment.
    float pos = (axis == 0 ? padding.left : padding.top) + std::max(0.0f, spare) * align[axis];
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        Vec2 at;
        at[axis] = pos + extra[i] * align[axis];
        const float crossStart = axis == 0 ? padding.top : padding.left;
        // Not clamped, so a child larger than the inner space sticks out evenly on both sides when
        // centred.
        at[crossAxis] = crossStart + (inner[crossAxis] - s.size[crossAxis]) * align[crossAxis];
        placeChild(*kids[i], at, s.size);
        pos += s.size[axis] + extra[i] + spacing;
    }
}

// --- grid ----------------------------------------------------------------------------------

IVec2 GridLayout::gridShape(float width, int count) const {
    if (count <= 0) return {0, 0};
    int cols = 1;
    if (constraint == Constraint::FixedColumns) {
        cols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRows) {
        const int rows = std::max(1, constraintCount);
        // Rounds up so the children fit in the given rows: 7 children in 3 rows need (7 + 2) / 3 =
        // 3 columns.
        cols = (count + rows - 1) / rows;
    } else {
        // n cells have only n - 1 gaps, so one spacing is added before dividing: inner 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps a rounding error
        // just under 3 from losing a column.
        const float inner = width - padding.left - padding.right;
        cols =
            std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
    }
    // Columns nobody fills are dropped, so measuring and alignment see only the cells in use.
    cols = std::min(cols, count);
    return {cols, (count + cols - 1) / cols};
}

Vec2 GridLayout::preferredLayoutSize(float width) {
    const int n = static_cast<int>(layoutChildren().size());
    const auto* rt = get<RectTransform>();
    // A flexible grid needs some width to count columns: the one given, else its current width if
    // shown, else four cell widths.
    const float w = width > 0 ? width : (rt && rt->shown() ? rt->size().x : cellSize.x * 4);
    const IVec2 shape = gridShape(w, n);
    const Vec2 cells{static_cast<float>(shape.x), static_cast<float>(shape.y)};
    const Vec2 gaps = glm::max(cells - Vec2(1), Vec2(0)) * spacing;
    return Vec2(padding.left + padding.right, padding.top + padding.bottom) + cells * cellSize + gaps;
}

void GridLayout::driveLayout(RectTransform& self) {
    const auto kids = layoutChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const Vec2 size = self.size();
    const IVec2 shape = gridShape(size.x, n);
    const Vec2 used = Vec2(shape) * cellSize + glm::max(Vec2(shape) - Vec2(1), Vec2(0)) * spacing;
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const Vec2 align = alignFactor(childAlignment);
    // A grid larger than its inner space starts at the padding and overflows right and down,
    // whatever the alignment.
    const Vec2 origin{padding.left + std::max(0.0f, inner.x - used.x) * align.x,
                      padding.top + std::max(0.0f, inner.y - used.y) * align.y};
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 5 lands in column 2, row 1. A short last row
        // keeps to the left columns.
        const int col = i % shape.x, row = i / shape.x;
        placeChild(*kids[static_cast<std::size_t>(i)],
                   origin + Vec2(static_cast<float>(col), static_cast<float>(row)) * (cellSize + spacing),
                   cellSize);
    }
}

}  // namespace engine::ui
