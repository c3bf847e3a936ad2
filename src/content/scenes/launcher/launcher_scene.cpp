/*
 * Builds the launcher's screens first, then creates the objects that act on them and points their
 * fields at the finished widgets. `Launcher` sits in the middle: the help page, the settings check
 * and the download each keep a reference to it, so it is made before them. Button taps are bound
 * last for each component and go to the launcher, the advertising controller or the settings
 * check. Whether Play may leave the scene hangs on one flag set from outside.
 */
#include "content/scenes/launcher/launcher_scene.hpp"

#include "content/screens/launcher/launcher_art.hpp"
#include "content/screens/launcher/launcher_screens.hpp"
#include "content/screens/phone/phone_sounds.hpp"
#include "content/screens/phone/tunes.hpp"
#include "content/shipped/shipped_content.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/ads/vantor_data.hpp"
#include "game/interface/launcher/faq_page.hpp"
#include "game/interface/launcher/init_screen.hpp"
#include "game/interface/launcher/launcher.hpp"
#include "game/interface/online/addressable_manager.hpp"
#include "game/interface/online/new_update_ui.hpp"
#include "game/interface/panels/fade_background.hpp"

namespace content {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Ref;

namespace {

// Lives outside the scene and starts false. It is read when Play is tapped, not when the scene is
// built, so setting it after the launcher is up still takes effect.
bool cityReady = false;

// Binds a tap handler, quietly skipping a null button, so a screen built without one of the
// optional buttons still works.
template <class F>
void onTap(ui::Button* b, F fn) {
    if (b) b->onClick.subscribe(std::move(fn), b);
}

/// The catalogue ids of the two objects the launcher downloads.
constexpr const char* kBackgroundId = "6d1f0c2a-background";
constexpr const char* kVolumeId = "b83e5a71-volume";

}  // namespace

void setCityReady(bool ready) { cityReady = ready; }

void buildLauncherScene(engine::Scene& scene) {
    screens::LauncherScreens s = screens::buildLauncherScreens(scene);

    // Sound: one-shots for the buttons, and the menu's theme, which starts on its own.
    GameObject& audio = scene.create("Menu Audio");
    // This source is given no clip here: the launcher receives it along with the tap and pop-up
    // sounds. The theme has a source of its own, so its loop and 0.7 volume do not touch the
    // button sounds.
    auto& clicks = audio.add<engine::AudioSource>();
    GameObject& musicObj = scene.create("Menu Music");
    auto& music = musicObj.add<engine::AudioSource>();
    music.setClip(tunes::menuTheme());
    music.loop = true;
    music.volume = 0.7f;
    music.playOnAwake = true;

    GameObject& adsObj = scene.create("Advertising");
    auto& ads = adsObj.add<AdvertisingController>();
    ads.bannerAds = "house-banner";
    ads.rewardAds = "house-rewarded";
    ads.InterstitialAds = "house-interstitial";
    scene.create("Advertising Identifiers").add<VantorData>();

    // One fade serves both the launcher and the settings check below, so they dim the same
    // background through the same component.
    auto& fade = s.dimming->add<FadeBackground>();
    fade.CanvasGroup = Ref<ui::CanvasGroup>(s.dimming->get<ui::CanvasGroup>());

    GameObject& launcherObj = scene.create("Launcher");
    auto& launcher = launcherObj.add<Launcher>();
    launcher.GameVersion = std::string(gameVersion());
    launcher.currentVersionTMP = Ref<ui::Label>(s.version);
    launcher.FbPagelink = "https://khanpura.example/town";
    launcher.DiscordLink = "https://khanpura.example/chat";
    launcher.Buttons = s.menu->ref();
    launcher.audioSource = Ref<engine::AudioSource>(&clicks);
    launcher._ButtonCLickSFX = sounds::tap();
    launcher._PopUPSfx = sounds::popUp();
    launcher.advertisingController = Ref<AdvertisingController>(&ads);
    // The music button here and the help button below get no `onTap`; the launcher is handed the
    // buttons themselves. Binding them here as well would add a second handler.
    launcher.yourButton = Ref<ui::Button>(s.music);
    launcher.m_on = launcher_art::musicOn();
    launcher.m_off = launcher_art::musicOff();
    launcher.m_BGM = Ref<engine::AudioSource>(&music);
    launcher.fadeBackground = Ref<FadeBackground>(&fade);
    // Three launcher fields, and `NewsUI` of the settings check, refer to this one panel, so
    // hiding it through one of them hides it for the rest.
    launcher.NewsUI = s.newsPanel->ref();
    launcher.NewsPanel = s.newsPanel->ref();
    launcher.newsUI = s.newsPanel->ref();
    launcher.FaqPanel = s.helpPanel->ref();
    launcher.loadingUI = s.loading->ref();
    launcher.BlackBG = s.dimming->ref();
    launcher.faqBTN = Ref<ui::Button>(s.help);
    // The handlers run long after this function has returned, so they capture this `Ref` by value;
    // a reference to the local would dangle.
    Ref<Launcher> l(&launcher);
    onTap(s.play, [l] {
        if (cityReady) {
            l->Play();
        } else {
            engine::logInfo("The city is not built into this version yet; the menu stays.");
            // The message goes only to the log, so the click sound is the player's one sign that
            // the tap was taken.
            l->ButtonClickSFX();
        }
    });
    onTap(s.news, [l] { l->OnNews(); });
    onTap(s.page, [l] { l->OnClickFacebook(); });
    onTap(s.chat, [l] { l->OnClickDiscord(); });
    onTap(s.helpClose, [l] { l->closeFaq(); });
    onTap(s.newsClose, [l] { l->OnCancelNews(); });
    // Consent and the inspector go straight to the advertising controller, without passing through
    // the launcher.
    Ref<AdvertisingController> a(&ads);
    onTap(s.consent, [a] { a->LoadConsentScene(); });
    onTap(s.inspector, [a] { a->OpenAdInspector(); });

    // Tabs and pages pair up by index: 0 about, 1 other, 2 dev. Reordering one array without the
    // other would join a tab to the wrong page.
    auto& faq = s.helpPanel->add<FaqPage>();
    faq.aboutBTN = Ref<ui::Button>(s.helpTabs[0]);
    faq.otherBTN = Ref<ui::Button>(s.helpTabs[1]);
    faq.devBTN = Ref<ui::Button>(s.helpTabs[2]);
    faq.about_P = s.helpPages[0]->ref();
    faq.other_P = s.helpPages[1]->ref();
    faq.dev_P = s.helpPages[2]->ref();
    faq.launcher = l;

    // The online services, switched on by the splash once its bar is full.
    GameObject& online = scene.create("Online Services");
    auto& check = online.add<NewUpdateUI>();
    check.database_url = settingsAddress();
    check.launcher = l;
    check.UpdateUI = s.update->ref();
    check.UpPanel = s.updatePanel->ref();
    check.BlackBG = s.dimming->ref();
    check.NewsUI = s.newsPanel->ref();
    // This field wants the object, not the button, so `updateLater` is dereferenced here and must
    // exist, although `onTap` would accept null.
    check.CancelBTN = s.updateLater->gameObject().ref();
    check.DescriptionTMP = Ref<ui::Label>(s.updateText);
    check.NewsTMP = Ref<ui::Label>(s.newsText);
    check.loadingUI = s.loading->ref();
    check.fadeBackground = Ref<FadeBackground>(&fade);
    Ref<NewUpdateUI> c(&check);
    onTap(s.updateNow, [c] { c->UpdateCLICK(); });
    onTap(s.updateLater, [c] { c->CancelCLICK(); });
    onTap(s.updateNews, [c] { c->OnNews(); });

    auto& download = online.add<AddressableManager>();
    download.dowloadUI = s.download->ref();
    download._slider = Ref<ui::Slider>(s.downloadBar);
    download.progressTMP = Ref<ui::Label>(s.downloadText);
    download.percenticeTMP = Ref<ui::Label>(s.downloadPercent);
    download.backgroundPhoto = {kBackgroundId};
    download.volumeRef = {kVolumeId};
    download.Pos = s.backgroundHolder->ref();
    download.launcher = l;
    // The check and the download share this object so that one switch holds both back. It goes off
    // only after both are set up, and the splash below gets the object itself to turn it on.
    online.setActive(false);

    auto& splash = s.splash->add<initScreen>();
    splash._Slider = Ref<ui::Slider>(s.splashBar);
    splash._Onlindehandeler = online.ref();
}

}  // namespace content
