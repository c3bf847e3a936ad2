/*
 * Edits a single line of text and shows it through a label, a placeholder and a blinking caret.
 * The text is held twice, as code points in chars_ for indexing and as UTF-8 in text_ for callers,
 * and apply replaces both together. Typed or assigned text passes accepts character by character
 * before it gets there. Typing and edit keys work only between activate and deactivate, which also
 * claim and release the UI system's focus. driveLayout then copies the state into the views,
 * places the caret and scrolls the label.
 */
#include "engine/ui/input_field.hpp"

#include <cmath>

#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text/rich_text.hpp"
#include "engine/ui/text/utf8.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Unscaled time keeps the caret blinking when game time is slowed or stopped. Without a runtime
// the clock stays at 0, so a focused caret is simply lit.
double now() { return Runtime::exists() ? Runtime::get().time().unscaledTime : 0.0; }

}  // namespace

// Judges c as if inserted at index `at` of current. It checks one character at a time, not a
// finished number, so a lone minus passes.
bool InputField::accepts(char32_t c, const std::u32string& current, int at) const {
    if (c < 0x20 || c == 0x7F) return false;  // no control characters, and single-line: no breaks
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return isDigit(c);
        case ContentType::Alphanumeric:
            return isDigit(c) || isAsciiLetter(c);
        case ContentType::Integer:
            if (c == U'-') return at == 0 && current.find(U'-') == std::u32string::npos;
            // A digit can't go in front of an existing minus, which would leave the sign in the
            // middle.
            return isDigit(c) && !(at == 0 && !current.empty() && current[0] == U'-');
        case ContentType::Decimal:
            if (c == U'-') return at == 0 && current.find(U'-') == std::u32string::npos;
            if (c == U'.') return current.find(U'.') == std::u32string::npos;
            return isDigit(c) && !(at == 0 && !current.empty() && current[0] == U'-');
    }
    return false;
}

std::u32string InputField::filtered(std::u32string_view in) const {
    std::u32string out;
    for (char32_t c : in) {
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        // Each character is judged against what has been kept so far: for an integer field "1-2"
        // becomes "12", because the minus arrives at index 1.
        if (accepts(c, out, static_cast<int>(out.size()))) out.push_back(c);
    }
    return out;
}

// Unchanged text returns early, without an event or a blink restart. The caret is clamped before
// the event, so a listener finds text and caret in agreement.
void InputField::apply(std::u32string next, bool notify) {
    if (next == chars_) return;
    chars_ = std::move(next);
    text_ = encodeUtf8(chars_);
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars_.size()));
    blinkStart_ = now();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::setText(std::string_view utf8) {
    apply(filtered(decodeUtf8(utf8)), true);
    // Set after apply, so a listener called during it still sees the old caret, clamped to the new
    // length.
    caret_ = static_cast<int>(chars_.size());
}

void InputField::setTextWithoutNotify(std::string_view utf8) {
    apply(filtered(decodeUtf8(utf8)), false);
    caret_ = static_cast<int>(chars_.size());
}

void InputField::setCaretPosition(int p) {
    caret_ = std::clamp(p, 0, static_cast<int>(chars_.size()));
    blinkStart_ = now();
}

void InputField::activate() {
    if (focused_ || !isInteractable()) return;
    // Set before the focus call, so a nested activate returns at the guard.
    focused_ = true;
    caret_ = static_cast<int>(chars_.size());
    blinkStart_ = now();
    if (UiSystem* ui = UiSystem::find()) ui->setFocus(this);
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared first, so a nested call returns at the guard and onEndEdit fires once per edit
    // session.
    focused_ = false;
    if (UiSystem* ui = UiSystem::find(); ui && ui->focusedField() == this) ui->setFocus(nullptr);
    onEndEdit.invoke(text_);
}

// Rejected characters are skipped, and the rest still go in. In a PIN field holding "12" with the
// caret at 1, inserting "a3b" gives "132" and caret 2.
void InputField::insertText(std::string_view utf8) {
    if (!focused_) return;
    std::u32string next = chars_;
    int at = caret_;
    for (char32_t c : decodeUtf8(utf8)) {
        if (characterLimit > 0 && static_cast<int>(next.size()) >= characterLimit) break;
        if (!accepts(c, next, at)) continue;
        next.insert(next.begin() + at, c);
        ++at;
    }
    // Moved before apply, so onValueChanged listeners read the caret behind the inserted text.
    caret_ = at;
    apply(std::move(next), true);
}

void InputField::editKey(EditKey key) {
    if (!focused_) return;
    std::u32string next = chars_;
    switch (key) {
        case EditKey::Backspace:
            if (caret_ > 0) {
                // Indices count code points, so one press removes a whole code point, however many
                // UTF-8 bytes it takes.
                next.erase(static_cast<std::size_t>(caret_ - 1), 1);
                --caret_;
            }
            break;
        case EditKey::Delete:
            if (caret_ < static_cast<int>(next.size())) next.erase(static_cast<std::size_t>(caret_), 1);
            break;
        case EditKey::Left:
            setCaretPosition(caret_ - 1);
            return;
        case EditKey::Right:
            setCaretPosition(caret_ + 1);
            return;
        case EditKey::Home:
            setCaretPosition(0);
            return;
        case EditKey::End:
            setCaretPosition(static_cast<int>(chars_.size()));
            return;
        case EditKey::Enter:
            // Submit fires while the field is still focused; deactivate then fires onEndEdit, so
            // Enter raises both events.
            onSubmit.invoke(text_);
            deactivate();
            return;
        case EditKey::Escape:
            // Leaves the text as typed; nothing is rolled back.
            deactivate();
            return;
    }
    // Backspace at the start or Delete at the end leaves next equal to chars_, and apply ignores
    // it.
    apply(std::move(next), true);
}

