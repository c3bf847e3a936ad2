#include "content/screens/phone/phone_screen.hpp"

#include "content/screens/phone/phone_art.hpp"
#include "content/screens/phone/phone_kit.hpp"
#include "content/screens/phone/phone_sounds.hpp"
#include "content/screens/phone/purse_app.hpp"
#include "content/screens/phone/tunes.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/layout.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/interface/phone/browser.hpp"
#include "game/interface/phone/radio_station.hpp"
#include "game/interface/phone/vantor_os.hpp"

namespace content::screens {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace phone;

std::vector<Contact> phoneContacts() {
    return {
        {"01511223344", "Ma"},
        {"01522334455", "Uncle (tea stall)"},
        {"01533445566", "Rickshaw Stand"},
        {"01544556677", "Hardware Shop"},
        {"01599999999", "Khanpura Hospital"},
        {"01590000000", "Police Station"},
        // The hidden codes: each acts only while it is a contact.
        {"015737", "Garage Mistri"},
        {"0157373", "Lucky Uncle"},
        {"0153838", "Mirror Friend"},
        {"0154646", "Dr. Hasan"},
        {"0156868", "Coach Rony"},
        {"0156861", "Physio Mita"},
        {"0154343", "Morning Alarm"},
        {"0153434", "Night Guard"},
        {"01568686", "Bank Apa"},
    };
}

namespace {

/// Where the phone stands when it is up: in from the screen's right and bottom edges, clear of
/// the HUD's top corner buttons.
constexpr float kPhoneRight = 240, kPhoneBottom = 16;

/// An app's icon on the home screen: a coloured tile with its glyph and its name below.
ui::Button& appIcon(GameObject& grid, const std::string& name, const std::string& caption, std::uint32_t tint,
                    std::string_view icon) {
    GameObject& o = element(grid, name + " App");
    auto& b = o.add<ui::Button>();
    b.tintChildren = true;
    // The whole cell takes the tap; the tile and the caption show it.
    o.add<ui::ImageView>().color = Color(1, 1, 1, 0);
    GameObject& tile = element(o, "Tile");
    ui::rectOf(tile).place({0.5f, 1}, {68, 68}, {0, -4});
    auto& face = paint(tile, Color::hex(tint), 20);
    face.shadowColor = Color(0, 0, 0, 0.35f);
    face.shadowSoftness = 10;
    face.shadowOffset = {0, -3};
    face.outlineWidth = 1;
    face.outlineColor = Color(1, 1, 1, 0.18f);
    face.raycastTarget = false;
    glyph(tile, "Icon", icon, 36, Color(1, 1, 1, 1));
    auto& l = text(o, "Caption", caption, 15, Color(1, 1, 1, 1), ui::HAlign::Center);
    ui::rectOf(l.gameObject()).setAnchors({0, 0}, {1, 0}).setPivot({0.5f, 0}).setOffsets({-4, 2}, {4, 24});
    l.style.wrap = false;
    l.shadowColor = Color(0, 0, 0, 0.6f);
    return b;
}

template <class F>
void onTap(ui::Button& b, F fn) {
    b.onClick.subscribe(std::move(fn), &b);
}

void statusBar(GameObject& screen) {
    GameObject& bar = element(screen, "Status Bar");
    ui::rectOf(bar).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setOffsets({0, -kStatusBar}, {0, 0});
    auto& carrier = text(bar, "Carrier", "KhanTel 4G", 13, Color(1, 1, 1, 0.9f), ui::HAlign::Left, true);
    ui::rectOf(carrier.gameObject()).stretch(18, 0, 0, 0);
    auto& wifi = glyph(bar, "Signal", "wifi", 16, Color(1, 1, 1, 0.9f));
    ui::rectOf(wifi.gameObject()).place({1, 0.5f}, {18, 18}, {-44, 0});
    auto& battery = glyph(bar, "Battery", "battery_full", 16, Color(1, 1, 1, 0.9f));
    ui::rectOf(battery.gameObject()).place({1, 0.5f}, {18, 18}, {-18, 0});
}

}  // namespace

PhoneParts buildPhone(GameObject& canvas, const PhoneWiring& wiring) {
    engine::Scene& scene = canvas.scene();
    PhoneParts parts;

    // The panel slides up from below the screen's bottom edge on the right.
    GameObject& panel = element(canvas, "Phone");
    ui::rectOf(panel).place({1, 0}, kPhoneSize, {-kPhoneRight, kPhoneBottom});
    parts.panel = &panel;
    auto& os = panel.add<VantorOs>();
    parts.os = &os;
    engine::Ref<VantorOs> osRef(&os);

    // The handset: a dark bezel round a rounded screen.
    GameObject& body = element(panel, "Handset");
    ui::rectOf(body).stretch();
    auto& bezel = paint(body, Color::hex(0x0b0d12), 46);
    bezel.shadowColor = Color(0, 0, 0, 0.55f);
    bezel.shadowSoftness = 28;
    bezel.shadowOffset = {0, -8};
    bezel.outlineWidth = 2;
    bezel.outlineColor = Color::hex(0x3a4150);
    GameObject& screen = element(body, "Screen");
    ui::rectOf(screen).stretch(kScreenInset, kScreenInset, kScreenInset, kScreenInset);
    auto& glass = paint(screen, Color(1, 1, 1, 1), 36);
    glass.sprite = phone_art::wallpaper();
    GameObject& speaker = element(body, "Earpiece");
    ui::rectOf(speaker).place({0.5f, 1}, {64, 6}, {0, -4});
    paint(speaker, Color::hex(0x2a303b), 3).raycastTarget = false;

    // The app area between the status bar and the navigation bar.
    GameObject& area = element(screen, "Apps Area");
    ui::rectOf(area).stretch(0, kNavBar, 0, kStatusBar);
    statusBar(screen);

    // Home: a greeting and the grid of icons.
    GameObject& home = element(area, "Home");
    ui::rectOf(home).stretch();
    auto& hello = text(home, "Greeting", "Khanpura", 40, Color(1, 1, 1, 1), ui::HAlign::Center, true);
    ui::rectOf(hello.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -76}, {0, -18});
    hello.shadowColor = Color(0, 0, 0, 0.5f);
    auto& sub = text(home, "Hint", "Tap an app to open it", 15, Color(1, 1, 1, 0.8f), ui::HAlign::Center);
    ui::rectOf(sub.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -100}, {0, -76});
    GameObject& gridObj = element(home, "App Grid");
    ui::rectOf(gridObj).stretch(14, 10, 14, 118);
    auto& grid = gridObj.add<ui::GridLayout>();
    grid.cellSize = {96, 100};
    grid.spacing = {4, 10};
    grid.constraint = ui::GridLayout::Constraint::FixedColumns;
    grid.constraintCount = 3;
    grid.childAlignment = ui::Alignment::UpperCenter;

    onTap(appIcon(gridObj, "Phone", "Phone", colour::kCall, "call"), [osRef] { osRef->OnOpenCallUI(); });
    onTap(appIcon(gridObj, "Level", "Level", colour::kLevel, "star"), [osRef] { osRef->OnOpenLevelUI(); });
    onTap(appIcon(gridObj, "Store", "App Store", colour::kStore, "shopping_bag"),
          [osRef] { osRef->OnAppStoreOpenUI(); });
    onTap(appIcon(gridObj, "Vehicles", "Vehicles", colour::kVehicle, "directions_car"),
          [osRef] { osRef->OnVehicleOpenUI(); });
    ui::Button& radioIcon = appIcon(gridObj, "Radio", "Radio", colour::kRadio, "radio");
    ui::Button& browserIcon = appIcon(gridObj, "Browser", "Browser", colour::kBrowser, "public");
    ui::Button& purseIcon = appIcon(gridObj, "Purse", "dCash", colour::kPurse, "wallet");
    onTap(radioIcon, [osRef] { osRef->OnRadioOpenUI(); });
    onTap(browserIcon, [osRef] { osRef->OnBrowserOpenUI(); });
    os.apps = {radioIcon.gameObject().ref(), browserIcon.gameObject().ref(), purseIcon.gameObject().ref()};
    for (auto& icon : os.apps) icon->setActive(false);

    // The apps, each over the home screen while it is open.
    auto& dialer = panel.add<PhoneCall>();
    dialer.contacts = phoneContacts();
    dialer.callingSFX = sounds::ringing();
    dialer.cheatSFX = sounds::cheatChime();
    dialer.notAnsSFX = sounds::noAnswer();
    parts.dialer = &dialer;
    auto& browser = panel.add<Browser>();
    parts.browser = &browser;
    auto& radio = panel.add<RadioStation>();
    radio.VantX = tunes::vantxSongs();
    radio.DeshFM = tunes::deshSongs();
    parts.radio = &radio;
    GameObject& purse = buildPurse(area, os);
    os.screens[0] = purse.ref();
    os.screens[1] = buildRadio(area, radio).ref();
    os.screens[2] = buildLevel(area, os).ref();
    os.screens[3] = buildStore(area, os).ref();
    os.screens[4] = buildBrowser(area, browser).ref();
    os.screens[5] = buildDialer(area, dialer).ref();
    os.screens[6] = buildVehicles(area, wiring.vehicles, parts.vehicleButtons).ref();
    if (auto* app = purse.get<PurseApp>()) {
        engine::Ref<PurseApp> p(app);
        onTap(purseIcon, [p] { p->Open(); });
    }

    // A page for what cannot be shown; Back hides it.
    GameObject& error = element(area, "Error Page");
    ui::rectOf(error).stretch();
    paint(error, Color::hex(0x12151c), 0);
    glyph(error, "Icon", "error", 64, Color::hex(0xe5484d));
    auto& oops = text(error, "Message", "Something went wrong.\nPress Back to go home.", 18,
                      Color(1, 1, 1, 1), ui::HAlign::Center);
    ui::rectOf(oops.gameObject()).stretch(20, 40, 20, 220);
    error.setActive(false);
    os.ErrorPage = error.ref();

    // The navigation bar: Back, and the home bar that shows where the screen ends.
    GameObject& nav = element(screen, "Navigation Bar");
    ui::rectOf(nav).setAnchors({0, 0}, {1, 0}).setPivot({0.5f, 0}).setOffsets({0, 0}, {0, kNavBar});
    // Clear, so the screen's rounded corners show; the wallpaper is dark there.
    nav.add<ui::ImageView>().color = Color(0, 0, 0, 0);
    auto& back =
        flatButton(nav, "Phone Back Button", "Back", Color::hex(0x2a303b), {110, 38}, "arrow_back", 16);
    ui::rectOf(back.gameObject()).place({0.5f, 0.5f}, {110, 38}, {0, 2});
    onTap(back, [osRef] { osRef->OnBackClick(); });

    // The radio's speaker stays out of the phone, so the radio plays on once it is put away.
    GameObject& radioSpeaker = scene.create("Phone Radio");
    auto& source = radioSpeaker.add<engine::AudioSource>();
    source.loop = true;
    source.volume = 0.8f;
    radio.audioSource = engine::Ref<engine::AudioSource>(&source);

    if (wiring.ui) {
        wiring.ui->MobilePanel = panel.ref();
        wiring.ui->mobileOnPos = kPhoneBottom;
        wiring.ui->mobileOffPos = -1500;
        os.uiManager = engine::Ref<Ui_Manager>(wiring.ui);
    }
    // Put away: below the screen, shrunk, and off until the phone button brings it up.
    panel.transform().setLocalPosition({-kPhoneRight, -1500, 0});
    panel.transform().setLocalScale({0, 0, 0});
    panel.setActive(false);
    return parts;
}

}  // namespace content::screens
