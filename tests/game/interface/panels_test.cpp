/*
 * Opens and closes the city's panels, information zone, messages, buttons and rotation lock,
 * advancing time between calls to catch the tweens before and after they end. Panel tests follow
 * both the panel and the shared background, because the two fade over different times and one can
 * outlast the other. The rotation test also installs a process-wide system query, which it has to
 * remove again before it returns.
 */
#include "engine/physics/collider.hpp"
#include "facilities/rotation/rotation_lock.hpp"
#include "game/interface/panels/widgets.hpp"
#include "game/interface/settings/rotation_lock_tester.hpp"
#include "game/support/city.hpp"

namespace {

struct Panels : CityFixture {
    engine::GameObject& panel(const engine::Ref<engine::GameObject>& p) { return *p; }
    // Reads the fixture's own city, so `city()` must have run first.
    float alpha() { return c.background->get<engine::ui::CanvasGroup>()->alpha; }
};

}  // namespace

TEST_F(Panels, APanelScalesUpBehindTheBackgroundAndSwitchesOffAfterItsHide) {
    auto& c = city();
    auto& wholesale = panel(c.ui->WholesaleUI);
    c.ui->OpenWholeSaleUI();
    EXPECT_TRUE(wholesale.activeSelf());
    EXPECT_TRUE(c.background->activeSelf());
    EXPECT_EQ(played("interact"), 1);
    run(0.25f);
    // The scale-up ends with z at 0, so comparing with a uniform scale of 1 would fail.
    EXPECT_EQ(wholesale.transform().localScale(), engine::Vec3(1, 1, 0));
    EXPECT_FLOAT_EQ(alpha(), 1);
    c.ui->CloseWholeSaleUI();
    run(0.25f);
    EXPECT_FALSE(wholesale.activeSelf());
    EXPECT_TRUE(c.background->activeSelf()) << "the background takes half a second";
    // 0.55 s since the close, just past the background's half second.
    run(0.3f);
    EXPECT_FALSE(c.background->activeSelf());
}

TEST_F(Panels, OpeningAPanelWhileItsHideRunsKeepsItOpen) {
    auto& c = city();
    auto& wheel = panel(c.ui->WheelUI);
    c.ui->ToggleWheelUI();
    run(0.3f);
    c.ui->ToggleWheelUI();
    // Stops part of the way through the hide, so that the next call has to overtake a running
    // tween.
    run(0.1f);
    c.ui->OpenWheelUI();  // the hide is still running
    // Longer than the panel's hide and the background's fade, so a switch-off left over from
    // either would have struck by now.
    run(1);
    EXPECT_TRUE(wheel.activeSelf());
    EXPECT_EQ(wheel.transform().localScale(), engine::Vec3(1, 1, 0));
    EXPECT_TRUE(c.background->activeSelf()) << "and the background, fading out, comes back";
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(played("click"), 2) << "after opening and after closing";
}

TEST_F(Panels, TheMenuOpensFromNothingAndTheTogglesTestTheirFlags) {
    auto& c = city();
    auto& menu = panel(c.ui->MenuPanel);
    c.ui->ToggleMenu();
    EXPECT_TRUE(c.ui->menuUI);
    EXPECT_EQ(played("interact"), 0) << "the clip waits for the scale-up";
    run(0.25f);
    EXPECT_EQ(played("interact"), 1);
    c.ui->ToggleMenu();
    // No frame passes between the two calls. The flag flips at once, so this one takes the opening
    // branch although the panel is still visible.
    c.ui->ToggleMenu();  // within 0.2 s: opens again from nothing
    run(0.5f);
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_TRUE(c.ui->menuUI);
    EXPECT_EQ(rt.timeScale(), 1) << "this menu does not pause";
}

TEST_F(Panels, TheSettingsPanelClosesWithoutTheBackground) {
    auto& c = city();
    c.ui->OnOpenSettingsUI();
    run(0.3f);
    c.ui->OnCloseSettingUI();
    // Ample time for the half-second fade seen elsewhere, so a background still active means that
    // closing never started one.
    run(1);
    EXPECT_FALSE(panel(c.ui->SettingUI).activeSelf());
    EXPECT_TRUE(c.background->activeSelf());
}

