/*
 * Builds the shop's screens and the pop-up notices, and binds them to the game. The builders make
 * cards, mostly hidden, send their buttons' taps to the game's components through onTap, and store
 * references to labels and panels in those components' fields, so that the game can then write and
 * show them itself. What the game does not drive is kept up by small components here, which
 * compare the game's state with the screen each frame. Most of the parts handed in may be null:
 * the controls are then still built, but their taps and bindings are left out.
 */
#include "content/screens/shop/shop_screens.hpp"

#include <span>

#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/popups/popup.hpp"
#include "fmt/format.h"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/city/trade/shop_manager.hpp"
#include "game/city/trade/street_trade.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/ui_manager.hpp"

namespace content::screens {

using namespace engine;
using namespace engine::ui;
using Kind = theme::ButtonKind;

namespace {

// --- small builders -----------------------------------------------------------------------------

Label& text(GameObject& parent, const std::string& name, const std::string& s, float size, Vec2 anchor,
            Vec2 box, Vec2 at, HAlign align = HAlign::Left) {
    Label& l = theme::label(parent, name, s, size, align);
    // The offset counts from the anchor, x to the right and y up: {20, -6} at anchor {0, 1} is 20
    // in from the left edge and 6 below the top.
    rectOf(l.gameObject()).place(anchor, box, at);
    return l;
}

Button& button(GameObject& parent, const std::string& name, const std::string& caption, Kind kind,
               std::string_view icon, Vec2 anchor, Vec2 size, Vec2 at) {
    Button& b = theme::button(parent, name, caption, kind, icon, size);
    rectOf(b.gameObject()).place(anchor, size, at);
    return b;
}

GameObject& card(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at) {
    GameObject& c = theme::card(parent, name, size);
    rectOf(c).place(anchor, size, at);
    return c;
}

/// The label inside a themed button (its caption).
Label* captionOf(Button& b) {
    // The caption is found by its child's name, "Text", so this depends on the theme's naming.
    // Without such a child the result is null, and whatever was to write the caption has no label.
    GameObject* text = b.gameObject().child("Text");
    return text ? text->get<Label>() : nullptr;
}

// Subscribes a call on a game component. With a null target the button is still there but does
// nothing when tapped. The handler keeps a bare pointer, not a Ref, so the target has to live as
// long as the button can be tapped.
template <class T, class F>
void onTap(Button& b, T* target, F fn) {
    if (!target) return;
    b.onClick.subscribe([target, fn] { fn(*target); }, target);
}

// --- pop-ups --------------------------------------------------------------------------------------

/// A pop-up card: the first text over the second, with the picture, if any, on the left.
class NoticeCard : public facilities::popups::PopupView {
public:
    Ref<Label> title, body;
    Ref<ImageView> picture;
    /// A purse's notice: money in is green, money out red.
    bool money = false;
    // Runs with the pop-up's data after the card is built. A label or picture the layout did not
    // make is skipped. On a purse's notice the first character picks the colour: "-50$" gets the
    // refusal colour, while "+50$", "50$" and an empty title get the gain colour.
    void fill(const facilities::popups::Popup& p) override {
        PopupView::fill(p);
        if (auto* l = title.get()) {
            l->text = p.title;
            if (money) l->color = p.title.starts_with("-") ? theme::current().refusal : theme::current().gain;
        }
        if (auto* l = body.get()) l->text = p.text;
        if (auto* i = picture.get()) {
            i->sprite = p.picture ? Sprite::whole(p.picture) : nullptr;
            // The picture's whole object is switched off when there is none, or an empty box would
            // stay on the card.
            i->gameObject().setActive(p.picture != nullptr);
        }
    }
};

// One row describes one pop-up style: its id, where its stack stands, the card's size, how long it
// shows and which of the two layouts it has.
struct NoticeLook {
    const char* id;
    Vec2 anchor;
    Vec2 size;
    Vec2 at;
    float seconds;
    /// The first text large (money), or a title over a line.
    bool money;
};

/// A notice only tells: touches and drags pass through it to the view and the controls below.
class PassTouches : public Component {
    // Runs once at the start over the graphics under this object. A graphic added afterwards keeps
    // its own setting and can catch touches again.
    void onStart() override {
        for (auto* g : gameObject().getAllInChildren<Graphic>(true)) g->raycastTarget = false;
    }
};

// Fills a template's root with one of two layouts. A money notice has two large texts side by side
// and returns early, so its view.picture stays null; the others have a picture and a title over a
// line of text.
void buildNoticeCard(GameObject& root, const NoticeLook& look, Color tint) {
    rectOf(root).place({0.5f, 0.5f}, look.size);
    GameObject& c = theme::card(root, "Notice Card", look.size);
    rectOf(c).stretch();
    root.add<PassTouches>();
    auto& view = root.add<NoticeCard>();
    if (look.money) {
        // Tells fill to colour the title by its sign, which replaces the tint set here as soon as
        // the notice is filled. On the other layouts the tint stays.
        view.money = true;
        view.title = &text(c, "Notice Title", "", 30, {0, 0.5f}, {70, 40}, {18, 0});
        view.title->color = tint;
        view.body =
            &text(c, "Notice Text", "", 30, {1, 0.5f}, {look.size.x - 100, 40}, {-18, 0}, HAlign::Right);
        return;
    }
    GameObject& picture = makeElement(c, "Notice Picture");
    // A square with 12 to spare above and below: on a card 110 high its side is 110 - 24 = 86.
    rectOf(picture).place({0, 0.5f}, {look.size.y - 24, look.size.y - 24}, {12, 0});
    view.picture = &picture.add<ImageView>();
    view.picture->preserveAspect = true;
    view.picture->cornerRadius = 12;
    view.title = &text(c, "Notice Title", "", 24, {0, 1}, {look.size.x - 40, 30}, {20, -12});
    view.title->color = tint;
    // The text takes the height left under the title: 110 - 50 = 60 on a side notice, 170 - 50 =
    // 120 on the tallest one.
    view.body = &text(c, "Notice Text", "", 19, {0, 1}, {look.size.x - 40, look.size.y - 50}, {20, -44});
}

}  // namespace

namespace {

// The order of the rows matters: buildMissionNotices picks the third and fourth by index. A new
// row belongs at the end, or those indexes must move with it.
const NoticeLook kNoticeLooks[] = {
    {"MoneyNotification", {0.5f, 1}, {260, 64}, {0, -120}, 2.2f, true},
    {"SideNotification", {1, 0.5f}, {420, 110}, {-30, 120}, 3.0f, false},
    {"ButtonAlertPhoto", {0.5f, 0.5f}, {640, 170}, {0, 60}, 7.0f, false},
    {"Top", {0.5f, 1}, {600, 110}, {0, -40}, 4.0f, false},
};

// Makes one stack and one style per look on a canvas of its own, ordered at 40, above the shop's
// canvas at 20.
void buildNoticeStyles(Scene& scene, std::span<const NoticeLook> looks) {
    GameObject& canvas = theme::canvas(scene, "Notice Canvas", 40);
    // This list owns the templates, while a style is given only a pointer to each. Clearing it
    // destroys those of the call before, so the styles built by that call must be out of use by
    // then. They are held by unique_ptr so that their addresses stay the same as the list grows.
    static std::vector<std::unique_ptr<Template>> templates;
    templates.clear();
    for (const NoticeLook& look : looks) {
        GameObject& stack = makeElement(canvas, std::string(look.id) + " Stack");
        rectOf(stack).place(look.anchor, look.size, look.at);
        auto& style = stack.add<facilities::popups::PopupStyle>();
        style.styleId = look.id;
        style.seconds = look.seconds;
        style.maxShown = 1;
        // Both variations of the money style get the gain tint, since NoticeCard::fill decides its
        // colour by the sign. For the other styles the variation is what tells good news from bad.
        for (int variation = 0; variation < 2; ++variation) {
            // Variation 0 tells of a gain, 1 of a refusal.
            const Color tint = std::string_view(look.id) == "MoneyNotification"
                                   ? theme::current().gain
                                   : (variation == 1 ? theme::current().refusal : theme::current().accent);
            // The look and the tint are captured by value, because the template builds cards
            // later, when the caller's array of looks may be gone: in buildMissionNotices it is a
            // local.
            templates.push_back(std::make_unique<Template>(
                std::string(look.id) + " Notice",
                [look, tint](GameObject& root) { buildNoticeCard(root, look, tint); }));
            style.variations.push_back(templates.back().get());
        }
    }
}

}  // namespace

// Builds only the photo alert and the top notice. It works on copies of the rows, so the shared
// table keeps its values. topAt is a distance down from the top edge: 90 gives y = -90, and only
// the top notice moves.
void buildMissionNotices(Scene& scene, float topAt) {
    NoticeLook looks[] = {kNoticeLooks[2], kNoticeLooks[3]};
    looks[1].at.y = -topAt;
    buildNoticeStyles(scene, looks);
}

// Builds the four notice styles and the shade behind panels, and returns the shade inactive for
// the caller to bind. The shade's canvas is ordered at 15, below the shop's at 20, so the shop's
// panels stay bright over it.
GameObject& buildNotices(Scene& scene) {
    buildNoticeStyles(scene, kNoticeLooks);

    GameObject& dimCanvas = theme::canvas(scene, "Dim Canvas", 15);
    GameObject& dim = makeElement(dimCanvas, "Fade Background");
    rectOf(dim).stretch();
    auto& shade = dim.add<ImageView>();
    shade.color = Color(0, 0, 0, 0.28f);
    // The image covers the whole screen, so if it took touches it would swallow the ones meant for
    // the view.
    shade.raycastTarget = false;
    auto& group = dim.add<CanvasGroup>();
    // The world stays playable behind a panel: walking away closes it.
    group.blocksRaycasts = false;
    dim.add<FadeBackground>().CanvasGroup = &group;
    dim.setActive(false);
    return dim;
}

namespace {

// --- bindings that only the screens need ----------------------------------------------------------

/// Keeps the shop's labels that no game operation writes: the till, and the panel itself, shown
/// while the player owns the shop and stands in it.
class ShopPanelKeeper : public Component {
public:
    Ref<ShopSimulator> shop;
    Ref<GameObject> panel;
    Ref<Label> till;
    // Written by ShopPresence from the shop's trigger. It stays false if no zone was bound, and
    // the panel then stays hidden.
    bool inside = false;

private:
    void onFrame() override {
        auto* s = shop.get();
        if (!s) return;
        if (auto* l = till.get()) l->text = fmt::format("Till {}$", s->_shopMoney);
        // The panel is switched only when its state differs from the wanted one, so setActive is
        // not called each frame. Both conditions are read afresh, so buying the shop while
        // standing in it brings the panel up without walking out and in again.
        if (auto* p = panel.get(); p && p->activeSelf() != (inside && s->ownShop))
            p->setActive(inside && s->ownShop);
    }
};

/// Tells the keeper when the player walks into or out of the shop.
class ShopPresence : public Component {
public:
    Ref<ShopPanelKeeper> keeper;

private:
    void onTriggerEnter(Collider& c) override { mark(c, true); }
    void onTriggerExit(Collider& c) override { mark(c, false); }
    // Only an object tagged "Player" counts; anything else that crosses the trigger leaves the
    // panel as it is.
    void mark(Collider& c, bool in) {
        if (c.gameObject().compareTag("Player"))
            if (auto* k = keeper.get()) k->inside = in;
    }
};

/// The shop is offered only to a player who can pay for it and does not own it yet; short of
/// money the offer says what it costs.
class OfferGate : public Component {
public:
    Ref<ShopSimulator> shop;
    Ref<Zt4Manager> services;
    Ref<GameObject> offer, shortNote;

private:
    // Deciding on enable as well as on each frame means the right card is chosen as soon as the
    // offer opens, instead of the one left from the last visit showing first.
    void onEnable() override { decide(); }
    void onFrame() override { decide(); }
    void decide() {
        auto* s = shop.get();
        auto* z = services.get();
        const bool owned = s && s->ownShop;
        // Having exactly the price is enough. Without the services no money can be read, so the
        // player counts as short and sees the note.
        const bool afford = z && z->GetPlayerMoney() >= kShopPrice;
        // The two conditions exclude each other, so after a decision at most one card is up, and
        // neither once the shop is owned. The cards share one spot on the screen and rely on this.
        if (auto* o = offer.get(); o && o->activeSelf() != (!owned && afford)) o->setActive(!owned && afford);
        if (auto* o = shortNote.get(); o && o->activeSelf() != (!owned && !afford))
            o->setActive(!owned && !afford);
    }
};

/// The mission line shows what to do next; between missions it says so.
class MissionLine : public Component {
public:
    Ref<VantorMissionManager> missions;
    Ref<GameObject> card;

private:
    void onFrame() override {
        auto* m = missions.get();
        auto* c = card.get();
        if (!m || !c) return;
        // With no current mission, or with one already complete, the card is hidden altogether.
        // The texts are not touched here; they are written through the labels bound in
        // buildMissionLine.
        const bool show = m->currentMission() && !m->currentMission()->IsComplete;
        if (c->activeSelf() != show) c->setActive(show);
    }
};

// --- the parts ----------------------------------------------------------------------------------

void buildPurses(GameObject& canvas, const ShopScreenParts& p) {
    // Makes one chip and returns its amount label, the only part that changes later. The chips are
    // 50 high and stand 56 apart, so 6 is left between them: the wallet ends at 256 + 50 = 306 and
    // the cash starts at 312.
    auto chip = [&](const char* name, const char* caption, const char* icon, float y) -> Label& {
        GameObject& c = card(canvas, name, {0, 1}, {212, 50}, {32, y});
        Label& i = theme::icon(c, std::string(name) + " Icon", icon, 26, theme::current().accent);
        rectOf(i.gameObject()).place({0, 0.5f}, {32, 32}, {10, 0});
        Label& cap = text(c, std::string(name) + " Caption", caption, 17, {0, 0.5f}, {70, 26}, {46, 0});
        cap.color = theme::current().textMuted;
        return text(c, std::string(name) + " Amount", "0", 24, {1, 0.5f}, {110, 30}, {-12, 0}, HAlign::Right);
    };
    Label& wallet = chip("Wallet", "Wallet", "wallet", -256);
    Label& cash = chip("Cash", "Cash", "payments", -312);
    if (p.services) p.services->Money = &wallet;
    // The purse's display sits on the same label that the services hold as Money, so both refer to
    // one reading. The cash chip belongs to the hub alone.
    if (p.purse) {
        auto& shown = wallet.gameObject().add<facilities::inventory::CurrencyDisplay>();
        shown.owner = p.purse;
        shown.label = &wallet;
    }
    if (p.hub) p.hub->moneyTMP = &cash;
}

// Builds three groups: the interaction panel, the drop and place buttons, and the controls for
// placing an object. The components bound at the end decide when each is seen.
void buildCarrying(GameObject& canvas, const ShopScreenParts& p) {
    // The interaction panel, low in the middle, clear of both thumbs.
    GameObject& panel = card(canvas, "Interact Panel", {0.5f, 0}, {560, 96}, {0, 40});
    Button& pick =
        button(panel, "Pick Up", "Pick Up", Kind::Primary, "touch_app", {0, 0.5f}, {170, 64}, {16, 0});
    Button& unpack =
        button(panel, "Unpack", "Unpack", Kind::Secondary, "inventory", {0.5f, 0.5f}, {170, 64}, {0, 0});
    Button& sleep = button(panel, "Sleep", "Sleep", Kind::Secondary, "bed", {1, 0.5f}, {170, 64}, {-16, 0});
    // Sleep is hidden separately from its panel and handed over on its own as SleepUIButton, so
    // showing the panel does not bring Sleep up with it.
    sleep.gameObject().setActive(false);
    panel.setActive(false);
    onTap(pick, p.pickup, [](PlayerPickup& c) { c.PickUp(); });
    onTap(unpack, p.pickup, [](PlayerPickup& c) { c.Unpack(); });
    onTap(sleep, p.services, [](Zt4Manager& z) { z.OnSleep(); });

    // What the hands can do, above the right thumb's buttons.
    // A column left of the thumb's buttons and below the shop's panel, clear of the middle.
    GameObject& carry = makeElement(canvas, "Carry Controls");
    // The two buttons, each 68 high, stand at the foot and the top of a box 160 high, which leaves
    // 24 between them. The box itself stays active; only the buttons start hidden.
    rectOf(carry).place({1, 0}, {170, 160}, {-340, 236});
    Button& drop =
        button(carry, "Drop Button", "Drop", Kind::Secondary, "download", {0.5f, 0}, {170, 68}, {0, 0});
    Button& place =
        button(carry, "Place Button", "Place", Kind::Primary, "place", {0.5f, 1}, {170, 68}, {0, 0});
    drop.gameObject().setActive(false);
    place.gameObject().setActive(false);
    onTap(drop, p.pickup, [](PlayerPickup& c) { c.DropProduct(); });
    onTap(place, p.pickup, [](PlayerPickup& c) { c.OnPlacement(); });

    // Placement: the object follows the view; the big button is green where it can stand.
    GameObject& build = makeElement(canvas, "Placement Controls");
    rectOf(build).stretch();
    Button& here =
        button(build, "Place Here", "Place Here", Kind::Gain, "check", {1, 0}, {230, 84}, {-300, 150});
    // Measured from the right edge, Turn covers 320 to 470 and Cancel starts at 480, so a gap of
    // 10 is left. Changing Turn's width means moving Cancel.
    Button& turn = button(build, "Turn", "Turn", Kind::Secondary, "refresh", {1, 0}, {150, 72}, {-320, 60});
    Button& cancel = button(build, "Cancel", "Cancel", Kind::Refusal, "close", {1, 0}, {150, 72}, {-480, 60});
    Label& hint = text(build, "Placement Hint", "Look where it should go. Green: it fits.", 22, {0.5f, 1},
                       {640, 34}, {0, -150}, HAlign::Center);
    (void)hint;
    build.setActive(false);
    // Hidden apart from its group, as the building manager is given both: BuildCanva for the whole
    // set and placementBTN for this button. Turn and Cancel can then show while this one does not.
    here.gameObject().setActive(false);
    onTap(here, p.building, [](BuildingManager& b) { b.Place(); });
    onTap(turn, p.building, [](BuildingManager& b) { b.RotateObject(); });
    onTap(cancel, p.building, [](BuildingManager& b) { b.closeBuilding(); });

    if (p.pickup) {
        p.pickup->InteractUI = panel.ref();
        p.pickup->UnpackBTN = &unpack;
        p.pickup->PlacementBTN = &place;
        p.pickup->dropButton = drop.gameObject().ref();
        p.pickup->SleepUIButton = sleep.gameObject().ref();
    }
    // The same panel was given to the pick-up component above, so either of the two can show or
    // hide it.
    if (p.panels) p.panels->InteractUI = panel.ref();
    if (p.building) {
        p.building->placementBTN = here.gameObject().ref();
        p.building->BuildCanva = build.ref();
        // The building manager gets the whole carry box, so it can put Drop and Place away
        // together without changing the state of each button.
        p.building->buttons = carry.ref();
    }
}

namespace {

/// The customer's card keeps out of the way of the cards at the top: on a wide screen it stands
/// at the bottom in the middle, between the stick and the thumb buttons; on a tall one, under the
/// shop's card at the right, clear of the status card.
class CustomerCardPlace : public Component {
public:
    Ref<GameObject> canvas, card;

private:
    // Places the card again only when the screen changes between tall and wide. placed_ forces the
    // first pass, since tall_ starts false and a wide screen would otherwise look already handled.
    // A square screen counts as wide. On a tall one the card starts 414 down, 80 below the shop
    // panel, which ends at 222 + 112 = 334.
    void onAfterFrame() override {
        GameObject* c = canvas.get();
        GameObject* k = card.get();
        if (!c || !k) return;
        const Vec2 size = UiSystem::screenCanvasSize(c->get<Canvas>());
        const bool tall = size.y > size.x;
        if (tall == tall_ && placed_) return;
        tall_ = tall;
        placed_ = true;
        if (tall)
            rectOf(*k).place({1, 1}, {460, 150}, {-16, -414});
        else
            rectOf(*k).place({0.5f, 0}, {460, 150}, {0, 40});
    }
    bool tall_ = false, placed_ = false;
};

}  // namespace

// Builds the shop panel, the customer's card, the hire board and the agent's time bar, then hands
// them to the shop. With no shop they are built with empty texts, their taps do nothing and they
// stay hidden.
void buildShopPanel(Scene& scene, GameObject& canvas, const ShopScreenParts& p) {
    ShopSimulator* shop = p.shop;
    // Under the gun's card at the top right, and short enough to end above the interact button
    // at any width: the name, the figures on one row, and the three buttons side by side (the
    // agent's by its icon alone).
    GameObject& panel = card(canvas, "Shop Panel", {1, 1}, {300, 112}, {-32, -222});
    Label& name = text(panel, "Shop Name", shop ? shop->_shopName : "", 24, {0, 1}, {260, 28}, {20, -6});
    name.color = theme::current().accent;
    text(panel, "Customers Caption", "Customers", 15, {0, 1}, {86, 20}, {20, -36}).color =
        theme::current().textMuted;
    Label& customers = text(panel, "Customers", "0", 18, {0, 1}, {48, 22}, {106, -35});
    text(panel, "Acceptance Caption", "Served", 15, {0, 1}, {56, 20}, {164, -36}).color =
        theme::current().textMuted;
    Label& served = text(panel, "Acceptance", "100%", 18, {0, 1}, {64, 22}, {220, -35});
    // The three buttons fill the row of a panel 300 wide with gaps of 6: 20 to 142, 148 to 242 and
    // 248 to 292. Widening one means moving those after it.
    Button& toggle =
        button(panel, "Open Shop", "Turn On", Kind::Primary, "storefront", {0, 1}, {122, 44}, {20, -62});
    Button& till =
        button(panel, "Empty Till", "Till 0$", Kind::Gain, "payments", {0, 1}, {94, 44}, {148, -62});
    Button& hire = theme::iconButton(panel, "Hire", "person", 44, Kind::Secondary);
    rectOf(hire.gameObject()).place({0, 1}, {44, 44}, {248, -62});
    panel.setActive(false);
    onTap(toggle, shop, [](ShopSimulator& s) { s.ShopToggle(); });
    onTap(till, shop, [](ShopSimulator& s) { s.CheckCashier(); });
    onTap(hire, shop, [](ShopSimulator& s) { s.HirePanel(); });

    // The customer at the counter: what they want and for how much.
    GameObject& customer = card(canvas, "Customer Card", {0.5f, 0}, {460, 150}, {0, 40});
    // The placer sits on the canvas and not on the card, which is hidden at the start: it can then
    // put the card in place before it is first shown.
    auto& keep = canvas.add<CustomerCardPlace>();
    keep.canvas = canvas.ref();
    keep.card = customer.ref();
    GameObject& iconBox = makeElement(customer, "Wanted Icon");
    rectOf(iconBox).place({0, 0.5f}, {118, 118}, {16, 0});
    auto& icon = iconBox.add<ImageView>();
    icon.preserveAspect = true;
    icon.cornerRadius = 14;
    text(customer, "Wants Caption", "A customer wants", 18, {0, 1}, {300, 24}, {150, -14}).color =
        theme::current().textMuted;
    Label& wanted = text(customer, "Wanted Goods", "", 26, {0, 1}, {200, 32}, {150, -38});
    Label& price = text(customer, "Wanted Price", "", 26, {1, 1}, {100, 32}, {-16, -38}, HAlign::Right);
    price.color = theme::current().gain;
    Button& sell = button(customer, "Sell", "Sell", Kind::Gain, "attach_money", {0, 0}, {140, 56}, {150, 16});
    Button& reject =
        button(customer, "Reject", "Reject", Kind::Refusal, "close", {1, 0}, {140, 56}, {-16, 16});
    customer.setActive(false);
    onTap(sell, shop, [](ShopSimulator& s) { s.SellProduct(); });
    onTap(reject, shop, [](ShopSimulator& s) { s.Reject(); });

    // The hire board.
    GameObject& board = card(canvas, "Hire Board", {0.5f, 0.5f}, {560, 330}, {0, 0});
    text(board, "Hire Title", "Help wanted", 32, {0, 1}, {400, 40}, {24, -18}).color =
        theme::current().accent;
    GameObject& face = makeElement(board, "Agent Picture");
    rectOf(face).place({0, 1}, {120, 120}, {24, -72});
    auto& faceImage = face.add<ImageView>();
    faceImage.cornerRadius = 60;
    faceImage.color = theme::current().cardRaised;
    // The board shows the first agent only, and its texts are written once, here: a later change
    // to the shop's list does not reach them. With an empty list the board has blank lines. The
    // pointer goes into the shop's own list and is used only while building.
    const ShopAgents* agent = shop && !shop->agents.empty() ? &shop->agents.front() : nullptr;
    text(board, "Agent Name", agent ? agent->AgentName : "", 26, {0, 1}, {380, 32}, {164, -72});
    text(board, "Agent CV", agent ? agent->CV : "", 19, {0, 1}, {370, 90}, {164, -108}).color =
        theme::current().textMuted;
    text(board, "Agent Terms",
         agent ? fmt::format("Sells for you for {} s; paid {}$ at the end.", agent->Duration, agent->Salary)
               : "",
         19, {0, 1}, {510, 28}, {24, -206});
    Button& take =
        button(board, "Hire Agent", "Hire", Kind::Primary, "check_circle", {0, 0}, {220, 60}, {24, 20});
    Button& close =
        button(board, "Close Hire Board", "Close", Kind::Secondary, "close", {1, 0}, {160, 60}, {-24, 20});
    board.setActive(false);
    // Index 0 is the agent the board describes. Showing another one means changing both this and
    // the front() above.
    onTap(take, shop, [](ShopSimulator& s) { s.HireAgent(0); });
    onTap(close, shop, [](ShopSimulator& s) { s.HirePanelHide(); });
    if (agent && agent->ProfileID) faceImage.sprite = Sprite::whole(agent->ProfileID);

    // The agent's time left: a bar in a chip, shown while he works.
    GameObject& work = card(canvas, "Agent At Work", {0, 1}, {212, 58}, {32, -372});
    text(work, "Agent Caption", "Agent at work", 18, {0, 1}, {200, 24}, {16, -6}).color =
        theme::current().textMuted;
    // The fill hangs straight under the chip: the shop shows the fill's parent while he works.
    GameObject& track = makeElement(work, "Agent Time Track");
    rectOf(track).place({0, 0}, {180, 14}, {16, 10});
    auto& trackImage = track.add<ImageView>();
    trackImage.color = Color(1, 1, 1, 0.15f);
    trackImage.cornerRadius = 7;
    // The same size and place as the track, and made after it, so the coloured bar lies over the
    // pale one. It is a sibling of the track, not its child: under the track, its parent would be
    // the track and the chip would not be shown.
    GameObject& fill = makeElement(work, "Agent Time");
    rectOf(fill).place({0, 0}, {180, 14}, {16, 10});
    ImageView& left = fill.add<ImageView>();
    left.color = theme::current().accent;
    left.cornerRadius = 7;
    left.type = ImageType::Filled;
    left.fillMethod = FillMethod::Horizontal;
    work.setActive(false);

    // The keeper sits apart from the panel, so that it runs while the panel is hidden.
    GameObject& keeperHost = scene.create("Shop Panel Keeper");
    auto& k = keeperHost.add<ShopPanelKeeper>();
    k.shop = shop;
    k.panel = panel.ref();
    // The till's amount is the button's own caption, so "Till 0$" is replaced by the keeper on its
    // first frame with a shop.
    k.till = captionOf(till);
    // The zone gets the component that reports the player and also a reference to the panel.
    // Whatever the zone does with it, a keeper with a shop hides the panel again while the shop is
    // not owned.
    if (p.shopZone) {
        p.shopZone->gameObject().add<ShopPresence>().keeper = &k;
        p.shopZone->Ui = panel.ref();
    }

    if (shop) {
        shop->t_shopname = &name;
        shop->t_totalCustomer = &customers;
        // t_money is bound to the "Served" figure, which starts at "100%", and not to the till,
        // whose caption the keeper writes.
        shop->t_money = &served;
        shop->t_status = captionOf(toggle);
        shop->shopToggleButton = &toggle;
        shop->hireAgentButton = &take;
        // The shop knows these two by position: 0 is the customer's card, 1 the hire board. Keep
        // the order.
        shop->panels = {customer.ref(), board.ref()};
        shop->productIcon = &icon;
        shop->t_productName = &wanted;
        shop->t_price = &price;
        shop->agentCooldownUI = &left;
    }
}

// Builds the two steps of a purchase: the offer, whose Buy calls BuyShop, and the naming panel,
// whose confirm calls SetupShop. Both start hidden; the sale zone gets the offer's root and the
// shop gets both.
void buildPurchase(GameObject& canvas, const ShopScreenParts& p) {
    ShopSimulator* shop = p.shop;
    // An empty parent over the whole canvas gives the offer and the price note a single switch,
    // while OfferGate picks which of them is seen.
    GameObject& offerRoot = makeElement(canvas, "Shop Offer");
    rectOf(offerRoot).stretch();
    GameObject& offer = card(offerRoot, "Buy This Shop", {0.5f, 0.5f}, {520, 210}, {0, 40});
    text(offer, "Offer Title", "This shop is for sale", 30, {0, 1}, {470, 40}, {24, -18}).color =
        theme::current().accent;
    text(offer, "Offer Text",
         fmt::format("Shelves, a counter, a till and a laptop for orders. {}$.", kShopPrice), 21, {0, 1},
         {470, 60}, {24, -66});
    Button& buy = button(offer, "Buy", "Buy", Kind::Gain, "storefront", {0, 0}, {200, 60}, {24, 20});
    Button& later =
        button(offer, "Not Now", "Not now", Kind::Secondary, "close", {1, 0}, {180, 60}, {-24, 20});
    GameObject& note = card(offerRoot, "Shop Price Note", {0.5f, 0.5f}, {520, 110}, {0, 40});
    text(note, "Price Note Text",
         fmt::format("This shop is for sale for {}$. Come back when you have it.", kShopPrice), 22,
         {0.5f, 0.5f}, {470, 70}, {0, 0}, HAlign::Center);
    // The note only tells: the view still turns under it.
    note.add<PassTouches>();
    // The gate sits on the root it serves, so it works only while the offer is open and decides
    // afresh each time it opens.
    auto& gate = offerRoot.add<OfferGate>();
    gate.shop = shop;
    gate.services = p.services;
    gate.offer = offer.ref();
    gate.shortNote = note.ref();
    offerRoot.setActive(false);

    GameObject& setup = card(canvas, "Name Your Shop", {0.5f, 0.5f}, {540, 240}, {0, 40});
    text(setup, "Setup Title", "Name your shop", 30, {0, 1}, {470, 40}, {24, -18}).color =
        theme::current().accent;
    InputField& field =
        theme::inputField(setup, "Shop Name Field", "Shop name", ContentType::Standard, {490, 64});
    rectOf(field.gameObject()).place({0, 1}, {490, 64}, {24, -70});
    Button& confirm = button(setup, "Buy Shop", "Buy Shop", Kind::Gain, "check", {0, 0}, {220, 60}, {24, 20});
    Button& cancel =
        button(setup, "Cancel Purchase", "Cancel", Kind::Secondary, "close", {1, 0}, {180, 60}, {-24, 20});
    setup.setActive(false);
    auto* setupRef = &setup;
    onTap(buy, shop, [](ShopSimulator& s) { s.BuyShop(); });
    onTap(later, shop, [](ShopSimulator& s) { s.CancelShopBuy(); });
    onTap(confirm, shop, [](ShopSimulator& s) { s.SetupShop(); });
    // Cancelling the name only hides this panel and calls nothing on the shop, unlike "Not now",
    // which goes through CancelShopBuy. It therefore works without a shop too.
    cancel.onClick.subscribe([setupRef] { setupRef->setActive(false); }, &cancel);
    if (shop) {
        shop->buyShopPanelUIPrimary = offerRoot.ref();
        shop->setupPanel = setup.ref();
        shop->shopNameInput = &field;
    }
    if (p.forSale) p.forSale->ui = offerRoot.ref();
}

void buildMissionLine(Scene& scene, GameObject& canvas, const ShopScreenParts& p) {
    const float w = p.missionLineWidth;
    // A narrow line takes a third line of text.
    const float h = w < 500 ? 108 : 86;
    GameObject& line = card(canvas, "Mission Display", p.missionLineAnchor, {w, h}, p.missionLineAt);
    Label& icon = theme::icon(line, "Mission Icon", "flag", 30, theme::current().accent);
    rectOf(icon.gameObject()).place({0, 0.5f}, {36, 36}, {16, 0});
    Label& name = text(line, "Mission Name", "", 24, {0, 1}, {w - 80, 30}, {62, -10});
    name.color = theme::current().accent;
    // The text box follows from the line's size. A width of 480 gives a height of 108, a box of
    // 400 by 66 and the smaller text; a width of 600 gives 86, a box of 520 by 44 and the larger
    // one. Of the 80 taken off the width, 62 clear the icon on the left and 18 stay free on the
    // right.
    Label& about =
        text(line, "Mission Description", "", w < 500 ? 17 : 19, {0, 1}, {w - 80, h - 42}, {62, -40});
    line.setActive(false);
    if (auto* m = p.missions) {
        m->MissionDisplay = line.ref();
        m->MissionName = &name;
        m->MissionDescription = &about;
        // The component has an object of its own because it hides the card: on the card it would
        // stop with it and could never show it again.
        auto& keep = scene.create("Mission Line").add<MissionLine>();
        keep.missions = m;
        keep.card = line.ref();
    }
}

void buildInventory(Scene& scene, GameObject& canvas, const ShopScreenParts& p) {
    Button& open = theme::iconButton(canvas, "Inventory Button", "inventory", 76);
    rectOf(open.gameObject()).place({1, 1}, {76, 76}, {-224, -32});
    GameObject& panel = card(canvas, "Inventory Panel", {0.5f, 0.5f}, {520, 400}, {0, 0});
    text(panel, "Inventory Title", "Inventory", 30, {0, 1}, {300, 40}, {24, -18}).color =
        theme::current().accent;
    ScrollView& list = theme::scrollList(panel, "Inventory List", {472, 250}, 10);
    rectOf(list.gameObject()).place({0, 1}, {472, 250}, {24, -70});
    Label& empty = text(panel, "Inventory Empty", "Nothing here yet.", 22, {0.5f, 0.5f}, {400, 40}, {0, 10},
                        HAlign::Center);
    Button& close =
        button(panel, "Close Inventory", "Close", Kind::Secondary, "close", {1, 0}, {160, 56}, {-24, 16});
    // Static, because the display keeps a pointer to the template and makes rows from it after
    // this function has returned. The builder captures nothing from the scene, so the one template
    // serves each later call as well.
    static const Template row("Inventory Row", [](GameObject& root) {
        rectOf(root).setSize({472, 76});
        GameObject& c = theme::card(root, "Row Card", {472, 76});
        rectOf(c).stretch();
        auto& view = root.add<facilities::inventory::InventoryRowView>();
        view.nameLabel = &text(c, "Item Name", "", 24, {0, 0.5f}, {220, 32}, {18, 0});
        view.amountLabel = &text(c, "Item Amount", "", 22, {0, 0.5f}, {80, 32}, {240, 0});
        Button& use = button(c, "Use Item", "Place", Kind::Primary, "place", {1, 0.5f}, {140, 56}, {-12, 0});
        view.useButton = &use;
        // The caption is bound apart from the button so that a row can replace the word "Place"
        // with another.
        view.useLabel = captionOf(use);
    });
    auto& display = panel.add<facilities::inventory::InventoryDisplay>();
    display.inventory = p.inventory;
    display.user = p.user;
    display.panel = panel.ref();
    // A list without a content object gives the display an empty reference instead of a crash
    // here.
    display.content = list.content ? list.content->gameObject().ref() : nullptr;
    display.rowTemplate = &row;
    display.emptyNote = empty.gameObject().ref();
    panel.setActive(false);
    Ui_Manager* ui = p.panels;
    onTap(open, ui, [](Ui_Manager& u) { u.OpenInvenotoryUI(); });
    onTap(close, ui, [](Ui_Manager& u) { u.CloseInvenotoryUI(); });
    // The panels' manager holds the display, not the card, so the open and close buttons reach the
    // inventory through it. Without a manager both buttons do nothing and the panel stays hidden.
    if (ui) ui->InventoryUI = &display;
    (void)scene;
}

}  // namespace

// Builds the parts on one canvas and returns it. The mission line is on a second canvas, so hiding
// the returned one does not hide it. The purses and the inventory are optional; without the purses
// flag, the services' Money and the hub's moneyTMP are not bound here.
GameObject& buildShopScreens(Scene& scene, const ShopScreenParts& parts) {
    GameObject& canvas = theme::canvas(scene, "Shop Canvas", 20);
    if (parts.purses) buildPurses(canvas, parts);
    // The mission line is a reading like the quest cards, so it stands with them under the
    // panels' dimming: on the shop's canvas it showed bright over the pause menu.
    buildMissionLine(scene, theme::canvas(scene, "Mission Canvas", 18), parts);
    buildCarrying(canvas, parts);
    buildShopPanel(scene, canvas, parts);
    buildPurchase(canvas, parts);
    if (parts.bag) buildInventory(scene, canvas, parts);
    return canvas;
}

}  // namespace content::screens
