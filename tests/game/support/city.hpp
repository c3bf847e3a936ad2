/*
 * Assembles a whole game scene in code and records what it emits, so a test can drive the game and
 * check the results. A test sets `configure`, then calls `city()`, which empties the shared `City`
 * record, creates and links the objects, calls `configure` last and runs one frame. `SetUp` has by
 * then hooked the audio system and the pop-up signal, so clips and pop-ups from that first frame
 * are recorded too. The templates are function-local statics whose addresses stay the same from
 * one build to the next.
 */
#pragma once
// A small city scene with the game core in it: the hubs, the save manager, both clocks, the
// placed-object store, the inventory slot, the panels and the player with both vitals, built the
// way a scene builder builds it. Tests set what they need through `configure` before the build.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/quality.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/carrying/paper_box.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/city/trade/price_list.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/core/time/time_controller_v2.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "game/interface/panels/destroyer.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/interface/settings/settings_ui_manager.hpp"
#include "game/support/game_fixture.hpp"

/// A short silent clip with a name the tests can listen for.
inline engine::AudioClip clip(const std::string& name) {
    // All 400 samples are zero, so the name is the only thing that tells one clip from another; it
    // is what the `played` handler stores and what `played()` counts.
    return engine::AudioClip::fromSamples(name, 1, 8000, std::vector<float>(400, 0.0f));
}

/// A toast: a label under a Destroyer.
inline const engine::Template& toastTemplate() {
    // Built on the first call and shared from then on, so the address handed to `GameAssets` stays
    // valid however often the city is rebuilt.
    static engine::Template t("Toast", [](engine::GameObject& root) {
        auto& d = root.add<Destroyer>();
        // `toastTexts()` reads a toast through this reference and skips a toast that lacks it.
        d.noti = engine::Ref<engine::ui::Label>(root.add<engine::ui::Label>());
    });
    return t;
}
/// A pop-up: its view keeps what it was given.
inline const engine::Template& popupTemplate() {
    static engine::Template t("Popup",
                              [](engine::GameObject& root) { root.add<facilities::popups::PopupView>(); });
    return t;
}
/// A cardboard box that can be dropped, unpacked and re-created.
inline const engine::Template& boxTemplate() {
    static engine::Template t("Paper_Box", [](engine::GameObject& root) { root.add<PaperBox>(); });
    return t;
}
/// A single product of the hand-held item system.
inline const engine::Template& itemTemplate(const char* name) {
    // Held through `unique_ptr` because callers keep the returned addresses: when the vector grows
    // it moves the pointers, while the templates stay where they are.
    static std::vector<std::unique_ptr<engine::Template>> made;
    // Looking up by name first means that asking twice for "Tablet" gives the same object, so the
    // registry entry and `laptobPrefab` refer to one template rather than two equal ones.
    for (auto& m : made)
        if (m->name() == name) return *m;
    // The product gets the same `PaperBox` component as the cardboard box; the two differ by
    // template name only.
    made.push_back(
        std::make_unique<engine::Template>(name, [](engine::GameObject& root) { root.add<PaperBox>(); }));
    return *made.back();
}

