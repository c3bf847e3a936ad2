/*
 * Builds the whole laptop interface: a dimmed backdrop, a framed display, and a stack of full-size
 * screens of which just the dark one starts active. Prices and pictures are read from the hub
 * once, during the build, and written into the product cards. Taps are forwarded to Laptop
 * methods, and the build ends by giving Laptop references to the screens and to the labels and
 * picture it fills, so that it can switch and update them. The hub receives the canvas, which is
 * left hidden. Shutting down is the one control that also calls the hub and hides the canvas
 * itself.
 */
#include "content/screens/laptop/laptop_screens.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"
#include "fmt/format.h"
#include "game/city/laptop/laptop.hpp"
#include "game/city/trade/price_list.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"

namespace content::screens {

using namespace engine;
using namespace engine::ui;
using Kind = theme::ButtonKind;

namespace {

// Positions inside the screens are fixed numbers chosen for this size, so changing it means
// checking them too. The frame adds 40 each way, giving 900 by 540, and the display is inset by 20
// on each side to get back to it.
constexpr Vec2 kScreen{860, 500};

Label& text(GameObject& parent, const std::string& name, const std::string& s, float size, Vec2 anchor,
            Vec2 box, Vec2 at, HAlign align = HAlign::Left) {
    Label& l = theme::label(parent, name, s, size, align);
    // The offset is counted from the anchor with y pointing up, so pieces hung from the top edge
    // take negative y values.
    rectOf(l.gameObject()).place(anchor, box, at);
    return l;
}

Button& button(GameObject& parent, const std::string& name, const std::string& caption, Kind kind,
               std::string_view icon, Vec2 anchor, Vec2 size, Vec2 at) {
    Button& b = theme::button(parent, name, caption, kind, icon, size);
    // The size is given twice, once to the theme to build the button and once to place it; passing
    // the same value keeps the two in step.
    rectOf(b.gameObject()).place(anchor, size, at);
    return b;
}

/// A full screen of the laptop, in a colour of its own.
GameObject& screen(GameObject& display, const std::string& name, Color fill) {
    GameObject& s = makeElement(display, name);
    rectOf(s).stretch();
    auto& bg = s.add<ImageView>();
    bg.color = fill;
    bg.cornerRadius = 10;
    return s;
}

/// Shrinks the laptop, whole, to leave a margin on a screen too narrow or too low for it (a
/// phone held upright): its screens are laid out at one size, so it is scaled rather than resized.
class FitOnScreen : public Component {
public:
    // Must match the unscaled size of the object it sits on; while either side is zero, onFrame
    // leaves the scale alone.
    Vec2 size{0, 0};
    float margin = 16;

private:
    void onFrame() override {
        const Transform* parent = transform().parent();
        if (!parent || size.x <= 0 || size.y <= 0) return;
        // The canvas is looked up on the direct parent, so the frame has to stay an immediate
        // child of it.
        const Vec2 room = UiSystem::screenCanvasSize(parent->gameObject().get<Canvas>()) - Vec2(margin * 2);
        // The tighter direction decides, and the laptop is never enlarged. A 600 by 1000 canvas
        // leaves 568 by 968, so the ratios are 0.63 and 1.79 and the scale is 0.63; on 1280 by 720
        // both ratios exceed 1 and the scale stays 1. The lower limit of 0.1 keeps the scale
        // positive even when the margins use up all the room.
        const float k = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, 1.0f);
        // Writing the scale just when it differs avoids touching the transform on every frame.
        if (transform().localScale().x != k) transform().setLocalScale({k, k, 1});
    }
};

template <class F>
void onTap(Button& b, Laptop& laptop, F fn) {
    // The handler holds the laptop by pointer and its own copy of fn, so the temporary lambdas
    // passed in by callers may end with the call.
    Laptop* l = &laptop;
    b.onClick.subscribe([l, fn] { fn(*l); }, l);
}

/// The marketplace's header: its name and the way back.
void header(GameObject& s, Laptop& laptop, const char* title) {
    // The bar belongs to the marketplace screen rather than to the list or the checkout, so one
    // Back button serves both and Laptop decides where it leads.
    GameObject& bar = makeElement(s, "Shopora Bar");
    rectOf(bar).place({0, 1}, {kScreen.x, 64}, {0, 0});
    auto& fill = bar.add<ImageView>();
    fill.color = Color::hex(0xe05a2a);
    fill.cornerRadius = 10;
    // The title starts at 76: 12 of margin, the 52-wide Back button and 12 more of gap.
    text(bar, "Shopora Title", title, 30, {0, 0.5f}, {400, 40}, {76, 0}).style.bold = true;
    Button& back = theme::iconButton(bar, "Back", "arrow_back", 52, Kind::Plain);
    rectOf(back.gameObject()).place({0, 0.5f}, {52, 52}, {12, 0});
    onTap(back, laptop, [](Laptop& l) { l.onClickBack(); });
    Button& home = theme::iconButton(bar, "Home", "home", 52, Kind::Plain);
    rectOf(home.gameObject()).place({1, 0.5f}, {52, 52}, {-12, 0});
    onTap(home, laptop, [](Laptop& l) {
        // One tap makes both calls, 1 first and then 0, so the state left behind is that of the
        // second call.
        l.onClickHome(1);
        l.onClickHome(0);
    });
}

}  // namespace

