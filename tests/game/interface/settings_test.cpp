/*
 * Presses the settings panel's buttons and checks where a choice lands: the panel's label and
 * dropdowns, the values kept on the hub, and the engine's quality level, fog, bloom and vertical
 * sync. Each test sets `configure` before it calls city(), because the panel reads the hub's
 * values when it starts.
 */
#include "engine/render/quality.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "game/support/city.hpp"

namespace {
// Both dropdowns count backwards: option 0 goes with the effect on, option 1 with it off.
struct Settings : CityFixture {
    int bloomOption() { return c.settings->bloom_dropDown->value(); }
    int fogOption() { return c.settings->fog_dropDown->value(); }
};
}  // namespace

TEST_F(Settings, TheLowestStepsSwitchOffBloomAndFogAndApplyTakesThemToTheEngine) {
    configure = [](City& c) {
        c.hub->Graphics = 3;
        c.hub->Bloom = 0;
        c.hub->Fog = 0;
    };
    auto& c = city();
    c.settings->MinusBTN();
    EXPECT_EQ(c.settings->Graphics_Label->text, "Medium");
    EXPECT_EQ(bloomOption(), 1);
    EXPECT_EQ(fogOption(), 0);
    c.settings->MinusBTN();
    // The step goes 3, 2, 1, and this third press stays at 1, the lowest.
    c.settings->MinusBTN();
    EXPECT_EQ(c.settings->selectNumer, 1);
    EXPECT_EQ(fogOption(), 1);
    c.settings->PlusBT();
    c.settings->PlusBT();
    EXPECT_EQ(c.settings->Graphics_Label->text, "High");
    EXPECT_EQ(bloomOption(), 1) << "step 3 keeps what step 1 chose";
    c.settings->Apply();
    EXPECT_EQ(engine::currentQualityLevel(), 3);
    EXPECT_FALSE(engine::renderSettings().fog);
    EXPECT_FALSE(c.volume->bloom.active);
    EXPECT_EQ(c.hub->Graphics, 3);
    EXPECT_EQ(c.hub->Fog, 1);
    for (int i = 0; i < 4; ++i) c.settings->PlusBT();
    EXPECT_EQ(c.settings->Graphics_Label->text, "Fantastic");
    c.settings->ResPlusBT();
    c.settings->ResPlusBT();
    EXPECT_EQ(c.settings->ResselectNumer, 2);
}

// Stepping down to 1 would set fog to option 1; starting there must not, so the stored zeros
// survive.
TEST_F(Settings, TheStartShowsTheStoredChoicesEvenAtTheLowestStep) {
    CineVirtualCamera* look = nullptr;
    configure = [&](City& c) {
        c.hub->Graphics = 1;
        c.hub->Bloom = 0;
        c.hub->Fog = 0;
        c.hub->Sensitivity = 33;
        c.settings->postProcessing = engine::Ref<engine::PostProcessVolume>(c.volume);
        look = &c.player->add<CineVirtualCamera>();
    };
    // Set to 1 first, so the 0 read below can only come from the panel's start.
    engine::setVSyncCount(1);
    auto& c = city();
    EXPECT_EQ(engine::vSyncCount(), 0) << "the panel's start switches vertical sync off";
    EXPECT_EQ(bloomOption(), 0);
    EXPECT_EQ(fogOption(), 0);
    EXPECT_TRUE(engine::renderSettings().fog);
    EXPECT_TRUE(c.volume->bloom.active);
    EXPECT_EQ(look->_Sensitivity, 33);
    EXPECT_EQ(engine::currentQualityLevel(), 1);
}

TEST_F(Settings, AStrangeStoredStepShowsNoLabelAndTheMenuButtonOpensAndCloses) {
    configure = [](City& c) { c.hub->Graphics = 9; };
    auto& c = city();
    EXPECT_EQ(c.settings->Graphics_Label->text, "");
    EXPECT_EQ(engine::currentQualityLevel(), 5) << "the engine keeps to its levels";
    c.settings->ToggleMenu();
    EXPECT_TRUE(c.settings->settingUI);
    // Long enough for the scaling to finish; its open target has z at 0, not 1.
    run(0.3f);
    EXPECT_EQ(c.settings->SettingUI_Panel->transform().localScale(), engine::Vec3(1, 1, 0));
    c.settings->ToggleMenu();
    run(0.3f);
    EXPECT_EQ(c.settings->SettingUI_Panel->transform().localScale(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(c.settings->SettingUI_Panel->activeSelf()) << "scaled, never switched";
    EXPECT_EQ(played("settings click"), 2);
}
