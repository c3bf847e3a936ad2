/*
 * Builds the launcher's element tree in one go and hands back raw pointers to the parts that get
 * filled, shown or listened to later. The canvas and one LauncherScreens pass through the build
 * functions, each of which adds a subtree and, except for the title, stores its pointers in the
 * struct. Later siblings lie over earlier ones, so the order of those calls is the stacking order.
 * Only starting states are set: no button gets a handler here, and hidden parts wait to be
 * activated. The pointers own nothing and must not be used after their objects are gone.
 */
#include "content/screens/launcher/launcher_screens.hpp"

#include <string>

#include "content/screens/launcher/launcher_art.hpp"
#include "content/screens/launcher/launcher_widgets.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/theme.hpp"

namespace content::screens {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Adjacent literals join into one string, so a line breaks only where a newline escape stands, and
// a sentence split over two source lines needs its space before the closing quote. The keys are
// named by hand, so a change to the controls has to be repeated here.
const char* kControls =
    "<b><color=marigold>Touch</color></b>\n"
    "Left thumb: the joystick walks and drives.\n"
    "Right thumb: drag to look around. Jump and Sprint are always there; Use, Attack and Enter light "
    "up when there is something to use, someone to fight or a vehicle to get into.\n"
    "At the top: the Phone and the Menu.\n\n"
    "<b><color=marigold>Keyboard and mouse</color></b>\n"
    "W A S D: walk or drive    Shift: run    Space: jump or brake\n"
    "E or F: use what is in front of you, get in or out of a vehicle\n"
    "Left mouse button: attack    Drag with the mouse: look around";

// What goes into and out of each purse is written out by hand, not read from the game's rules, so
// a change to those rules has to be repeated here. The bullets are ordinary characters in the
// string, with no list layout behind them.
const char* kEarning =
    "You keep two purses, and the screen shows both.\n"
    "<b><color=marigold>Wallet</color></b> pays for vehicles, the shop, wholesale goods and food. "
    "Mission rewards go into it.\n"
    "<b><color=gain>Cash</color></b> comes from rickshaw fares, money lying in corners and laptop "
    "orders; fines are taken from it.\n\n"
    "\u2022 Drive the rickshaw: pick up passengers at the stops and take them where they ask.\n"
    "\u2022 Buy the shop, stock its shelves from the wholesale market or the laptop, and let the customers "
    "come. Hire an agent to sell for you.\n"
    "\u2022 Take the garbage job, and follow the story: your uncle waits at the tea stall.";

// Goes on the third help page, where buildHelp keeps the bottom 90 units free for two buttons, so
// this text has less height than the other two.
const char* kAbout =
    "<b>Khanpura</b>: a life in a riverside town.\n\n"
    "Every street, song and shop sign in this game is made by its own code, and every business, "
    "person and address in it is invented. The advertisements you see are for the town's own shops.";

/// A text block that wraps from the top left of its element.
ui::Label& prose(GameObject& parent, std::string name, const char* words, float size) {
    auto& l = theme::label(parent, std::move(name), words, size);
    // Top alignment keeps the first line in place however long the text is. That matters for the
    // news and update labels, which are built empty and get their words later.
    l.style.vAlign = ui::VAlign::Top;
    l.style.lineSpacing = 1.1f;
    return l;
}

/// A card that keeps to its size, or less on a small screen, in the middle of the canvas.
GameObject& popup(GameObject& parent, std::string name, Vec2 size) {
    GameObject& card = theme::card(parent, std::move(name), size);
    // Anchors that meet in one point make sizeDelta the card's real size. FitInParent writes
    // sizeDelta, so stretched anchors here would break its sum.
    ui::rectOf(card).place({0.5f, 0.5f}, size);
    // Opaque: long text reads badly over the title showing through.
    if (auto* face = card.get<ui::ImageView>()) face->color.a = 1;
    // Runs each frame, so the card follows a resized or turned screen. With a margin of 20, a
    // parent of 800 by 600 leaves 760 by 560, and the 1000 by 600 help card shrinks to exactly
    // that.
    auto& fit = card.add<FitInParent>();
    fit.size = size;
    fit.margin = 20;
    return card;
}

/// The title line of a pop-up card: an icon and words.
void cardTitle(GameObject& card, const char* icon, const char* words) {
    const auto& th = theme::current();
    auto& mark = theme::icon(card, "Title Icon", icon, 34, th.accent);
    ui::rectOf(mark.gameObject()).place({0, 1}, {36, 36}, {28, -26});
    auto& t = theme::label(card, "Title", words, th.titleFontSize);
    // The left inset of 76 clears the icon, which ends at 28 + 36 = 64. The right inset of 80
    // clears the help card's close button, which reaches 18 + 56 = 74 in from the edge. The line
    // ends 70 below the card's top, so content has to start lower than that.
    ui::rectOf(t.gameObject()).setAnchors({0, 1}, {1, 1}).setPivot({0, 1}).setOffsets({76, -70}, {-80, -18});
    t.style.bold = true;
    t.style.wrap = false;
    // With wrapping off, a long title stays on one line and its size adapts to the width left
    // between the insets.
    t.style.bestFit = true;
}

// Stacks three lines in a band 220 high: the name in the top 124, the Bengali name from 122 to
// 182, the tagline from 184 to 220. The offsets are fixed, so making one line taller means moving
// those below it and the band's lower edge. Nothing is stored in LauncherScreens, because the
// title stays as built.
void buildTitle(GameObject& canvas) {
    GameObject& title = ui::makeElement(canvas, "Title");
    // Below the corner buttons, so a narrow screen keeps the name clear of them.
    ui::rectOf(title).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setOffsets({0, -330}, {0, -110});
    auto& name = theme::label(title, "Game Name", "KHANPURA", 104, ui::HAlign::Center);
    ui::rectOf(name.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({20, -124}, {-20, 0});
    name.style.bold = true;
    name.style.wrap = false;
    // The name may shrink from 104 down to 56 to stay on one line when the screen is narrow.
    name.style.bestFit = true;
    name.style.minSize = 56;
    name.color = Color::hex(0xffc04a);
    name.shadowColor = Color(0, 0, 0, 0.7f);
    name.shadowOffset = {0, -5};
    auto& bengali = theme::label(title, "Bengali Name", "খানপুর", 44, ui::HAlign::Center);
    ui::rectOf(bengali.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -182}, {0, -122});
    bengali.shadowColor = Color(0, 0, 0, 0.6f);
    auto& tagline = theme::label(title, "Tagline", "Life on the riverside", 24, ui::HAlign::Center);
    ui::rectOf(tagline.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -220}, {0, -184});
    tagline.color = Color::hex(0xf2e6d0);
    tagline.style.italic = true;
    tagline.shadowColor = Color(0, 0, 0, 0.6f);
}

