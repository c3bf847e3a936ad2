/*
 * Builds ready-styled interface elements. A builder creates an object, places it, attaches its
 * components and returns a reference that the caller can go on adjusting. Those that use theme
 * colours read them from current() while building. Composite controls make their child parts
 * first, then point the control at them and set the starting value without notifying. Separately,
 * roundedSprite draws corner sprites and keeps them for reuse.
 */
#include "engine/ui/theme.hpp"

#include <cmath>
#include <map>

#include "engine/scene/log.hpp"
#include "engine/ui/palette.hpp"
#include "engine/ui/text/icons.hpp"

namespace engine::ui::theme {

namespace {

// Fields not assigned here, such as the radii and font size used below, keep the initial values
// that Theme gives them.
Theme makeDefault() {
    Theme t;
    t.card = Color::hex(palette::kCard, 0.86f);
    t.cardRaised = Color::hex(palette::kCardRaised, 0.96f);
    t.line = Color::hex(palette::kCardLine);
    t.text = Color::hex(palette::kText);
    t.textMuted = Color::hex(palette::kTextMuted);
    t.accent = Color::hex(palette::kMarigold);
    t.accentDeep = Color::hex(palette::kMarigoldDeep);
    t.onAccent = Color::hex(0x221604);
    t.gain = Color::hex(palette::kGain);
    t.refusal = Color::hex(palette::kRefusal);
    t.shadow = Color(0, 0, 0, 0.45f);
    return t;
}

// The theme is made on the first call, so other static objects may ask for it during start-up
// without depending on initialisation order.
Theme& theTheme() {
    static Theme t = makeDefault();
    return t;
}

Color background(ButtonKind k) {
    const Theme& t = current();
    switch (k) {
        case ButtonKind::Primary:
            return t.accent;
        case ButtonKind::Secondary:
            return t.cardRaised;
        case ButtonKind::Gain:
            return t.gain;
        case ButtonKind::Refusal:
            return t.refusal;
        case ButtonKind::Plain:
            // Fully transparent, yet still a graphic, so a plain button can be tapped.
            return Color(1, 1, 1, 0);
    }
    // Reached only by a value outside the listed kinds.
    return t.cardRaised;
}

Color foreground(ButtonKind k) { return k == ButtonKind::Primary ? current().onAccent : current().text; }

// A transparent graphic that makes a whole element catch taps.
void hitArea(GameObject& o) { o.add<ImageView>().color = Color(1, 1, 1, 0); }

// A radius of half the element's height gives fully round ends, which is how the tracks, knobs and
// bars below get their shape.
ImageView& pill(GameObject& o, Color c, float radius) {
    auto& img = o.add<ImageView>();
    img.color = c;
    img.cornerRadius = radius;
    return img;
}

}  // namespace

const Theme& current() { return theTheme(); }

// Created in the scene itself rather than under a parent element, so it adds its own RectTransform
// before the Canvas.
GameObject& canvas(Scene& scene, std::string name, int sortOrder, Vec2 reference, float match) {
    GameObject& o = scene.create(std::move(name));
    o.add<RectTransform>();
    auto& c = o.add<Canvas>();
    c.sortOrder = sortOrder;
    c.referenceResolution = reference;
    c.matchWidthOrHeight = match;
    return o;
}

GameObject& card(GameObject& parent, std::string name, Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    auto& img = o.add<ImageView>();
    img.color = t.card;
    img.cornerRadius = t.cardRadius;
    img.shadowColor = t.shadow;
    img.shadowOffset = {0, -6};
    img.shadowSoftness = 22;
    img.outlineWidth = 1.5f;
    img.outlineColor = Color(1, 1, 1, 0.07f);
    return o;
}

// A size of 0 or less selects the theme's font size. The label fills its parent; callers that need
// room for other parts stretch it again with insets.
Label& label(GameObject& parent, std::string name, std::string text, float size, HAlign align) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).stretch();
    auto& l = o.add<Label>();
    l.text = std::move(text);
    l.color = t.text;
    l.style.size = size > 0 ? size : t.fontSize;
    l.style.hAlign = align;
    l.style.vAlign = VAlign::Middle;
    return l;
}

