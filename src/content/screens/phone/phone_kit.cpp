/*
 * Makes the building blocks of the phone's screens out of the engine's UI components. Pictures,
 * labels and buttons are added to bare elements and returned by reference, so the caller can place
 * or restyle them afterwards. An app is built in two steps: appScreen makes a hidden screen and
 * returns the body to fill, and screenOf climbs from that body back to the screen. No state is
 * kept between calls.
 */
#include "content/screens/phone/phone_kit.hpp"

#include "engine/ui/layout.hpp"
#include "engine/ui/text/icons.hpp"
#include "engine/ui/theme.hpp"

namespace content::screens::phone {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

GameObject& element(GameObject& parent, std::string name) { return ui::makeElement(parent, std::move(name)); }

ui::ImageView& paint(GameObject& o, Color c, float radius) {
    auto& img = o.add<ui::ImageView>();
    img.color = c;
    img.cornerRadius = radius;
    return img;
}

ui::Label& text(GameObject& parent, std::string name, std::string words, float size, Color colour,
                ui::HAlign align, bool bold) {
    GameObject& o = element(parent, std::move(name));
    ui::rectOf(o).stretch();
    auto& l = o.add<ui::Label>();
    l.text = std::move(words);
    l.color = colour;
    l.style.size = size;
    l.style.bold = bold;
    l.style.hAlign = align;
    l.style.vAlign = ui::VAlign::Middle;
    return l;
}

ui::Label& glyph(GameObject& parent, std::string name, std::string_view icon, float size, Color colour) {
    return ui::theme::icon(parent, std::move(name), icon, size, colour);
}

ui::Button& flatButton(GameObject& parent, std::string name, std::string words, Color colour,
                       engine::Vec2 size, std::string_view icon, float fontSize) {
    GameObject& o = element(parent, std::move(name));
    ui::rectOf(o).place({0.5f, 0.5f}, size);
    // Half the height, but at most 14: a button 36 high gets 14, not 18.
    paint(o, colour, std::min(size.y * 0.5f, 14.0f));
    auto& b = o.add<ui::Button>();
    b.tintChildren = true;
    auto& row = o.add<ui::HorizontalLayout>();
    row.padding = {10, 10, 4, 4};
    row.spacing = 6;
    row.childAlignment = ui::Alignment::MiddleCenter;
    row.controlChildHeight = true;
    row.forceExpandHeight = true;
    // The icon is 55% of the button's height, up to 28: 36 gives 19.8, while 60 would give 33 and
    // is held at 28.
    if (!icon.empty()) glyph(o, "Icon", icon, std::min(size.y * 0.55f, 28.0f), Color(1, 1, 1, 1));
    // With no words there is no label at all, so the row centres the icon alone.
    if (!words.empty()) {
        auto& l = text(o, "Text", std::move(words), fontSize, Color(1, 1, 1, 1), ui::HAlign::Center, true);
        l.style.wrap = false;
        l.style.bestFit = true;
        // The words may shrink to 60% of their size to stay on one line, so 15 goes down to 9.
        l.style.minSize = fontSize * 0.6f;
    }
    return b;
}

GameObject& appScreen(GameObject& area, std::string name, std::string title, std::uint32_t accent,
                      std::string_view icon) {
    GameObject& screen = element(area, std::move(name));
    ui::rectOf(screen).stretch();
    paint(screen, Color::hex(0x12151c), 0);
    GameObject& header = element(screen, "Header");
    ui::rectOf(header).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setOffsets({0, -58}, {0, 0});
    paint(header, Color::hex(accent), 0);
    auto& mark = glyph(header, "Icon", icon, 28, Color(1, 1, 1, 1));
    ui::rectOf(mark.gameObject()).place({0, 0.5f}, {30, 30}, {18, 0});
    auto& t = text(header, "Title", std::move(title), 22, Color(1, 1, 1, 1), ui::HAlign::Left, true);
    ui::rectOf(t.gameObject()).stretch(58, 0, 12, 0);
    GameObject& body = element(screen, "Body");
    // Starts 58 below the top, the header's height; the two numbers must change together.
    ui::rectOf(body).stretch(0, 0, 0, 58);
    screen.setActive(false);
    return body;
}

// The body is a direct child of the screen, so one step up is enough. Give it only a body from
// appScreen: the parent is used without a check.
GameObject& screenOf(GameObject& body) { return body.transform().parent()->gameObject(); }

}  // namespace content::screens::phone
