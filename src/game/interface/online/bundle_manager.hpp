#pragma once
/// A content download by key: a chain of three loads (the wallpaper "BackgroundImage", the world
/// document "ALL" and the post-processing volume) that sorts each result by its object's name
/// into a slot, starts over after every load (skipping the filled slots), retries 1 s after a
/// failure, and hides its panel once all three slots are filled.
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "facilities/content/content_loader.hpp"

namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui

class BundleManager : public engine::Component {
public:
    /// The first one created.
    static inline engine::Ref<BundleManager> addressableManager;

    /// The wallpaper's load; the world document's load is kept in it too.
    facilities::content::LoadHandle bgwallpaer;
    /// The post-processing volume's load.
    facilities::content::LoadHandle posproBundle;
    engine::Ref<engine::ui::Label> loadingText;
    engine::Ref<engine::ui::Slider> _slider;
    /// Parent of the placed wallpaper.
    engine::Ref<engine::GameObject> _Poswall;
    engine::Ref<engine::GameObject> DownloaderUI;
    /// The key the volume is loaded by; it must give an object named "Global Volume".
    std::string ppeKey = "Global Volume";

    // --- the three slots ------------------------------------------------------------------------
    std::shared_ptr<const facilities::content::ContentObject> wallpaper;
    std::shared_ptr<const facilities::content::ContentObject> worldFile;
    std::shared_ptr<const facilities::content::ContentObject> postprocess;

    void LoadBGWALL();
    void LoadWorldFiles();
    void LoadPPE();
    /// Every load ends here: a failure (or an object of a name no slot takes) retries the chain
    /// 1 s later; a success fills its slot and starts the chain over at once.
    void OnDownloadDone(const facilities::content::LoadHandle& handle);

private:
    /// Records the first one, and keeps its object across scene loads.
    void onCreate() override;
    void onStart() override;
    /// Shows the progress of whichever load is held.
    void onFrame() override;
    facilities::content::LoadHandle request(const std::string& key);
    void loaded(const char* text);
    engine::Sequence retry();
};