// Plain pointers into the scene of the latest build, owned by that scene and not by this record.
// They are null until `city()` has run, and each later call replaces them, so read them through
// `c` again after a rebuild instead of keeping copies.
struct City {
    // The hubs and services.
    DataPersistance* saves = nullptr;
    VantorEvent* events = nullptr;
    SoundManager* sound = nullptr;
    Zt4Manager* services = nullptr;
    GameManager* hub = nullptr;
    GameAssets* assets = nullptr;
    TimeControllerV2* clock = nullptr;
    TimeManager* ticks = nullptr;
    // Pairs each template with the string id that stands for it.
    PrefabSaveDATA* registry = nullptr;
    PrefabDataManager* placed = nullptr;
    facilities::inventory::InventorySaveSystem* slots = nullptr;
    Ui_Manager* ui = nullptr;
    Settings_UI_Manager* settings = nullptr;
    // The player.
    engine::GameObject* player = nullptr;
    PlayerDatas* stats = nullptr;
    PlayerVitals* vitals = nullptr;
    facilities::inventory::CurrencyOwner* purse = nullptr;
    facilities::inventory::Inventory* inventory = nullptr;
    // Interface objects.
    engine::ui::Label* walletLabel = nullptr;
    // The label behind the hub's `moneyTMP`. It is a different object from `walletLabel`, which
    // the services and the currency display share.
    engine::ui::Label* moneyLabel = nullptr;
    engine::ui::Label* statusLabel = nullptr;
    engine::ui::Label* timeLabel = nullptr;
    // Given to the hub as its notification panel; `toastTexts()` looks for toasts among its direct
    // children.
    engine::GameObject* notificationPanel = nullptr;
    engine::GameObject* background = nullptr;
    engine::GameObject* loading = nullptr;
    // One object known to both `Ui_Manager` and `GameManager`, so a change made through either
    // shows here.
    engine::GameObject* deadPanel = nullptr;
    engine::GameObject* giftPanel = nullptr;
    // The hub's menu. `Ui_Manager` has a separate one, created as "Phone Menu", which this record
    // does not keep.
    engine::GameObject* menuPanel = nullptr;
    engine::GameObject* sleepOverlay = nullptr;
    engine::Light* sun = nullptr;
    engine::PostProcessVolume* volume = nullptr;

    /// Every toast text shown, every clip played, every pop-up.
    std::vector<std::string> toasts, sounds;
    // Starts empty with each `city()` call, unlike `sounds`, which carries over.
    std::vector<facilities::popups::Popup> popups;
};

/// Labels, panels and objects a city's hubs point at.
inline engine::ui::Label& label(engine::Scene& s, const std::string& name) {
    // Created without a parent, so these labels sit at the top of the scene and not under the
    // canvas.
    return s.create(name).add<engine::ui::Label>();
}

// The order is `SetUp`, then `configure`, then `city()`. The handlers reach the record through
// `this`, so they go on writing to the right place after `city()` has assigned a new `City` to
// `c`.
struct CityFixture : GameFixture {
    City c;
    // Called at the end of each build, when the pointers in `City` are set but no frame has run.
    // It stays in place between builds, so a second `city()` applies it again unless the test
    // assigns another.
    std::function<void(City&)> configure;
    engine::AudioSystem* audio = nullptr;

