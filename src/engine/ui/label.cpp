#include "engine/ui/label.hpp"

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/rich_text.hpp"

namespace engine::ui {

namespace {

TextStyle neutral(TextStyle s) {
    // Laid out in white: the label's colour multiplies at draw time, so a colour tween does not
    // lay the text out again.
    s.color = Color(1, 1, 1, 1);
    return s;
}

}  // namespace

const TextLayout& Label::layoutFor(Vec2 box) {
    const TextStyle s = neutral(style);
    if (!cache_.valid || cache_.box != box || cache_.text != text || !(cache_.style == s)) {
        cache_.layout = layoutText(text, s, box);
        cache_.text = text;
        cache_.style = s;
        cache_.box = box;
        cache_.valid = true;
    }
    return cache_.layout;
}

const TextLayout& Label::layout() {
    const auto* rt = get<RectTransform>();
    return layoutFor(rt ? rt->size() : Vec2(0));
}

std::string Label::plainText() const { return style.richText ? stripRichText(text) : text; }

void Label::paint(Painter& p, const RectTransform& rt) {
    if (text.empty()) return;
    const Rect r = rt.localRect();
    const TextLayout& l = layoutFor(rt.size());
    const Vec2 topLeft{r.x, r.y + r.h};
    const Color c = drawColor();
    if (shadowColor.a > 0)
        p.text(l, topLeft + shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a});
    p.text(l, topLeft, c);
}

Vec2 Label::preferredSize(float width) {
    const TextStyle s = neutral(style);
    const Vec2 box{width > 0 && style.wrap ? width : 0, 0};
    for (Cache& m : measures_)
        if (m.valid && m.box == box && m.text == text && m.style == s) return m.layout.size;
    Cache& m = measures_[nextMeasure_];
    nextMeasure_ = (nextMeasure_ + 1) % measures_.size();
    TextStyle plain = s;
    plain.bestFit = false;  // a label that shrinks to fit has no natural size but its own
    m.layout = layoutText(text, plain, box);
    m.text = text;
    m.style = s;
    m.box = box;
    m.valid = true;
    return m.layout.size;
}

}  // namespace engine::ui
