#pragma once
/// The launcher's content download: the background picture, then the post-processing volume,
/// each by its content reference, with byte progress. The background is placed under `Pos`; the
/// volume's arrival hides the download panel and shows the launcher's menu buttons, so Play
/// waits for it.
///
/// The loader falls back on its cache and on the copy that ships with the game, so a machine
/// with no network, or a bad server, still gets both.
#include <memory>

#include "engine/scene/component.hpp"
#include "facilities/content/content_loader.hpp"

namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui
class Launcher;

class AddressableManager : public engine::Component {
public:
    /// The first one created.
    static inline engine::Ref<AddressableManager> addressableManager;

    /// The download panel; without it nothing is downloaded.
    engine::Ref<engine::GameObject> dowloadUI;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Label> progressTMP;
    engine::Ref<engine::ui::Label> percenticeTMP;
    facilities::content::ContentReference backgroundPhoto;
    facilities::content::ContentReference volumeRef;
    /// Parent of the placed background.
    engine::Ref<engine::GameObject> Pos;
    engine::Ref<::Launcher> launcher;

    // --- state ---------------------------------------------------------------------------------
    /// The loaded volume; its arrival completes the download.
    std::shared_ptr<const facilities::content::ContentObject> ppeVolumeOBJ;
    /// The current download fraction, 0..1.
    float downloadProgress = 0;

    /// Shows the fraction on the bar and as a percentage ("37.5%").
    void refreshSlider();
    /// Once the volume is in: hides the panel and shows the menu buttons.
    void checkDATA();

private:
    /// Records the first one, and keeps its object across scene loads.
    void onCreate() override;
    void onStart() override;
    engine::Sequence download(facilities::content::ContentReference reference, bool volume);
    void backgroundLoaded(const facilities::content::LoadHandle& h);
    void volumeLoaded(const facilities::content::LoadHandle& h);
};