// The splash is left active, so it is what shows at the foot of the screen when the launcher
// opens. It shares that place with the download panel and the menu, which both start hidden; hide
// the splash before showing either, or they overlap.
void buildSplash(GameObject& canvas, LauncherScreens& out) {
    GameObject& splash = ui::makeElement(canvas, "Splash");
    ui::rectOf(splash).place({0.5f, 0}, {560, 90}, {0, 64});
    auto& words = theme::label(splash, "Splash Text", "Opening the town...", 22, ui::HAlign::Center);
    ui::rectOf(words.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -36}, {0, 0});
    words.shadowColor = Color(0, 0, 0, 0.6f);
    // This bar counts from 0 to 100 and starts at 15, while the download bar runs from 0 to 1.
    // Half done is 50 here and 0.5 there.
    auto& bar = theme::slider(splash, "Splash Bar", 0, 100, 15, {520, 28});
    ui::rectOf(bar.gameObject()).place({0.5f, 0}, {520, 28}, {0, 8});
    bar.interactable = false;
    // A slider that can't be used takes its disabled tint; plain white leaves the bar's own
    // colours unchanged, so it reads as a progress bar and not as a greyed-out control.
    bar.tints.disabled = Color(1, 1, 1, 1);
    if (auto* handle = bar.gameObject().child("Handle Slide Area")) handle->setActive(false);
    // The handle's area is hidden above, so the slider must also let go of the handle and move
    // only its fill.
    bar.handleRect = nullptr;
    out.splash = &splash;
    out.splashBar = &bar;
}

