/*
 * Builds the player's readings (clock, wallet, cash, health, hunger) on the HUD canvas, together
 * with the toast column, the pop-up column and a hidden information card, and hands back raw
 * pointers so that other code can write into them. Two components attached during the build carry
 * on afterwards: one turns the player's stats into bar fills, the other arranges the strip again
 * whenever the canvas changes size. The pop-up template is handed to both styles in the pop-up
 * column, while the toast template is fetched through its own function. The margin constant feeds
 * the strip, the toasts and the pop-ups alike, so changing it moves all three.
 */
#include "content/screens/hud/status_hud.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"
#include "facilities/popups/popup.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/interface/panels/destroyer.hpp"

namespace content {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Where the player's HUD puts its own pieces (canvas units at the reference size).
constexpr float kMargin = 32;
constexpr float kMinimap = 212;
// Two buttons of 76 and 24 for gaps, 176 in all; arrange() keeps this much clear at the right of a
// wide screen.
constexpr float kTopButtons = 76 * 2 + 24;
constexpr float kStripHeight = 64;
constexpr float kFont = 22;

const Color kHealthRed = Color::hex(0xe0525a);
const Color kHungerAmber = Color::hex(0xf0a53a);

// Reuses a LayoutElement that is already there, so a second call replaces the earlier size instead
// of adding a rival component.
void prefer(GameObject& o, Vec2 size) {
    auto* e = o.get<ui::LayoutElement>();
    if (!e) e = &o.add<ui::LayoutElement>();
    e->preferredSize = size;
}

ui::Label& text(GameObject& parent, const char* name, const char* value, float width, Color colour,
                ui::HAlign align = ui::HAlign::Left, bool bold = false) {
    // The font size set here is a starting value: the money pop-up raises it to 28 after this
    // returns. With wrapping off, bestFit is what lets a long number shrink, down to 14, instead
    // of breaking onto a second line.
    ui::Label& l = theme::label(parent, name, value, kFont, align);
    l.color = colour;
    l.style.bold = bold;
    l.style.wrap = false;
    l.style.bestFit = true;
    l.style.minSize = 14;
    prefer(l.gameObject(), {width, 36});
    return l;
}

/// One reading: an icon, then its words and numbers side by side.
GameObject& reading(GameObject& parent, const char* name, const char* iconName, Color iconColour,
                    float width) {
    // The icon is added before the function returns, so whatever the caller adds next lands to its
    // right. The height of 40 is also counted in the tall card's height in arrange(), so the two
    // must change together.
    GameObject& o = ui::makeElement(parent, name);
    auto& row = o.add<ui::HorizontalLayout>();
    row.spacing = 6;
    row.childAlignment = ui::Alignment::MiddleLeft;
    row.controlChildWidth = row.controlChildHeight = true;
    prefer(o, {width, 40});
    theme::icon(o, "Icon", iconName, 26, iconColour).raycastTarget = false;
    return o;
}

ui::ImageView& meter(GameObject& parent, const char* name, Color fill, float width) {
    ui::ImageView& bar = theme::bar(parent, name, 1, fill, {width, 12});
    // The bar's fill sits inside a track, and it is the track that the row lays out, so the
    // preferred size goes on the parent of the returned image.
    prefer(bar.gameObject().transform().parent()->gameObject(), {width, 12});
    return bar;
}

/// A view that writes a pop-up's two texts into its labels.
class PopupCard : public facilities::popups::PopupView {
public:
    engine::Ref<ui::Label> title, line;
    void fill(const facilities::popups::Popup& p) override {
        PopupView::fill(p);
        // The colour is settled in two steps: the sign picks refusal or gain, then a title without
        // "$" overrides both with the accent. So "-$" gets refusal, "+$" gets gain, and a plain
        // notice gets the accent even if it begins with "-". An empty title also ends as accent,
        // and the emptiness test keeps title[0] from being read.
        if (auto* t = title.get()) {
            t->text = p.title;
            const bool minus = !p.title.empty() && p.title[0] == '-';
            t->color = minus ? theme::current().refusal : theme::current().gain;
            if (p.title.find('$') == std::string::npos) t->color = theme::current().accent;
        }
        if (auto* l = line.get()) l->text = p.text;
    }
};

}  // namespace