void InputField::onPointerClick(PointerEvent& e) {
    if (!isInteractable()) return;
    // Has to come first, since it moves the caret to the end and would overwrite the tapped
    // position.
    activate();
    // Put the caret where the finger landed.
    Label* l = textLabel.get();
    const auto* rt = l ? l->get<RectTransform>() : nullptr;
    Vec2 local;
    if (l && rt && !chars_.empty() && rt->screenToLocal(e.position, local)) {
        const Rect r = rt->localRect();
        // The layout measures down from the top-left corner. With the rectangle's bottom at -20
        // and height 40, a local y of 5 is 15 below the top.
        setCaretPosition(l->layout().charIndexAt({local.x - r.x, r.y + r.h - local.y}));
    }
}

ImageView* InputField::caretView() {
    if (ImageView* v = caret_view_.get()) return v;
    Label* l = textLabel.get();
    if (!l) return nullptr;
    GameObject& o = makeElement(l->gameObject(), "Caret");
    o.add<LayoutElement>().ignoreLayout = true;
    auto& img = o.add<ImageView>();
    // Lets a tap on the caret reach what lies under it.
    img.raycastTarget = false;
    caret_view_ = Ref<ImageView>(&img);
    return &img;
}

void InputField::driveLayout(RectTransform&) {
    Label* l = textLabel.get();
    if (l) {
        // One bullet per code point keeps caret indices valid in the masked layout.
        const std::u32string shown = masked() ? std::u32string(chars_.size(), U'\u2022') : chars_;
        const std::string utf8 = encodeUtf8(shown);
        // Escaped so that typed markup appears as plain characters.
        l->text = l->style.richText ? escapeRichText(utf8) : utf8;
        if (l->style.richText && utf8.empty()) l->text.clear();
        l->style.wrap = false;
    }
    if (Label* p = placeholder.get(); p && p->enabled() != chars_.empty()) p->setEnabled(chars_.empty());
    // Created on first focus; after that it is still updated without focus, so its alpha drops to
    // 0.
    ImageView* caret = focused_ || caret_view_ ? caretView() : nullptr;
    if (!caret || !l) return;
    const double t = now() - blinkStart_;
    // Lit for the first half of each period. Edits and caret moves restart the period, so the
    // caret shows right after them.
    const bool lit = focused_ && std::fmod(t, 2.0 * caretBlinkSeconds) < caretBlinkSeconds;
    caret->color = caretColor;
    caret->color.a = lit ? caretColor.a : 0;
    const auto* lrt = l->get<RectTransform>();
    RectTransform* crt = caret->get<RectTransform>();
    if (!lrt || !crt) return;
    // The caret stands in the label's text box: the label's layout says where.
    const TextLayout& layout = l->layout();
    TextLayout::Caret c = layout.caret(caret_);
    // With no text the position is worked out from the label's style: size 20 in a label 40 high,
    // vertically centred, gives a height of 26 and a top of 7.
    if (layout.text.empty()) {
        const float h = l->style.size * 1.3f;
        const float x = l->style.hAlign == HAlign::Left     ? 0
                        : l->style.hAlign == HAlign::Center ? lrt->size().x / 2
                                                            : lrt->size().x;
        const float top = l->style.vAlign == VAlign::Top      ? 0
                          : l->style.vAlign == VAlign::Middle ? (lrt->size().y - h) / 2
                                                              : lrt->size().y - h;
        c = {x, top, h, 0};
    }
    crt->anchorMin = crt->anchorMax = {0, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {caretWidth, c.height * 0.8f};
    // y is negated because the layout runs down. The caret is 80% of the line's height, so a 10%
    // offset centres it.
    crt->setAnchoredPosition({c.x, -(c.top + c.height * 0.1f)});

    // Text longer than the field slides left so the caret is always in sight.
    auto* labelRt = l->get<RectTransform>();
    const float width = labelRt ? labelRt->size().x : 0;
    if (!labelRt || width <= 0 || l->style.hAlign != HAlign::Left) return;
    const float margin = std::min(width * 0.25f, l->style.size);
    if (layout.size.x <= width) {
        scroll_ = 0;
    } else if (c.x - scroll_ > width - caretWidth) {
        // With width 200, caret width 2, size 24 and the caret at the end of a text 230 wide, this
        // gives 230 - 200 + 2 + 24 = 56. The clamp below cuts it to 32, leaving the caret at 198,
        // just inside the edge.
        scroll_ = c.x - width + caretWidth + margin;
    } else if (c.x - scroll_ < 0) {
        scroll_ = std::max(0.0f, c.x - margin);
    }
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, layout.size.x - width + caretWidth));
    // The caret is the label's child, so it slides along with the text.
    labelRt->setAnchoredPosition({-scroll_, labelRt->anchoredPosition().y});
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();
}

// Only gives up focus; unlike onDisable, it raises no onEndEdit.
void InputField::onDestroy() {
    if (UiSystem* ui = UiSystem::find(); ui && ui->focusedField() == this) ui->setFocus(nullptr);
}

}  // namespace engine::ui