// An icon is a character drawn through a Label, so the same size serves as its font size and as
// its square box.
Label& icon(GameObject& parent, std::string name, std::string_view iconName, float size, Color color) {
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, {size, size});
    auto& l = o.add<Label>();
    l.text = std::string(iconText(iconName));
    // An unknown name is only logged. The element is still created, so callers get a valid
    // reference and the spacing stays as planned.
    if (l.text.empty()) logWarning("no icon is named '{}'", iconName);
    l.color = color;
    l.style.richText = false;
    l.style.size = size;
    l.style.wrap = false;
    l.style.hAlign = HAlign::Center;
    l.style.vAlign = VAlign::Middle;
    // Gives a parent layout, such as the row inside button, a square to reserve for the icon.
    o.add<LayoutElement>().preferredSize = {size, size};
    return l;
}

Button& button(GameObject& parent, std::string name, std::string text, ButtonKind kind,
               std::string_view iconName, Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    pill(o, background(kind), t.controlRadius);
    auto& b = o.add<Button>();
    b.tintChildren = true;
    // A dark button lightens when pressed (a bright one darkens) and, disabled, keeps its shape.
    if (kind == ButtonKind::Secondary) {
        b.tints.pressed = Color(2.6f, 2.6f, 2.6f, 1);
        b.tints.disabled = Color(1, 1, 1, 0.6f);
    }
    if (kind == ButtonKind::Plain) b.tints.pressed = Color(1, 1, 1, 1);
    // Icon and text sit together in the middle; long text shrinks rather than spilling out.
    auto& r = o.add<HorizontalLayout>();
    r.padding = {18, 18, 6, 6};
    r.spacing = 10;
    r.childAlignment = Alignment::MiddleCenter;
    r.controlChildHeight = true;
    r.forceExpandHeight = true;
    const Color fg = foreground(kind);
    // Half the button's height, up to 36: a height of 56 gives an icon of 28, and 80 gives 36. It
    // is added before the text so that it comes first in the row.
    if (!iconName.empty()) icon(o, "Icon", iconName, std::min(size.y * 0.5f, 36.0f), fg);
    // Empty text creates no label, which leaves an icon alone in the middle.
    if (!text.empty()) {
        // Height limits the text as well as the theme: a button 50 high allows at most 21. The
        // minimum is then 60 percent of that, 12.6, and layoutText rounds it up to 13 as the
        // smallest size it tries.
        Label& l = label(o, "Text", std::move(text), std::min(t.fontSize, size.y * 0.42f), HAlign::Center);
        // label has already applied the theme's text colour, so the colour for this kind of button
        // must be set afterwards.
        l.color = fg;
        l.style.bold = true;
        // Without wrapping, best fit has to shrink the text to the width instead of breaking it
        // into lines.
        l.style.wrap = false;
        l.style.bestFit = true;
        l.style.minSize = l.style.size * 0.6f;
    }
    return b;
}

Button& iconButton(GameObject& parent, std::string name, std::string_view iconName, float diameter,
                   ButtonKind kind) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, {diameter, diameter});
    // Secondary buttons take the card colour here, not the raised one that background returns.
    // Half the diameter as radius makes the shape a circle.
    auto& bg = pill(o, kind == ButtonKind::Secondary ? t.card : background(kind), diameter * 0.5f);
    bg.outlineWidth = 2;
    bg.outlineColor = Color(1, 1, 1, 0.14f);
    bg.shadowColor = Color(0, 0, 0, 0.3f);
    bg.shadowSoftness = 14;
    auto& b = o.add<Button>();
    b.tintChildren = true;
    if (kind == ButtonKind::Secondary) b.tints.pressed = Color(3, 3, 3, 1);
    icon(o, "Icon", iconName, diameter * 0.46f, foreground(kind));
    return b;
}

