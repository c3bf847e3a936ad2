// The phone's smaller apps: the radio, the level app, the app store, the vehicle screen and the
// purse app.
#include <string>

#include "content/screens/phone/phone_art.hpp"
#include "content/screens/phone/phone_kit.hpp"
#include "content/screens/phone/purse_app.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text/icons.hpp"
#include "engine/ui/theme.hpp"
#include "game/interface/phone/radio_station.hpp"
#include "game/interface/phone/vantor_os.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"

namespace content::screens::phone {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

/// A bar that only shows a value (no handle, not draggable), in an app's colour.
ui::Slider& meter(GameObject& parent, std::string name, float maxValue, Color fill, Vec2 size) {
    // The scale runs from 0 to maxValue and the bar starts at 0, so the caller picks the unit: the
    // level bar runs to 1, the store's download bars to 100.
    ui::Slider& s = ui::theme::slider(parent, std::move(name), 0, maxValue, 0, size);
    s.interactable = false;
    // A slider that is not interactable is drawn with its disabled tint, so that tint is set to
    // plain white. Any other value would shade the fill colour set below.
    s.tints.disabled = Color(1, 1, 1, 1);
    if (auto* area = s.gameObject().child("Handle Slide Area")) area->setActive(false);
    s.handleRect = nullptr;
    if (auto* f = s.gameObject().child("Fill Area/Fill"))
        if (auto* img = f->get<ui::ImageView>()) img->color = fill;
    return s;
}

/// A card on a dark app screen.
GameObject& tile(GameObject& parent, std::string name, Vec2 size, Color c = Color::hex(0x1f2430)) {
    GameObject& o = element(parent, std::move(name));
    ui::rectOf(o).place({0.5f, 0.5f}, size);
    auto& img = paint(o, c, 16);
    img.outlineWidth = 1;
    img.outlineColor = Color(1, 1, 1, 0.08f);
    img.raycastTarget = false;
    return o;
}

/// Shows the pause glyph while the play button's words say "Pause", the play glyph otherwise.
class PlayPauseGlyph : public engine::Component {
public:
    engine::Ref<ui::Label> words;
    engine::Ref<ui::Label> glyph;

private:
    void onFrame() override {
        // Both labels are optional. buildRadio fills them by looking up children, and if either
        // lookup found nothing, the glyph keeps the icon it was built with.
        if (!words || !glyph) return;
        // The label's text is the state here, matched letter for letter. If the radio wrote
        // another word, such as a translated one, the play arrow would stay up during playback.
        const bool playing = words->text == "Pause";
        glyph->text = std::string(ui::iconText(playing ? "pause" : "play_arrow"));
    }
};

/// Shows a note while none of a list of items is showing.
class EmptyNote : public engine::Component {
public:
    engine::Ref<GameObject> note;
    std::vector<engine::Ref<GameObject>> items;

private:
    void onFrame() override {
        bool any = false;
        // An item whose object is gone counts as not showing, just like one that is switched off,
        // so an empty list leaves the note up. The flag read is the item's own, so hiding a parent
        // does not bring the note out.
        for (auto& i : items) any |= i && i->activeSelf();
        if (auto* n = note.get()) n->setActive(!any);
    }
};

template <class F>
void onTap(ui::Button& b, F fn) {
    // Handlers run after the builder has returned, so the ones in this file capture Ref handles
    // and loop indices by value. None of them holds a reference to a builder's local.
    b.onClick.subscribe(std::move(fn), &b);
}

}  // namespace

// --- radio ---------------------------------------------------------------------------------------

