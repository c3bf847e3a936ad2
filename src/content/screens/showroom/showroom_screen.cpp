/*
 * Builds the showroom canvas in code and wires it to three components. The widgets come first,
 * then the display component receives the labels, bars and buttons it is to fill, and then the
 * button clicks are bound to the shop and the vehicle manager. The texts for name, description and
 * price start empty, since no vehicle is read here. The canvas goes to both the shop and the
 * manager and is hidden as the last step.
 */
#include "content/screens/showroom/showroom_screen.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/theme.hpp"
#include "game/player/vehicles/showroom.hpp"

namespace content::screens {

using namespace engine;
using namespace engine::ui;

namespace {

/// A stat: its name, and a bar whose fill shows it.
ImageView& statRow(GameObject& parent, const char* name, const char* caption, float y) {
    // The offsets hang from the card's top left corner, so a more negative y is a lower row; the
    // callers step by 38, from -236 to -312.
    Label& l = theme::label(parent, std::string(name) + " Caption", caption, 22);
    rectOf(l.gameObject()).place({0, 1}, {170, 30}, {28, y});
    // The caption is 30 high and the bar 16, so placing the bar 7 lower centres it on the text.
    // The fill is returned, not the track, because the fill is what shows the stat.
    ImageView& bar = theme::bar(parent, name, 0.5f, theme::current().accent, {250, 16});
    // The fill hangs inside its track; the track is what is placed.
    rectOf(bar.transform().parent()->gameObject()).place({0, 1}, {250, 16}, {200, y - 7});
    return bar;
}

}  // namespace

GameObject& buildShowroomScreen(Scene& scene, ScriptableObjChanger& shop, VehilceDisplay& card,
                                VehicleShopManager& buttons) {
    GameObject& canvas = theme::canvas(scene, "Showroom Canvas", 20);

    GameObject& panel = theme::card(canvas, "Vehicle Card", {480, 470});
    rectOf(panel).place({0, 0.5f}, {480, 470}, {40, 0});
    Label& title = theme::label(panel, "Vehicle Name", "", theme::current().titleFontSize);
    rectOf(title.gameObject()).place({0, 1}, {430, 44}, {28, -24});
    Label& about = theme::label(panel, "Vehicle Description", "", 21);
    rectOf(about.gameObject()).place({0, 1}, {424, 86}, {28, -76});
    about.color = theme::current().textMuted;
    Label& price = theme::label(panel, "Vehicle Price", "", 40);
    rectOf(price.gameObject()).place({0, 1}, {300, 50}, {28, -168});
    ImageView& speed = statRow(panel, "Speed Bar", "Speed", -236);
    ImageView& accel = statRow(panel, "Acceleration Bar", "Acceleration", -274);
    ImageView& handling = statRow(panel, "Handling Bar", "Handling", -312);

    // On the 480 wide card, Buy ends at 28 + 250 = 278 and Free starts at 480 - 28 - 160 = 292,
    // which leaves a gap of 14.
    Button& buy =
        theme::button(panel, "Buy Button", "Purchase", theme::ButtonKind::Gain, "attach_money", {250, 64});
    rectOf(buy.gameObject()).place({0, 0}, {250, 64}, {28, 28});
    Button& free =
        theme::button(panel, "Free Button", "Free", theme::ButtonKind::Secondary, "play_arrow", {160, 64});
    rectOf(free.gameObject()).place({1, 0}, {160, 64}, {-28, 28});

    // The arrows sit at -10 and 240 from the middle, shifted right because the card takes the left
    // side.
    Button& prev = theme::iconButton(canvas, "Previous Vehicle", "arrow_back", 88);
    rectOf(prev.gameObject()).place({0.5f, 0}, {88, 88}, {-10, 40});
    Button& next = theme::iconButton(canvas, "Next Vehicle", "arrow_forward", 88);
    rectOf(next.gameObject()).place({0.5f, 0}, {88, 88}, {240, 40});
    Button& leave =
        theme::button(canvas, "Leave Showroom", "Leave", theme::ButtonKind::Secondary, "close", {200, 64});
    rectOf(leave.gameObject()).place({1, 1}, {200, 64}, {-32, -32});

    card.vName = &title;
    card.vDes = &about;
    card.vPrice = &price;
    card.buyButton = &buy;
    card.vSpeed = &speed;
    card.vAcceleration = &accel;
    card.vHandling = &handling;
    card.freeButton = free.gameObject().ref();
    // The search has no break: if several direct children carry a Label, the last one stays in
    // buttonText, so the order of the button's children matters.
    for (Transform* c : buy.transform().children())
        if (auto* l = c->gameObject().get<Label>()) card.buttonText = l;

    // The click handlers copy these pointers, so both components must live as long as the buttons
    // can be tapped.
    ScriptableObjChanger* s = &shop;
    VehicleShopManager* b = &buttons;
    prev.onClick.subscribe([s] { s->ChangeScriptableObject(-1); }, s);
    next.onClick.subscribe([s] { s->ChangeScriptableObject(1); }, s);
    // Leaving by the button is leaving the showroom, as a purchase does.
    leave.onClick.subscribe([s] { s->ToggleShop(); }, s);
    buy.onClick.subscribe([b] { b->Buy(); }, b);
    free.onClick.subscribe([b] { b->FreeBuy(); }, b);

    shop._SCanva = canvas.ref();
    buttons.s_canva = canvas.ref();
    canvas.setActive(false);
    return canvas;
}

}  // namespace content::screens