// Hidden until a download needs it. Activating the panel is enough to show it, since its scale is
// left alone, unlike that of the pop-ups.
void buildDownload(GameObject& canvas, LauncherScreens& out) {
    GameObject& panel = theme::card(canvas, "Download Panel", {600, 132});
    ui::rectOf(panel).place({0.5f, 0}, {600, 132}, {0, 40});
    auto& icon = theme::icon(panel, "Icon", "download", 34, theme::current().accent);
    ui::rectOf(icon.gameObject()).place({0, 1}, {36, 36}, {24, -22});
    auto& text = theme::label(panel, "Download Text", "Getting the town ready...", 20);
    ui::rectOf(text.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0, 1})
        .setOffsets({72, -62}, {-24, -16});
    // The text keeps to one line above the bar: it ends 62 below the top of a card 132 high, which
    // is 70 above the bottom, and the bar reaches up to 26 + 26 = 52.
    text.style.wrap = false;
    text.style.bestFit = true;
    auto& bar = theme::slider(panel, "Download Bar", 0, 1, 0, {440, 26});
    // The bar ends at 26 + 440 = 466. The percentage is 110 wide and set 24 in from the right of a
    // 600 card, so it starts at 466 too: widening either one makes them overlap.
    ui::rectOf(bar.gameObject()).place({0, 0}, {440, 26}, {26, 26});
    bar.interactable = false;
    bar.tints.disabled = Color(1, 1, 1, 1);
    // As on the splash, the handle is hidden and detached so that only the fill shows progress.
    // The percentage is a separate label, so bar and label have to be updated together.
    if (auto* handle = bar.gameObject().child("Handle Slide Area")) handle->setActive(false);
    bar.handleRect = nullptr;
    auto& percent = theme::label(panel, "Download Percent", "0%", 22, ui::HAlign::Right);
    ui::rectOf(percent.gameObject()).place({1, 0}, {110, 40}, {-24, 20});
    percent.style.bold = true;
    panel.setActive(false);
    out.download = &panel;
    out.downloadBar = &bar;
    out.downloadText = &text;
    out.downloadPercent = &percent;
}

// Every button hangs under one full-screen element, so a single activation shows or hides them
// together. The lower row sits at 44 and is 64 high, ending at 108, which leaves 20 below the Play
// button at 128.
void buildMenu(GameObject& canvas, LauncherScreens& out) {
    GameObject& menu = ui::makeElement(canvas, "Menu Buttons");
    ui::rectOf(menu).stretch();
    auto& play =
        theme::button(menu, "Play Button", "Play", theme::ButtonKind::Primary, "play_arrow", {330, 88});
    ui::rectOf(play.gameObject()).place({0.5f, 0}, {330, 88}, {0, 128});
    if (auto* words = play.gameObject().child("Text")) words->get<ui::Label>()->style.size = 34;
    auto& help = theme::button(menu, "Help Button", "Help", theme::ButtonKind::Secondary, "help", {200, 64});
    // Offsets of 108 to either side of the middle put two buttons 200 wide 16 apart: one ends at
    // -8, the other starts at 8.
    ui::rectOf(help.gameObject()).place({0.5f, 0}, {200, 64}, {-108, 44});
    auto& news =
        theme::button(menu, "News Button", "News", theme::ButtonKind::Secondary, "notifications", {200, 64});
    ui::rectOf(news.gameObject()).place({0.5f, 0}, {200, 64}, {108, 44});

    // At the top right: the music, and the town's two pages elsewhere.
    GameObject& music = ui::makeElement(menu, "Music Button");
    ui::rectOf(music).place({1, 1}, {72, 72}, {-24, -24});
    auto& picture = music.add<ui::ImageView>();
    // The button starts with the music-on picture whatever the real state is, so a muted start has
    // to swap the sprite on this same element, reachable through the stored button.
    picture.sprite = launcher_art::musicOn();
    auto& musicButton = music.add<ui::Button>();
    musicButton.tints.pressed = Color(0.8f, 0.8f, 0.8f, 1);
    auto& page = theme::iconButton(menu, "Page Button", "public", 64);
    ui::rectOf(page.gameObject()).place({1, 1}, {64, 64}, {-112, -28});
    auto& chat = theme::iconButton(menu, "Chat Button", "sms", 64);
    ui::rectOf(chat.gameObject()).place({1, 1}, {64, 64}, {-188, -28});
    menu.setActive(false);

    // Parented to the canvas and not to the menu, so the version is readable during the splash and
    // the download as well. The text is only a prefix; the number has to be added to it.
    auto& version = theme::label(canvas, "Version", "Version: ", 18);
    ui::rectOf(version.gameObject()).place({0, 0}, {320, 32}, {20, 12});
    version.color = Color(1, 1, 1, 0.75f);
    version.shadowColor = Color(0, 0, 0, 0.6f);

    out.menu = &menu;
    out.play = &play;
    out.help = &help;
    out.news = &news;
    out.music = &musicButton;
    out.page = &page;
    out.chat = &chat;
    out.version = &version;
}

