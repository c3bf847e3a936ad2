/*
 * Builds the in-game panels on one canvas and returns raw pointers to the controls that need
 * wiring. Each panel function reads the canvas from the shared CityPanels, adds its card and
 * stores its pointers there, so the canvas must be set first. Most panels come from modal, a card
 * with a column that stacks children in the order they are created; the loading screen and the
 * console lay themselves out. Everything below the canvas starts hidden, and no button gets a
 * handler here. The pointers own nothing and are good only while the objects exist.
 */
#include "content/screens/panels/city_panels.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/theme.hpp"
#include "facilities/inventory/display.hpp"
#include "game/interface/panels/fade_background.hpp"

namespace content {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Kind = theme::ButtonKind;

namespace {

// Reuses the element's LayoutElement if it has one, so a second call replaces the wanted size and
// doesn't add a rival component. Callers pass -1 for a side they leave to the row or column around
// it.
void prefer(GameObject& o, Vec2 size) {
    auto* e = o.get<ui::LayoutElement>();
    if (!e) e = &o.add<ui::LayoutElement>();
    e->preferredSize = size;
}

/// A card in the middle of the screen: an icon and a title at the top, then a column.
GameObject& modal(GameObject& canvas, const char* name, const char* title, const char* iconName, Vec2 size) {
    const theme::Theme& th = theme::current();
    GameObject& card = theme::card(canvas, name, size);
    ui::rectOf(card).place({0.5f, 0.5f}, size);
    card.get<ui::ImageView>()->color = th.card.withAlpha(0.95f);
    // The column places whatever is added later, top to bottom, so callers control the look by the
    // order of their calls. It controls widths and not heights, and for that reason each child
    // states its own height.
    auto& col = card.add<ui::VerticalLayout>();
    col.padding = ui::Padding::all(24);
    col.spacing = 12;
    col.controlChildWidth = col.forceExpandWidth = true;
    col.childAlignment = ui::Alignment::UpperCenter;
    GameObject& head = ui::makeElement(card, "Heading");
    auto& row = head.add<ui::HorizontalLayout>();
    row.spacing = 12;
    row.childAlignment = ui::Alignment::MiddleCenter;
    prefer(head, {-1, 44});
    theme::icon(head, "Icon", iconName, 34, th.accent);
    ui::Label& t = theme::label(head, "Title", title, th.titleFontSize, ui::HAlign::Left);
    t.style.bold = true;
    t.style.wrap = false;
    prefer(t.gameObject(), {-1, 44});
    // Zero flexible width stops the title from taking the spare room in the heading, so the icon
    // and words stay together in the middle.
    t.gameObject().get<ui::LayoutElement>()->flexibleSize = {0, -1};
    // Panels grow from nothing when they are shown.
    card.transform().setLocalScale({0, 0, 0});
    // Activation and scale are both needed to show a panel: an active card at zero scale still
    // can't be seen.
    card.setActive(false);
    return card;
}

// Centred, muted text for a column. The height is fixed by the caller and doesn't follow the
// words, so a longer text needs a larger height and perhaps a larger card.
ui::Label& body(GameObject& parent, const char* name, const char* text, float height) {
    ui::Label& l = theme::label(parent, name, text, 23, ui::HAlign::Center);
    l.color = theme::current().textMuted;
    l.style.lineSpacing = 1.1f;
    prefer(l.gameObject(), {-1, height});
    return l;
}

ui::Button& action(GameObject& parent, const char* name, const char* text, Kind kind, const char* iconName,
                   float height = 60) {
    ui::Button& b = theme::button(parent, name, text, kind, iconName, {220, height});
    // Buttons side by side share a row evenly, whatever their words.
    prefer(b.gameObject(), {100, height});
    b.gameObject().get<ui::LayoutElement>()->flexibleSize = {1, -1};
    return b;
}

/// A row of two controls sharing the width.
GameObject& pair(GameObject& parent, const char* name, float height = 60) {
    GameObject& o = ui::makeElement(parent, name);
    auto& row = o.add<ui::HorizontalLayout>();
    row.spacing = 12;
    // The row sets its children's widths, so the widths asked for by the controls inside serve
    // only as a basis for sharing.
    row.controlChildWidth = row.forceExpandWidth = true;
    row.controlChildHeight = true;
    prefer(o, {-1, height});
    return o;
}

/// A caption on the left and a control on the right.
GameObject& setting(GameObject& parent, const char* name, const char* caption) {
    GameObject& o = ui::makeElement(parent, name);
    auto& row = o.add<ui::HorizontalLayout>();
    row.spacing = 14;
    row.childAlignment = ui::Alignment::MiddleLeft;
    // Widths are not controlled here, unlike in pair, so each control keeps the size it is given.
    // Card and controls have to be matched by hand.
    row.controlChildHeight = true;
    prefer(o, {-1, 60});
    ui::Label& l = theme::label(o, "Caption", caption, 24);
    l.style.wrap = false;
    // A fixed caption width lines up the controls of all the settings rows at the same x, 170 + 14
    // = 184 from the left.
    prefer(l.gameObject(), {170, 60});
    return o;
}

GameObject& dim(GameObject& canvas, const char* name, Color colour) {
    GameObject& o = ui::makeElement(canvas, name);
    ui::rectOf(o).stretch();
    auto& img = o.add<ui::ImageView>();
    img.color = colour;
    auto& group = o.add<ui::CanvasGroup>();
    // The group's alpha of 0 makes the sheet start invisible whatever alpha its colour has. The
    // fade component gets a reference to this same group, so the colour sets how dark the finished
    // fade is and the group how far it has come.
    group.alpha = 0;
    o.add<FadeBackground>().CanvasGroup = engine::Ref<ui::CanvasGroup>(&group);
    o.setActive(false);
    return o;
}

const engine::Template& inventoryRow() {
    // Built on the first call and kept for the rest of the program, so the address given to the
    // inventory display stays valid. The lambda captures nothing and looks up the theme itself, so
    // it depends on no local that might be gone when it runs.
    static const engine::Template t("Inventory Row", [](GameObject& root) {
        const theme::Theme& th = theme::current();
        // The root arrives bare, so its RectTransform is added by hand before any layout
        // component.
        root.add<ui::RectTransform>();
        prefer(root, {-1, 60});
        auto& bg = root.add<ui::ImageView>();
        bg.color = th.cardRaised;
        bg.cornerRadius = 14;
        auto& row = root.add<ui::HorizontalLayout>();
        row.padding = {14, 10, 6, 6};
        row.spacing = 12;
        row.childAlignment = ui::Alignment::MiddleLeft;
        row.controlChildHeight = true;
        // The view is the row's contact point: the references filled in below are how the
        // display's code reaches the icon, name, amount and button without searching by name. A
        // part left out here stays an empty reference.
        auto& view = root.add<facilities::inventory::InventoryRowView>();
        GameObject& icon = ui::makeElement(root, "Icon");
        prefer(icon, {44, 44});
        auto& picture = icon.add<ui::ImageView>();
        picture.preserveAspect = true;
        picture.cornerRadius = 8;
        view.icon = engine::Ref<ui::ImageView>(&picture);
        ui::Label& name = theme::label(root, "Name", "", 24);
        name.style.wrap = false;
        prefer(name.gameObject(), {-1, 48});
        // The name takes the spare width, which pushes the amount and the button to the right edge
        // and keeps them in line from row to row.
        name.gameObject().get<ui::LayoutElement>()->flexibleSize = {1, -1};
        view.nameLabel = engine::Ref<ui::Label>(&name);
        ui::Label& amount = theme::label(root, "Amount", "", 22, ui::HAlign::Right);
        amount.color = th.textMuted;
        prefer(amount.gameObject(), {60, 48});
        view.amountLabel = engine::Ref<ui::Label>(&amount);
        ui::Button& use = theme::button(root, "Use Button", "Use", Kind::Primary, {}, {110, 46});
        prefer(use.gameObject(), {110, 46});
        view.useButton = engine::Ref<ui::Button>(&use);
        // The label belongs to the button's own children, so it is looked up by name; if there is
        // no such child, useLabel stays empty.
        if (GameObject* text = use.gameObject().child("Text"))
            view.useLabel = engine::Ref<ui::Label>(text->get<ui::Label>());
    });
    return t;
}

void gift(CityPanels& p) {
    GameObject& card = modal(*p.canvas, "Gift Panel", "A gift from home", "star", {520, 330});
    body(card, "Text",
         "Your uncle sends his blessing and a little money to start your life in Khanpura. Spend it "
         "well!",
         96);
    GameObject& amount = ui::makeElement(card, "Amount");
    prefer(amount, {-1, 56});
    auto& row = amount.add<ui::HorizontalLayout>();
    row.spacing = 10;
    row.childAlignment = ui::Alignment::MiddleCenter;
    theme::icon(amount, "Icon", "payments", 40, theme::current().gain);
    // The sum is fixed text and not read from the amount paid out, so the two have to be changed
    // together.
    ui::Label& sum = theme::label(amount, "Sum", "500$", 40);
    sum.style.bold = true;
    sum.style.wrap = false;
    sum.color = theme::current().gain;
    prefer(sum.gameObject(), {120, 56});
    // The claim button is the only control on this card; there is no separate way to close it.
    p.claim = &action(card, "Claim Button", "Claim", Kind::Gain, "check");
    p.gift = &card;
}

void menu(CityPanels& p) {
    // The height of 392 is matched to the contents: 48 of padding, 44 for the heading, 64 for
    // Resume, three rows of 60 and four gaps of 12 make 384. Another row needs 72 more.
    GameObject& card = modal(*p.canvas, "Menu Panel", "Paused", "pause", {540, 392});
    p.resume = &action(card, "Resume Button", "Resume", Kind::Primary, "play_arrow", 64);
    GameObject& a = pair(card, "Row 1");
    p.settingsOpen = &action(a, "Settings Button", "Settings", Kind::Secondary, "settings");
    p.inventoryOpen = &action(a, "Inventory Button", "Bag", Kind::Secondary, "backpack");
    GameObject& b = pair(card, "Row 2");
    p.save = &action(b, "Save Button", "Save", Kind::Secondary, "download");
    p.restart = &action(b, "Restart Button", "New game", Kind::Secondary, "refresh");
    GameObject& c = pair(card, "Row 3");
    p.launcher = &action(c, "Launcher Button", "Main menu", Kind::Secondary, "home");
    // The refusal style sets Quit apart from the secondary buttons around it.
    p.quit = &action(c, "Quit Button", "Quit", Kind::Refusal, "close");
    p.menu = &card;
}

// The values given here are placeholders from the moment of building: the word for graphics, the
// slider's 0.17 and index 0 in both lists. The saved settings have to be written into the controls
// before the panel is shown.
void settings(CityPanels& p) {
    GameObject& card = modal(*p.canvas, "Settings Panel", "Settings", "settings", {600, 470});
    GameObject& graphics = setting(card, "Graphics", "Graphics");
    p.graphicsMinus = &theme::iconButton(graphics, "Graphics Minus Button", "remove", 52);
    prefer(p.graphicsMinus->gameObject(), {52, 52});
    p.graphicsLabel = &theme::label(graphics, "Graphics Label", "Medium", 26, ui::HAlign::Center);
    p.graphicsLabel->style.bold = true;
    p.graphicsLabel->style.wrap = false;
    // Fixed width, so the plus button doesn't shift when the word changes. The whole row takes 170
    // + 52 + 170 + 52 and three gaps of 14, 486 of the 552 available.
    prefer(p.graphicsLabel->gameObject(), {170, 52});
    p.graphicsPlus = &theme::iconButton(graphics, "Graphics Plus Button", "add", 52);
    prefer(p.graphicsPlus->gameObject(), {52, 52});
    GameObject& look = setting(card, "Look", "Look speed");
    // The slider runs from 0.05 to 0.45, so its lowest end still gives some movement and never
    // zero.
    p.sensitivity = &theme::slider(look, "Sensitivity Slider", 0.05f, 0.45f, 0.17f, {330, 48});
    prefer(p.sensitivity->gameObject(), {330, 48});
    GameObject& bloom = setting(card, "Bloom", "Glow");
    // Index 0 means on and 1 means off, the reverse of a plain yes-or-no flag; the haze list works
    // the same way. Turn it round when reading or setting the choice.
    p.bloom = &theme::dropdown(bloom, "Bloom Dropdown", {"On", "Off"}, 0, {220, 54});
    prefer(p.bloom->gameObject(), {220, 54});
    GameObject& fog = setting(card, "Fog", "Haze");
    p.fog = &theme::dropdown(fog, "Fog Dropdown", {"On", "Off"}, 0, {220, 54});
    prefer(p.fog->gameObject(), {220, 54});
    GameObject& buttons = pair(card, "Buttons", 62);
    p.settingsClose = &action(buttons, "Settings Close Button", "Close", Kind::Secondary, "arrow_back", 62);
    p.apply = &action(buttons, "Apply Button", "Apply", Kind::Primary, "check", 62);
    p.settings = &card;
}

void inventory(CityPanels& p) {
    GameObject& card = modal(*p.canvas, "Inventory Panel", "Your bag", "backpack", {560, 460});
    // The list has a fixed height of 280 in the column and scrolls inside it, so a full bag
    // doesn't push the close button off the card.
    ui::ScrollView& list = theme::scrollList(card, "Items", {500, 280}, 8);
    prefer(list.gameObject(), {-1, 280});
    ui::Label& empty = body(card, "Empty Note", "Nothing in your bag yet.", 40);
    empty.gameObject().add<ui::LayoutElement>().ignoreLayout = true;
    ui::rectOf(empty.gameObject()).place({0.5f, 0.5f}, {480, 40}, {0, 10});
    p.inventoryClose = &action(card, "Inventory Close Button", "Close", Kind::Secondary, "close");
    auto& display = card.add<facilities::inventory::InventoryDisplay>();
    // The display sits on the card it controls and gets that card as its panel. Rows go under the
    // list's content element, not under the list itself, since the content is what scrolls.
    display.panel = engine::Ref<GameObject>(&card);
    display.content = engine::Ref<GameObject>(&list.content->gameObject());
    // A plain pointer, valid because inventoryRow returns a static object.
    display.rowTemplate = &inventoryRow();
    display.emptyNote = engine::Ref<GameObject>(&empty.gameObject());
    p.inventoryDisplay = &display;
    p.inventory = &card;
}

// Offers two ways on and no close button. The contents just fit: 48 + 44 + 80 + 60 + 60 and three
// gaps of 12 make 328 of 330, so a longer text needs a taller card.
void death(CityPanels& p) {
    GameObject& card = modal(*p.canvas, "Death Panel", "You fainted", "local_hospital", {520, 330});
    body(card, "Text", "Someone found you in the street and carried you to the hospital.", 80);
    p.revive = &action(card, "Revive Button", "Wake up in hospital", Kind::Gain, "favorite");
    // Stored apart from the pause menu's restart button, so a handler for starting over has to be
    // attached to both.
    p.deathRestart = &action(card, "Death Restart Button", "Start a new life", Kind::Secondary, "refresh");
    p.death = &card;
}

void sleep(CityPanels& p) {
    GameObject& card = modal(*p.canvas, "Sleep Panel", "Good morning", "wb_sunny", {520, 290});
    body(card, "Text", "You slept through the night and woke up rested.", 70);
    // Only dismisses the message; the dark sheet for sleeping is a separate object, sleepOverlay,
    // with its own fade.
    p.sleepClose = &action(card, "Sleep Close Button", "Get up", Kind::Primary, "directions_walk", 62);
    p.sleep = &card;
}

// Not made with modal: it fills the whole canvas with its own colour and keeps its normal scale,
// so activating it covers the town at once with no growing step.
void loading(CityPanels& p) {
    const theme::Theme& th = theme::current();
    GameObject& o = ui::makeElement(*p.canvas, "Loading Panel");
    ui::rectOf(o).stretch();
    o.add<ui::ImageView>().color = Color::hex(0x14100c);
    GameObject& box = ui::makeElement(o, "Box");
    ui::rectOf(box).place({0.5f, 0.5f}, {520, 200});
    auto& col = box.add<ui::VerticalLayout>();
    col.spacing = 10;
    // The column centres its three lines in the box, so a changed text height moves the others
    // without new offsets.
    col.controlChildWidth = col.forceExpandWidth = true;
    col.childAlignment = ui::Alignment::MiddleCenter;
    ui::Label& title = theme::label(box, "Title", "Khanpura", 64, ui::HAlign::Center);
    title.style.bold = true;
    title.color = th.accent;
    prefer(title.gameObject(), {-1, 80});
    ui::Label& bangla = theme::label(box, "Bengali", "খানপুর", 36, ui::HAlign::Center);
    prefer(bangla.gameObject(), {-1, 48});
    ui::Label& line = theme::label(box, "Line", "The town is waking up...", 24, ui::HAlign::Center);
    line.color = th.textMuted;
    prefer(line.gameObject(), {-1, 36});
    o.setActive(false);
    p.loading = &o;
}

// A plain card hung 120 below the top edge. It isn't scaled to zero like the modal panels, so
// activating it is enough to show it.
void console(CityPanels& p) {
    const theme::Theme& th = theme::current();
    GameObject& card = theme::card(*p.canvas, "Console", {560, 190});
    ui::rectOf(card).place({0.5f, 1}, {560, 190}, {0, -120});
    auto& col = card.add<ui::VerticalLayout>();
    col.padding = ui::Padding::all(18);
    col.spacing = 10;
    col.controlChildWidth = col.forceExpandWidth = true;
    GameObject& top = pair(card, "Input", 60);
    p.consoleField =
        &theme::inputField(top, "Console Field", "Command", ui::ContentType::Standard, {300, 60});
    // The button sits in a wrapper of its own, and both are handed out: hiding the wrapper removes
    // the button and its place in the row together.
    GameObject& enter = ui::makeElement(top, "Console Enter");
    prefer(enter, {150, 60});
    auto& enterRow = enter.add<ui::HorizontalLayout>();
    enterRow.controlChildWidth = enterRow.forceExpandWidth = enterRow.controlChildHeight = true;
    p.consoleEnter =
        &theme::button(enter, "Console Enter Button", "Run", Kind::Primary, "play_arrow", {150, 60});
    p.consoleEnterObject = &enter;
    GameObject& bottom = pair(card, "Status Row", 60);
    p.consoleStatus = &theme::label(bottom, "Console Status", "Console", 22);
    p.consoleStatus->color = th.textMuted;
    p.consoleClose = &action(bottom, "Console Close Button", "Close", Kind::Secondary, "close");
    bottom.get<ui::HorizontalLayout>()->forceExpandWidth = true;
    card.setActive(false);
    p.console = &card;
}

}  // namespace

CityPanels buildCityPanels(engine::Scene& scene) {
    CityPanels p;
    // Must come first, since every builder below dereferences this pointer.
    p.canvas = &theme::canvas(scene, "Panel Canvas", 20);
    // Drawn in this order: the dimming under every panel, the loading screen over them all.
    p.background = &dim(*p.canvas, "Fade Background", Color(0.02f, 0.02f, 0.04f, 0.62f));
    gift(p);
    menu(p);
    settings(p);
    inventory(p);
    death(p);
    sleep(p);
    console(p);
    // Created after the panels, so it lies over them, and before the loading screen, which has to
    // cover it too.
    p.sleepOverlay = &dim(*p.canvas, "Sleep Overlay", Color(0.01f, 0.01f, 0.03f, 0.97f));
    loading(p);
    return p;
}

}  // namespace content
