#pragma once
/// A label: rich text laid out in the element's rectangle.
#include <array>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace engine::ui {

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    /// What it says, with rich-text tags unless `style.richText` is off.
    std::string text;
    /// Size, weight, alignment, wrapping, spacing and fitting. Its colour is ignored: the
    /// label's `color` (times any <color> tag) is what shows.
    TextStyle style;
    /// A soft drop shadow behind the glyphs (alpha 0: none), for text over the world.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{1.5f, -1.5f};

    /// The layout at the label's current size (laid out again only when something changed).
    const TextLayout& layout();
    /// The text a player sees, tags removed.
    std::string plainText() const;

    void paint(Painter& p, const RectTransform& rt) override;
    /// The text's natural size; with a width, its height when wrapped to that width.
    Vec2 preferredSize(float width) override;

private:
    const TextLayout& layoutFor(Vec2 box);
    struct Cache {
        std::string text;
        TextStyle style;
        Vec2 box{-1};
        TextLayout layout;
        bool valid = false;
    };
    Cache cache_;
    /// Layouts try a label at a few widths each refresh (natural, then the width they give it).
    std::array<Cache, 3> measures_;
    std::size_t nextMeasure_ = 0;
};

}  // namespace engine::ui
