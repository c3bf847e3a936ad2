// The play screen's cards: whatever is up together on a wide or a tall screen stands clear of
// one another, the folded cards aside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/city/bindings/hud_cards.hpp"

namespace {

using content::city::HudCards;
using engine::Vec2;

struct Named {
    std::string name;
    HudCards::Place place;
};

bool overlap(const HudCards::Place& a, const HudCards::Place& b) {
    // Places hang down from their top-left corner (y negative).
    const float aTop = -a.at.y, bTop = -b.at.y;
    return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && aTop < bTop + b.size.y &&
           bTop < aTop + a.size.y;
}

/// The cards that are on the screen for these places and this state.
std::vector<Named> upCards(const HudCards::Places& p, const HudCards::Shown& s) {
    std::vector<Named> up;
    auto add = [&](const char* name, const HudCards::Place& at, bool on) {
        if (on) up.push_back({name, at});
    };
    add("mission", p.mission, s.mission && !p.missionAside);
    add("tracker", p.tracker, s.tracker && !p.trackerAside);
    add("story", p.story, s.story && !p.storyAside);
    add("wanted", p.wanted, s.wanted);
    add("toasts", p.toasts, true);
    add("info", p.info, s.info && !p.infoAside);
    add("fare offer", p.fareOffer, s.offer && !p.offersAside);
    add("shop offer", p.shopOffer, s.shopAsks);
    return up;
}

TEST(HudCards, CardsUpTogetherStandClear) {
    const Vec2 sizes[] = {{1280, 720}, {1560, 720}, {720, 1280}};
    struct Case {
        const char* what;
        HudCards::Shown shown;
    };
    HudCards::Shown questing;  // a quest followed, the story's next one offered
    HudCards::Shown atShop = questing;
    atShop.shopAsks = true;
    HudCards::Shown atShopWithFare = atShop;
    atShopWithFare.tracker = false;
    atShopWithFare.offer = true;
    HudCards::Shown customerWithFare;
    customerWithFare.tracker = false;
    customerWithFare.offer = true;
    customerWithFare.customer = true;
    customerWithFare.shopPanel = true;
    const Case cases[] = {{"questing", questing},
                          {"the shop's offer", atShop},
                          {"the shop's offer and a fare", atShopWithFare},
                          {"a customer and a fare", customerWithFare}};
    for (const Vec2 size : sizes)
        for (const Case& c : cases) {
            const auto up = upCards(HudCards::placesFor(size, c.shown), c.shown);
            for (size_t i = 0; i < up.size(); ++i)
                for (size_t j = i + 1; j < up.size(); ++j)
                    EXPECT_FALSE(overlap(up[i].place, up[j].place))
                        << c.what << " at " << size.x << "x" << size.y << ": " << up[i].name << " over "
                        << up[j].name;
        }
}

TEST(HudCards, WhatAsksNowFoldsWhatCanWait) {
    HudCards::Shown shown;
    shown.shopAsks = true;
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{720, 1280}}) {
        const auto p = HudCards::placesFor(size, shown);
        EXPECT_TRUE(p.storyAside);
        EXPECT_FALSE(p.offersAside);
        // The shop's offer stays on the screen.
        EXPECT_GE(p.shopOffer.at.x, 0);
        EXPECT_LE(p.shopOffer.at.x + p.shopOffer.size.x, size.x);
        EXPECT_LE(-p.shopOffer.at.y + p.shopOffer.size.y, size.y);
    }
    HudCards::Shown serving;
    serving.offer = serving.customer = true;
    const auto p = HudCards::placesFor({1280, 720}, serving);
    EXPECT_TRUE(p.offersAside);
    EXPECT_TRUE(p.infoAside);
    EXPECT_FALSE(p.storyAside);

    // The showroom's catalogue has the screen to itself.
    HudCards::Shown browsing;
    browsing.browsing = true;
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{720, 1280}}) {
        const auto b = HudCards::placesFor(size, browsing);
        EXPECT_TRUE(b.missionAside && b.trackerAside && b.storyAside);
    }
}

}  // namespace
