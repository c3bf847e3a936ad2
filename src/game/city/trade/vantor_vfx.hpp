#pragma once
/// Two effects: the laptop's, and the unboxing puff.
#include "engine/scene/component.hpp"

namespace engine {
class Template;
}

class Vantor_VFX : public engine::Component {
public:
    const engine::Template* UnpackVFX_prefab = nullptr;
    const engine::Template* LaptopParticle_prefab = nullptr;
    /// Where the laptop effect is made.
    engine::Ref<engine::GameObject> laptopPos;
    /// Seconds an unboxing effect lasts.
    float _DestroyTime = 1;
    /// The last effect made.
    engine::Ref<engine::GameObject> tempVFX;

    /// The laptop effect, with its clip; it stays.
    void laptopVFX();
    /// The unboxing effect at a place; each one is removed `_DestroyTime` seconds after it was made.
    void UpackVFX(engine::GameObject& _Pos);

private:
    void onFrame() override;
    engine::Sequence removeLater(engine::Ref<engine::GameObject> effect, float seconds);
};