const engine::Template& toastTemplate() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for callers that keep it.
    static const engine::Template t("Toast", [](GameObject& root) {
        root.add<ui::RectTransform>().place({0.5f, 1}, {520, 52});
        auto& bg = root.add<ui::ImageView>();
        bg.color = theme::current().card;
        bg.cornerRadius = 18;
        bg.shadowColor = Color(0, 0, 0, 0.35f);
        bg.raycastTarget = false;
        prefer(root, {520, 52});
        ui::Label& l = theme::label(root, "Text", "", kFont, ui::HAlign::Center);
        ui::rectOf(l.gameObject()).stretch(18, 4, 18, 4);
        l.style.bestFit = true;
        l.style.minSize = 14;
        auto& d = root.add<Destroyer>();
        // The label starts empty, and this reference is how Destroyer reaches it.
        d.noti = engine::Ref<ui::Label>(&l);
    });
    return t;
}

const engine::Template& moneyPopupTemplate() {
    static const engine::Template t("Money Popup", [](GameObject& root) {
        root.add<ui::RectTransform>().place({1, 1}, {240, 60});
        auto& bg = root.add<ui::ImageView>();
        bg.color = theme::current().card;
        bg.cornerRadius = 18;
        bg.shadowColor = Color(0, 0, 0, 0.35f);
        bg.raycastTarget = false;
        prefer(root, {240, 60});
        auto& row = root.add<ui::HorizontalLayout>();
        row.padding = {16, 16, 6, 6};
        row.spacing = 10;
        row.childAlignment = ui::Alignment::MiddleCenter;
        // The card finds its labels through the two references set at the end of this builder;
        // fill() skips a label whose reference is empty.
        auto& card = root.add<PopupCard>();
        ui::Label& title = text(root, "Title", "", 70, theme::current().gain, ui::HAlign::Right, true);
        title.style.size = 28;
        ui::Label& line = text(root, "Amount", "", 130, theme::current().text);
        line.style.size = 28;
        card.title = engine::Ref<ui::Label>(&title);
        card.line = engine::Ref<ui::Label>(&line);
    });
    return t;
}

