#pragma once
/// The HUD's readings beside the thumb controls: the clock, both purses (**Wallet** and
/// **Cash**), health and hunger, where toasts and money pop-ups appear, and the information card
/// that a place's zone fills while the player stands in it.
///
/// On a wide screen the readings run in a strip along the top between the minimap and the phone
/// and menu buttons; on a tall one they stack in a card under the minimap. Nothing here takes a
/// touch except the clock, which is also the console's hidden tap target.
#include "content/screens/hud/hud.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui {
class Label;
class ImageView;
class LinearLayout;
class Button;
}  // namespace engine::ui

class PlayerDatas;

namespace content {

struct StatusHud {
    engine::GameObject* strip = nullptr;
    /// "HH:mm", written by the main clock.
    engine::ui::Label* clock = nullptr;
    /// Plain decimal digits: the wallet's amount, which purchases read back.
    engine::ui::Label* wallet = nullptr;
    /// "N$": the scene hub's money.
    engine::ui::Label* cash = nullptr;
    engine::ui::Label* health = nullptr;
    engine::ui::Label* hunger = nullptr;
    /// Tapping the clock counts towards unlocking the console.
    engine::ui::Button* clockTap = nullptr;
    /// Parent of the toasts; they stack downwards from the top of the screen.
    engine::GameObject* toasts = nullptr;
    /// Where the money and side pop-ups appear, under the top-right buttons.
    engine::GameObject* popups = nullptr;
    /// The information card of the places' zones, hidden until a zone shows it.
    engine::GameObject* info = nullptr;
    engine::ui::Label* infoTitle = nullptr;
    engine::ui::Label* infoText = nullptr;
};

/// Builds the readings into the HUD's canvas, above the look pad and below the buttons.
StatusHud buildStatusHud(engine::Scene& scene, Hud& hud);

/// A toast: a small dark card with the text, removed by its own timer.
const engine::Template& toastTemplate();
/// The money pop-up ("+$" or "-$" over the amount) and the side notice (a title over a line).
const engine::Template& moneyPopupTemplate();

/// Fills the health and hunger bars from the player's stats every frame.
class VitalsBars : public engine::Component {
public:
    engine::Ref<PlayerDatas> stats;
    engine::Ref<engine::ui::ImageView> healthFill, hungerFill;

private:
    void onAfterFrame() override;
};

/// Lays the readings out as a strip on a wide screen and as a card on a tall one.
class StatusLayout : public engine::Component {
public:
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> strip, popups;
    std::vector<engine::Ref<engine::GameObject>> items;

private:
    void onStart() override { arrange(true); }
    void onAfterFrame() override { arrange(false); }
    void arrange(bool force);
    bool portrait_ = false;
    engine::Vec2 size_{0};
};

}  // namespace content
