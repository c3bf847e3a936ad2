#pragma once
/// One health and one hunger for the player. The city carries both generations of vitals:
/// blows land on the older one, food and the drain on the newer one, and each revive or sleep
/// restores one of them. After every frame this binding folds what changed on either side into
/// one value and writes it back to both, so a checkpoint (which saves whichever is written last)
/// and every display agree. A revive of the older vitals also lifts the newer one out of its
/// death state.
#include "engine/scene/component.hpp"

class PlayerDatas;
class PlayerVitals;

namespace content::city {

class VitalsLink : public engine::Component {
public:
    engine::Ref<PlayerDatas> stats;
    engine::Ref<PlayerVitals> vitals;

    /// The shared values after the last fold.
    float health() const { return health_; }
    float hunger() const { return hunger_; }

private:
    void onStart() override;
    void onAfterFrame() override;
    /// The two sides' changes since the last fold, made into one.
    static float fold(float last, float a, float b);

    float health_ = 100;
    float hunger_ = 100;
};

}  // namespace content::city
