/*
 * Builds the wanted card and the arrest screen, both hidden, and hands them to the game's hub when
 * there is one. Nothing here decides when they appear: the hub's fields, or the returned pointers,
 * are the way to switch them. Each star is a dim icon that stays put with a bright one over it, so
 * lighting a star means activating a child and leaves the row's layout alone.
 */
#include "content/screens/hud/police_hud.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "game/core/hubs/game_manager.hpp"

namespace content {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;

namespace {

constexpr float kStar = 30;
// Faint enough to read as an empty place, yet it keeps all four places visible at any level.
const Color kUnlit = Color(1, 1, 1, 0.25f);
const Color kPoliceRed = Color::hex(0xe0525a);

// Fills `out.stars` as it goes, so the caller gets the card and its star places together.
GameObject& wantedCard(GameObject& canvas, PoliceHud& out) {
    // Centred under the readings' strip, clear of the minimap, the quest card and the gun's
    // counts.
    GameObject& card = theme::card(canvas, "Wanted Card", {300, 58});
    ui::rectOf(card).place({0.5f, 1}, {300, 58}, {0, -112});
    auto& row = card.add<ui::HorizontalLayout>();
    row.spacing = 8;
    row.padding = {16, 16, 8, 8};
    row.childAlignment = ui::Alignment::MiddleCenter;
    ui::Label& title = theme::label(card, "Wanted Title", "WANTED", 24, ui::HAlign::Center);
    title.color = kPoliceRed;
    title.style.bold = true;
    // The fixed preferred size gives the row a width to reserve for the title; each star place
    // does the same.
    title.gameObject().add<ui::LayoutElement>().preferredSize = {120, 40};
    for (int i = 0; i < 4; ++i) {
        ui::Label& place = theme::icon(card, "Wanted " + std::to_string(i + 1), "star", kStar, kUnlit);
        place.raycastTarget = false;
        place.gameObject().add<ui::LayoutElement>().preferredSize = {kStar, kStar};
        // Has to remain the first child of its place, since that is how the lit star is found.
        // Stretching it over the place makes it cover the dim star exactly.
        ui::Label& lit = theme::icon(place.gameObject(), "Lit Star", "star", kStar, theme::current().accent);
        lit.raycastTarget = false;
        ui::rectOf(lit.gameObject()).stretch();
        lit.gameObject().setActive(false);
        out.stars[i] = &place.gameObject();
    }
    card.setActive(false);
    return card;
}

GameObject& arrestScreen(GameObject& canvas) {
    GameObject& o = ui::makeElement(canvas, "Arrest Screen");
    ui::rectOf(o).stretch();
    // Unlike the stars, this full-size image keeps taking touches, so while it shows, the controls
    // beneath it do not get them.
    o.add<ui::ImageView>().color = Color(0.05f, 0.04f, 0.06f, 0.72f);
    GameObject& box = ui::makeElement(o, "Box");
    ui::rectOf(box).place({0.5f, 0.5f}, {620, 220});
    auto& col = box.add<ui::VerticalLayout>();
    col.spacing = 12;
    col.controlChildWidth = col.forceExpandWidth = true;
    col.childAlignment = ui::Alignment::MiddleCenter;
    theme::icon(box, "Badge", "local_police", 72, Color::hex(0x6f9bf0)).raycastTarget = false;
    ui::Label& title = theme::label(box, "Busted Title", "BUSTED", 72, ui::HAlign::Center);
    title.color = kPoliceRed;
    title.style.bold = true;
    theme::label(box, "Busted Line", "The police take you to the station. You will pay a fine.", 24,
                 ui::HAlign::Center);
    o.setActive(false);
    return o;
}

}  // namespace

// Without a hub both parts are still built and returned, and the caller has to show them itself.
PoliceHud buildPoliceHud(GameObject& canvas, GameManager* hub) {
    PoliceHud out;
    out.wanted = &wantedCard(canvas, out);
    out.arrest = &arrestScreen(canvas);
    if (hub) {
        hub->casePanelObj = out.wanted->ref();
        // The hub has four separate fields, not an array; this table of pointers lets the loop
        // pair them by index, so `wanted1` gets `stars[0]` and `wanted4` gets `stars[3]`. They
        // receive the dim places, not the lit stars.
        engine::Ref<GameObject>* places[] = {&hub->wanted1, &hub->wanted2, &hub->wanted3, &hub->wanted4};
        for (int i = 0; i < 4; ++i) *places[i] = out.stars[i]->ref();
        hub->PoliceCanva = out.arrest->ref();
    }
    return out;
}

}  // namespace content
