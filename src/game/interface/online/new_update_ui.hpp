#pragma once
/// The settings check of the launcher: reads the remote settings document and offers an update
/// when its version differs from the game's (with a cancel button only when the document allows
/// it), or else asks the launcher for its news.
///
/// The document is read through the REST client, whose answers arrive on the main loop and only
/// while this component lives. A failed read is logged and changes nothing but the loading
/// indicator, which it hides.
#include <string>

#include "engine/scene/component.hpp"
#include "game/interface/online/app_settings_fb.hpp"

namespace engine::ui {
class Label;
}
class Launcher;
class FadeBackground;

class NewUpdateUI : public engine::Component {
public:
    /// The settings address, without the "/.json" added to it. A "shipped:" address reads the
    /// copy that ships with the game.
    std::string database_url;
    engine::Ref<::Launcher> launcher;
    /// Seconds the panel tweens take.
    float _Time = 0.2f;
    engine::Ref<engine::GameObject> UpdateUI;
    /// The update prompt's panel, which scales in and out.
    engine::Ref<engine::GameObject> UpPanel;
    engine::Ref<engine::GameObject> BlackBG;
    engine::Ref<engine::GameObject> NewsUI;
    engine::Ref<engine::GameObject> CancelBTN;
    engine::Ref<engine::ui::Label> DescriptionTMP;
    engine::Ref<engine::ui::Label> NewsTMP;
    /// Shown while the request runs.
    engine::Ref<engine::GameObject> loadingUI;
    engine::Ref<FadeBackground> fadeBackground;

    // --- state ---------------------------------------------------------------------------------
    /// The last document received (empty before).
    AppSettingsFB appsettingsfb;
    std::string Description;
    std::string News;
    std::string Version;
    std::string Urlweb;

    /// Reads the document and decides between the update prompt and the launcher's news.
    void CheckUpdate();
    /// Reads the document, keeps its advertising identifiers, and opens the prompt at once when
    /// the version differs (no news otherwise).
    void CheckUpdatemanually();
    void read_data();
    void read_dataManual();
    /// Opens the store page named by the document (web links only).
    void UpdateCLICK();
    void CancelCLICK();
    /// Shrinks the prompt's panel and fades the background out; UpdateUI stays active.
    void ClosePanelAnimation();
    void OpenPanelAnimation();
    void OpenNotiPanelAnimation();
    /// Swaps the prompt for this component's news panel.
    void OnNews();
    void OnCancelNews();

private:
    void onStart() override;
    /// Starts a check; false (with the log line) when the address cannot be reached.
    bool beginCheck();
    /// Keeps the document and fills the prompt and the news.
    void take(const AppSettingsFB& settings, bool manual);
    void decide(const AppSettingsFB& settings);
    void decideManually(const AppSettingsFB& settings);
    void failed(const std::string& message);
    engine::Sequence updateSequence();
    engine::Sequence newsSequence();
};
