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
#include "game/player/interaction/light_toggle.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::GameObject;

struct CityScene : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<engine::Host> host;
    /// The screen the game runs on (with no window, the host keeps this size).
    engine::IVec2 screen{1280, 720};

    void SetUp() override {
        engine::HostOptions o;
        o.width = screen.x;
        o.height = screen.y;
        o.window = false;
        o.sound = false;
        o.seed = 3;
        o.dataFolder = folder.path();
        host = std::make_unique<engine::Host>(o);
        ASSERT_TRUE(host->ok()) << host->error();
        // As the game does: the online services, then the launcher and the city.
        content::registerScenes(rt());
        rt().loadSceneNow(content::kCitySceneName);
        run(0.05f);
    }
    void TearDown() override {
        if (host) host->shutdown(true);
        host.reset();
    }
    engine::Runtime& rt() { return host->runtime(); }
    engine::Scene& scene() { return rt().scene(); }
    /// Frames of 1/30 s for `seconds` (of real time: the menu may have paused the game).
    void run(float seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 30)));
        for (int i = 0; i < frames; ++i) host->step(1.0f / 30);
    }
    template <class T>
    T* find() {
        return scene().findObjectOfType<T>(true);
    }
    GameObject& player() { return *scene().findWithTag("Player"); }
    std::string saveFile() {
        std::ifstream in(folder / "savegame.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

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
    EXPECT_EQ(Zt4Manager::Vantor->GetPlayerMoney(),
              find<facilities::inventory::CurrencyOwner>()->amount("Money"));
    for (const auto& e : log.errors) ADD_FAILURE() << e;
}

TEST_F(CityScene, EveryPatrolPointCanBeWalkedToFromTheStation) {
    // An officer who draws a point he cannot reach walks on the spot there for good.
    auto* hub = GameManager::Vantor.get();
    auto* officer = find<Ai_Controller>();
    ASSERT_TRUE(hub && officer);
    ASSERT_GT(hub->patrolLocations.size(), 4u);
    const engine::Vec3 station = hub->patrolLocations.front()->transform().position();
    for (const auto& point : hub->patrolLocations) {
        const engine::Vec3 p = point->transform().position();
        const engine::NavPath path = engine::navigation().calculatePath(station, p);
        ASSERT_FALSE(path.corners.empty()) << p.x << " " << p.z;
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << p.x << " " << p.z;
        EXPECT_LE(engine::distance(path.corners.back(), p), officer->minimumKeepDistance)
            << p.x << " " << p.z;
    }
}

TEST_F(CityScene, EveryNamedClipIsARealSoundOfItsOwn) {
    const auto* sound = find<SoundManager>();
    const auto* assets = find<GameAssets>();
    ASSERT_TRUE(sound && assets);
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
        ASSERT_TRUE(*c) << "a named clip is missing";
        const auto s = c->samples();
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << c->name() << " is silent";
        EXPECT_LT(peak, 1.0f) << c->name() << " clips";
        EXPECT_GT(c->length(), 0.02f) << c->name();
        names.insert(c->name());
    }
    // Two fields may share one sound (the drop and place knock); the sounds themselves differ.
    std::set<std::string> distinct;
    for (const engine::AudioClip* c : named) distinct.insert(c->name());
    EXPECT_GE(distinct.size(), 30u);
    ASSERT_EQ(sound->dialPadSFXs.size(), 10u);
    std::set<std::string> keys;
    for (const auto& k : sound->dialPadSFXs) keys.insert(k.name());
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
    EXPECT_NEAR(door->transform().localEulerAngles().y, 265, 2) << "open: swung in by 95 degrees";
    hub.DoorToggle();
    run(1.2f);
    const float closed = door->transform().localEulerAngles().y;
    EXPECT_TRUE(closed < 1 || closed > 359);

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
    const int amount = drop->money;
    const int before = hub.money;
    player().transform().setPosition(cash->transform().position());
    run(0.5f);
    EXPECT_EQ(hub.money, before + amount);
    EXPECT_EQ(GameManager::Vantor->moneyTMP->text, std::to_string(before + amount) + "$");
}

TEST_F(CityScene, AtNightTheLampsWindowsAndHeadlightsComeOn) {
    run(10);
    auto* look = find<content::city::CityLook>();
    ASSERT_TRUE(look);
    EXPECT_FALSE(look->lighting.night());
    EXPECT_FALSE(facilities::traffic::vehicleLightsOn());
    find<content::city::OneClock>()->jumpTo(20, 30);
    run(1);
    EXPECT_TRUE(look->lighting.night());
    EXPECT_TRUE(facilities::traffic::vehicleLightsOn());
    int lit = 0;
    for (auto& o : look->lighting.nightObjects) lit += o && o->activeSelf();
    EXPECT_GT(lit, 20) << "the street lamps and lanterns";
    ASSERT_FALSE(look->lighting.nightMaterials.empty());
    const auto& swap = look->lighting.nightMaterials.front();
    EXPECT_EQ(swap.renderer->materials[static_cast<std::size_t>(swap.submesh)], swap.night) << "lit windows";
}

TEST_F(CityScene, LeavingForTheLauncherSavesFirst) {
    run(3);
    auto* stats = find<PlayerDatas>();
    stats->hunger = 42.5f;
    EXPECT_EQ(saveFile().find("42.5"), std::string::npos);
    find<content::city::MenuActions>()->leaveForLauncher();
    run(0.2f);
    EXPECT_NE(saveFile().find("42.5"), std::string::npos);
    EXPECT_EQ(scene().buildIndex(), 0);
}

TEST_F(CityScene, ANewGameFromThePauseMenuDoesNotWaitOnThePause) {
    run(3);
    GameManager* first = GameManager::Vantor.get();
    first->menuToggle(false);
    ASSERT_EQ(rt().timeScale(), 0);
    find<content::city::MenuActions>()->restart();
    run(6);
    EXPECT_EQ(scene().buildIndex(), content::kCitySceneIndex);
    EXPECT_NE(GameManager::Vantor.get(), first) << "the city was built anew";
    EXPECT_EQ(rt().timeScale(), 1);
}

}  // namespace

namespace {

struct ScreenCase {
    const char* name;
    engine::IVec2 size;
};

class CityScreens : public CityScene, public ::testing::WithParamInterface<ScreenCase> {
protected:
    CityScreens() { screen = GetParam().size; }
    engine::Rect rectOf(const char* name) {
        GameObject* o = scene().findIncludingInactive(name);
        if (!o) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        host->ui().refresh();
        return engine::ui::rectOf(*o).screenRect();
    }
};

TEST_P(CityScreens, TheReadingsAndEveryPanelFitTheScreenClearOfTheControls) {
    run(3.5f);  // past the loading card
    const engine::Vec2 size(screen);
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
        const engine::Rect o = status.intersect(rectOf(control));
        EXPECT_TRUE(o.w <= 0 || o.h <= 0) << "the readings cover " << control;
    }
    // Each panel, opened, stands whole on the screen.
    for (const char* panel : {"Gift Panel", "Menu Panel", "Settings Panel", "Inventory Panel", "Death Panel",
                              "Sleep Panel", "Console"}) {
        GameObject* p = scene().findIncludingInactive(panel);
        ASSERT_TRUE(p) << panel;
        p->setActive(true);
        p->transform().setLocalScale({1, 1, 0});
        inside(rectOf(panel), panel);
        p->setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(City, CityScreens,
                         ::testing::Values(ScreenCase{"landscape", {1280, 720}},
                                           ScreenCase{"wide", {2340, 1080}},
                                           ScreenCase{"portrait", {720, 1280}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
