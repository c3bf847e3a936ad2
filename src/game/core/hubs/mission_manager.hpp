#pragma once
/// The developer console's unlock switch: enough taps on a hidden target within a short window
/// show the console's input and button.
#include "engine/scene/component.hpp"

namespace engine::ui {
class InputField;
class Button;
class Label;
}  // namespace engine::ui
class GameManager;

class MissionManager : public engine::Component {
public:
    engine::Ref<engine::ui::InputField> _input;
    /// The object carrying the scene hub.
    engine::Ref<engine::GameObject> Obj_gameManager;
    engine::Ref<engine::GameObject> carcam, Maincam, woodjobWaypointUI, Officer;
    engine::Ref<engine::GameObject> mission01WaypointUI, mission02WaypointUI;
    engine::Ref<engine::GameObject> mission01notification, mission02notification, mission03notification;
    engine::Ref<engine::GameObject> DebugOutput;
    /// The console's text input and enter button.
    engine::Ref<engine::GameObject> DebugInputUI;
    engine::Ref<engine::GameObject> DebugButton;
    engine::Ref<engine::ui::Label> DebugOutputText;
    bool mission01running = false;
    bool mission03running = false;
    /// The hub, taken at start.
    engine::Ref<GameManager> gameManager;
    /// Taps counted in the current window.
    int valueclick = 0;
    /// The console is unlocked.
    bool debugmode = false;
    /// More taps than this within the window unlock the console.
    int unlockThreshold = 6;
    /// Seconds after a tap before its count lapses.
    float unlockWindow = 3;

    /// One tap on the hidden target.
    void debugmodeenable();

private:
    void onStart() override;
    engine::Sequence check();
    void showConsole(bool on);
};