StatusHud buildStatusHud(engine::Scene& scene, Hud& hud) {
    (void)scene;
    StatusHud s;
    // The canvas and the minimap must exist before this is called: the canvas is dereferenced here
    // and the minimap at the end, both without a check.
    GameObject& canvas = *hud.canvas;
    const theme::Theme& th = theme::current();

    // This size and the row settings below are starting values; StatusLayout replaces the size,
    // padding, spacing and alignment when it starts.
    GameObject& strip = theme::card(canvas, "Status", {780, kStripHeight});
    strip.get<ui::ImageView>()->raycastTarget = false;
    strip.get<ui::ImageView>()->cornerRadius = 20;
    auto& row = strip.add<ui::HorizontalLayout>();
    row.padding = {14, 14, 6, 6};
    row.spacing = 12;
    row.childAlignment = ui::Alignment::MiddleCenter;
    s.strip = &strip;

    GameObject& clock = reading(strip, "Clock", "schedule", th.accent, 104);
    s.clock = &text(clock, "Time", "12:00", 66, th.text, ui::HAlign::Left, true);
    // The clock itself is a button with no look of its own: the console's hidden knock.
    auto& knock = clock.add<ui::ImageView>();
    knock.color = Color(1, 1, 1, 0);
    s.clockTap = &clock.add<ui::Button>();
    s.clockTap->tints = {};
    s.clockTap->tints.pressed = Color(1, 1, 1, 1);

    GameObject& wallet = reading(strip, "Wallet", "wallet", th.accent, 184);
    text(wallet, "Caption", "Wallet", 64, th.textMuted);
    // The amount must stay bare digits (purchases read it back), so its "$" is a label of its
    // own, set close against it.
    GameObject& sum = ui::makeElement(wallet, "Sum");
    auto& sumRow = sum.add<ui::HorizontalLayout>();
    sumRow.spacing = 1;
    sumRow.childAlignment = ui::Alignment::MiddleRight;
    sumRow.controlChildWidth = sumRow.controlChildHeight = true;
    // 66 for the digits, 1 of spacing and 13 for the "$" make exactly 80.
    prefer(sum, {80, 36});
    s.wallet = &text(sum, "Amount", "0", 66, th.text, ui::HAlign::Right, true);
    text(sum, "Dollar", "$", 13, th.text, ui::HAlign::Left, true);

    GameObject& cash = reading(strip, "Cash", "payments", th.gain, 158);
    text(cash, "Caption", "Cash", 48, th.textMuted);
    s.cash = &text(cash, "Amount", "0$", 76, th.text, ui::HAlign::Left, true);

    GameObject& health = reading(strip, "Health", "favorite", kHealthRed, 146);
    ui::ImageView& healthFill = meter(health, "Health Bar", kHealthRed, 70);
    s.health = &text(health, "Value", "100", 40, th.text, ui::HAlign::Right);

    GameObject& hunger = reading(strip, "Hunger", "restaurant", kHungerAmber, 146);
    ui::ImageView& hungerFill = meter(hunger, "Hunger Bar", kHungerAmber, 70);
    s.hunger = &text(hunger, "Value", "100", 40, th.text, ui::HAlign::Right);

    // The stats reference is not set here. Until it is, the component returns early and both bars
    // keep the full fill that meter() gave them.
    auto& bars = strip.add<VitalsBars>();
    bars.healthFill = engine::Ref<ui::ImageView>(&healthFill);
    bars.hungerFill = engine::Ref<ui::ImageView>(&hungerFill);

    // Toasts stack down from under the strip; the newest is at the bottom of the stack.
    GameObject& toasts = ui::makeElement(canvas, "Notifications");
    // The top edge lies 32 + 64 + 18 = 114 below the canvas top. Four toasts of 52 with three gaps
    // of 8 take 232 of the 260 height; a fifth would need 292.
    ui::rectOf(toasts).place({0.5f, 1}, {540, 260}, {0, -(kMargin + kStripHeight + 18)});
    auto& column = toasts.add<ui::VerticalLayout>();
    column.spacing = 8;
    column.childAlignment = ui::Alignment::UpperCenter;
    column.controlChildWidth = column.controlChildHeight = true;
    s.toasts = &toasts;

    GameObject& popups = ui::makeElement(canvas, "Popups");
    // The column starts 32 + 76 + 18 = 126 down, which clears the 76-high buttons with 18 to
    // spare.
    ui::rectOf(popups).place({1, 1}, {260, 220}, {-kMargin, -(kMargin + 76 + 18)});
    auto& popupColumn = popups.add<ui::VerticalLayout>();
    popupColumn.spacing = 8;
    popupColumn.childAlignment = ui::Alignment::UpperRight;
    for (const char* id : {"MoneyNotification", "SideNotification"}) {
        GameObject& holder = ui::makeElement(popups, id);
        prefer(holder, {240, 60});
        auto& v = holder.add<ui::VerticalLayout>();
        v.spacing = 8;
        v.childAlignment = ui::Alignment::UpperRight;
        auto& style = holder.add<facilities::popups::PopupStyle>();
        style.styleId = id;
        // Both styles share one template. Storing its address is sound because the template is a
        // static that outlives the HUD.
        style.variations = {&moneyPopupTemplate()};
        style.seconds = 2.2f;
        style.maxShown = 2;
    }
    s.popups = &popups;

    // The places' information card.
    GameObject& info = theme::card(canvas, "Info Panel", {460, 96});
    info.get<ui::ImageView>()->raycastTarget = false;
    auto& infoColumn = info.add<ui::VerticalLayout>();
    infoColumn.padding = {20, 20, 10, 10};
    infoColumn.spacing = 2;
    infoColumn.controlChildWidth = infoColumn.forceExpandWidth = true;
    s.infoTitle = &theme::label(info, "Info Title", "", 24);
    s.infoTitle->style.bold = true;
    s.infoTitle->color = th.accent;
    // The column sets the width (controlChildWidth with forceExpandWidth), so just the height
    // matters here. The heights fill the card exactly: 10 + 30 + 2 + 44 + 10 = 96.
    prefer(s.infoTitle->gameObject(), {-1, 30});
    s.infoText = &theme::label(info, "Info Text", "", 19);
    s.infoText->color = th.text;
    s.infoText->style.bestFit = true;
    s.infoText->style.minSize = 13;
    prefer(s.infoText->gameObject(), {-1, 44});
    info.setActive(false);
    s.info = &info;

    auto& layout = canvas.add<StatusLayout>();
    layout.canvas = engine::Ref<GameObject>(&canvas);
    layout.strip = engine::Ref<GameObject>(&strip);
    layout.popups = engine::Ref<GameObject>(&popups);
    for (GameObject* item : {&clock, &wallet, &cash, &health, &hunger}) layout.items.emplace_back(item);

    // The readings sit under the buttons, so a button is never covered by them.
    strip.transform().setSiblingIndex(hud.minimap->transform().siblingIndex() + 1);
    return s;
}