Toggle& toggle(GameObject& parent, std::string name, std::string text, bool on, Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    hitArea(o);
    auto& caption = label(o, "Label", std::move(text));
    // The inset on the right keeps the caption clear of the track, which is at most 72 wide, so at
    // least 20 units remain between them.
    rectOf(caption.gameObject()).stretch(0, 0, 92, 0);
    // The track takes three quarters of the height, up to 40: a toggle 64 high gets a track of 72
    // by 40.
    const float h = std::min(size.y * 0.75f, 40.0f), w = h * 1.8f;
    GameObject& track = makeElement(o, "Track");
    rectOf(track).place({1, 0.5f}, {w, h});
    auto& trackImg = pill(track, t.line, h * 0.5f);
    GameObject& knob = makeElement(track, "Knob");
    // The knob is 8 smaller than the track, leaving 4 on each side. knobInset below is that same
    // 4, so the two must change together.
    rectOf(knob).place({0, 0.5f}, {h - 8, h - 8});
    auto& k = pill(knob, t.text, (h - 8) * 0.5f);
    k.shadowColor = Color(0, 0, 0, 0.35f);
    k.shadowSoftness = 6;
    k.shadowOffset = {0, -1.5f};
    auto& tg = o.add<Toggle>();
    // One image serves as both the control's graphic and its track.
    tg.targetGraphic = Ref<Graphic>(&trackImg);
    tg.track = Ref<Graphic>(&trackImg);
    tg.trackOn = t.accent;
    tg.trackOff = t.line;
    tg.knob = Ref<RectTransform>(&rectOf(knob));
    tg.knobInset = 4;
    // The starting state is set without notifying, so building a toggle does not look like a
    // user's change. The visuals are refreshed after that, once all parts are assigned.
    tg.setIsOnWithoutNotify(on);
    tg.updateVisuals();
    return tg;
}

Toggle& checkbox(GameObject& parent, std::string name, std::string text, bool on, Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    hitArea(o);
    // A height of 50 gives a box of 36, and the caption then starts at 50, 14 units after the box.
    const float b = std::min(size.y * 0.72f, 40.0f);
    GameObject& box = makeElement(o, "Box");
    rectOf(box).place({0, 0.5f}, {b, b});
    auto& boxImg = pill(box, t.cardRaised, 9);
    boxImg.outlineWidth = 2;
    boxImg.outlineColor = Color(1, 1, 1, 0.22f);
    // Drawn in the on-accent colour because the box behind it takes the accent colour when the
    // toggle is on.
    Label& mark = icon(box, "Checkmark", "check", b * 0.8f, t.onAccent);
    auto& caption = label(o, "Label", std::move(text));
    rectOf(caption.gameObject()).stretch(b + 14, 0, 0, 0);
    auto& tg = o.add<Toggle>();
    tg.targetGraphic = Ref<Graphic>(&boxImg);
    tg.track = Ref<Graphic>(&boxImg);
    tg.trackOn = t.accent;
    tg.trackOff = t.cardRaised;
    tg.checkmark = Ref<Graphic>(&mark);
    tg.setIsOnWithoutNotify(on);
    tg.updateVisuals();
    return tg;
}

Slider& slider(GameObject& parent, std::string name, float minValue, float maxValue, float value, Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    hitArea(o);
    // The track, fill and handle sit on the slider's middle line, so any height a layout gives it works.
    const float track = 10, handle = std::min(size.y * 0.8f, 34.0f), r = handle * 0.5f;
    // Anchors the element across the parent's width at half height. Insets are passed as positive
    // numbers and the right one is negated here: 16, 16 and a height of 32 give offsets of (16,
    // -16) and (-16, 16).
    const auto midLine = [](GameObject& e, float left, float right, float height) {
        RectTransform& rt = rectOf(e);
        rt.setAnchors({0, 0.5f}, {1, 0.5f});
        rt.setOffsets({left, -height * 0.5f}, {-right, height * 0.5f});
    };
    GameObject& bg = makeElement(o, "Background");
    midLine(bg, 0, 0, track);
    pill(bg, t.line, track * 0.5f);
    GameObject& fillArea = makeElement(o, "Fill Area");
    // Uses the same insets as the handle's area, so the fill and the handle's centre travel over
    // the same distance.
    midLine(fillArea, r, r, track);
    GameObject& fill = makeElement(fillArea, "Fill");
    // Reaches back by r, so the fill begins at the track's left end even though its area is inset.
    rectOf(fill).setOffsets({-r, 0}, {0, 0});
    pill(fill, t.accent, track * 0.5f);
    GameObject& area = makeElement(o, "Handle Slide Area");
    // Inset by half a handle at each end, which keeps the whole handle within the slider at both
    // limits.
    midLine(area, r, r, handle);
    GameObject& h = makeElement(area, "Handle");
    rectOf(h).sizeDelta = {handle, 0};
    auto& knob = pill(h, t.text, r);
    knob.shadowColor = Color(0, 0, 0, 0.4f);
    knob.shadowSoftness = 8;
    knob.shadowOffset = {0, -2};
    auto& s = o.add<Slider>();
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.fillRect = Ref<RectTransform>(&rectOf(fill));
    s.handleRect = Ref<RectTransform>(&rectOf(h));
    s.targetGraphic = Ref<Graphic>(&knob);
    // Set last, when the range and the parts to be moved are in place, and without notifying
    // listeners.
    s.setValueWithoutNotify(value);
    return s;
}