// Tabs and pages are paired by index: button i in helpTabs belongs to page i in helpPages. A
// fourth tab needs a longer loop, an entry in both name arrays, larger arrays in LauncherScreens
// and its own text below.
void buildHelp(GameObject& canvas, LauncherScreens& out) {
    const auto& th = theme::current();
    GameObject& card = popup(canvas, "Help Panel", {1000, 600});
    cardTitle(card, "help", "Help");
    auto& close = theme::iconButton(card, "Help Close Button", "close", 56);
    ui::rectOf(close.gameObject()).place({1, 1}, {56, 56}, {-18, -16});

    GameObject& tabs = ui::makeElement(card, "Tabs");
    // The row runs from 86 to 138 below the card's top, under the title that ends at 70.
    ui::rectOf(tabs).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setOffsets({28, -138}, {-28, -86});
    auto& row = tabs.add<ui::HorizontalLayout>();
    row.spacing = 12;
    row.controlChildWidth = row.forceExpandWidth = true;
    row.controlChildHeight = row.forceExpandHeight = true;
    GameObject& pages = ui::makeElement(card, "Pages");
    // The top inset of 156 starts the pages 18 below the tabs. At full size a page is 1000 - 72 =
    // 928 wide and 600 - 28 - 156 = 416 high.
    ui::rectOf(pages).stretch(36, 28, 36, 156);
    const char* names[] = {"Controls", "How to Earn", "About"};
    const char* icons[] = {"touch_app", "payments", "info"};
    for (int i = 0; i < 3; ++i) {
        GameObject& tab = ui::makeElement(tabs, std::string(names[i]) + " Tab");
        auto& face = tab.add<ui::ImageView>();
        face.color = Color::hex(0x353535);
        face.cornerRadius = 14;
        auto& b = tab.add<ui::Button>();
        // The icon and words are children of the tab, so the tint has to reach them for the whole
        // tab to react as one.
        b.tintChildren = true;
        auto& inner = tab.add<ui::HorizontalLayout>();
        inner.spacing = 8;
        inner.childAlignment = ui::Alignment::MiddleCenter;
        inner.controlChildHeight = inner.forceExpandHeight = true;
        theme::icon(tab, "Icon", icons[i], 26, th.text);
        auto& words = theme::label(tab, "Text", names[i], 22, ui::HAlign::Center);
        words.style.bold = true;
        words.style.wrap = false;
        out.helpTabs[static_cast<std::size_t>(i)] = &b;
        // The tab's name and the page's name come from the same entry, so renaming an entry also
        // renames both elements; check for lookups by name first.
        GameObject& pageObj = ui::makeElement(pages, std::string(names[i]) + " Page");
        ui::rectOf(pageObj).stretch();
        out.helpPages[static_cast<std::size_t>(i)] = &pageObj;
    }
    prose(*out.helpPages[0], "Text", kControls, 21);
    prose(*out.helpPages[1], "Text", kEarning, 21);
    auto& about = prose(*out.helpPages[2], "Text", kAbout, 22);
    // Keeps the bottom 90 free for the two buttons, which sit at 10 and are 60 high, ending at 70.
    ui::rectOf(about.gameObject()).stretch(0, 90, 0, 0);
    auto& consent = theme::button(*out.helpPages[2], "Advertising Choice Button", "Advertising choice",
                                  theme::ButtonKind::Secondary, "settings", {300, 60});
    ui::rectOf(consent.gameObject()).place({0, 0}, {300, 60}, {0, 10});
    auto& inspector = theme::button(*out.helpPages[2], "Ad Inspector Button", "Ad inspector",
                                    theme::ButtonKind::Plain, "search", {240, 60});
    // Starts at 316, which is 16 past the end of the 300 wide button beside it.
    ui::rectOf(inspector.gameObject()).place({0, 0}, {240, 60}, {316, 10});
    // The first tab is the one showing when the page opens.
    out.helpPages[1]->setActive(false);
    out.helpPages[2]->setActive(false);
    // Marks the first tab as chosen, against the dark grey the others keep. Switching tabs later
    // has to change both things set here: which page is active and which face has this colour.
    out.helpTabs[0]->gameObject().get<ui::ImageView>()->color = Color::hex(0xff4747);

    // Zero scale and inactive are two separate states. Activating the card alone leaves it
    // invisible, so whoever opens it must also bring the scale up to 1.
    card.transform().setLocalScale({0, 0, 0});
    card.setActive(false);
    out.helpPanel = &card;
    out.helpClose = &close;
    out.consent = &consent;
    out.inspector = &inspector;
}

