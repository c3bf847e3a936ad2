#pragma once
/// The start menu of the launcher scene: the version, an interstitial 7 s after start, the menu
/// music and its button, the help page and the news pop-up over a shared dimming background,
/// two social links, and Play, which loads the city.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class AudioSource;
namespace ui {
class Button;
class Label;
struct Sprite;
}  // namespace ui
}  // namespace engine

class AdvertisingController;
class FadeBackground;

class Launcher : public engine::Component {
public:
    /// The game's version: shown, and compared by the settings check.
    std::string GameVersion;
    /// A panel the news button toggles.
    engine::Ref<engine::GameObject> newsUI;
    engine::Ref<engine::ui::Label> currentVersionTMP;
    /// The two social pages, opened in the system browser.
    std::string FbPagelink;
    std::string DiscordLink;
    /// The menu buttons; the content download shows them.
    engine::Ref<engine::GameObject> Buttons;
    /// Plays the menu's one-shot clips.
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClip _ButtonCLickSFX;
    engine::AudioClip _PopUPSfx;
    engine::Ref<AdvertisingController> advertisingController;
    /// The music button: its picture shows m_on or m_off.
    engine::Ref<engine::ui::Button> yourButton;
    std::shared_ptr<engine::ui::Sprite> m_off;
    std::shared_ptr<engine::ui::Sprite> m_on;
    engine::Ref<engine::AudioSource> m_BGM;
    /// Fades the dimming background out; it sits on BlackBG.
    engine::Ref<FadeBackground> fadeBackground;
    /// The news pop-up, and its panel that scales in and out.
    engine::Ref<engine::GameObject> NewsUI;
    engine::Ref<engine::GameObject> NewsPanel;
    engine::Ref<engine::GameObject> FaqPanel;
    /// Shown while the news opens.
    engine::Ref<engine::GameObject> loadingUI;
    /// The dimming background behind the help page and the news.
    engine::Ref<engine::GameObject> BlackBG;
    engine::Ref<engine::ui::Button> faqBTN;

    /// Loads the city (scene 1).
    void Play();
    /// Stops the music and shows m_off, or plays it and shows m_on.
    void TaskOnClick();
    void OnClickFacebook();
    void OnClickDiscord();
    void ButtonClickSFX();
    void popUpSFX();
    /// Shows or hides newsUI, with the pop-up clip.
    void OnClickNews();
    /// Opens the help page over the background.
    void onFaq();
    /// Shrinks the help page, then CleanUPfaq.
    void closeFaq();
    void CleanUPfaq();
    void OpenFade();
    /// Opens the news pop-up after a second's loading.
    void OnNews();
    void OnCancelNews();
    /// Shrinks the news panel (hiding NewsUI at the end) and fades the background out.
    void CloseFade();
    void Res();

private:
    void onCreate() override;
    void onStart() override;
    engine::Sequence showAdLater();
    engine::Sequence newsSequence();
};

/// Switches a dimming background on, or, when it is still fading out from an earlier close,
/// brings it back instead of letting it switch off under the panel now opening.
void showDimmingBackground(engine::GameObject& background);
