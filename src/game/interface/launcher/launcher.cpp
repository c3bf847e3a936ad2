/*
 * Runs the start menu from button handlers and two timed sequences. The help page and the news
 * share one dimming background: opening either goes through showDimmingBackground, and closing
 * either ends in CloseFade. Their panels scale over 0.2 s, and closing switches the object off
 * from the scale's completion callback, so the shrink stays visible.
 */
#include "game/interface/launcher/launcher.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/rest/open_link.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/panel_motion.hpp"

// An object in mid-fade is still active, so setActive(true) would leave its fade running; that is
// why closing() is tested. A background without a FadeBackground takes the plain path.
void showDimmingBackground(engine::GameObject& background) {
    auto* fade = background.get<FadeBackground>();
    if (background.activeSelf() && fade && fade->closing())
        fade->Reopen();
    else
        background.setActive(true);
}

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
}  // namespace

void Launcher::onCreate() { engine::runtime().setTargetFrameRate(30); }

void Launcher::onStart() {
    if (auto* l = currentVersionTMP.get()) l->text = "Version: " + GameVersion;
    engine::runtime().setTargetFrameRate(30);
    if (auto* ads = advertisingController.get()) ads->RequestAndLoadInterstitialAd();
    // Runs as a sequence, so the 7 s wait does not hold up the button wiring below, and the ad
    // requested above has that time to load.
    start(showAdLater());
    engine::Ref<Launcher> self(this);
    if (auto* b = yourButton.get()) b->onClick.subscribe([self] { self->TaskOnClick(); }, this);
    if (auto* b = faqBTN.get()) b->onClick.subscribe([self] { self->onFaq(); }, this);
}

engine::Sequence Launcher::showAdLater() {
    co_await engine::seconds(7);
    engine::logInfo("Showing ad");
    if (auto* ads = advertisingController.get()) ads->ShowInterstitialAd();
}

void Launcher::Play() { gameObject().scene().runtime().loadScene(1); }

void Launcher::TaskOnClick() {
    // The state is read from the audio source itself, with no flag kept beside it. Without a
    // source the click does nothing; without an image only the sound changes.
    auto* music = m_BGM.get();
    if (!music) return;
    auto* picture = yourButton ? yourButton->gameObject().get<engine::ui::ImageView>() : nullptr;
    if (music->isPlaying()) {
        music->stop();
        if (picture) picture->sprite = m_off;
    } else {
        music->play();
        if (picture) picture->sprite = m_on;
    }
}

void Launcher::OnClickFacebook() {
    ButtonClickSFX();
    facilities::rest::openWebLink(FbPagelink);
}

void Launcher::OnClickDiscord() {
    ButtonClickSFX();
    facilities::rest::openWebLink(DiscordLink);
}

void Launcher::ButtonClickSFX() {
    if (auto* a = audioSource.get()) a->playOneShot(_ButtonCLickSFX);
}

void Launcher::popUpSFX() {
    if (auto* a = audioSource.get()) a->playOneShot(_PopUPSfx);
}

void Launcher::OnClickNews() {
    if (auto* n = newsUI.get()) n->setActive(!n->activeSelf());
    popUpSFX();
}

void Launcher::onFaq() {
    ButtonClickSFX();
    if (auto* bg = BlackBG.get()) showDimmingBackground(*bg);
    if (auto* faq = FaqPanel.get()) {
        // Switched on before the scale starts, so the growth from the zero size left by closeFaq
        // can be seen.
        faq->setActive(true);
        panels::scaleTo(*faq, {1, 1, 0}, 0.2f, engine::Ease::InOutQuint);
    }
}

void Launcher::closeFaq() {
    auto* faq = FaqPanel.get();
    if (!faq) return;
    engine::Ref<Launcher> self(this);
    // The callback runs after the shrink, when the launcher may be gone, so it holds a reference
    // and tests it again instead of using a raw pointer.
    panels::scaleTo(*faq, {0, 0, 0}, 0.2f, engine::Ease::InOutQuint).onComplete([self] {
        if (auto* s = self.get()) s->CleanUPfaq();
    });
}

// CloseFade acts on the news panel as well as the background, so closing the help page also
// shrinks the news panel and ends in Res.
void Launcher::CleanUPfaq() {
    CloseFade();
    show(FaqPanel, false);
}

void Launcher::OpenFade() {
    if (auto* bg = BlackBG.get()) showDimmingBackground(*bg);
}

void Launcher::OnNews() {
    engine::logInfo("news. <3");
    start(newsSequence());
}

engine::Sequence Launcher::newsSequence() {
    OpenFade();
    show(loadingUI, true);
    // Only the background and the loading sign are switched on before this wait; the news object,
    // its scale and the end of the loading sign follow together in one step after it.
    co_await engine::seconds(1);
    popUpSFX();
    show(NewsUI, true);
    if (auto* panel = NewsPanel.get()) panels::scaleTo(*panel, {1, 1, 0}, 0.2f, engine::Ease::InOutQuint);
    show(loadingUI, false);
}

void Launcher::OnCancelNews() { CloseFade(); }

void Launcher::CloseFade() {
    // The background's fade starts at once, beside this shrink and not after it. Hiding NewsUI is
    // left to the callback, since doing it here would cut the shrink short.
    if (auto* panel = NewsPanel.get()) {
        engine::Ref<Launcher> self(this);
        panels::scaleTo(*panel, {0, 0, 0}, 0.2f, engine::Ease::InBack).onComplete([self] {
            if (auto* s = self.get()) s->Res();
        });
    }
    if (auto* fade = fadeBackground.get()) fade->CloseFade();
}

void Launcher::Res() { show(NewsUI, false); }
