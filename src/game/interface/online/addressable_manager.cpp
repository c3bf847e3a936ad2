/*
 * Downloads two items one after the other, with completion callbacks driving the chain: onStart
 * loads the background, backgroundLoaded starts the volume, and volumeLoaded stores it for
 * checkDATA. Beside the callbacks, each download sequence polls its own handle every frame to show
 * progress. Both downloads write to the same downloadProgress, bar and labels.
 */
#include "game/interface/online/addressable_manager.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "game/interface/launcher/launcher.hpp"

namespace content = facilities::content;

namespace {
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* label = l.get()) label->text = text;
}
}  // namespace

void AddressableManager::onCreate() {
    if (!addressableManager) addressableManager = engine::Ref<AddressableManager>(this);
    gameObject().scene().surviveLoad(gameObject());
}

void AddressableManager::onStart() {
    auto* panel = dowloadUI.get();
    if (!panel) return;
    panel->setActive(true);
    start(download(backgroundPhoto, false));
}

void AddressableManager::refreshSlider() {
    if (auto* s = _slider.get()) s->setValue(downloadProgress);
    write(percenticeTMP, fmt::format("{}%", downloadProgress * 100));
}

// The flag picks the completion callback and the wording, so one routine serves both loads.
engine::Sequence AddressableManager::download(content::ContentReference reference, bool volume) {
    content::LoadHandle h = content::ContentLoader::get().load(reference);
    engine::Ref<AddressableManager> self(this);
    // What happens with the result is decided in this callback; the loop below only shows progress
    // and, at the end, a failure text.
    h.onCompleted(this, [self, volume](const content::LoadHandle& done) {
        if (volume)
            self->volumeLoaded(done);
        else
            self->backgroundLoaded(done);
    });
    engine::logInfo("Starting download...");
    const char* what = volume ? "-ppeEffects" : "-bgwallasset";
    while (!h.isDone()) {
        const auto status = h.downloadStatus();
        downloadProgress = status.percent();
        write(progressTMP,
              fmt::format("Downloading {} [{}/{}]", what, status.downloadedBytes, status.totalBytes));
        refreshSlider();
        // Gives the frame back between polls; without it the loop would block the game until the
        // load was done.
        co_await engine::nextFrame();
    }
    // Once more at the end, so a load that came at once from the cache still fills the bar.
    downloadProgress = h.downloadStatus().percent();
    refreshSlider();
    if (!h.succeeded())
        write(progressTMP, volume ? "Failed to fetch -ppeEffects" : "Failed to fetch -bgwallasse");
}

void AddressableManager::backgroundLoaded(const content::LoadHandle& h) {
    if (!h.succeeded()) engine::logWarning("content: the background did not load: {}", h.error());
    // Placed through its reference even after a failure: the loader then tries its fallbacks.
    if (auto* parent = Pos.get()) content::ContentLoader::get().instantiate(backgroundPhoto, *parent);
    write(progressTMP, "_bgwall -bgwallasse");
    // Started after a failed background too, since the menu waits for the volume and not for the
    // picture.
    start(download(volumeRef, true));
    checkDATA();
}

void AddressableManager::volumeLoaded(const content::LoadHandle& h) {
    if (h.succeeded())
        ppeVolumeOBJ = h.result();
    else
        engine::logWarning("content: the post-processing volume did not load: {}", h.error());
    write(progressTMP, "Loading....");
    checkDATA();
}

void AddressableManager::checkDATA() {
    // Runs after either load, and this test lets it act only once the volume is stored. After a
    // failed volume it returns here, so the panel stays up and the buttons are not switched on.
    if (!ppeVolumeOBJ) return;
    if (auto* panel = dowloadUI.get()) panel->setActive(false);
    // The panel is hidden with or without a launcher, but the buttons are reached through it, so
    // an unset reference leaves them as they were.
    if (auto* l = launcher.get()) {
        if (auto* buttons = l->Buttons.get()) buttons->setActive(true);
        engine::logInfo("Ad is loading.");
    } else if (engine::random().intRange(1, 19) == 19) {
        engine::logInfo("Bad luck.");
    }
}
