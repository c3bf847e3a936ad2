#include "content/scenes/city/bindings/hud_cards.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace content::city {

using namespace engine;

namespace {

// The HUD's own measures. Wide: the minimap's corner, the readings' foot, the gun's card at the
// top right with the pop-ups beside it, the stick's touch area and the sprint button at the foot.
// Tall: the readings' column under the minimap and its foot.
constexpr float kEdge = 24, kGap = 12;
constexpr float kMinimapFoot = 32 + 212, kStripFoot = 102;
constexpr float kGunFoot = 32 + 96 + 86, kGunFromRight = 32 + 230, kPopupsFromRight = 32 + 260;
constexpr float kStickArea = 24 + 250, kSprintFromRight = 32 + 64 + 168 + 50;
constexpr float kColumnRight = 32 + 212, kColumnFoot = 498;
/// The shop's panel under the gun's card, from the right and its height with the gap above it.
constexpr float kShopPanelFromRight = 32 + 300, kShopPanelHeight = 112 + 8;
constexpr float kMissionTwoLines = 86;
constexpr Vec2 kMission{340, 108}, kTracker{360, 118}, kStory{460, 220}, kWanted{300, 58};
constexpr Vec2 kInfo{440, 92}, kFare{440, 236}, kJob{440, 270};
constexpr float kToastsWidth = 540, kToastsHeight = 116;
constexpr Vec2 kCarry{170, 160}, kHandPanel{560, 96};
constexpr float kCarryFromRight = 340, kEnterTop = 32 + 64 + 168 + 136 + 50;
constexpr Vec2 kPlaceHere{230, 84}, kPlacingButton{150, 72}, kPlacingHint{640, 34};
/// The placing buttons' row: wide, its foot; tall, above the stick's reach.
constexpr float kPlacingFoot = 60, kPlacingRowFoot = 300;
/// The shop's offer to buy it, and its note of the price.
constexpr Vec2 kShopOffer{520, 210}, kShopNote{520, 110};

bool up(const Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g && g->activeInHierarchy();
}

}  // namespace