    void SetUp() override {
        // The runtime takes ownership of the system and this pointer only borrows it. Adding it
        // before any scene exists lets the handler below hear clips from the very first frame.
        audio = &rt.addSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioOptions{engine::AudioOutput::Silent}));
        // Appends one name per clip played, so the list keeps both the order and the repeats.
        audio->played.subscribe([this](const engine::AudioClip& a) { c.sounds.push_back(a.name()); });
        facilities::popups::shown().subscribe([this](facilities::popups::Popup p) { c.popups.push_back(p); });
    }
    // The pop-up signal is reached through a free function and outlives the fixture, while its
    // handler holds `this`. Without clearing it, a pop-up in a later test would call into a
    // destroyed fixture.
    void TearDown() override { facilities::popups::shown().clear(); }

    // Counts exact matches since the test began, rebuilds included. "player cash" is not counted
    // under "cash".
    int played(const std::string& name) const {
        return static_cast<int>(std::count(c.sounds.begin(), c.sounds.end(), name));
    }
    // Reads the toasts that are on the panel at the moment of the call, not a history. Toasts
    // already marked for destruction are left out, and before the first `city()` the result is
    // empty.
    std::vector<std::string> toastTexts() {
        std::vector<std::string> out;
        if (!c.notificationPanel) return out;
        for (auto* t : c.notificationPanel->transform().children())
            if (auto* d = t->gameObject().get<Destroyer>(); d && d->noti && !t->gameObject().destroying())
                out.push_back(d->noti->text);
        return out;
    }

    /// Builds the city, runs its first frame, and returns it.
    City& city() {
        const std::vector<std::string> keepToasts = c.toasts, keepSounds = c.sounds;
        // Resets the pointers and the pop-ups in one step. The sounds must be copied out
        // beforehand and put back afterwards, or `played()` would forget what happened before a
        // rebuild.
        c = City{};
        c.sounds = keepSounds;
        // A test that paused the game and then rebuilds would otherwise start its new city with
        // time standing still.
        rt.setTimeScale(1);
        // `build` runs this whole function before the first frame, so objects may be created in
        // one place and linked further down, as the services are with the clock.
        build([this](engine::Scene& s) {
            c.saves = &s.create("Saves").add<DataPersistance>();
            c.events = &s.create("Events").add<VantorEvent>();

            auto& soundObj = s.create("Sound");
            soundObj.add<engine::AudioSource>();
            c.sound = &soundObj.add<SoundManager>();
            // These names are the vocabulary for `played()`. The player and the settings use names
            // of their own, "player cash" and "settings click", so a test can tell which
            // component's clip was heard.
            c.sound->cashSFX = clip("cash");
            c.sound->dieBaseSFX = clip("fall");
            c.sound->dieCrying = clip("crying");
            c.sound->errorNotification = clip("error");
            c.sound->notification = clip("notice");
            c.sound->interactSFX = clip("interact");
            c.sound->uiClickSFX = clip("click");

            // The interface.
            auto& canvas = s.create("Canvas");
            canvas.add<engine::ui::Canvas>();
            c.background = &s.create("Background", &canvas.transform());
            auto& fade = c.background->add<FadeBackground>();
            // The fade component and its canvas group sit on the same object, but the link is
            // still made by hand here, as it is for the sleep overlay below.
            fade.CanvasGroup =
                engine::Ref<engine::ui::CanvasGroup>(c.background->add<engine::ui::CanvasGroup>());
            c.background->setActive(false);
            c.sleepOverlay = &s.create("Sleep", &canvas.transform());
            auto& sleepFade = c.sleepOverlay->add<FadeBackground>();
            sleepFade.CanvasGroup =
                engine::Ref<engine::ui::CanvasGroup>(c.sleepOverlay->add<engine::ui::CanvasGroup>());
            c.sleepOverlay->setActive(false);
            // Makes a closed panel: inactive and at zero scale. A test that finds one active or
            // enlarged therefore knows that the game opened it.
            auto panel = [&](const char* name) {
                auto& p = s.create(name, &canvas.transform());
                p.transform().setLocalScale({0, 0, 0});
                p.setActive(false);
                return &p;
            };
            c.loading = panel("Loading");
            c.deadPanel = panel("Dead");
            c.giftPanel = panel("Gift");
            c.menuPanel = panel("Menu");
            auto& uiObj = s.create("Ui");
            c.ui = &uiObj.add<Ui_Manager>();
            c.ui->fadeBackground = engine::Ref<engine::GameObject>(c.background);
            c.ui->sleepBG = engine::Ref<engine::GameObject>(c.sleepOverlay);
            c.ui->LoadingUI = engine::Ref<engine::GameObject>(c.loading);
            c.ui->DeadUI = engine::Ref<engine::GameObject>(c.deadPanel);
            // Panels made inline like this one are reachable only through `Ui_Manager`, since the
            // record holds no pointer to them.
            c.ui->WheelUI = engine::Ref<engine::GameObject>(panel("Wheel"));
            c.ui->MenuPanel = engine::Ref<engine::GameObject>(panel("Phone Menu"));
            c.ui->InteractUI = engine::Ref<engine::GameObject>(panel("Interact"));
            c.ui->WholesaleUI = engine::Ref<engine::GameObject>(panel("Wholesale"));
            c.ui->SettingUI = engine::Ref<engine::GameObject>(panel("Settings"));
            auto& popupStyle =
                s.create("Money Popups", &canvas.transform()).add<facilities::popups::PopupStyle>();
            popupStyle.styleId = "MoneyNotification";
            // With a single variation in the list there is one template to choose from, which
            // keeps the pop-up the same from run to run.
            popupStyle.variations = {&popupTemplate()};
            c.notificationPanel = &s.create("Notifications", &canvas.transform());

            // The player.
            c.player = &s.create("Player");
            // Set as well as the object's name: tag and name are separate, and both read "Player".
            c.player->tag = "Player";
            c.player->add<engine::AudioSource>();
            c.player->add<facilities::popups::NotificationHelper>();
            c.stats = &c.player->add<PlayerDatas>();
            c.stats->cashClip = clip("player cash");
            c.vitals = &c.player->add<PlayerVitals>();
            c.purse = &c.player->add<facilities::inventory::CurrencyOwner>();
            // The purse has a "Money" entry from the start, at zero. A test that needs funds
            // changes this in `configure`, ahead of the first frame.
            c.purse->startingAmounts = {{"Money", 0}};
            c.inventory = &c.player->add<facilities::inventory::Inventory>();
            c.player->add<PlayerPickup>();

            auto& servicesObj = s.create("Services");
            servicesObj.add<facilities::popups::NotificationHelper>();
            c.services = &servicesObj.add<Zt4Manager>();
            c.services->soundManager = engine::Ref<SoundManager>(c.sound);
            // Two fields of the services refer to the same `Ui_Manager`; keep them equal when
            // changing either.
            c.services->UI_Manager = engine::Ref<Ui_Manager>(c.ui);
            c.services->ui_ = engine::Ref<Ui_Manager>(c.ui);
            c.services->p_datas = engine::Ref<PlayerDatas>(c.stats);
            c.services->currencyOwner = engine::Ref<facilities::inventory::CurrencyOwner>(c.purse);
            c.services->playerTransform = engine::Ref<engine::GameObject>(c.player);
            // One label with two users: the services hold it as `Money` and the currency display
            // holds it as its output, so both refer to the text that `walletLabel` exposes.
            auto& walletText = label(s, "Wallet");
            c.walletLabel = &walletText;
            c.services->Money = engine::Ref<engine::ui::Label>(walletText);
            auto& wallet = s.create("Wallet Display").add<facilities::inventory::CurrencyDisplay>();
            wallet.owner = engine::Ref<facilities::inventory::CurrencyOwner>(c.purse);
            wallet.label = engine::Ref<engine::ui::Label>(walletText);

            auto& hubObj = s.create("Game");
            // The count must match the indexing below, which reads sources 0, 1 and 2; with fewer
            // components `sources[2]` would be out of range.
            for (int i = 0; i < 3; ++i) hubObj.add<engine::AudioSource>();
            c.hub = &hubObj.add<GameManager>();
            auto sources = hubObj.getAll<engine::AudioSource>();
            c.hub->audioSource = engine::Ref<engine::AudioSource>(sources[0]);
            c.hub->audioSource2 = engine::Ref<engine::AudioSource>(sources[1]);
            c.hub->audioSource3 = engine::Ref<engine::AudioSource>(sources[2]);
            c.assets = &s.create("Assets").add<GameAssets>();
            c.assets->notification_Prefab = &toastTemplate();
            c.assets->notification_SFX = clip("toast");
            c.assets->questComplete_SFX = clip("level up");
            c.assets->failed_SFX = clip("failed");
            c.assets->pickUp_SFX = clip("pick up");
            c.assets->click_SFX = clip("settings click");
            auto& prices = s.create("Prices").add<PriceList>();
            // A round price that tests can calculate with.
            prices.Shop_Price = 1000;
            c.assets->pricelist = engine::Ref<PriceList>(prices);
            c.hub->gameAssets = engine::Ref<GameAssets>(c.assets);
            // The same object as `c.notificationPanel`, which is what lets `toastTexts()` see the
            // toasts placed under the hub's panel.
            c.hub->notificationPanel = engine::Ref<engine::GameObject>(c.notificationPanel);
            c.hub->player = engine::Ref<engine::GameObject>(c.player);
            c.hub->playerVitals = engine::Ref<PlayerVitals>(c.vitals);
            c.hub->DeadUI = engine::Ref<engine::GameObject>(c.deadPanel);
            c.hub->GiftPanel = engine::Ref<engine::GameObject>(c.giftPanel);
            c.hub->MenuPanel = engine::Ref<engine::GameObject>(c.menuPanel);
            c.hub->ui_Manager = engine::Ref<Ui_Manager>(c.ui);
            c.moneyLabel = &label(s, "Money");
            c.hub->moneyTMP = engine::Ref<engine::ui::Label>(c.moneyLabel);
            c.statusLabel = &label(s, "Status");
            c.hub->status = engine::Ref<engine::ui::Label>(c.statusLabel);

            auto& settingsObj = s.create("Settings Panel");
            c.settings = &settingsObj.add<Settings_UI_Manager>();
            c.settings->SettingUI_Panel = engine::Ref<engine::GameObject>(settingsObj);
            auto& slider = s.create("Sensitivity").add<engine::ui::Slider>();
            // The range is fixed at 0 to 100 here, so sensitivity values in tests are on that
            // scale.
            slider.minValue = 0;
            slider.maxValue = 100;
            c.settings->SensitivitySlider = engine::Ref<engine::ui::Slider>(slider);
            c.settings->Graphics_Label = engine::Ref<engine::ui::Label>(label(s, "Graphics Label"));
            // Loops over the addresses of the two references so that the assignment lands in the
            // settings object; looping over copies would leave both fields unset. In both lists
            // "On" is added before "Off".
            for (auto* dd : {&c.settings->bloom_dropDown, &c.settings->fog_dropDown}) {
                auto& d = s.create("Drop-down").add<engine::ui::Dropdown>();
                d.addOptions({"On", "Off"});
                *dd = engine::Ref<engine::ui::Dropdown>(d);
            }
            c.hub->settings_UI_Manager = engine::Ref<Settings_UI_Manager>(c.settings);

            // The clocks and the light they drive.
            auto& sunObj = s.create("Sun");
            c.sun = &sunObj.add<engine::Light>();
            c.sun->type = engine::LightType::Directional;
            c.volume = &s.create("Volume").add<engine::PostProcessVolume>();
            auto& clockObj = s.create("Clock");
            c.clock = &clockObj.add<TimeControllerV2>();
            c.clock->sunLight = engine::Ref<engine::Light>(c.sun);
            c.clock->volume = engine::Ref<engine::PostProcessVolume>(c.volume);
            // The settings and the clock share one volume, so what either writes to it is visible
            // to the other and through `c.volume`.
            c.settings->postProcessing = engine::Ref<engine::PostProcessVolume>(c.volume);
            // Each build makes new sky objects. Tests compare the sky in use with these fields, so
            // they should read them from the current clock.
            c.clock->skyboxDay = std::make_shared<engine::Sky>(engine::daySky());
            c.clock->skyboxNight = std::make_shared<engine::Sky>(engine::nightSky());
            c.timeLabel = &label(s, "Clock Text");
            c.clock->timeText = engine::Ref<engine::ui::Label>(c.timeLabel);
            // The services were created before the clock, so this link can only be made here.
            c.services->timeControllerV2 = engine::Ref<TimeControllerV2>(c.clock);
            c.ticks = &s.create("Ticks").add<TimeManager>();
            c.hub->_TimeManager = engine::Ref<TimeManager>(c.ticks);

            // The stores.
            c.registry = &s.create("Registry").add<PrefabSaveDATA>();
            // The id equals the template's name in each pair. `itemTemplate` creates a product on
            // first request and returns the same one afterwards.
            c.registry->prefabItems = {
                {&boxTemplate(), "Paper_Box"},         {&itemTemplate("Tablet"), "Tablet"},
                {&itemTemplate("Ketchup"), "Ketchup"}, {&itemTemplate("Soda"), "Soda"},
                {&itemTemplate("Sodacan"), "Sodacan"}, {&itemTemplate("TrashBag"), "TrashBag"}};
            c.placed = &s.create("Placed").add<PrefabDataManager>();
            c.slots = &s.create("Slots").add<facilities::inventory::InventorySaveSystem>();
            c.assets->laptobPrefab = &itemTemplate("Tablet");
            c.assets->kethcupPrefab = &itemTemplate("Ketchup");

            // Comes last so that a test's settings override the defaults above and can use the
            // pointers already filled in. The check matters because calling an empty
            // `std::function` throws.
            if (configure) configure(c);
        });
        // Refers to the fixture's own record, so a reference kept by the caller shows the new
        // scene after the next call.
        return c;
    }
};
