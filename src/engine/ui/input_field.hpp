#pragma once
/// A text field: tapped to focus, typed into from the input module's text events, edited with
/// a caret, limited in length and in the characters it takes.
#include <string>

#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class ImageView;

enum class ContentType : std::uint8_t {
    Standard,
    /// Digits, and a minus sign first.
    Integer,
    /// Digits, one decimal point, and a minus sign first.
    Decimal,
    /// Letters and digits only.
    Alphanumeric,
    /// Digits, shown as dots.
    Pin,
    /// Anything, shown as dots.
    Password,
};

class InputField : public Selectable, public PointerClickHandler, public LayoutDriver {
public:
    /// Shows the text; the field writes it (escaped, so typed tags show as typed).
    Ref<Label> textLabel;
    /// Shown while the text is empty.
    Ref<Label> placeholder;
    /// At most this many characters (code points); 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Color caretColor{1, 1, 1, 1};
    float caretWidth = 2;
    /// Seconds the caret shows, then hides, while focused.
    float caretBlinkSeconds = 0.55f;

    /// After every edit, with the new text.
    Event<const std::string&> onValueChanged;
    /// When editing ends: Enter, Escape, or focus lost.
    Event<const std::string&> onEndEdit;
    /// When Enter is pressed (before onEndEdit).
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered and cut to the limit); fires onValueChanged when it changes.
    void setText(std::string_view utf8);
    void setTextWithoutNotify(std::string_view utf8);

    bool isFocused() const { return focused_; }
    /// Takes the keyboard: typing goes here until editing ends.
    void activate();
    /// Ends editing (firing onEndEdit when it was focused).
    void deactivate();
    /// Code points before the caret.
    int caretPosition() const { return caret_; }
    void setCaretPosition(int p);

    /// Typed text (from the interface's text entry point).
    void insertText(std::string_view utf8);
    void editKey(EditKey key);

    /// Whether a typed character may be inserted at position `at` of `current`.
    bool accepts(char32_t c, const std::u32string& current, int at) const;

    void onPointerClick(PointerEvent& e) override;
    void driveLayout(RectTransform& self) override;

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    void apply(std::u32string next, bool notify);
    std::u32string filtered(std::u32string_view in) const;
    bool masked() const { return contentType == ContentType::Pin || contentType == ContentType::Password; }
    ImageView* caretView();

    std::string text_;
    std::u32string chars_;
    int caret_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0;
    /// How far long text is slid left so the caret stays in view.
    float scroll_ = 0;
    Ref<ImageView> caret_view_;
};

}  // namespace engine::ui
