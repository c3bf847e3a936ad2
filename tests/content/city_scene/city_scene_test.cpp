// The whole city scene, built as the game builds it and run with no window: its start-up, its
// clips, its doors, switches and cash, its night, and the ways out of it (the launcher, a new
// game from the pause menu) that must never wait on a paused clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "content/art/sounds/city_clips.hpp"
#include "content/scenes/city/bindings/city_controls.hpp"
#include "content/scenes/city/bindings/city_look.hpp"
#include "content/scenes/city/bindings/one_clock.hpp"
#include "content/scenes/city_scene.hpp"
#include "content/scenes/scenes.hpp"
#include "engine/anim/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/platform/host.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "engine/render/quality.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/traffic/vehicle_lights.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/stats/cash_drop.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/time/time_controller_v2.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/core/world/door.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/player/interaction/light_toggle.hpp"
#include "game/player/shooter/vantor_shooter.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "whole_city.hpp"

namespace {

using engine::GameObject;

// Adds nothing to WholeCity but a suite name of its own, and CityScreens below builds on it.
// googletest makes a new fixture object for each test, so the tests must not count on one
// another's order. Time moves only where a test calls run or steps the host, so whatever is set
// between two such calls takes effect together.
struct CityScene : WholeCity {};

TEST_F(CityScene, ItStartsWithEveryHubInPlaceAndNoSettingLeftAtZero) {
    run(3);
    EXPECT_TRUE(GameManager::Vantor);
    EXPECT_TRUE(Zt4Manager::Vantor);
    EXPECT_TRUE(DataPersistance::instance);
    EXPECT_TRUE(VantorEvent::vantor);
    EXPECT_TRUE(TimeManager::Instance);
    EXPECT_FALSE(saveFile().empty()) << "a new game writes its first record at start";
    // A new game opens at noon, at the default quality, and the camera turns.
    auto* clock = find<TimeControllerV2>();
    EXPECT_EQ(clock->hour(), 12);
    EXPECT_EQ(engine::currentQualityLevel(), 2);
    EXPECT_GT(player().get<CineVirtualCamera>()->_Sensitivity, 0.05f);
    EXPECT_EQ(GameManager::Vantor->Graphics, 2);
    // The gift is offered, both purses are on show, and no error was logged.
    EXPECT_TRUE(GameManager::Vantor->GiftPanel->activeInHierarchy());
    // Compares two ways of reading the same money, the hub's and the CurrencyOwner's "Money"
    // entry. The sum itself is left open, so a changed starting amount does not break the test.
    EXPECT_EQ(Zt4Manager::Vantor->GetPlayerMoney(),
              find<facilities::inventory::CurrencyOwner>()->amount("Money"));
    // ADD_FAILURE does not end the test, so one run lists every logged error.
    for (const auto& e : log.errors) ADD_FAILURE() << e;
}

TEST_F(CityScene, EveryPatrolPointCanBeWalkedToFromTheStation) {
    // An officer who draws a point he cannot reach walks on the spot there for good.
    auto* hub = GameManager::Vantor.get();
    auto* officer = find<Ai_Controller>();
    ASSERT_TRUE(hub && officer);
    ASSERT_GT(hub->patrolLocations.size(), 4u);
    // The first patrol point stands for the station, so the loop's first path runs from that point
    // to itself and must pass as well.
    const engine::Vec3 station = hub->patrolLocations.front()->transform().position();
    for (const auto& point : hub->patrolLocations) {
        const engine::Vec3 p = point->transform().position();
        const engine::NavPath path = engine::navigation().calculatePath(station, p);
        // This has to be an ASSERT: back() is called on the corners below, and on an empty list
        // that is undefined.
        ASSERT_FALSE(path.corners.empty()) << p.x << " " << p.z;
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << p.x << " " << p.z;
        // A complete path may still end a little way from the point. The gap allowed is the
        // officer's own minimumKeepDistance, so changing that setting also changes how strict this
        // check is.
        EXPECT_LE(engine::distance(path.corners.back(), p), officer->minimumKeepDistance)
            << p.x << " " << p.z;
    }
}

TEST_F(CityScene, EveryNamedClipIsARealSoundOfItsOwn) {
    const auto* sound = find<SoundManager>();
    const auto* assets = find<GameAssets>();
    ASSERT_TRUE(sound && assets);
    // The list holds the addresses of the fields themselves, so the clips are checked as the two
    // components carry them. It is kept by hand: a clip field added to either component goes
    // unchecked until it is entered here.
    const std::vector<const engine::AudioClip*> named = {&sound->dieBaseSFX,
                                                         &sound->dieCrying,
                                                         &sound->errorNotification,
                                                         &sound->notification,
                                                         &sound->missionAccept,
                                                         &sound->missionSuccess,
                                                         &sound->uiClickSFX,
                                                         &sound->uiClickSFX2,
                                                         &sound->interactSFX,
                                                         &sound->pickUpSFX,
                                                         &sound->dropSFX,
                                                         &sound->placeSFX,
                                                         &sound->cashSFX,
                                                         &sound->lightSwitchSFX,
                                                         &assets->questComplete_SFX,
                                                         &assets->failed_SFX,
                                                         &assets->notification_SFX,
                                                         &assets->click_SFX,
                                                         &assets->click02_SFX,
                                                         &assets->shopOpen_SFX,
                                                         &assets->pickUp_SFX,
                                                         &assets->door_SFX,
                                                         &assets->switchOn_SFX,
                                                         &assets->switchOFF_SFX,
                                                         &assets->questAccept_SFX,
                                                         &assets->questComplete2_SFX,
                                                         &assets->cardboardBoxPick,
                                                         &assets->carboardunboxUnpack,
                                                         &assets->burtSFX,
                                                         &assets->GarbageSFX,
                                                         &assets->EatingSFX,
                                                         &assets->ObjectPlaceNormal_SFX,
                                                         &assets->PoliceSFX,
                                                         &assets->maleAngry_SFX,
                                                         &assets->femaleAngry_SFX,
                                                         &assets->cash_SFX};
    std::set<std::string> names;
    for (const engine::AudioClip* c : named) {
        // The star tests the clip and not the pointer, which is never null here. An empty clip
        // ends the test before its samples are read.
        ASSERT_TRUE(*c) << "a named clip is missing";
        const auto s = c->samples();
        float peak = 0;
        // The peak is the largest sample by size, whatever its sign: -0.8 and 0.5 give 0.8. A clip
        // with no samples keeps a peak of 0 and fails as silent.
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << c->name() << " is silent";
        EXPECT_LT(peak, 1.0f) << c->name() << " clips";
        EXPECT_GT(c->length(), 0.02f) << c->name();
        names.insert(c->name());
    }
    // Two fields may share one sound (the drop and place knock); the sounds themselves differ.
    std::set<std::string> distinct;
    for (const engine::AudioClip* c : named) distinct.insert(c->name());
    // The list has 36 entries, and sounds are told apart by name alone. Thirty distinct names
    // leave room for six repeats; a seventh would fail.
    EXPECT_GE(distinct.size(), 30u);
    ASSERT_EQ(sound->dialPadSFXs.size(), 10u);
    std::set<std::string> keys;
    for (const auto& k : sound->dialPadSFXs) keys.insert(k.name());
    // The set drops duplicates, so ten names left from ten clips means that no two dial keys share
    // one.
    EXPECT_EQ(keys.size(), 10u);
    // The street is heard day and night.
    // Made whole at load: a loop made as it plays would make its blocks in the middle of frames.
    EXPECT_FALSE(content::cityClips().streetAmbience.isStreamed());
    EXPECT_GT(content::cityClips().streetAmbience.length(), 15);
    EXPECT_GT(content::cityClips().nightAmbience.length(), 15);
}

TEST_F(CityScene, TheDoorSwingsTheSwitchLightsTheRoomAndCashPays) {
    run(3);
    GameManager& hub = *GameManager::Vantor;
    GameObject* door = scene().find("Home Door");
    ASSERT_TRUE(door && door->get<Door>());
    hub.DoorToggle();
    run(1.2f);
    // Angles read from 0 to 360, and the shut door stands at about 0, so 95 degrees the negative
    // way reads as 360 - 95 = 265.
    EXPECT_NEAR(door->transform().localEulerAngles().y, 265, 2) << "open: swung in by 95 degrees";
    hub.DoorToggle();
    run(1.2f);
    const float closed = door->transform().localEulerAngles().y;
    // A shut door may come to rest a hair to either side of zero and read 0.2 or 359.8. A plain
    // comparison with 0 would refuse the second, so both ends of the circle are accepted.
    EXPECT_TRUE(closed < 1 || closed > 359);

    // The lamp starts switched off, so it has to be looked up among the inactive objects too.
    GameObject* lamp = scene().findIncludingInactive("Home Lamp");
    ASSERT_TRUE(lamp);
    EXPECT_FALSE(lamp->activeSelf());
    GameObject* sw = scene().find("Light Switch");
    ASSERT_TRUE(sw && sw->get<LightToggle>());
    sw->get<LightToggle>()->Toggle();
    EXPECT_TRUE(lamp->activeSelf());

    auto* drop = find<CashDrop>();
    ASSERT_TRUE(drop);
    GameObject* cash = &drop->gameObject();
    // The amount and the purse are read before the player reaches the cash. Nothing after the
    // pick-up touches the drop, so it does not matter whether the object outlives it.
    const int amount = drop->money;
    const int before = hub.money;
    // Standing on the cash is all it takes: no key is pressed and no method of the drop is called.
    player().transform().setPosition(cash->transform().position());
    run(0.5f);
    EXPECT_EQ(hub.money, before + amount);
    // The label must follow the purse in the same half second, with the sign after the number: 0
    // and a drop of 50 would read "50$".
    EXPECT_EQ(GameManager::Vantor->moneyTMP->text, std::to_string(before + amount) + "$");
}

TEST_F(CityScene, AtNightTheLampsWindowsAndHeadlightsComeOn) {
    // The daytime checks come first, or the night checks could pass with lamps that were burning
    // all along.
    run(10);
    auto* look = find<content::city::CityLook>();
    ASSERT_TRUE(look);
    EXPECT_FALSE(look->lighting.night());
    EXPECT_FALSE(facilities::traffic::vehicleLightsOn());
    // The jump spares the test a wait from noon to evening. The second that follows gives the
    // lamps, windows and headlights time to react to the new hour.
    find<content::city::OneClock>()->jumpTo(20, 30);
    run(1);
    EXPECT_TRUE(look->lighting.night());
    EXPECT_TRUE(facilities::traffic::vehicleLightsOn());
    int lit = 0;
    // An empty entry counts as 0 and does not fail, since the && stops before activeSelf is asked
    // of it.
    for (auto& o : look->lighting.nightObjects) lit += o && o->activeSelf();
    EXPECT_GT(lit, 20) << "the street lamps and lanterns";
    ASSERT_FALSE(look->lighting.nightMaterials.empty());
    // One swap stands for all of them: its renderer must now carry the night material in the very
    // slot that the swap names.
    const auto& swap = look->lighting.nightMaterials.front();
    EXPECT_EQ(swap.renderer->materials[static_cast<std::size_t>(swap.submesh)], swap.night) << "lit windows";
}

TEST_F(CityScene, EachGunsClipCountReadsGreenWhileFullAndRedOnceItRunsLow) {
    run(1);
    auto* shooter = find<VantorShooter>();
    ASSERT_TRUE(shooter && shooter->currentAmmoText);
    ASSERT_FALSE(shooter->weapons.empty());
    for (const auto& model : shooter->weapons) {
        // An empty slot in the weapons list gives a null gun here, so the next line reports it
        // instead of the test reading through it.
        auto* gun = model ? model->get<Weapon2>() : nullptr;
        ASSERT_TRUE(gun);
        // The gun is put straight into the shooter's hands, with no weapon change played, so every
        // model can be tried without time passing.
        shooter->weapon = gun;
        gun->currentCLip = gun->maxClipSize;
        // No run stands between this call and the check, so RefreshUI itself must set the colour,
        // not a later frame.
        shooter->RefreshUI();
        EXPECT_EQ(shooter->currentAmmoText->color, engine::Color(0, 1, 0, 1)) << model->name << " full";
        // The same count is used for every gun, whatever its clip holds, so 11 must count as low
        // for the largest and the smallest alike.
        gun->currentCLip = 11;
        shooter->RefreshUI();
        EXPECT_EQ(shooter->currentAmmoText->color, engine::Color(1, 0, 0, 1)) << model->name << " at 11";
    }
}

TEST_F(CityScene, LeavingForTheLauncherSavesFirst) {
    run(3);
    auto* stats = find<PlayerDatas>();
    // An odd value that serves as a marker in the save text. It must be absent before leaving, or
    // finding it afterwards would prove nothing about a new save.
    stats->hunger = 42.5f;
    EXPECT_EQ(saveFile().find("42.5"), std::string::npos);
    find<content::city::MenuActions>()->leaveForLauncher();
    run(0.2f);
    EXPECT_NE(saveFile().find("42.5"), std::string::npos);
    // Index 0 is the launcher's scene, so the save checked above did not keep the player from
    // leaving.
    EXPECT_EQ(scene().buildIndex(), 0);
}

TEST_F(CityScene, APauseTakenWhileThePhoneIsPutAwayStaysInSight) {
    run(3);
    auto& ui = *find<Ui_Manager>();
    GameObject& menu = *ui.MenuPanel;
    ui.ToggleMobile();
    // Lets the phone come up fully, so that the next toggle puts it away and does not cut its
    // opening short.
    run(0.5f);
    ui.ToggleMobile();  // the phone goes down in 0.3 s, the menu comes up in 0.2
    // One frame only, so that the two movements overlap. About 0.27 s of the phone's 0.3 are left
    // when the menu starts its 0.2, so the phone finishes last, and its ending must not hide the
    // menu.
    host->step(1.0f / 30);
    // The argument is false, yet this call opens the pause: the time scale is 0 and the menu is up
    // afterwards.
    GameManager::Vantor->menuToggle(false);
    run(1);
    EXPECT_EQ(rt().timeScale(), 0);
    EXPECT_TRUE(menu.activeSelf());
    // The menu has to grow to full size while the time scale is 0, so its opening cannot depend on
    // the scaled clock. Being active is not enough, as a menu left at scale 0 would be invisible.
    EXPECT_NEAR(menu.transform().localScale().x, 1, 1e-3) << "the pause menu is seen, and can be closed";
}

TEST_F(CityScene, ANewGameFromThePauseMenuDoesNotWaitOnThePause) {
    run(3);
    // Kept for its address. The restart replaces the hub, so after it this pointer may be compared
    // but not followed.
    GameManager* first = GameManager::Vantor.get();
    first->menuToggle(false);
    ASSERT_EQ(rt().timeScale(), 0);
    find<content::city::MenuActions>()->restart();
    // The host is stepped for six seconds although game time stands still at the start of them. A
    // restart that waited on game time would never get through.
    run(6);
    EXPECT_EQ(scene().buildIndex(), content::kCitySceneIndex);
    EXPECT_NE(GameManager::Vantor.get(), first) << "the city was built anew";
    // The time scale belongs to the runtime and not to the scene, so the pause would outlast the
    // old city if nothing set it back to 1.
    EXPECT_EQ(rt().timeScale(), 1);
}

TEST_F(CityScene, ANewGameWhileADeliveryIsOnItsWayStartsWithoutIt) {
    run(3);
    GameManager* first = GameManager::Vantor.get();
    // Also a marker for the end of the test: a new game must show 0, so money carried over from
    // the old city would be seen.
    first->money = 1000;
    // The flag is set by hand because the order is placed directly on the hub. The new city must
    // come up with it false.
    first->DeliveryisRunning = true;
    first->Order(3, "Soda Can", 300);
    run(2);
    // Counts the Ai_Controllers that carry an order, inactive ones included. It asks for the scene
    // at each call, so after the restart the same lambda counts in the new city.
    auto walking = [&] {
        int n = 0;
        for (auto* a : scene().findObjectsOfType<Ai_Controller>(true)) n += !a->orderItemName.empty();
        return n;
    };
    ASSERT_EQ(walking(), 1) << "the delivery man is on his way";
    first->menuToggle(false);
    find<content::city::MenuActions>()->restart();
    // The delivery man set out within two seconds of the order, so eight leave ample time for the
    // restart and for any leftover delivery to show itself.
    run(8);
    ASSERT_NE(GameManager::Vantor.get(), first);
    EXPECT_FALSE(GameManager::Vantor->DeliveryisRunning);
    EXPECT_EQ(GameManager::Vantor->money, 0);
    EXPECT_EQ(walking(), 0);
    EXPECT_EQ(rt().timeScale(), 1);
    for (const auto& e : log.errors) ADD_FAILURE() << e;
}

}  // namespace