GameObject& buildRadio(GameObject& area, RadioStation& radio) {
    GameObject& body = appScreen(area, "Radio Screen", "Radio", colour::kRadio, "radio");
    engine::Ref<RadioStation> r(&radio);
    // Both station logos are painted here and handed to the radio. This has to come before the
    // picture below takes its first sprite from radio.VantXLogo.
    radio.VantXLogo = phone_art::vantxLogo();
    radio.DeshFMLogo = phone_art::deshLogo();

    GameObject& glow = element(body, "Logo Glow");
    ui::rectOf(glow).place({0.5f, 1}, {206, 206}, {0, -18});
    paint(glow, Color::hex(0x8b5cf6, 0.22f), 103).raycastTarget = false;
    GameObject& logo = element(glow, "Station Logo");
    ui::rectOf(logo).place({0.5f, 0.5f}, {180, 180});
    auto& picture = logo.add<ui::ImageView>();
    picture.sprite = radio.VantXLogo;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // From here the radio holds the image, and further down it also gets the name label and the
    // play button's words, so it can change all three. The tagline is not handed over and keeps
    // its text.
    radio.currentLogo = engine::Ref<ui::ImageView>(&picture);

    auto& name = text(body, "Station Name", "VantX", 30, Color(1, 1, 1, 1), ui::HAlign::Center, true);
    ui::rectOf(name.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -270}, {0, -230});
    radio.t_ChannelName = engine::Ref<ui::Label>(&name);
    auto& tag = text(body, "Tagline", "Khanpura's own radio, day and night", 15, Color::hex(0xaab1bf),
                     ui::HAlign::Center);
    ui::rectOf(tag.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -298}, {0, -272});

    auto& play =
        flatButton(body, "Radio Play Button", "Play", Color::hex(colour::kRadio), {136, 52}, "play_arrow");
    // Two buttons 136 wide, with centres at -74 and 74, cover -142 to -6 and 6 to 142, which
    // leaves a gap of 12 in the middle. Wider buttons need larger offsets on both.
    ui::rectOf(play.gameObject()).place({0.5f, 0}, {136, 52}, {-74, 48});
    if (auto* words = play.gameObject().child("Text"))
        radio.t_playPause = engine::Ref<ui::Label>(words->get<ui::Label>());
    auto& swap = play.gameObject().add<PlayPauseGlyph>();
    // Copied from the radio's own reference, so this must follow the lookup above. Copied earlier,
    // it would hold whatever the radio had before, and the glyph would not follow this button.
    swap.words = radio.t_playPause;
    if (auto* icon = play.gameObject().child("Icon"))
        swap.glyph = engine::Ref<ui::Label>(icon->get<ui::Label>());
    onTap(play, [r] { r->PlayPause(); });
    auto& next =
        flatButton(body, "Radio Switch Button", "Station", Color::hex(0x2a303b), {136, 52}, "skip_next");
    ui::rectOf(next.gameObject()).place({0.5f, 0}, {136, 52}, {74, 48});
    onTap(next, [r] { r->SwitchChannel(); });
    return screenOf(body);
}

// --- level ---------------------------------------------------------------------------------------

GameObject& buildLevel(GameObject& area, VantorOs& os) {
    GameObject& body = appScreen(area, "Level Screen", "Level", colour::kLevel, "star");
    engine::Ref<VantorOs> o(&os);
    GameObject& badge = element(body, "Badge");
    ui::rectOf(badge).place({0.5f, 1}, {150, 150}, {0, -30});
    // A radius of 75 on a side of 150 makes a disc. The inner one is inset by 10, so it is 130
    // wide with radius 65, and a ring 10 wide stays visible. Change these numbers together.
    auto& ring = paint(badge, Color::hex(colour::kLevel), 75);
    ring.raycastTarget = false;
    GameObject& inner = element(badge, "Inner");
    ui::rectOf(inner).stretch(10, 10, 10, 10);
    paint(inner, Color::hex(0x1f2430), 65).raycastTarget = false;
    glyph(inner, "Star", "star", 72, Color::hex(colour::kLevel));

    auto& level = text(body, "Level Text", "Level0", 34, Color(1, 1, 1, 1), ui::HAlign::Center, true);
    ui::rectOf(level.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -240}, {0, -196});
    os.levelTMP = engine::Ref<ui::Label>(&level);
    auto& bar = meter(body, "Experience Bar", 1, Color::hex(colour::kLevel), {260, 30});
    ui::rectOf(bar.gameObject()).place({0.5f, 1}, {260, 30}, {0, -250});
    os.levelSlider = engine::Ref<ui::Slider>(&bar);
    auto& caption =
        text(body, "Caption", "Experience to the next level", 15, Color::hex(0xaab1bf), ui::HAlign::Center);
    ui::rectOf(caption.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({0, -306}, {0, -282});

    // The +40 is fixed text. The experience a tap really adds is decided inside VantorOs::AddxP,
    // so a change there needs the words changed here too.
    auto& train = flatButton(body, "Train Button", "Practise  +40 XP", Color::hex(0xd9860b), {220, 52},
                             "fitness_center");
    ui::rectOf(train.gameObject()).place({0.5f, 0}, {220, 52}, {0, 44});
    onTap(train, [o] { o->AddxP(); });
    return screenOf(body);
}

// --- app store -----------------------------------------------------------------------------------

