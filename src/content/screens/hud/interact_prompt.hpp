#pragma once
/// Shows the interact button only while the player's interaction ray finds something usable in
/// front: the press would then do something.
#include "engine/scene/component.hpp"

class ZT4_Interacter;

namespace content {

class InteractPrompt : public engine::Component {
public:
    engine::Ref<ZT4_Interacter> interacter;
    /// The on-screen interact button.
    engine::Ref<engine::GameObject> button;

private:
    void onFrame() override;
};

}  // namespace content
