#pragma once
/// The consent scene: one card that explains the house advertisements and asks whether they
/// may be chosen for the player. The choice is kept, and the scene returns to the one it was
/// opened from.
#include "engine/scene/component.hpp"
#include "facilities/ads/advertising.hpp"

namespace engine {
class Scene;
}

namespace facilities::ads {

/// The card's behaviour: records a choice and leaves.
class ConsentForm : public engine::Component {
public:
    /// Keeps the choice and loads the scene the consent scene was opened from (build index 0
    /// when there was none).
    void choose(ConsentStatus status);
};

/// Builds the consent scene (registered by `Advertising::registerConsentScene`).
void buildConsentScene(engine::Scene& scene);

}  // namespace facilities::ads
