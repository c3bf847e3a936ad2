/*
 * Builds three trade canvases: the wholesale panel, the food cart's card and the hardware shop's
 * offer with its closed notice. Each builder creates its widgets through the small helpers at the
 * top, binds the buttons to the game components and hands the panel to the component that shows
 * it. The panels start hidden while their canvases stay active, so showing one means activating
 * the panel. Wholesale closes through the panel manager, whereas the other two simply hide their
 * panel. Hardware purchases are decided here, in the click handler, while the other buy buttons
 * pass the tap on to their component.
 */
#include "content/screens/trade/trade_screens.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/theme.hpp"
#include "facilities/inventory/inventory.hpp"
#include "fmt/format.h"
#include "game/city/trade/street_trade.hpp"
#include "game/city/trade/wholesale.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/interface/panels/ui_manager.hpp"

namespace content::screens {

using namespace engine;
using namespace engine::ui;
using Kind = theme::ButtonKind;

namespace {

// Creates a label and places it in one step. The anchor sets the corner or edge that the offset
// counts from, while align concerns the text inside the box. The label is returned so that a
// caller can tint it or keep it for later updates.
Label& text(GameObject& parent, const std::string& name, const std::string& s, float size, Vec2 anchor,
            Vec2 box, Vec2 at, HAlign align = HAlign::Left) {
    Label& l = theme::label(parent, name, s, size, align);
    rectOf(l.gameObject()).place(anchor, box, at);
    return l;
}

// The size goes both to the theme, which builds the button, and to the rectangle that places it,
// so the two cannot drift apart.
Button& button(GameObject& parent, const std::string& name, const std::string& caption, Kind kind,
               std::string_view icon, Vec2 anchor, Vec2 size, Vec2 at) {
    Button& b = theme::button(parent, name, caption, kind, icon, size);
    rectOf(b.gameObject()).place(anchor, size, at);
    return b;
}

// A pill with an icon and a short text: the radius of 20 is half the height of 40, which rounds
// the ends fully. One tint serves for icon and text at full strength and for the background at
// 0.22 alpha.
GameObject& chip(GameObject& parent, const std::string& name, const char* icon, const char* caption,
                 Color tint, Vec2 at) {
    GameObject& c = makeElement(parent, name);
    rectOf(c).place({0, 1}, {190, 40}, at);
    auto& bg = c.add<ImageView>();
    bg.color = tint.withAlpha(0.22f);
    bg.cornerRadius = 20;
    Label& i = theme::icon(c, name + " Icon", icon, 24, tint);
    rectOf(i.gameObject()).place({0, 0.5f}, {28, 28}, {10, 0});
    text(c, name + " Text", caption, 19, {0, 0.5f}, {140, 28}, {42, 0}).color = tint;
    return c;
}

/// Hides a zone's panel again when its close button is tapped (the zone hides it on leaving).
void closeOnTap(Button& b, GameObject& panel) {
    GameObject* p = &panel;
    b.onClick.subscribe([p] { p->setActive(false); }, &b);
}

}  // namespace

GameObject& buildWholesaleScreen(Scene& scene, WholeSaleBuyer& buyer, Ui_Manager& panels) {
    GameObject& canvas = theme::canvas(scene, "Wholesale Canvas", 22);
    GameObject& panel = theme::card(canvas, "Wholesale Panel", {520, 330});
    rectOf(panel).place({0.5f, 0.5f}, {520, 330}, {0, 20});
    text(panel, "Wholesale Title", "Wholesale", 20, {0, 1}, {300, 26}, {24, -16}).color =
        theme::current().textMuted;
    GameObject& pic = makeElement(panel, "Wholesale Picture");
    rectOf(pic).place({0, 1}, {170, 170}, {24, -50});
    auto& icon = pic.add<ImageView>();
    icon.preserveAspect = true;
    icon.cornerRadius = 16;
    Label& name = text(panel, "Goods Name", "", 30, {0, 1}, {300, 40}, {212, -48});
    name.color = theme::current().accent;
    text(panel, "Normal Caption", "Usual price", 18, {0, 1}, {140, 24}, {212, -96}).color =
        theme::current().textMuted;
    Label& normal = text(panel, "Normal Price", "", 24, {0, 1}, {120, 30}, {362, -94});
    text(panel, "Today Caption", "Today", 18, {0, 1}, {140, 24}, {212, -134}).color =
        theme::current().textMuted;
    Label& today = text(panel, "Today Price", "", 34, {0, 1}, {140, 40}, {362, -128});
    // Both chips take the same spot, so they cover each other while both are active. The buyer
    // receives a reference to each and can switch them separately.
    GameObject& good =
        chip(panel, "Good Price", "thumb_up", "Good price", theme::current().gain, {212, -176});
    GameObject& bad =
        chip(panel, "High Price", "trending_up", "High today", theme::current().refusal, {212, -176});
    Button& buy = button(panel, "Buy", "Buy", Kind::Gain, "shopping_bag", {0, 0}, {220, 64}, {24, 22});
    Button& close =
        button(panel, "Close Wholesale", "Close", Kind::Secondary, "close", {1, 0}, {160, 64}, {-24, 22});
    WholeSaleBuyer* b = &buyer;
    Ui_Manager* u = &panels;
    buy.onClick.subscribe([b] { b->Buy(); }, b);
    // Closing goes through the panel manager, which gets this panel as WholesaleUI below, instead
    // of hiding the panel directly.
    close.onClick.subscribe([u] { u->CloseWholeSaleUI(); }, u);
    buyer.w_Name = &name;
    buyer.w_NormalPrice = &normal;
    buyer.w_CurrentPrice = &today;
    buyer.w_Icon = &icon;
    buyer.w_goodIndicator = good.ref();
    buyer.w_badIndicator = bad.ref();
    buyer.uiManager = &panels;
    panels.WholesaleUI = panel.ref();
    panel.setActive(false);
    return canvas;
}

GameObject& buildFoodCartScreen(Scene& scene, Food_Cart& cart, HardwareShop& zone) {
    GameObject& canvas = theme::canvas(scene, "Food Cart Canvas", 22);
    GameObject& panel = theme::card(canvas, "Food Cart Panel", {460, 200});
    rectOf(panel).place({0.5f, 0}, {460, 200}, {0, 150});
    text(panel, "Food Title", "Food Cart", 30, {0, 1}, {400, 40}, {24, -16}).color = theme::current().accent;
    // The price is formatted into the text once, during this call, so cart.FoodPrice must have its
    // value before the screen is built.
    text(panel, "Food Offer", fmt::format("Hot rice and dal, a plate for {}$. Fills you up.", cart.FoodPrice),
         21, {0, 1}, {410, 60}, {24, -60});
    Button& eat =
        button(panel, "Buy Meal", "Buy Meal", Kind::Gain, "restaurant", {0, 0}, {220, 60}, {24, 18});
    Button& close =
        button(panel, "Close Food Cart", "Close", Kind::Secondary, "close", {1, 0}, {150, 60}, {-24, 18});
    Food_Cart* c = &cart;
    eat.onClick.subscribe([c] { c->OnBuy(); }, c);
    closeOnTap(close, panel);
    zone.TriggredUI = panel.ref();
    panel.setActive(false);
    return canvas;
}

GameObject& buildHardwareScreen(Scene& scene, HardwareShop& zone, Zt4Manager& services,
                                facilities::inventory::Inventory& inventory,
                                const std::vector<FurnitureOffer>& offers) {
    GameObject& canvas = theme::canvas(scene, "Hardware Canvas", 22);
    // A low card with the offers side by side: the middle of the view stays free to look round.
    const float column = 190;
    // The width grows with the list: 40 for the margins, 190 per offer and 150 for the close
    // button. Three offers give 40 + 570 + 150 = 760; the last Buy button then ends at 566 and
    // Close starts at 610.
    const float width = 40 + column * static_cast<float>(offers.size()) + 150;
    GameObject& panel = theme::card(canvas, "Hardware Panel", {width, 176});
    rectOf(panel).place({0.5f, 0}, {width, 176}, {0, 150});
    text(panel, "Hardware Title", "Hardware & Furniture", 24, {0, 1}, {width - 40, 32}, {20, -12}).color =
        theme::current().accent;
    float x = 20;
    for (const FurnitureOffer& o : offers) {
        // The item's name is part of the object names and is also what the inventory receives, so
        // two offers with the same item would create objects with equal names.
        text(panel, o.item + " Offer", o.item, 21, {0, 1}, {column - 14, 28}, {x, -50});
        text(panel, o.item + " Price", fmt::format("{}$", o.price), 21, {0, 1}, {column - 14, 28}, {x, -78})
            .color = theme::current().accent;
        Button& buy = button(panel, "Buy " + o.item, "Buy", Kind::Primary, "shopping_cart", {0, 0},
                             {column - 24, 52}, {x, 16});
        Zt4Manager* z = &services;
        facilities::inventory::Inventory* inv = &inventory;
        // The loop variable refers into the caller's list, which may be gone by the time of a tap;
        // the handler therefore carries its own copy of the offer.
        const FurnitureOffer offer = o;
        buy.onClick.subscribe(
            [z, inv, offer] {
                // A balance equal to the price is enough: with 500 in hand, an offer at 500 goes
                // through and one at 501 is refused. The refusal returns before money or inventory
                // are touched.
                if (z->GetPlayerMoney() < offer.price) {
                    z->RightSideNotification("Sorry", "Insufficient balance.", true);
                    return;
                }
                z->CutMoney(offer.price);
                inv->add(offer.item, 1);
            },
            z);
        x += column;
    }
    Button& close =
        button(panel, "Close Hardware", "Close", Kind::Secondary, "close", {1, 0}, {130, 52}, {-20, 16});
    closeOnTap(close, panel);
    zone.TriggredUI = panel.ref();
    panel.setActive(false);

    GameObject& shut = theme::card(canvas, "Hardware Closed", {460, 120});
    rectOf(shut).place({0.5f, 0.5f}, {460, 120}, {0, 20});
    // The hours are fixed text and are not read from the zone, so a change of the opening times
    // has to be made here as well.
    text(shut, "Closed Text", "Closed. Open every day from 6:00 to 23:00.", 23, {0.5f, 0.5f}, {420, 70},
         {0, 0}, HAlign::Center);
    // The zone holds two panels, the offer as TriggredUI and this notice, and both start hidden.
    zone.NotAvailavleUI = shut.ref();
    shut.setActive(false);
    return canvas;
}

}  // namespace content::screens