HudCards::Places HudCards::placesFor(Vec2 size, const Shown& shown) {
    Places p;
    p.infoAside = shown.offer || shown.handPanel || shown.placing || shown.customer;
    p.storyAndOffersAside = shown.placing;
    p.offersAside = p.storyAndOffersAside || shown.customer;
    p.storyAside = p.storyAndOffersAside || shown.shopAsks || shown.browsing;
    p.missionAside = p.trackerAside = shown.browsing;
    p.shopOffer.size = kShopOffer;
    p.shopNote.size = kShopNote;
    p.carry.size = kCarry;
    p.handPanel.size = kHandPanel;
    p.mission.size = kMission;
    p.tracker.size = kTracker;
    p.wanted.size = kWanted;
    p.fareOffer.size = kFare;
    p.jobOffer.size = kJob;
    p.placeHere.size = kPlaceHere;
    p.turn.size = p.cancel.size = kPlacingButton;
    p.placingHint.size = kPlacingHint;
    if (size.y > size.x) {
        // Tall: beside the readings' column while a card fits there, then under it, in the order
        // of what asks most of the player.
        const float sideX = kColumnRight + kGap, sideWidth = size.x - kEdge - sideX;
        float sideY = kGunFoot + 8 + (shown.shopPanel ? kShopPanelHeight : 0), mainY = kColumnFoot + 16;
        p.story.size = {sideWidth, 216};
        p.info.size = {size.x - 2 * kEdge, 96};
        p.toasts.size = {sideWidth, kToastsHeight};
        // The stack has no height to spare above the thumbs: the mission line keeps two lines.
        p.mission.size.y = kMissionTwoLines;
        auto stack = [&](Place& c, bool isUp) {
            if (!isUp) return;
            if (c.size.x <= sideWidth && sideY + c.size.y <= kColumnFoot + 8) {
                c.at = {sideX, -sideY};
                sideY += c.size.y + 8;
            } else {
                c.at = {kEdge, -mainY};
                mainY += c.size.y + 8;
            }
        };
        // The placing hint heads the stack while it is up; its buttons stand above the thumbs.
        p.placingHint.size = {sideWidth, 60};
        stack(p.placingHint, shown.placing);
        // The shop's offer and its note take the same turn: one of them is up at a time.
        Place shop{{0, 0}, kShopOffer};
        stack(shop, shown.shopAsks);
        p.shopOffer.at = p.shopNote.at = shop.at;
        const float mid = size.x * 0.5f, rowTop = size.y - kPlacingRowFoot - kPlacingButton.y;
        p.cancel.at = {mid - kGap * 0.5f - kPlacingButton.x, -rowTop};
        p.turn.at = {mid + kGap * 0.5f, -rowTop};
        p.placeHere.at = {mid - kPlaceHere.x * 0.5f, -(rowTop - kGap - kPlaceHere.y)};
        stack(p.story, shown.story && !p.storyAside);
        stack(p.wanted, shown.wanted);
        // One offer at a time is up; both take the same turn.
        Place offer{{0, 0}, {kFare.x, std::max(kFare.y, kJob.y)}};
        stack(offer, shown.offer && !p.offersAside);
        p.fareOffer.at = p.jobOffer.at = offer.at;
        stack(p.handPanel, shown.handPanel);
        stack(p.info, shown.info && !p.infoAside);
        stack(p.mission, shown.mission && !p.missionAside);
        stack(p.tracker, shown.tracker && !p.trackerAside);
        stack(p.toasts, true);
        // The hands' buttons over the right thumb's, clear of the stack (whose only card as wide as
        // the screen, the information card, never comes down so far).
        p.carry.at = {size.x - kEdge - kCarry.x, -(size.y - kEnterTop - kGap - kCarry.y)};
        return p;
    }
    // Wide: the mission line under the minimap; a row under the readings with the tracker and
    // the story (as wide as the gap to the gun's card and the pop-ups allows); a second row with
    // the wanted card, unless the column under the mission line has room for it, and the toasts.
    // An offer at the foot never comes with a tracker (it is made only to a player without a
    // quest), so while one is up the toasts take the tracker's place, high above it.
    const float row = kStripFoot + kGap;
    const float left = kMinimapFoot + 20;
    const float right =
        size.x - std::max({kGunFromRight, kPopupsFromRight, shown.shopPanel ? kShopPanelFromRight : 0.0f}) -
        kGap;
    p.mission.at = {kEdge, -(kMinimapFoot + kGap)};
    p.tracker.at = {left, -row};
    const float storyX = left + kTracker.x + kGap;
    p.story.size = {std::min(kStory.x, right - storyX), kStory.y};
    p.story.at = {storyX, -row};
    const float columnY = kMinimapFoot + kGap + kMission.y + kGap;
    const bool inColumn = columnY + kWanted.y + 8 <= size.y - kStickArea;
    const float row2 = row + kStory.y + kGap;
    float x = kEdge + kMission.x + kGap;
    if (inColumn) {
        p.wanted.at = {kEdge, -columnY};
    } else {
        p.wanted.at = {x, -row2};
        if (shown.wanted) x += kWanted.x + kGap;
    }
    // The hands' buttons at the second row's right end, left of the thumbs' arc.
    p.carry.at = {size.x - kCarryFromRight - kCarry.x, -row2};
    const float row2Right = shown.carry ? p.carry.at.x - kGap : right;
    // The placing hint under the top row; its buttons in one row at the foot, the one that
    // places nearest the right thumb, below the toasts' row.
    p.placingHint.at = {(size.x - kPlacingHint.x) * 0.5f, -150};
    const float placeRight = size.x - kSprintFromRight - kGap;
    p.placeHere.at = {placeRight - kPlaceHere.x, -(size.y - kPlacingFoot - kPlaceHere.y)};
    p.turn.at = {p.placeHere.at.x - kGap - kPlacingButton.x, -(size.y - kPlacingFoot - kPlacingButton.y)};
    p.cancel.at = {p.turn.at.x - kGap - kPlacingButton.x, p.turn.at.y};
    if (shown.offer && !shown.tracker && !p.offersAside && !shown.shopAsks) {
        p.toasts.at = {left, -row};
        p.toasts.size = {kTracker.x, kToastsHeight - 4};
    } else {
        const float w = std::min(kToastsWidth, row2Right - x);
        p.toasts.size = {w, kToastsHeight - 16};
        p.toasts.at = {x + (row2Right - x - w) * 0.5f, -row2};
    }
    // The offers at the foot, left of the thumbs; the information card in the middle of the foot.
    const float offerX = size.x - kSprintFromRight - kGap - kFare.x;
    p.fareOffer.at = {offerX, -(size.y - kEdge - kFare.y)};
    p.jobOffer.at = {offerX, -(size.y - kEdge - kJob.y)};
    p.info.size = kInfo;
    p.info.at = {(size.x - kInfo.x) * 0.5f - 20, -(size.y - 26 - kInfo.y)};
    p.handPanel.at = {(size.x - kHandPanel.x) * 0.5f, -(size.y - 40 - kHandPanel.y)};
    // The shop's offer and its note in the top row, between the minimap's column and the gun's
    // card: the tracker and the story's card step aside for them, and the toasts' row below
    // stays clear.
    p.trackerAside = p.trackerAside || shown.shopAsks;
    const float shopLeft = kEdge + kMission.x + kGap;
    const float shopX = std::max(shopLeft, left + (right - left - kShopOffer.x) * 0.5f);
    p.shopOffer.at = p.shopNote.at = {shopX, -row};
    return p;
}

