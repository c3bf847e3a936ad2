#pragma once
/// One health and one hunger for the player. The city carries both generations of vitals:
/// blows land on the older one, food and the drain on the newer one, and each revive or sleep
/// restores one of them. After every frame this binding folds what changed on either side into
/// one value and writes it back to both, so a checkpoint (which saves whichever is written last)
/// and every display agree. A revive of the older vitals also lifts the newer one out of its
/// death state. It also takes part in saving, so a save made in the middle of a frame, before
/// the fold, still writes the one value.
///
/// The body rides hidden while the player drives, and a hidden body's vitals have no frames: this
/// binding runs their drain meanwhile, so hours at the wheel still make the player hungry, and a
/// faint at the wheel first gets the player out, to fall in the street and be revived on foot.
#include "engine/scene/component.hpp"
#include "game/core/save/i_data_persistance.hpp"

class PlayerDatas;
class PlayerVitals;
namespace facilities {
class DriverController;
}

namespace content::city {

class VitalsLink : public engine::Component, public iDataPersistance {
public:
    engine::Ref<PlayerDatas> stats;
    engine::Ref<PlayerVitals> vitals;
    /// The scene's driver, whose vehicle the body rides in; optional.
    engine::Ref<facilities::DriverController> driver;

    /// The shared values after the last fold.
    float health() const { return health_; }
    float hunger() const { return hunger_; }

    /// The two sides load the same saved values by themselves.
    void LoadData(GameData&) override {}
    /// Folds, and writes the one health and hunger whichever side the record heard last.
    void SaveData(GameData& data) override;

private:
    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override { fold(); }
    void fold();
    /// The two sides' changes since the last fold, made into one.
    static float combine(float last, float a, float b);

    float health_ = 100;
    float hunger_ = 100;
};

}  // namespace content::city
