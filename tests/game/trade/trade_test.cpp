// Street trade: wholesale prices, the food cart, the crowbar, the shutter, opening hours and the
// unboxing puffs.
#include "game/city/trade/street_trade.hpp"
#include "game/city/trade/vantor_vfx.hpp"
#include "game/shop/shop_world.hpp"

namespace {

// A v below 0.5 lowers the price by p percent, 0.5 or more raises it, and the fraction is then
// dropped. For example 50 with p 7.5 gives 53.75, cut to 53, or 46.25, cut to 46. A base of 1 can
// therefore fall to 0.
TEST(WholesalePrice, ARollMovesFromTheBasePriceAndIsCutToWholeUnits) {
    struct Case {
        int base;
        float v, p;
        int price;
    } cases[] = {
        {50, 0.9f, 7.5f, 53}, {50, 0.1f, 7.5f, 46}, {10, 0.5f, 5, 10},  // up, yet back to the base
        {1, 0.2f, 5, 0},      {1, 0.7f, 10, 1},     {100, 0.0f, 10, 90}, {100, 1.0f, 10, 110},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeSellProduct::rollPrice(c.base, c.v, c.p), c.price)
            << c.base << " " << c.v << " " << c.p;
}

using Trade = ShopWorld;

TEST_F(Trade, StandPricesStayWithinTenPercentAndShowRedWhenUp) {
    for (int i = 0; i < 40; ++i) {
        stand->reroll();
        EXPECT_GE(stand->currentPrice, 108);
        EXPECT_LE(stand->currentPrice, 132);
        // From 120: a rise gives 126 to 132, a fall 108 to 114.
        EXPECT_EQ(stand->highPrice, stand->currentPrice >= 126);
    }
}

// A meal costs 40 and adds 40 hunger. At exactly 90 the sale is refused, but 89.9 passes and ends
// at 129.9, so the sum is not capped. A wallet of exactly 40 is enough and is emptied; with 39
// neither value changes.
TEST_F(Trade, TheFoodCartSellsAMealUnlessHungerIsFullOrTheWalletShort) {
    auto& cart = rt->scene().create("Food Cart").add<Food_Cart>();
    auto* p = rt->scene().find("Player")->get<PlayerDatas>();
    struct Case {
        float hunger;
        int money;
        float hungerAfter;
        int moneyAfter;
    } cases[] = {{90, 100, 90, 100}, {89.9f, 100, 129.9f, 60}, {50, 40, 90, 0}, {50, 39, 50, 39}};
    for (const auto& c : cases) {
        p->hunger = c.hunger;
        purse->set("Money", c.money);
        cart.OnBuy();
        EXPECT_FLOAT_EQ(p->hunger, c.hungerAfter) << c.hunger << " " << c.money;
        EXPECT_EQ(purse->amount("Money"), c.moneyAfter) << c.hunger << " " << c.money;
    }
}

// The purse goes from one unit short to more than enough. The third call finds the crowbar already
// owned and must leave the remaining 60 alone.
TEST_F(Trade, TheCrowbarIsSoldOnceForForty) {
    auto& seller = rt->scene().create("Crowbar Seller").add<Sellerzt>();
    auto* p = rt->scene().find("Player")->get<PlayerDatas>();
    purse->set("Money", 39);
    seller.Interact();
    EXPECT_FALSE(p->hasCrowbar);
    purse->set("Money", 100);
    seller.Interact();
    EXPECT_TRUE(p->hasCrowbar);
    EXPECT_EQ(purse->amount("Money"), 60);
    seller.Interact();
    EXPECT_EQ(purse->amount("Money"), 60);
}

TEST_F(Trade, OnlyTheOwnerWorksTheShutter) {
    auto& shutter = rt->scene().create("Shutter").add<Shutter>();
    shutter.player = engine::Ref<ShopSimulator>(shop);
    shutter.Interact();
    EXPECT_FALSE(shutter._shutterOn);
    shop->ownShop = true;
    shutter.Interact();
    EXPECT_TRUE(shutter._shutterOn);
    shutter.Interact();
    EXPECT_FALSE(shutter._shutterOn);
}

// The closing hour is inclusive: 22 is open and 23 is not. The 24-hour flag overrides the range
// for every hour in the table.
TEST(HardwareHours, OpenFromSixToTheEndOfHourTwentyTwo) {
    HardwareShop hours;
    const std::pair<int, bool> cases[] = {{5, false}, {6, true},   {12, true},
                                          {22, true}, {23, false}, {0, false}};
    for (auto [hour, open] : cases) EXPECT_EQ(hours.openAt(hour), open) << hour;
    hours._24Service = true;
    for (auto [hour, open] : cases) EXPECT_TRUE(hours.openAt(hour)) << hour;
}

// Two puffs overlap on purpose, so each must keep its own timer. At the first count they are about
// 0.6 s and 0.1 s old and both exist; one second later, at 1.6 s and 1.1 s, both must be gone. A
// single remembered puff would leave one behind.
TEST_F(Trade, EveryUnboxingPuffRemovesItself) {
    engine::Template puff("Puff", [](engine::GameObject&) {});
    auto& vfx = rt->scene().create("Effects").add<Vantor_VFX>();
    vfx.UnpackVFX_prefab = &puff;
    auto& spot = rt->scene().create("Spot");
    vfx.UpackVFX(spot);
    step(0.5f);
    vfx.UpackVFX(spot);
    step(0.1f);
    auto puffs = [&] {
        int n = 0;
        // An object already marked for destruction can still be in the scene's list, so it is not
        // counted.
        for (auto* o : rt->scene().all()) n += o->name == "Puff" && !o->destroying();
        return n;
    };
    EXPECT_EQ(puffs(), 2);
    step(1.0f);
    EXPECT_EQ(puffs(), 0);
}

}  // namespace