// Returns the fill image rather than the background, so the caller moves the bar by changing its
// fillAmount.
ImageView& bar(GameObject& parent, std::string name, float amount, Color fillColor, Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    auto& back = pill(o, Color(t.line.r, t.line.g, t.line.b, 0.85f), size.y * 0.5f);
    // Neither image is a raycast target: a bar only displays a value and must not take taps from
    // what lies behind it.
    back.raycastTarget = false;
    GameObject& f = makeElement(o, "Fill");
    rectOf(f).stretch();
    auto& fill = pill(f, fillColor, size.y * 0.5f);
    fill.raycastTarget = false;
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = amount;
    return fill;
}

Dropdown& dropdown(GameObject& parent, std::string name, const std::vector<std::string>& options, int value,
                   Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    auto& bg = pill(o, t.cardRaised, t.controlRadius);
    bg.outlineWidth = 1.5f;
    bg.outlineColor = Color(1, 1, 1, 0.16f);
    auto& caption = label(o, "Label", "");
    // The arrow needs 34 units plus its 14 from the edge. An inset of 56 leaves 8 between it and
    // the caption.
    rectOf(caption.gameObject()).stretch(20, 0, 56, 0);
    caption.style.wrap = false;
    // Long options shrink on one line, down to 60 percent of the caption's size, as the caption
    // has no room to wrap.
    caption.style.bestFit = true;
    caption.style.minSize = caption.style.size * 0.6f;
    Label& arrow = icon(o, "Arrow", "expand_more", 34, t.accent);
    rectOf(arrow.gameObject()).place({1, 0.5f}, {34, 34}, {-14, 0});
    auto& d = o.add<Dropdown>();
    d.tintChildren = true;
    d.captionText = Ref<Label>(&caption);
    d.listStyle.background = Color::hex(palette::kCard, 0.97f);
    d.listStyle.selected = Color(t.accent.r, t.accent.g, t.accent.b, 0.28f);
    d.listStyle.text = t.text;
    d.listStyle.fontSize = t.fontSize * 0.92f;
    // Rows in the list follow the control's height: 50 gives rows of 45.
    d.listStyle.itemHeight = size.y * 0.9f;
    d.listStyle.cornerRadius = t.controlRadius;
    // The options go in before the value, because the value is an index into them. The visuals are
    // refreshed last.
    d.addOptions(options);
    d.setValueWithoutNotify(value);
    d.updateVisuals();
    return d;
}

InputField& inputField(GameObject& parent, std::string name, std::string placeholder, ContentType type,
                       Vec2 size) {
    const Theme& t = current();
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    auto& bg = pill(o, t.cardRaised, t.controlRadius);
    bg.outlineWidth = 1.5f;
    bg.outlineColor = Color(1, 1, 1, 0.16f);
    GameObject& area = makeElement(o, "Text Area");
    rectOf(area).stretch(20, 6, 20, 6);
    // The labels do not wrap, so text longer than the field has to be clipped at the edges of this
    // area.
    area.add<RectMask>();
    // The hint and the typed text fill the same area, so both begin at the same place.
    auto& hint = label(area, "Placeholder", std::move(placeholder));
    hint.color = t.textMuted;
    hint.style.italic = true;
    hint.style.wrap = false;
    auto& text = label(area, "Text", "");
    text.style.wrap = false;
    auto& f = o.add<InputField>();
    f.textLabel = Ref<Label>(&text);
    f.placeholder = Ref<Label>(&hint);
    f.contentType = type;
    f.caretColor = t.accent;
    f.caretWidth = 2.5f;
    return f;
}

