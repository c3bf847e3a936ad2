#pragma once
/// The older vitals: health and hunger with their own drain rules, the thirst and temperature
/// conditions, and the death panel.
#include "engine/scene/component.hpp"
#include "game/core/save/i_data_persistance.hpp"

namespace engine::ui {
class ImageView;
class Label;
class Slider;
}  // namespace engine::ui

class PlayerVitals : public engine::Component, public iDataPersistance {
public:
    /// Shrinks while starving and thirsty.
    engine::Ref<engine::ui::ImageView> healthBarImage;
    engine::Ref<engine::ui::Slider> hungerBarS;
    engine::Ref<engine::ui::Slider> healthBarS;
    engine::Ref<engine::ui::Label> health_text;
    engine::Ref<engine::ui::Label> hunger_text;
    /// Seconds per point of health lost; 0 means health does not drain.
    int healthFallRate = 0;
    /// Thirst level; nothing changes it while the game runs.
    float thirstSlider = 1;
    /// Seconds per point of hunger lost; 0 means hunger does not drain.
    int hungertFallRate = 0;
    float freezingTemp = 0;
    float currentTemp = 0;
    float heatTemp = 0;
    engine::Ref<engine::ui::Label> tempNumber;
    /// Start full: at 0 a new game would open on the death panel.
    float _hunger = 100;
    float _health = 100;

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;
    void resetVitals();
    /// Caps health and hunger at 100.
    void CheckVitals();
    void AddHealth(int health);
    void AddHunger(int hunger);
    /// Shows the scene hub's death panel.
    void CharacterDeath();
    void UpdateTemp();

private:
    void onFrame() override;
};