TEST_F(Panels, AnInformationZoneShowsItsTextsToThePlayerOnly) {
    auto& c = city();
    auto& infoObj = rt.scene().create("Info Panel");
    auto& info = infoObj.add<InfoUI>();
    info.title_TMP = engine::Ref<engine::ui::Label>(label(rt.scene(), "Info Title"));
    info.des_TMP = engine::Ref<engine::ui::Label>(label(rt.scene(), "Info Text"));
    infoObj.setActive(false);
    // The zone holds no link to the panel; it finds it through the hub.
    c.hub->infoUi = engine::Ref<InfoUI>(info);
    auto& zone = rt.scene().create("Ghat").add<InfoAlpha>();
    zone._title = "River Steps";
    zone._des = "Boats leave at dawn";
    auto& walker = rt.scene().create("Walker").add<engine::BoxCollider>();
    auto& body = c.player->add<engine::BoxCollider>();
    rt.frame(0.02f);
    zone.sendTriggerEnter(walker);
    EXPECT_FALSE(infoObj.activeSelf());
    zone.sendTriggerEnter(body);
    EXPECT_TRUE(infoObj.activeSelf());
    EXPECT_EQ(info.title_TMP->text, "River Steps");
    // Someone else leaving must not close the panel while the player is still inside.
    zone.sendTriggerExit(walker);
    EXPECT_TRUE(infoObj.activeSelf());
    zone.sendTriggerExit(body);
    EXPECT_FALSE(infoObj.activeSelf());
}

TEST_F(Panels, MessagesAndPressedButtonsComeAndGo) {
    // Static because `messages` keeps a plain pointer to it, and the fixture's scene outlives the
    // test body.
    static engine::Template messageTemplate("Message", [](engine::GameObject& root) {
        root.add<engine::ui::Label>();
        root.add<GameMessage>();
    });
    auto& c = city();
    auto& messages = rt.scene().create("Messages").add<GameMessages>();
    messages.message = &messageTemplate;
    messages.Send("Saved");
    ASSERT_EQ(messages.transform().childCount(), 1);
    EXPECT_EQ(messages.transform().child(0).gameObject().get<engine::ui::Label>()->text, "Saved");
    // A message removes itself from the list within 2.1 s.
    run(2.1f);
    EXPECT_EQ(messages.transform().childCount(), 0);

    auto& buttons = rt.scene().create("Buttons").add<ButtonOpenClose>();
    auto& b = rt.scene().create("Button");
    buttons.obj = {engine::Ref<engine::GameObject>(b)};
    buttons.clickPos = -10;
    // The press takes 0.2 s, so 0.3 s after a click the button rests at -10. Another 0.6 s covers
    // the 0.5 s wait, and it is back at 0.
    buttons.time_ = buttons.openTime = 0.2f;
    buttons.waittimer = 0.5f;
    buttons.onClickButton(0);
    run(0.3f);
    EXPECT_EQ(b.transform().localPosition().y, 0) << "the animation is off";
    buttons.Aniamtion = true;
    buttons.onClickButton(0);
    run(0.3f);
    EXPECT_NEAR(b.transform().localPosition().y, -10, 1e-3);
    run(0.6f);
    EXPECT_NEAR(b.transform().localPosition().y, 0, 1e-3);
    EXPECT_EQ(b.transform().localScale(), engine::Vec3(1, 1, 0));
    (void)c;
}

TEST_F(Panels, TheScreenTurnsOnlyWhileTheSystemAllowsIt) {
    bool allowed = false;
    // The query is shared by the whole process and captures a local by reference. It is installed
    // before the tester exists so that its first reading already gets `false`.
    facilities::rotation::setSystemQuery([&] { return allowed; });
    auto& c = city();
    auto& tester = rt.scene().create("Rotation").add<RotationLockTester>();
    rt.frame(0.02f);
    using namespace facilities::rotation;
    EXPECT_EQ(allowedOrientations(), static_cast<std::uint32_t>(Portrait));
    allowed = true;
    // Neither the changed answer nor the pause updates the orientations; resuming does.
    rt.setPaused(true);
    EXPECT_EQ(allowedOrientations(), static_cast<std::uint32_t>(Portrait)) << "read again only on resume";
    rt.setPaused(false);
    EXPECT_EQ(allowedOrientations(), Portrait | PortraitUpsideDown | LandscapeLeft | LandscapeRight);
    // Two toggles switch the rotation off and on again, so the allowed set ends as it began while
    // both toasts remain as proof.
    tester.ToggleMode();
    tester.ToggleMode();
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"Rotation is False", "Rotation is True"}));
    EXPECT_EQ(allowedOrientations(), Portrait | PortraitUpsideDown | LandscapeLeft | LandscapeRight);
    // Clears the query before `allowed` goes out of scope; otherwise a later call would read a
    // dead variable.
    facilities::rotation::setSystemQuery({});
    (void)c;
}
