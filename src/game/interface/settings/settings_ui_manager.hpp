#pragma once
/// The settings panel: the graphics step, the resolution step, the look sensitivity, bloom and
/// fog. It reads the choices from the scene hub, and on Apply writes them back, runs a
/// checkpoint and applies them.
#include "engine/scene/component.hpp"

namespace engine {
class PostProcessVolume;
namespace ui {
class Label;
class Slider;
class Dropdown;
}  // namespace ui
}  // namespace engine

class Settings_UI_Manager : public engine::Component {
public:
    engine::Ref<engine::GameObject> SettingUI_Panel;
    engine::Ref<engine::ui::Slider> SensitivitySlider;
    engine::Ref<engine::ui::Label> Graphics_Label;
    /// Option 0 on, option 1 off.
    engine::Ref<engine::ui::Dropdown> bloom_dropDown;
    engine::Ref<engine::ui::Dropdown> fog_dropDown;
    /// Carries the bloom switch.
    engine::Ref<engine::PostProcessVolume> postProcessing;

    /// Graphics step 1 to 5, resolution step 1 to 2.
    int selectNumer = 1;
    int ResselectNumer = 1;
    /// Set from opening to closing.
    bool settingUI = false;

    /// Takes the choices from the scene hub and applies them.
    void Init();
    /// Stores the choices in the scene hub, checkpoints, and applies them.
    void Apply();
    void MinusBTN();
    void PlusBT();
    void ResMinusBTN();
    void ResPlusBT();
    void ToggleMenu();
    void Toggle_Setting();
    void QuitApp();

private:
    void onStart() override;
    void Refresh();
    void open();
    void close();
    void bloom(int option);
};