namespace {

TEST_F(CityScene, NothingOfTheStreetStandsOverThePauseMenu) {
    run(3.5f);
    // Gives the sort order of the nearest canvas at or above the named object; a higher order is
    // drawn on top. The search starts at the object itself, so a panel with its own canvas answers
    // with that one.
    auto layer = [&](const char* name) {
        GameObject* o = scene().findIncludingInactive(name);
        // A name that is not found starts the walk at null, so the loop is skipped and the failure
        // below is recorded.
        for (engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
            if (auto* c = t->gameObject().get<engine::ui::Canvas>()) return c->sortOrder;
        ADD_FAILURE() << "no canvas holds " << name;
        return 0;
    };
    // The dimming is the first thing on the menu's canvas; a card on a canvas of the same
    // order made later would draw over both.
    const int menu = layer("Menu Panel");
    for (const char* card : {"Mission Display", "Current Quest", "Story Quest"})
        EXPECT_LT(layer(card), menu) << card << " would show bright over the pause menu";

    // Paused (or dead, or on the phone) in the middle of something, the street's own panels and
    // the hands' buttons go under the dimming too, or they stand over the menu and take its taps.
    GameManager::Vantor->menuToggle(false);
    run(0.5f);
    // Asked again now that the menu is open, so that the menu and the street's panels are compared
    // in the same paused state.
    const int paused = layer("Menu Panel");
    for (const char* thing :
         {"Drop Button", "Place Here", "Interact Panel", "Wholesale Panel", "Laptop Frame", "Vehicle Card"})
        EXPECT_LT(layer(thing), paused) << thing << " would stand over the pause menu";
}

// One screen to try, as width and height. The name becomes part of the test's name, so googletest
// wants it unique and made of letters, digits and underscores.
struct ScreenCase {
    const char* name;
    engine::IVec2 size;
};

// Runs its tests once for each screen size. The base already is a googletest fixture, so only the
// parameter interface is mixed in; TestWithParam would bring a second Test base.
class CityScreens : public CityScene, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Set in the constructor because googletest calls SetUp after it, so the size is in place
    // before any set-up work begins.
    CityScreens() { screen = GetParam().size; }
    // The named object's rectangle on the screen, whether it is active or not. A missing object
    // records a failure and gives an empty rectangle, so the caller carries on.
    engine::Rect rectOf(const char* name) {
        GameObject* o = scene().findIncludingInactive(name);
        if (!o) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        // The layout is brought up to date first, so a panel shown or scaled just before the call
        // is measured as it now stands.
        host->ui().refresh();
        // The full name is needed, since this method has the same name and would hide the engine's
        // function.
        return engine::ui::rectOf(*o).screenRect();
    }
};

TEST_P(CityScreens, TheReadingsAndEveryPanelFitTheScreenClearOfTheControls) {
    run(3.5f);  // past the loading card
    const engine::Vec2 size(screen);
    // The far edges have half a pixel of slack for rounding: on a screen 1280 wide, a right edge
    // at 1280.4 passes and one at 1281 fails. The near edges have none.
    auto inside = [&](const engine::Rect& r, const char* what) {
        EXPECT_GE(r.x, 0) << what;
        EXPECT_GE(r.y, 0) << what;
        EXPECT_LE(r.x + r.w, size.x + 0.5f) << what;
        EXPECT_LE(r.y + r.h, size.y + 0.5f) << what;
    };
    const engine::Rect status = rectOf("Status");
    inside(status, "the readings");
    for (const char* control : {"Minimap", "Phone Button", "Menu Button", "Joystick", "Jump Button",
                                "Sprint Button", "Interact Button", "Attack Button", "Enter Button"}) {
        // Two rectangles overlap only if the common part has both width and height. Sharing an
        // edge, or a span along one axis alone, is allowed.
        const engine::Rect o = status.intersect(rectOf(control));
        EXPECT_TRUE(o.w <= 0 || o.h <= 0) << "the readings cover " << control;
    }
    // Each panel, opened, stands whole on the screen.
    for (const char* panel : {"Gift Panel", "Menu Panel", "Settings Panel", "Inventory Panel", "Death Panel",
                              "Sleep Panel", "Console"}) {
        GameObject* p = scene().findIncludingInactive(panel);
        ASSERT_TRUE(p) << panel;
        p->setActive(true);
        // The panel is opened without its usual movement, so its scale is set to full by hand; one
        // resting small would be measured small and would always seem to fit.
        p->transform().setLocalScale({1, 1, 0});
        inside(rectOf(panel), panel);
        // Closed again before the next, so each panel is measured alone.
        p->setActive(false);
    }
    // So does the laptop, which shrinks to fit a narrow screen.
    GameObject* laptop = scene().findIncludingInactive("Laptop Canvas");
    ASSERT_TRUE(laptop);
    laptop->setActive(true);
    // The laptop gets a few frames before it is measured, to let its fitting to the screen take
    // effect.
    run(0.1f);
    inside(rectOf("Laptop Frame"), "the laptop");
}

TEST_P(CityScreens, TheCardsThatMayBeUpTogetherKeepClearOfEachOtherAndOfTheControls) {
    run(3.5f);
    const engine::Vec2 size(screen);
    const std::vector<const char*> controls = {
        "Minimap",     "Status",        "Gun Panel",     "Phone Button",    "Menu Button", "Joystick",
        "Jump Button", "Sprint Button", "Attack Button", "Interact Button", "Enter Button"};
    // The ASSERT returns from this lambda only, so a missing name fails the test but the remaining
    // cards are still tried.
    auto show = [&](const char* name, bool on) {
        GameObject* o = scene().findIncludingInactive(name);
        ASSERT_TRUE(o) << name;
        o->setActive(on);
    };
    // All the controls are put up at once, the fullest the screen can be, and they stay up through
    // every case.
    for (const char* c : controls) show(c, true);
    // A quest under way with its tracker, or a fare offered (which needs none) at a stop whose
    // zone tells of the place; the story and the mission line on top of either.
    struct Case {
        const char* what;
        std::vector<const char*> cards;
    };
    // Each case names cards that can be up at the same moment. Cards that never meet may share a
    // place, so a new card belongs only in the cases where it can really appear.
    const std::vector<Case> cases = {
        {"under way", {"Mission Display", "Current Quest", "Story Quest", "Wanted Card", "Info Panel"}},
        // The same in a town where the shop is the player's, its panel under the gun's card.
        {"a shopkeeper under way",
         {"Mission Display", "Current Quest", "Story Quest", "Wanted Card", "Info Panel", "Shop Panel"}},
        {"a fare offered", {"Mission Display", "Story Quest", "Info Panel", "Fare Offer"}},
        {"a job offered", {"Mission Display", "Story Quest", "Info Panel", "Garbage Job"}},
        {"carrying",
         {"Mission Display", "Story Quest", "Wanted Card", "Info Panel", "Drop Button", "Place Button"}},
        {"a box in front", {"Mission Display", "Story Quest", "Info Panel", "Interact Panel"}},
        // A fare offered to a rickshaw left at a stop while the player shelves goods.
        {"placing",
         {"Mission Display", "Story Quest", "Info Panel", "Fare Offer", "Placement Controls", "Place Here"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* c : {"Mission Display", "Current Quest", "Story Quest", "Wanted Card", "Info Panel",
                              "Fare Offer", "Garbage Job", "Drop Button", "Place Button", "Interact Panel",
                              "Placement Controls", "Shop Panel"})
            show(c, false);
        // Shown after the others are put away, so nothing left from the case before is measured
        // with this one.
        for (const char* c : k.cards) show(c, true);
        // Gives the cards time to react to one another, above all the place's description, which
        // must fold away when an offer comes up.
        run(0.1f);
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (const char* c : k.cards)
            if (std::string(c) == "Placement Controls") {
                // It spans the screen: its buttons and hint are what must stand clear.
                for (const char* part : {"Turn", "Cancel", "Placement Hint"})
                    shown.emplace_back(part, rectOf(part));
            } else {
                shown.emplace_back(c, rectOf(c));
            }
        // Toasts can pop up in any situation, so their area is added to every case without being
        // listed in the table.
        shown.emplace_back("the toasts", rectOf("Notifications"));
        // True if one of the four offer cards is in this case: "placing" holds two of them,
        // "carrying" none. The names go through std::string because comparing the bare pointers
        // would compare addresses and not text.
        const bool offer = std::find_if(k.cards.begin(), k.cards.end(), [](const char* c) {
                               const std::string n = c;
                               return n == "Fare Offer" || n == "Garbage Job" || n == "Interact Panel" ||
                                      n == "Placement Controls";
                           }) != k.cards.end();
        if (offer) {
            // A width of half a pixel or less counts as folded away, although the panel itself may
            // still be active.
            EXPECT_LE(rectOf("Info Panel").w, 0.5f) << "an offer covers the place's description";
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& [name, r] = shown[i];
            // A folded card takes up no room, so it can neither be cut off nor cover anything.
            if (r.w <= 0.5f) continue;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= size.x + 0.5f && r.y + r.h <= size.y + 0.5f)
                << name << " is cut off";
            auto clear = [&](const engine::Rect& o, const std::string& other) {
                const engine::Rect x = r.intersect(o);
                EXPECT_TRUE(x.w <= 0 || x.h <= 0) << name << " covers " << other;
            };
            // Starting at i + 1 compares each pair once: three cards give 0-1, 0-2 and 1-2.
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (shown[j].second.w > 0.5f) clear(shown[j].second, shown[j].first);
            // The controls are compared with the cards but not with each other.
            for (const char* c : controls) clear(rectOf(c), c);
        }
    }
}

// Three screens and two tests make six runs. The last argument names each run after its screen, so
// a failure reads "portrait" and not a bare index.
INSTANTIATE_TEST_SUITE_P(City, CityScreens,
                         ::testing::Values(ScreenCase{"landscape", {1280, 720}},
                                           ScreenCase{"wide", {2340, 1080}},
                                           ScreenCase{"portrait", {720, 1280}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
