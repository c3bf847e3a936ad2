/*
 * Turns the facility's AdScreen into interface objects under one canvas, and taps on them back
 * into calls on the facility. sync drives it: the screen is boiled down to a signature string, and
 * only when that differs from the last one built are the canvas's children destroyed and made
 * again. The reward countdown is left out of the signature and written into its chip on each sync,
 * so a running clock costs no rebuild. Button handlers hold the facility by reference, so it has
 * to outlive the canvas.
 */
#include "facilities/ads/detail/ad_view.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"
#include "facilities/ads/detail/artwork.hpp"

namespace facilities::ads::detail {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

/// What the view shows, in a word: when it changes, the view is built again.
std::string signature(const AdScreen& s, bool portrait) {
    std::string sig = s.inspector ? "inspector;" : "";
    // Empty means nothing to show, which sync takes as the order to hide. The orientation is added
    // only after this test, or turning an idle screen would count as something to show.
    if (sig.empty() && !s.card && s.banners.empty()) return sig;
    sig += portrait ? "portrait;" : "landscape;";
    // Anything that changes how a card or banner is laid out belongs in the signature, or the old
    // objects stay up. A value that changes every frame must stay out, which is why
    // rewardSecondsLeft is missing here.
    if (s.card)
        sig += fmt::format("card {} {} {} {};", formatName(s.card->format), s.card->creative.id, s.card->test,
                           s.card->rewarded);
    for (auto& b : s.banners)
        sig += fmt::format("banner {} {} {};", b.creative.id, static_cast<int>(b.position), b.test);
    return sig;
}

// Anchors run from 0 to 1 with y pointing up, so 1 is the top edge. buildBanner compares this y
// exactly with 1 and 0 to decide which way to push a banner in from its edge.
Vec2 anchorFor(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

// Places words from the parent's top left corner, so a negative y in `at` moves them down. Long
// words shrink to fit the box, to no less than 60% of the size asked for: 44 may drop to 26.4.
// Rich text is off, so markup in an advertisement's words is shown as written.
ui::Label& text(GameObject& parent, const char* name, const std::string& words, float size, Color colour,
                Vec2 at, Vec2 box, bool bold = false) {
    auto& l = theme::label(parent, name, words, size);
    ui::rectOf(l.gameObject()).place({0, 1}, box, at);
    l.color = colour;
    l.style.bold = bold;
    l.style.vAlign = ui::VAlign::Top;
    l.style.bestFit = true;
    l.style.minSize = size * 0.6f;
    l.style.richText = false;
    return l;
}

/// A small rounded tag: "Ad", "Test ad", the reward countdown.
GameObject& chip(GameObject& parent, const char* name, const std::string& words, Color back, Color ink,
                 Vec2 anchor, Vec2 size, Vec2 at, std::string_view iconName = {}) {
    GameObject& o = ui::makeElement(parent, name);
    ui::rectOf(o).place(anchor, size, at);
    auto& img = o.add<ui::ImageView>();
    img.color = back;
    // Half the height makes the ends full half circles. The other sizes follow the height too: a
    // chip 34 high gets text of 17 that may shrink to 10.2.
    img.cornerRadius = size.y / 2;
    img.raycastTarget = false;
    auto& row = o.add<ui::HorizontalLayout>();
    row.padding = {12, 12, 2, 2};
    row.spacing = 6;
    row.childAlignment = ui::Alignment::MiddleCenter;
    row.controlChildHeight = true;
    row.forceExpandHeight = true;
    if (!iconName.empty()) theme::icon(o, "Icon", iconName, size.y * 0.6f, ink);
    // updateCountdown finds this label by the name "Text", so the two must change together.
    auto& l = theme::label(o, "Text", words, size.y * 0.5f, ui::HAlign::Center);
    l.color = ink;
    l.style.bold = true;
    l.style.wrap = false;
    l.style.richText = false;
    l.style.bestFit = true;
    l.style.minSize = size.y * 0.3f;
    return o;
}

}  // namespace

// One texture per advertisement id, kept as long as the view, so a rebuild reuses it. Since the id
// alone is the key, a changed picture or colour under the same id would not show.
engine::TexturePtr AdView::artwork(const HouseAd& ad) {
    auto& t = textures_[ad.id];
    if (!t) {
        auto painted = artworkFor(ad);
        t = std::make_shared<engine::Texture>(*painted, engine::TextureFilter::Linear,
                                              engine::TextureWrap::Clamp);
    }
    return t;
}

// Returns the canvas, making it on first use or after the old one is gone, and null while there is
// no scene to put it in.
GameObject* AdView::root(engine::Runtime& runtime) {
    if (auto* r = root_.get()) return r;
    if (!runtime.hasScene()) return nullptr;
    // Above every other interface, and kept across scene loads, so an advertisement shown as a
    // scene changes stays up until it is closed.
    GameObject& c = theme::canvas(runtime.scene(), "Advertising Canvas", 1000);
    runtime.scene().surviveLoad(c);
    root_ = &c;
    // A new canvas has no children. Were the old signature kept, sync would find it unchanged and
    // leave the canvas empty.
    built_.clear();
    return &c;
}

void AdView::sync(engine::Runtime& runtime, Advertising& ads) {
    if (!runtime.findSystem<ui::UiSystem>()) return;
    const AdScreen& screen = ads.screen();
    const engine::IVec2 size = runtime.findSystem<ui::UiSystem>()->screenSize();
    // Set before the signature and the build, as both depend on it. A square screen counts as
    // landscape.
    portrait_ = size.y > size.x;
    const std::string sig = signature(screen, portrait_);
    GameObject* r = root_.get();
    if (sig.empty()) {
        // The canvas is hidden, not destroyed. Clearing built_ makes the next advertisement build
        // afresh, even if it is the same one as before.
        if (r && r->activeSelf()) r->setActive(false);
        built_.clear();
        return;
    }
    r = root(runtime);
    if (!r) return;
    if (sig != built_) {
        for (engine::Transform* child : r->transform().children()) r->scene().destroy(child->gameObject());
        // The chip it refers to is among the children just destroyed. buildCard sets it again only
        // for a rewarded card, so for other cards updateCountdown finds nothing to do.
        reward_.reset();
        build(ads, *r);
        built_ = sig;
    }
    if (!r->activeSelf()) r->setActive(true);
    // Runs after the build in the same call, because a new reward chip starts with no words and
    // gets its first ones here.
    updateCountdown(screen);
}

void AdView::build(Advertising& ads, GameObject& root) {
    const AdScreen& s = ads.screen();
    // Banners come first, then the card, then the inspector, so that each lies over the ones
    // before it. The index handed on is the place in the screen's banner list, which is what
    // tapBanner expects.
    for (std::size_t i = 0; i < s.banners.size(); ++i) buildBanner(ads, root, s.banners[i], i);
    if (s.card) buildCard(ads, root, *s.card);
    if (s.inspector) buildInspector(ads, root);
}

void AdView::buildCard(Advertising& ads, GameObject& root, const AdCard& card) {
    const HouseAd& ad = card.creative;
    const Color back = Color::hex(ad.background), accent = Color::hex(ad.accent), ink = Color::hex(ad.ink);

    // The game dims behind the card, and takes no taps while it is up.
    GameObject& dim = ui::makeElement(root, "Ad Backdrop");
    ui::rectOf(dim).stretch();
    dim.add<ui::ImageView>().color = Color(0.02f, 0.01f, 0.03f, 0.78f);

    // Side by side on a landscape screen; picture above words on a portrait one.
    const bool tall = portrait_;
    GameObject& c = ui::makeElement(root, "Ad Card");
    ui::rectOf(c).place({0.5f, 0.5f}, tall ? Vec2{660, 1140} : Vec2{1000, 560});
    auto& face = c.add<ui::ImageView>();
    face.color = back;
    face.cornerRadius = 30;
    face.shadowColor = Color(0, 0, 0, 0.6f);
    face.shadowOffset = {0, -10};
    face.shadowSoftness = 40;
    face.outlineWidth = 2;
    face.outlineColor = accent.withAlpha(0.5f);

    GameObject& art = ui::makeElement(c, "Ad Artwork");
    // On the portrait card, 660 wide, the picture leaves 30 at each side and ends 630 below the
    // top, just above the words. On the landscape one it spans 30 to 530 across, and the words
    // start at 560.
    if (tall)
        ui::rectOf(art).place({0.5f, 1}, {600, 600}, {0, -30});
    else
        ui::rectOf(art).place({0, 0.5f}, {500, 500}, {30, 0});
    auto& pic = art.add<ui::ImageView>();
    pic.sprite = ui::Sprite::whole(artwork(ad));
    pic.cornerRadius = 24;
    pic.raycastTarget = false;

    chip(c, "Ad Badge", card.test ? "Test ad" : "Ad", Color(0, 0, 0, 0.55f), Color(1, 1, 1, 0.9f), {0, 1},
         {card.test ? 120.0f : 64.0f, 34}, {46, -46});

    // A rewarded card carries its countdown above the words, so they start lower.
    const float x = tall ? 40 : 560, width = tall ? 580 : 400;
    const float first = tall ? -650.0f : -38.0f;
    // The words are stacked downwards from here. On a rewarded landscape card the chip fills -38
    // to -88, the brand starts at -108, the headline at -156 and the body at -288. With its height
    // of 120 the body ends at -408, clear of the button, whose top is at -448. Changing one offset
    // means checking this sum for both orientations.
    const float top = first - (card.rewarded ? 70.0f : 32.0f);
    text(c, "Ad Brand", ad.brand, 26, accent, {x, top}, {width, 40}, true);
    text(c, "Ad Headline", ad.headline, 44, ink, {x, top - 48}, {width, tall ? 60.0f : 120.0f}, true);
    const float bodyTop = top - (tall ? 120.0f : 180.0f);
    text(c, "Ad Body", ad.body, 24, ink.withAlpha(0.82f), {x, bodyTop},
         {width, card.rewarded ? 120.0f : 150.0f});

    auto& action = theme::button(c, "Ad Action Button", ad.callToAction, theme::ButtonKind::Primary,
                                 "arrow_forward", {300, 68});
    if (tall)
        ui::rectOf(action.gameObject()).place({0.5f, 0}, {360, 72}, {0, 44});
    else
        ui::rectOf(action.gameObject()).place({0, 0}, {300, 68}, {x, 44});
    if (auto* pill = action.gameObject().get<ui::ImageView>()) pill->color = accent;
    action.onClick.subscribe([&ads] { ads.tapAction(); }, &action);

    // The close button is always there: closing a rewarded advertisement early is allowed, it
    // only forgoes the reward.
    auto& close = theme::iconButton(c, "Ad Close Button", "close", 60, theme::ButtonKind::Secondary);
    ui::rectOf(close.gameObject()).place({1, 1}, {60, 60}, {-22, -22});
    close.onClick.subscribe([&ads] { ads.tapClose(); }, &close);

    if (card.rewarded) {
        GameObject& r = chip(c, "Ad Reward", "", Color(0, 0, 0, 0.5f), theme::current().accent, {0, 1},
                             {280, 50}, {x, first}, "star");
        // Kept so that updateCountdown can reach the chip on later frames without searching the
        // card.
        reward_ = &r;
    }
    // The note fits between the body and the button: in landscape it fills -410 to -440, while the
    // body of a card without a reward ends at -400.
    if (card.format == Format::AppOpen)
        text(c, "Ad Note", "Tap the cross to return to the game", 20, ink.withAlpha(0.6f),
             {x, tall ? -980.0f : -410.0f}, {width, 30});
}

void AdView::updateCountdown(const AdScreen& s) {
    GameObject* r = reward_.get();
    if (!r || !s.card) return;
    auto* label = r->child("Text") ? r->child("Text")->get<ui::Label>() : nullptr;
    if (!label) return;
    // Rounded up, so 4.2 seconds left reads "Reward in 5" and the last part of a second still
    // reads 1.
    const std::string words =
        s.card->rewardEarned
            ? std::string("Reward earned")
            : fmt::format("Reward in {}", static_cast<int>(std::ceil(s.card->rewardSecondsLeft)));
    // Written only when the words differ, about once a second, though this runs on every sync with
    // something to show.
    if (label->text != words) label->text = words;
    label->color = s.card->rewardEarned ? theme::current().gain : theme::current().accent;
}

void AdView::buildBanner(Advertising& ads, GameObject& root, const BannerOnScreen& b, std::size_t index) {
    const HouseAd& ad = b.creative;
    // Sizes are in density-independent units: two interface units each at the 720-unit height.
    const Vec2 size{b.size.width * 2.0f, b.size.height * 2.0f};
    const Vec2 anchor = anchorFor(b.position);
    GameObject& o = ui::makeElement(root, "Ad Banner");
    // Pushed in by 10 from the top or bottom edge: down from the top, up from the bottom. A
    // centred banner is not moved, and corner banners stay flush with the side.
    ui::rectOf(o).place(anchor, size, {0, anchor.y == 1 ? -10.0f : (anchor.y == 0 ? 10.0f : 0.0f)});
    auto& face = o.add<ui::ImageView>();
    face.color = Color::hex(ad.background);
    face.cornerRadius = 16;
    face.shadowColor = Color(0, 0, 0, 0.45f);
    face.shadowSoftness = 16;
    face.outlineWidth = 1.5f;
    face.outlineColor = Color::hex(ad.accent).withAlpha(0.6f);
    // The whole banner is one button. The pictures and chips laid over it have raycastTarget off,
    // so a tap on them is not caught before it reaches the button.
    auto& button = o.add<ui::Button>();
    button.onClick.subscribe([&ads, index] { ads.tapBanner(index); }, &button);

    GameObject& art = ui::makeElement(o, "Ad Artwork");
    ui::rectOf(art).place({0, 0.5f}, {size.y - 16, size.y - 16}, {8, 0});
    auto& pic = art.add<ui::ImageView>();
    pic.sprite = ui::Sprite::whole(artwork(ad));
    pic.cornerRadius = 10;
    pic.raycastTarget = false;
    const float x = size.y + 4;
    // The 170 taken off keeps the words clear of the action chip, which is 150 wide and 14 in from
    // the right. A banner of 320 by 50 becomes 640 by 100, its words start at 104 and get a width
    // of 366.
    text(o, "Ad Brand", ad.brand, 22, Color::hex(ad.accent), {x, -12}, {size.x - x - 170, 28}, true);
    text(o, "Ad Headline", ad.headline, 24, Color::hex(ad.ink), {x, -46}, {size.x - x - 170, 40});
    chip(o, "Ad Action", ad.callToAction, Color::hex(ad.accent), Color::hex(0x1a1206), {1, 0.5f}, {150, 44},
         {-14, 0});
    chip(o, "Ad Badge", b.test ? "Test ad" : "Ad", Color(0, 0, 0, 0.45f), Color(1, 1, 1, 0.85f), {1, 1},
         {b.test ? 86.0f : 44.0f, 22}, {-14, -4});
}

void AdView::buildInspector(Advertising& ads, GameObject& root) {
    GameObject& dim = ui::makeElement(root, "Ad Backdrop");
    ui::rectOf(dim).stretch();
    dim.add<ui::ImageView>().color = Color(0, 0, 0, 0.6f);

    GameObject& card = theme::card(root, "Ad Inspector", portrait_ ? Vec2{680, 720} : Vec2{760, 600});
    // Opaque: its lines read badly over whatever panel it was opened from.
    if (auto* face = card.get<ui::ImageView>()) face->color.a = 1;
    auto& title = theme::label(card, "Title", "Advertising inspector", theme::current().titleFontSize);
    ui::rectOf(title.gameObject()).place({0, 1}, {600, 48}, {32, -28});
    title.style.bold = true;
    title.style.vAlign = ui::VAlign::Top;
    theme::icon(card, "Title Icon", "info", 36, theme::current().accent);
    ui::rectOf(*card.child("Title Icon")).place({1, 1}, {40, 40}, {-100, -30});

    GameObject& list = ui::makeElement(card, "Lines");
    ui::rectOf(list).stretch(32, 40, 32, 96);
    auto& col = list.add<ui::VerticalLayout>();
    col.spacing = 6;
    col.controlChildWidth = col.forceExpandWidth = true;
    int i = 0;
    // The lines are read once per build and are not part of the signature, so an open inspector
    // shows them as they were when it was built.
    for (const std::string& line : ads.inspectorLines()) {
        auto& l = theme::label(list, fmt::format("Line {}", ++i), line, theme::current().smallFontSize);
        l.style.richText = false;
        l.style.wrap = false;
        l.style.bestFit = true;
        // i was already raised for the name, so it counts from 1 and the first six lines get the
        // stronger colour.
        l.color = i <= 6 ? theme::current().text : theme::current().textMuted;
        l.gameObject().add<ui::LayoutElement>().preferredSize = {-1, 34};
    }
    auto& close =
        theme::iconButton(card, "Ad Inspector Close Button", "close", 56, theme::ButtonKind::Secondary);
    ui::rectOf(close.gameObject()).place({1, 1}, {56, 56}, {-22, -22});
    // The same call as the card's cross: the view does not say which of the two was closed, and
    // leaves that to the facility.
    close.onClick.subscribe([&ads] { ads.tapClose(); }, &close);
}

}  // namespace facilities::ads::detail