GameObject& buildLaptopScreens(Scene& scene, Laptop& laptop, GameManager& hub) {
    GameObject& canvas = theme::canvas(scene, "Laptop Canvas", 30);
    // The room behind goes dim: the laptop has the player's whole attention.
    GameObject& backdrop = makeElement(canvas, "Laptop Backdrop");
    rectOf(backdrop).stretch();
    backdrop.add<ImageView>().color = Color(0.03f, 0.04f, 0.06f, 0.82f);
    // The frame: dark bezel, the screen inside it.
    GameObject& bezel = makeElement(canvas, "Laptop Frame");
    rectOf(bezel).place({0.5f, 0.5f}, kScreen + Vec2(40, 40), {0, 10});
    auto& rim = bezel.add<ImageView>();
    rim.color = Color::hex(0x1b1d22);
    rim.cornerRadius = 26;
    rim.shadowColor = Color(0, 0, 0, 0.5f);
    // Scaling the frame carries the display and its screens along, while the backdrop, a sibling,
    // goes on covering the whole canvas.
    bezel.add<FitOnScreen>().size = kScreen + Vec2(40, 40);
    GameObject& display = makeElement(bezel, "Laptop Display");
    rectOf(display).stretch(20, 20, 20, 20);

    const GameAssets* assets = hub.gameAssets.get();
    // Either link may be empty. Without assets or a price list the cards are still built, showing
    // "0$", and without assets they have no picture. Since the values are copied here, the hub's
    // assets should be in place before this runs; later price changes do not reach the cards.
    const PriceList* prices = assets ? assets->pricelist.get() : nullptr;
    struct Offer {
        const char* shown;
        int price;
        // An entry's position is the id handed to onClickCheckOut: 0 for Kethcup, 1 for Laptop, 2
        // for Soda. Reordering the entries changes what each Buy button asks for.
        TexturePtr picture;
    } offers[] = {{"Kethcup", prices ? prices->Kethcup_Price : 0, assets ? assets->_kethcup_sprite : nullptr},
                  {"Laptop", prices ? prices->Laptop_Price : 0, assets ? assets->_Laptop_sprite : nullptr},
                  {"Soda", prices ? prices->SodaCan_Price : 0, assets ? assets->_Soda_sprite : nullptr}};

    // Dark, booting, home.
    GameObject& off = screen(display, "Screen Off", Color::hex(0x050608));
    GameObject& boot = screen(display, "Screen Booting", Color::hex(0x101826));
    text(boot, "Boot Logo", "Khanpura OS", 44, {0.5f, 0.5f}, {500, 60}, {0, 30}, HAlign::Center).style.bold =
        true;
    ImageView& progress = theme::bar(boot, "Boot Progress", 0.6f, theme::current().accent, {320, 10});
    // The bar's fill is what comes back, so the track, its parent, is the piece to move.
    rectOf(progress.transform().parent()->gameObject()).place({0.5f, 0.5f}, {320, 10}, {0, -40});
    GameObject& home = screen(display, "Screen Home", Color::hex(0x1f5f7a));
    text(home, "Desktop Greeting", "Good day, shopkeeper", 30, {0, 1}, {600, 40}, {30, -26});
    Button& app =
        button(home, "Shopora", "Shopora", Kind::Primary, "shopping_cart", {0, 1}, {240, 90}, {30, -96});
    Button& shut =
        button(home, "Shut Down", "Shut Down", Kind::Refusal, "lock", {1, 0}, {230, 64}, {-24, 20});
    onTap(app, laptop, [](Laptop& l) { l.onclickShopora(); });
    GameManager* h = &hub;
    GameObject* canvasObj = &canvas;
    // Subscribed directly because it needs the hub and the canvas as well as the laptop. The
    // canvas is hidden last, after both shutdown calls have run. The captures refer to the laptop,
    // hub and canvas objects themselves, not to this function's locals, so they hold after it
    // returns.
    shut.onClick.subscribe(
        [&laptop, h, canvasObj] {
            laptop.ShutDown();
            h->LaptopShutDown();
            canvasObj->setActive(false);
        },
        &laptop);

    // The marketplace: its list and checkout share the screen under one header.
    GameObject& shopora = screen(display, "Screen Shopora", Color::hex(0xf4efe6));
    header(shopora, laptop, "Shopora");
    GameObject& list = makeElement(shopora, "Product List");
    // The 84 at the top clears the 64-high header and leaves 20 of gap. The checkout uses the same
    // area, which is why the two must not be shown together.
    rectOf(list).stretch(20, 20, 20, 84);
    for (int id = 0; id < 3; ++id) {
        const Offer& o = offers[id];
        GameObject& c = theme::card(list, std::string("Offer ") + o.shown, {250, 350});
        // The cards start at 0, 272 and 544, a gap of 22 between them; the last ends at 794 of the
        // 820 available, so a fourth would not fit.
        rectOf(c).place({0, 1}, {250, 350}, {static_cast<float>(id) * 272, 0});
        GameObject& pic = makeElement(c, "Offer Picture");
        rectOf(pic).place({0.5f, 1}, {200, 170}, {0, -16});
        auto& img = pic.add<ImageView>();
        img.preserveAspect = true;
        // A missing picture gives an empty sprite instead of wrapping a null texture.
        img.sprite = o.picture ? Sprite::whole(o.picture) : nullptr;
        text(c, "Offer Name", o.shown, 26, {0.5f, 1}, {220, 34}, {0, -196}, HAlign::Center);
        Label& price = text(c, "Offer Price", fmt::format("{}$", o.price), 26, {0.5f, 1}, {220, 34},
                            {0, -232}, HAlign::Center);
        price.color = theme::current().accent;
        Button& buy = button(c, std::string("Buy ") + o.shown, "Buy", Kind::Primary, "shopping_cart",
                             {0.5f, 0}, {200, 60}, {0, 16});
        // The id is captured by value, since the loop variable is gone by the time the button is
        // tapped.
        onTap(buy, laptop, [id](Laptop& l) { l.onClickCheckOut(id); });
    }

    GameObject& checkout = makeElement(shopora, "Checkout");
    rectOf(checkout).stretch(20, 20, 20, 84);
    GameObject& picked = makeElement(checkout, "Checkout Picture");
    rectOf(picked).place({0, 0.5f}, {300, 300}, {10, 0});
    // The picture, name and total have no real content yet; Laptop receives pointers to them
    // below.
    auto& pickedImage = picked.add<ImageView>();
    pickedImage.preserveAspect = true;
    Label& name = text(checkout, "Checkout Name", "", 36, {0, 1}, {420, 46}, {340, -20});
    name.color = Color::hex(0x2b2b2b);
    text(checkout, "Quantity Caption", "Quantity", 22, {0, 1}, {200, 30}, {340, -90}).color =
        Color::hex(0x6b6b6b);
    Button& less = theme::iconButton(checkout, "Less", "remove", 64, Kind::Secondary);
    rectOf(less.gameObject()).place({0, 1}, {64, 64}, {340, -126});
    Label& qty = text(checkout, "Quantity", "1", 34, {0, 1}, {90, 64}, {414, -126}, HAlign::Center);
    qty.color = Color::hex(0x2b2b2b);
    qty.style.vAlign = VAlign::Middle;
    Button& more = theme::iconButton(checkout, "More", "add", 64, Kind::Secondary);
    // The quantity row runs from left to right with gaps of 10: Less covers 340 to 404, the number
    // 414 to 504, and More begins at 514.
    rectOf(more.gameObject()).place({0, 1}, {64, 64}, {514, -126});
    Label& total = text(checkout, "Total Price", "0$", 40, {0, 1}, {300, 50}, {340, -214});
    total.color = Color::hex(0xc0461c);
    Button& order =
        button(checkout, "Order", "Order", Kind::Gain, "local_shipping", {0, 0}, {240, 64}, {340, 10});
    onTap(less, laptop, [](Laptop& l) { l.Q_Minus(); });
    onTap(more, laptop, [](Laptop& l) { l.Q_Plus(); });
    onTap(order, laptop, [](Laptop& l) { l.onClickOrder(); });
    // Leaves the product list as the first thing seen under the header.
    checkout.setActive(false);

    GameObject& success = screen(display, "Screen Order Placed", Color::hex(0x1e6b45));
    Label& tick = theme::icon(success, "Order Placed Icon", "local_shipping", 96, Color(1, 1, 1, 1));
    rectOf(tick.gameObject()).place({0.5f, 0.5f}, {120, 120}, {0, 80});
    text(success, "Order Placed Text", "Order placed! The delivery man is on his way to your shop.", 28,
         {0.5f, 0.5f}, {700, 80}, {0, -20}, HAlign::Center);
    Button& fromSuccess = button(success, "Back To Shopora", "Back", Kind::Secondary, "arrow_back", {0.5f, 0},
                                 {220, 64}, {0, 30});
    onTap(fromSuccess, laptop, [](Laptop& l) { l.Backfromsuccesfull(); });

    GameObject& refused = screen(display, "Screen Order Refused", Color::hex(0x6b2222));
    Label& cross = theme::icon(refused, "Order Refused Icon", "close", 96, Color(1, 1, 1, 1));
    rectOf(cross.gameObject()).place({0.5f, 0.5f}, {120, 120}, {0, 80});
    text(refused, "Order Refused Title", "You can't order now", 32, {0.5f, 0.5f}, {700, 44}, {0, 0},
         HAlign::Center);
    // Starts empty and is handed over as causetext, so the reason can differ from one refusal to
    // the next while the title stays the same.
    Label& cause = text(refused, "Refusal Cause", "", 24, {0.5f, 0.5f}, {700, 60}, {0, -50}, HAlign::Center);
    Button& fromFailed = button(refused, "Back From Refusal", "Back", Kind::Secondary, "arrow_back",
                                {0.5f, 0}, {220, 64}, {0, 30});
    onTap(fromFailed, laptop, [](Laptop& l) { l.BackfromFailed(); });

    // These screens cover the same area, so one should be active at a time. A new screen has to be
    // added to this list, or it would start out over the dark one.
    for (GameObject* s : {&boot, &home, &shopora, &success, &refused}) s->setActive(false);
    off.setActive(true);

    // From here on Laptop owns the switching: its handlers work through these references, so each
    // must be set before the interface is first shown.
    laptop._Screen_off = off.ref();
    laptop._Screen_Booting = boot.ref();
    laptop._Screen_home = home.ref();
    laptop._Screen_Shopora = shopora.ref();
    laptop._Screen_Success = success.ref();
    laptop._Screen_youcantordernow = refused.ref();
    laptop.QuantiyText = &qty;
    laptop.productPrice = &total;
    laptop._ProductList = list.ref();
    laptop._checkout = checkout.ref();
    laptop.productName = &name;
    laptop.causetext = &cause;
    laptop.pickedITemImage = &pickedImage;
    hub.laptopUI = canvas.ref();
    // Hidden last, once the hub holds the reference it needs to show the canvas again.
    canvas.setActive(false);
    return canvas;
}

}  // namespace content::screens
