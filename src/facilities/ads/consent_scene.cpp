#include "facilities/ads/consent_scene.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace facilities::ads {

void ConsentForm::choose(ConsentStatus status) {
    auto& ads = Advertising::get();
    ads.setConsent(status);
    engine::logInfo("advertising: consent recorded");
    auto& rt = gameObject().scene().runtime();
    if (ads.sceneBeforeConsent().empty())
        rt.loadScene(0);
    else
        rt.loadScene(ads.sceneBeforeConsent());
}

void buildConsentScene(engine::Scene& scene) {
    auto& root = scene.create("Consent");
    root.add<ConsentForm>();
}

}  // namespace facilities::ads