void buildNews(GameObject& canvas, LauncherScreens& out) {
    GameObject& card = popup(canvas, "News Panel", {660, 360});
    cardTitle(card, "notifications", "News from Khanpura");
    auto& words = prose(card, "News Text", "", 24);
    // The bottom inset of 110 clears the button, which ends at 28 + 64 = 92; the top inset of 96
    // clears the title.
    ui::rectOf(words.gameObject()).stretch(36, 110, 36, 96);
    auto& ok =
        theme::button(card, "News Close Button", "Got it", theme::ButtonKind::Primary, "check", {240, 64});
    ui::rectOf(ok.gameObject()).place({0.5f, 0}, {240, 64}, {0, 28});
    // Hidden twice, like the help card: it needs both activation and a scale above zero to show.
    card.transform().setLocalScale({0, 0, 0});
    card.setActive(false);
    out.newsPanel = &card;
    out.newsText = &words;
    out.newsClose = &ok;
}

// The prompt has an extra full-screen holder around its card, and the two carry different halves
// of the hidden state. Opening it means activating the holder, stored as update, and scaling up
// the card, stored as updatePanel.
void buildUpdate(GameObject& canvas, LauncherScreens& out) {
    GameObject& holder = ui::makeElement(canvas, "Update");
    ui::rectOf(holder).stretch();
    // FitInParent measures the direct parent, so the holder has to be stretched over the canvas or
    // the card would shrink to the holder's size.
    GameObject& card = popup(holder, "Update Panel", {680, 310});
    cardTitle(card, "download", "A new version is ready");
    auto& words = prose(card, "Update Text", "", 23);
    ui::rectOf(words.gameObject()).stretch(36, 112, 36, 96);
    GameObject& buttons = ui::makeElement(card, "Buttons");
    ui::rectOf(buttons).setAnchors({0, 0}, {1, 0}).setPivot({0.5f, 0}).setOffsets({28, 26}, {-28, 90});
    auto& row = buttons.add<ui::HorizontalLayout>();
    row.spacing = 14;
    row.childAlignment = ui::Alignment::MiddleCenter;
    // The layout sets the widths, so the sizes given to the three buttons below are not final. At
    // full size the row has 680 - 56 = 624, less two gaps of 14, to share out.
    row.controlChildWidth = row.forceExpandWidth = true;
    row.controlChildHeight = row.forceExpandHeight = true;
    auto& now =
        theme::button(buttons, "Update Button", "Update", theme::ButtonKind::Primary, "download", {200, 64});
    auto& later =
        theme::button(buttons, "Later Button", "Later", theme::ButtonKind::Secondary, "schedule", {180, 64});
    auto& news = theme::button(buttons, "What's New Button", "What's new", theme::ButtonKind::Plain,
                               "notifications", {200, 64});
    card.transform().setLocalScale({0, 0, 0});
    // The card itself stays active inside the inactive holder, so only the holder needs switching.
    holder.setActive(false);
    out.update = &holder;
    out.updatePanel = &card;
    out.updateText = &words;
    out.updateNow = &now;
    out.updateLater = &later;
    out.updateNews = &news;
}