// Health and hunger count from 0 to 100 and become a fraction: 45 gives 0.45, while 130 is held at
// 1 and -5 at 0. The numbers beside the bars are not written here.
void VitalsBars::onAfterFrame() {
    const PlayerDatas* p = stats.get();
    if (!p) return;
    if (auto* f = healthFill.get()) f->fillAmount = std::clamp(p->health / 100.0f, 0.0f, 1.0f);
    if (auto* f = hungerFill.get()) f->fillAmount = std::clamp(p->hunger / 100.0f, 0.0f, 1.0f);
}

void StatusLayout::arrange(bool force) {
    GameObject* c = canvas.get();
    if (!c) return;
    // The size is compared on each frame, so a rotation or window resize is noticed without an
    // event. onStart forces the first pass, whatever size_ holds.
    const Vec2 size = ui::UiSystem::screenCanvasSize(c->get<ui::Canvas>());
    if (!force && size == size_) return;
    // The size is remembered before the strip is looked up, so a strip missing on this pass is not
    // tried again until the size changes.
    size_ = size;
    // A square canvas counts as wide.
    const bool tall = size.y > size.x;
    portrait_ = tall;
    if (GameObject* s = strip.get()) {
        auto& rt = ui::rectOf(*s);
        // The row was added as a HorizontalLayout and is fetched through LinearLayout, whose
        // vertical flag turns the same component into a column. The strip must keep that layout,
        // as the pointer is used unchecked.
        auto* layout = s->get<ui::LinearLayout>();
        if (tall) {
            // A card under the minimap, one reading a row.
            layout->vertical = true;
            layout->childAlignment = ui::Alignment::UpperLeft;
            layout->padding = {16, 16, 12, 12};
            layout->spacing = 4;
            // The height is 24 of padding, five rows of 40 and four gaps of 4, 240 in all; a sixth
            // reading would need another 44. The top lies 32 + 212 + 14 = 258 down.
            rt.place({0, 1}, {kMinimap, 12 * 2 + 5 * 40 + 4 * 4}, {kMargin, -(kMargin + kMinimap + 14)});
        } else {
            layout->vertical = false;
            layout->childAlignment = ui::Alignment::MiddleCenter;
            layout->padding = {14, 14, 6, 6};
            layout->spacing = 12;
            const float left = kMargin + kMinimap + 20;
            const float right = kMargin + kTopButtons + 20;
            // The strip takes what is left between the minimap and the buttons: 264 is kept at the
            // left and 228 at the right, so a canvas 1280 wide gives 788. Below 792 the floor of
            // 300 applies and the strip may reach under the buttons.
            const float width = std::max(300.0f, size.x - left - right);
            // Half the difference between 76 and 64 is added to the margin, so the strip starts 38
            // down and is centred on the taller buttons.
            rt.place({0, 1}, {width, kStripHeight}, {left, -kMargin - (76 - kStripHeight) * 0.5f});
        }
    }
    // The toasts and the information card are placed with the other cards on the play screen.
    (void)popups;
}

}  // namespace content