// The object holds a masking viewport, which holds the content. Rows belong in the content,
// reachable through the returned view, and not in the outer object.
ScrollView& scrollList(GameObject& parent, std::string name, Vec2 size, float spacing) {
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).place({0.5f, 0.5f}, size);
    GameObject& viewport = makeElement(o, "Viewport");
    rectOf(viewport).stretch();
    viewport.add<RectMask>();
    // Lets the viewport be hit in the gaps between rows and below the last one.
    hitArea(viewport);
    GameObject& content = makeElement(viewport, "Content");
    // Anchored to the viewport's top edge with its pivot there too, so the content grows downwards
    // as rows are added. Its height starts at 0 and is left to the fitter.
    rectOf(content).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setSize({0, 0});
    auto& col = content.add<VerticalLayout>();
    col.spacing = spacing;
    col.controlChildWidth = true;
    col.forceExpandWidth = true;
    col.controlChildHeight = true;
    // The column reports the height its rows prefer and the fitter applies it, so the scrolling
    // range follows the rows.
    content.add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    auto& sv = o.add<ScrollView>();
    sv.content = Ref<RectTransform>(&rectOf(content));
    sv.viewport = Ref<RectTransform>(&rectOf(viewport));
    return sv;
}

// Returns the base layout type, as column does, so callers adjust either in the same way. Unlike
// column, it does not set children to fill the space.
LinearLayout& row(GameObject& parent, std::string name, float spacing) {
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).stretch();
    auto& l = o.add<HorizontalLayout>();
    l.spacing = spacing;
    l.childAlignment = Alignment::MiddleLeft;
    return l;
}

LinearLayout& column(GameObject& parent, std::string name, float spacing) {
    GameObject& o = makeElement(parent, std::move(name));
    rectOf(o).stretch();
    auto& l = o.add<VerticalLayout>();
    l.spacing = spacing;
    l.childAlignment = Alignment::UpperCenter;
    l.controlChildWidth = true;
    l.forceExpandWidth = true;
    return l;
}

SpritePtr roundedSprite(int radius) {
    static std::map<int, SpritePtr> made;
    // Clamped before the lookup, so requests for 1 and 2 share one cached sprite.
    radius = std::clamp(radius, 2, 128);
    if (auto it = made.find(radius); it != made.end()) return it->second;
    // Two corners and two middle pixels: radius 8 makes an image 18 wide.
    const int n = radius * 2 + 2;
    Image img(n, n, Color(1, 1, 1, 0));
    const float half = static_cast<float>(n) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance to the rounded square, sampled at the pixel's centre.
            const Vec2 p{static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half};
            // Taking absolute values folds the four corners into one. As half is radius + 1, the
            // subtracted amount is 1 for any radius.
            const Vec2 q = glm::abs(p) - Vec2(half - static_cast<float>(radius));
            // Negative inside the shape, 0 on its edge. For radius 8 the corner pixel has q of 7.5
            // in both axes, a length of about 10.6 and so a distance of 2.6, well outside.
            const float d = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            // Only alpha is written. Colour stays white throughout, so tinting works and filtered
            // edges do not darken. A pixel centre on the edge gets 128, and the ramp is one pixel
            // wide.
            img.pixels[static_cast<std::size_t>((y * n + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(clamp01(0.5f - d) * 255));
        }
    // The border takes in the corner and one middle pixel, 9 for radius 8, so no curved pixel
    // falls outside it.
    const float b = static_cast<float>(radius + 1);
    auto s =
        Sprite::whole(std::make_shared<Texture>(std::move(img), TextureFilter::Linear, TextureWrap::Clamp),
                      Vec4(b, b, b, b));
    made[radius] = s;
    return s;
}

}  // namespace engine::ui::theme