HudCards::Shown HudCards::shown() const {
    Shown s;
    s.mission = up(mission);
    s.tracker = up(tracker);
    s.story = up(story);
    s.wanted = up(wanted);
    s.info = up(info);
    s.offer = up(fareOffer) || up(jobOffer);
    s.handPanel = up(handPanel);
    s.placing = up(placing);
    s.shopPanel = up(shopPanel);
    s.shopAsks = up(shopOffer) || up(shopNote);
    s.customer = up(customer);
    s.browsing = up(showroom);
    if (const GameObject* c = carry.get())
        for (const auto& child : c->transform().children())
            s.carry = s.carry || child->gameObject().activeSelf();
    return s;
}

void HudCards::arrange(bool force) {
    GameObject* c = canvas.get();
    if (!c) return;
    const Vec2 size = ui::UiSystem::screenCanvasSize(c->get<ui::Canvas>());
    const Shown now = shown();
    const bool same = now.mission == shown_.mission && now.tracker == shown_.tracker &&
                      now.story == shown_.story && now.wanted == shown_.wanted && now.info == shown_.info &&
                      now.offer == shown_.offer && now.carry == shown_.carry &&
                      now.handPanel == shown_.handPanel && now.placing == shown_.placing &&
                      now.shopPanel == shown_.shopPanel && now.shopAsks == shown_.shopAsks &&
                      now.customer == shown_.customer && now.browsing == shown_.browsing;
    if (!force && size == size_ && same) return;
    size_ = size;
    shown_ = now;
    const Places p = placesFor(size, now);
    auto put = [](const Ref<GameObject>& card, const Place& at) {
        if (GameObject* g = card.get()) ui::rectOf(*g).place({0, 1}, at.size, at.at);
    };
    put(mission, p.mission);
    put(tracker, p.tracker);
    put(story, p.story);
    put(wanted, p.wanted);
    put(toasts, p.toasts);
    put(info, p.info);
    // An offer to act covers the place's description: it folds away (its zone still switches it
    // on and off) and comes back when the offer goes.
    auto fold = [](const Ref<GameObject>& card, bool aside) {
        if (GameObject* g = card.get()) g->transform().setLocalScale(aside ? Vec3(0, 0, 0) : Vec3(1, 1, 1));
    };
    fold(info, p.infoAside);
    // So do the story's card and the offers while something is placed: the placing buttons and
    // hint stand where they would.
    fold(story, p.storyAside);
    fold(tracker, p.trackerAside);
    fold(mission, p.missionAside);
    fold(fareOffer, p.offersAside);
    fold(jobOffer, p.offersAside);
    put(fareOffer, p.fareOffer);
    put(jobOffer, p.jobOffer);
    put(carry, p.carry);
    put(handPanel, p.handPanel);
    put(placeHere, p.placeHere);
    put(turn, p.turn);
    put(cancel, p.cancel);
    put(placingHint, p.placingHint);
    put(shopOffer, p.shopOffer);
    put(shopNote, p.shopNote);
}

}  // namespace content::city