GameObject& buildStore(GameObject& area, VantorOs& os) {
    GameObject& body = appScreen(area, "Store Screen", "App Store", colour::kStore, "shopping_bag");
    engine::Ref<VantorOs> o(&os);
    struct Entry {
        const char* name;
        const char* title;
        const char* blurb;
        std::uint32_t tint;
        const char* icon;
    };
    // The order of the rows matters: a row's index is what its button passes to DownloadApps, and
    // it is also the slot its card takes in os.downloadButtons. Put Browser first and its button
    // would ask for app 0 instead of 1.
    static constexpr Entry kEntries[] = {
        {"Radio", "Radio", "VantX and DeshFM, live from the ghat", colour::kRadio, "radio"},
        {"Browser", "Browser", "Khanpedia, CatTube and more", colour::kBrowser, "public"},
        {"dCash", "dCash", "Your Wallet and Cash at a glance", colour::kPurse, "wallet"},
    };
    for (int i = 0; i < 3; ++i) {
        const Entry& e = kEntries[i];
        // By position, as the store expects: the icon, the words, the button, the progress bar.
        GameObject& entry = tile(body, std::string(e.name) + " Store Entry", {290, 116});
        ui::rectOf(entry).place({0.5f, 1}, {290, 116}, {0, -12 - i * 128.0f});
        GameObject& icon = element(entry, "Icon");
        ui::rectOf(icon).place({0, 1}, {58, 58}, {14, -14});
        paint(icon, Color::hex(e.tint), 16).raycastTarget = false;
        glyph(icon, "Glyph", e.icon, 32, Color(1, 1, 1, 1));
        GameObject& words = element(entry, "Details");
        ui::rectOf(words).setAnchors({0, 1}, {1, 1}).setPivot({0, 1}).setOffsets({84, -72}, {-10, -10});
        auto& title = text(words, "Name", e.title, 19, Color(1, 1, 1, 1), ui::HAlign::Left, true);
        ui::rectOf(title.gameObject())
            .setAnchors({0, 1}, {1, 1})
            .setPivot({0, 1})
            .setOffsets({0, -26}, {0, 0});
        auto& blurb = text(words, "Blurb", e.blurb, 14, Color::hex(0xaab1bf));
        ui::rectOf(blurb.gameObject()).setAnchors({0, 0}, {1, 1}).setOffsets({0, 0}, {0, -28});
        blurb.style.vAlign = ui::VAlign::Top;
        auto& install = flatButton(entry, std::string(e.name) + " Install Button", "Install",
                                   Color::hex(colour::kStore), {110, 36}, {}, 16);
        ui::rectOf(install.gameObject()).place({1, 0}, {110, 36}, {-12, 10});
        onTap(install, [o, i] { o->DownloadApps(i); });
        auto& progress =
            meter(entry, std::string(e.name) + " Download Bar", 100, Color::hex(colour::kStore), {170, 22});
        ui::rectOf(progress.gameObject()).place({1, 0}, {170, 22}, {-12, 17});
        // The bar lies over the same corner as the install button, so it starts switched off.
        // Shown together, the two would overlap.
        progress.gameObject().setActive(false);
        // What is stored is the whole card and not its button, so the parts are reached from the
        // card. Another child inserted among the four would move the positions of the later ones.
        os.downloadButtons[static_cast<std::size_t>(i)] = entry.ref();
    }
    return screenOf(body);
}

// --- vehicles ------------------------------------------------------------------------------------

GameObject& buildVehicles(GameObject& area, VehiclesManager* vehicles, std::array<GameObject*, 4>& buttons) {
    GameObject& body = appScreen(area, "Vehicle Screen", "My Vehicles", colour::kVehicle, "directions_car");
    // Shown while no vehicle is owned.
    GameObject& empty = element(body, "No Vehicles");
    ui::rectOf(empty).stretch(16, 60, 16, 60);
    auto& car = glyph(empty, "Icon", "directions_car", 72, Color::hex(0x3a4150));
    ui::rectOf(car.gameObject()).place({0.5f, 1}, {80, 80}, {0, -30});
    auto& hint =
        text(empty, "Hint", "No vehicles yet.\nBuy one at the Showroom, and it waits here for your call.", 16,
             Color::hex(0xaab1bf), ui::HAlign::Center);
    ui::rectOf(hint.gameObject()).stretch(0, 0, 0, 120);
    hint.style.vAlign = ui::VAlign::Top;
    // vehicles may be null, and then this handle is empty. The rows are still built, because the
    // caller receives all four through buttons, and the tap handler tests the handle before it
    // calls.
    engine::Ref<VehiclesManager> manager(vehicles);
    struct Ride {
        const char* name;
        const char* icon;
    };
    // The showroom's first four entries, in its order.
    static constexpr Ride kRides[] = {{"Motorbike", "two_wheeler"},
                                      {"Hatchback", "directions_car"},
                                      {"Rickshaw", "electric_rickshaw"},
                                      {"4x4", "local_taxi"}};
    for (int i = 0; i < 4; ++i) {
        GameObject& row = tile(body, std::string("Call ") + kRides[i].name + " Button", {290, 70});
        ui::rectOf(row).place({0.5f, 1}, {290, 70}, {0, -12 - i * 78.0f});
        auto& button = row.add<ui::Button>();
        button.tintChildren = true;
        // tile() turned taps off for its image, and the button needs an image that catches them.
        // The icon disc and the call pill stay off, so a tap on either goes to the row.
        row.get<ui::ImageView>()->raycastTarget = true;
        GameObject& icon = element(row, "Icon");
        ui::rectOf(icon).place({0, 0.5f}, {52, 52}, {14, 0});
        paint(icon, Color::hex(colour::kVehicle), 26).raycastTarget = false;
        glyph(icon, "Glyph", kRides[i].icon, 30, Color(1, 1, 1, 1));
        auto& name = text(row, "Name", kRides[i].name, 19, Color(1, 1, 1, 1), ui::HAlign::Left, true);
        ui::rectOf(name.gameObject()).stretch(80, 0, 100, 0);
        GameObject& call = element(row, "Call");
        ui::rectOf(call).place({1, 0.5f}, {82, 38}, {-12, 0});
        paint(call, Color::hex(colour::kCall), 19).raycastTarget = false;
        auto& words = text(call, "Text", "Call", 16, Color(1, 1, 1, 1), ui::HAlign::Center, true);
        words.raycastTarget = false;
        // The index is captured by value and passed on as it is, so a tap on the Rickshaw row
        // calls Spawn(2). The order of kRides must therefore match the order the manager uses.
        onTap(button, [manager, i] {
            if (auto* m = manager.get()) m->Spawn(i);
        });
        buttons[static_cast<std::size_t>(i)] = &row;
        // With nothing to call them, they stay away; the showroom shows the owned ones.
        if (!vehicles) row.setActive(false);
    }
    // Added after the loop because its list is copied from buttons, which the loop fills. With no
    // manager all four rows are off, so the note shows; it goes once any row is switched on.
    auto& note = body.add<EmptyNote>();
    note.note = empty.ref();
    for (GameObject* b : buttons) note.items.push_back(b->ref());
    return screenOf(body);
}

