#pragma once
/// The game's interface look and the builders that make its controls in it: dark translucent
/// rounded cards, white text, a marigold accent, green for gain and red for refusal, icons from
/// the icon face, and controls that show when they are pressed or disabled.
///
/// Each builder makes a named element under a parent (the name is what scripts and bindings
/// find it by) at a sensible default size; place it afterwards with `rectOf(o).place(...)`.
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"

namespace engine::ui::theme {

struct Theme {
    Color card;
    Color cardRaised;
    Color line;
    Color text;
    Color textMuted;
    Color accent;
    Color accentDeep;
    /// Text on the accent colour.
    Color onAccent;
    Color gain;
    Color refusal;
    Color shadow;
    float cardRadius = 22;
    float controlRadius = 16;
    float padding = 20;
    float spacing = 12;
    float fontSize = 26;
    float smallFontSize = 20;
    float titleFontSize = 34;
    float controlHeight = 64;
};

/// The look every builder uses.
const Theme& current();

enum class ButtonKind : std::uint8_t {
    /// Marigold, dark text: the thing to do next.
    Primary,
    /// A raised card with white text.
    Secondary,
    /// Green: take the money, accept.
    Gain,
    /// Red: refuse, cancel, danger.
    Refusal,
    /// Text and icon only.
    Plain,
};

/// A screen canvas laid out at 1280x720 (matching halfway between width and height).
GameObject& canvas(Scene& scene, std::string name, int sortOrder = 0, Vec2 reference = {1280, 720},
                   float match = 0.5f);
/// A dark translucent rounded card with a soft shadow.
GameObject& card(GameObject& parent, std::string name, Vec2 size = {480, 320});
/// A label in the theme's text colour.
Label& label(GameObject& parent, std::string name, std::string text, float size = 0,
             HAlign align = HAlign::Left);
/// A single icon glyph by name ("home", "phone"...).
Label& icon(GameObject& parent, std::string name, std::string_view iconName, float size = 32,
            Color color = Color());
/// A button with a label and, optionally, an icon before it.
Button& button(GameObject& parent, std::string name, std::string text, ButtonKind kind = ButtonKind::Primary,
               std::string_view iconName = {}, Vec2 size = {240, 64});
/// A round button showing only an icon (the HUD's thumb buttons).
Button& iconButton(GameObject& parent, std::string name, std::string_view iconName, float diameter = 96,
                   ButtonKind kind = ButtonKind::Secondary);
/// A switch with its caption on the left.
Toggle& toggle(GameObject& parent, std::string name, std::string text, bool on = false,
               Vec2 size = {360, 56});
/// A check box with its caption on the right.
Toggle& checkbox(GameObject& parent, std::string name, std::string text, bool on = false,
                 Vec2 size = {360, 56});
Slider& slider(GameObject& parent, std::string name, float minValue = 0, float maxValue = 1,
               float value = 0.5f, Vec2 size = {360, 48});
/// A bar that only shows a value (health, hunger, progress): a filled rounded image.
ImageView& bar(GameObject& parent, std::string name, float amount, Color fill, Vec2 size = {300, 18});
Dropdown& dropdown(GameObject& parent, std::string name, const std::vector<std::string>& options,
                   int value = 0, Vec2 size = {300, 60});
InputField& inputField(GameObject& parent, std::string name, std::string placeholder,
                       ContentType type = ContentType::Standard, Vec2 size = {360, 64});
/// A vertical scroll view; children go under `content()` of the result.
ScrollView& scrollList(GameObject& parent, std::string name, Vec2 size = {420, 360}, float spacing = 10);
/// A row or column that lays its children out.
LinearLayout& row(GameObject& parent, std::string name, float spacing = 12);
LinearLayout& column(GameObject& parent, std::string name, float spacing = 12);

/// A white rounded-rectangle picture for nine-slicing, `radius` pixels round the corners.
SpritePtr roundedSprite(int radius = 24);

}  // namespace engine::ui::theme