void buildLoading(GameObject& canvas, LauncherScreens& out) {
    GameObject& card = theme::card(canvas, "Loading", {220, 170});
    GameObject& spin = ui::makeElement(card, "Spinner");
    ui::rectOf(spin).place({0.5f, 1}, {72, 72}, {0, -30});
    // The spinner turns the element and the icon is its child, so the icon turns while the words,
    // which are outside it, stay still.
    spin.add<Spinner>();
    theme::icon(spin, "Icon", "refresh", 64, theme::current().accent);
    auto& words = theme::label(card, "Text", "Loading...", 22, ui::HAlign::Center);
    ui::rectOf(words.gameObject()).place({0.5f, 0}, {200, 40}, {0, 22});
    // No zero scale here: activating the card shows it at once at full size.
    card.setActive(false);
    out.loading = &card;
}

}  // namespace

LauncherScreens buildLauncherScreens(engine::Scene& scene) {
    LauncherScreens out;
    GameObject& canvas = theme::canvas(scene, "Launcher Canvas");
    out.canvas = &canvas;

    // The night view, and over it the background picture once it has downloaded.
    GameObject& backdrop = ui::makeElement(canvas, "Backdrop");
    ui::rectOf(backdrop).stretch();
    // Sizes the direct children only, so the picture must be a child of this element and not a
    // component on it.
    backdrop.add<CoverFit>();
    GameObject& nightView = ui::makeElement(backdrop, "Night View");
    // A starting size only; CoverFit replaces it when the backdrop is laid out.
    ui::rectOf(nightView).place({0.5f, 0.5f}, {1280, 720});
    auto& night = nightView.add<ui::ImageView>();
    night.sprite = launcher_art::splashBackdrop();
    night.raycastTarget = false;
    GameObject& holder = ui::makeElement(canvas, "Background");
    ui::rectOf(holder).stretch();
    // The two work in turn: CoverPicture gives the downloaded child an image, and CoverFit can
    // size that child only once it has one. Until then this layer draws nothing and the night view
    // shows through.
    holder.add<CoverPicture>();
    holder.add<CoverFit>();
    out.backgroundHolder = &holder;

    buildTitle(canvas);
    buildSplash(canvas, out);
    buildDownload(canvas, out);
    buildMenu(canvas, out);

    // The pop-ups, over a background that dims the rest and takes its taps.
    GameObject& dim = ui::makeElement(canvas, "Dimming Background");
    ui::rectOf(dim).stretch();
    dim.add<ui::ImageView>().color = Color(0.02f, 0.02f, 0.05f, 0.62f);
    dim.add<ui::CanvasGroup>();
    // Dimming and pop-ups are switched separately, so opening a pop-up means activating this as
    // well. It has to be created before them, or it would cover them and take their taps.
    dim.setActive(false);
    out.dimming = &dim;
    buildHelp(canvas, out);
    buildNews(canvas, out);
    buildUpdate(canvas, out);
    buildLoading(canvas, out);
    return out;
}

}  // namespace content::screens