// --- purse ---------------------------------------------------------------------------------------

GameObject& buildPurse(GameObject& area, VantorOs& os) {
    GameObject& body = appScreen(area, "Purse Screen", "dCash", colour::kPurse, "wallet");
    GameObject& screen = screenOf(body);
    auto& app = screen.add<PurseApp>();
    app.phone = engine::Ref<VantorOs>(&os);
    struct Purse {
        const char* name;
        const char* icon;
        std::uint32_t tint;
        const char* spends;
    };
    // Row 0 is wired to app.wallet and row 1 to app.cash by index at the end of the loop, so
    // swapping the rows would put the Wallet's amount under the Cash title.
    static constexpr Purse kPurses[] = {
        {"Wallet", "wallet", 0xf5a623, "The shop, vehicles, wholesale and food"},
        {"Cash", "payments", 0x3ccf6e, "Fares, finds, laptop orders and fines"},
    };
    for (int i = 0; i < 2; ++i) {
        GameObject& card = tile(body, std::string(kPurses[i].name) + " Card", {290, 168});
        ui::rectOf(card).place({0.5f, 1}, {290, 168}, {0, -16 - i * 184.0f});
        GameObject& stripe = element(card, "Stripe");
        ui::rectOf(stripe).setAnchors({0, 0}, {0, 1}).setPivot({0, 0.5f}).setOffsets({0, 0}, {8, 0});
        paint(stripe, Color::hex(kPurses[i].tint), 4).raycastTarget = false;
        auto& mark = glyph(card, "Icon", kPurses[i].icon, 30, Color::hex(kPurses[i].tint));
        ui::rectOf(mark.gameObject()).place({0, 1}, {32, 32}, {24, -18});
        auto& title = text(card, "Title", kPurses[i].name, 20, Color(1, 1, 1, 1), ui::HAlign::Left, true);
        ui::rectOf(title.gameObject())
            .setAnchors({0, 1}, {1, 1})
            .setPivot({0, 1})
            .setOffsets({66, -50}, {0, -16});
        // The label starts as 0$ and is handed to the app at the end of the loop body. It is the
        // one text on the card that the app receives, so the title and the line below it stay
        // fixed.
        auto& amount = text(card, "Amount", "0$", 40, Color::hex(kPurses[i].tint), ui::HAlign::Left, true);
        ui::rectOf(amount.gameObject()).setAnchors({0, 0}, {1, 1}).setOffsets({24, 44}, {-16, -56});
        auto& spends = text(card, "Spends", kPurses[i].spends, 14, Color::hex(0xaab1bf));
        ui::rectOf(spends.gameObject())
            .setAnchors({0, 0}, {1, 0})
            .setPivot({0, 0})
            .setOffsets({24, 12}, {-12, 40});
        (i == 0 ? app.wallet : app.cash) = engine::Ref<ui::Label>(&amount);
    }
    return screen;
}

}  // namespace content::screens::phone
