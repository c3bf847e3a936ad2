/*
 * Fills three slots through a chain walked from its head each time: LoadBGWALL, LoadWorldFiles and
 * LoadPPE each request their missing object and stop, or pass on to the next. OnDownloadDone fills
 * a slot and walks the chain again, so the slots themselves are the record of how far it has got.
 * Apart from that, onFrame shows progress from the handles that request returned.
 */
#include "game/interface/online/bundle_manager.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"

namespace content = facilities::content;

namespace {
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* label = l.get()) label->text = text;
}
void slide(const engine::Ref<engine::ui::Slider>& s, float v) {
    if (auto* slider = s.get()) slider->setValue(v);
}
}  // namespace

void BundleManager::onCreate() {
    if (!addressableManager) addressableManager = engine::Ref<BundleManager>(this);
    gameObject().scene().surviveLoad(gameObject());
}

void BundleManager::onStart() {
    slide(_slider, 0);
    if (auto* panel = DownloaderUI.get()) panel->setActive(true);
    write(loadingText, fmt::format("Loading: {}%", 0));
    LoadBGWALL();
}

content::LoadHandle BundleManager::request(const std::string& key) {
    write(loadingText, fmt::format("Loading.. {}%", 0));
    content::LoadHandle h = content::ContentLoader::get().load(key);
    engine::Ref<BundleManager> self(this);
    h.onCompleted(this, [self](const content::LoadHandle& done) { self->OnDownloadDone(done); });
    return h;
}

void BundleManager::loaded(const char* text) {
    write(loadingText, text);
    slide(_slider, 0);
}

void BundleManager::LoadBGWALL() {
    // Returning after the request keeps the chain to one load at a time, and OnDownloadDone leads
    // back here. With the wallpaper in and the world document missing, a walk passes this step and
    // stops after asking for "ALL".
    if (!wallpaper) {
        bgwallpaer = request("BackgroundImage");
        return;
    }
    loaded("Loaded (bgwallpaer).");
    LoadWorldFiles();
}

void BundleManager::LoadWorldFiles() {
    if (!worldFile) {
        bgwallpaer = request("ALL");
        return;
    }
    loaded("Loaded (worldFbundle).");
    LoadPPE();
}

void BundleManager::LoadPPE() {
    if (!postprocess) {
        posproBundle = request(ppeKey);
        return;
    }
    // A walk from the head gets here only with the other two slots filled, since each step passes
    // on only when its own is; that is why the panel can be hidden now.
    loaded("Loaded (ppeEFX).");
    if (auto* panel = DownloaderUI.get()) panel->setActive(false);
}

void BundleManager::OnDownloadDone(const content::LoadHandle& handle) {
    // A failed load and a success without an object both become null, so the last branch handles
    // the two alike.
    auto object = handle.succeeded() ? handle.result() : nullptr;
    if (object && object->name == "BackgroundImage") {
        wallpaper = object;
        // Placed once per filled slot, because the chain does not request a wallpaper it already
        // holds.
        if (auto* parent = _Poswall.get()) content::ContentLoader::place(object, *parent);
    } else if (object && object->name == "ALL") {
        worldFile = object;
    } else if (object && object->name == "Global Volume") {
        postprocess = object;
    } else {
        // A name no slot takes is a failed load too: asking again at once would ask for ever.
        if (object)
            engine::logWarning("content: a load gave '{}', which fills no slot", object->name);
        else
            engine::logWarning("content: a load of the chain failed: {}", handle.error());
        write(loadingText, "Failed to load data. Retrying in 1 second");
        start(retry());
        return;
    }
    LoadBGWALL();
}

engine::Sequence BundleManager::retry() {
    // The wait spaces out repeated failures. If only "ALL" failed, the walk that follows skips the
    // wallpaper and asks for "ALL" again.
    co_await engine::seconds(1);
    LoadBGWALL();
}

void BundleManager::onFrame() {
    const content::LoadHandle* shown = bgwallpaer.valid()     ? &bgwallpaer
                                       : posproBundle.valid() ? &posproBundle
                                                              : nullptr;
    if (!shown) return;
    const float fraction = shown->percentComplete();
    // The world document's progress also appears as "bgwallpaer", since its load is kept in that
    // handle.
    const char* label = shown == &bgwallpaer ? "bgwallpaer" : "ppeEFX";
    // The cast drops the decimals, so 0.999 shows as 99% and 100% appears only for a complete
    // load.
    write(loadingText, fmt::format("Downloading..({}) {}%", label, static_cast<int>(fraction * 100)));
    slide(_slider, fraction);
}
