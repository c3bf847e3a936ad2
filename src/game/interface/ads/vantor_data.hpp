#pragma once
/// A holder of advertising identifiers that survives scene loads. The manual settings check
/// fills it from the settings document; nothing reads it.
#include <string>

#include "engine/scene/component.hpp"

class VantorData : public engine::Component {
public:
    /// The first holder created.
    static inline engine::Ref<VantorData> online;

    std::string BannerAdID;
    std::string RewardAdID;
    std::string InterstitialAdID;
    std::string TestDeviceID;

private:
    /// Records the first holder, and keeps every holder's object across scene loads (a second
    /// copy made by a later load of the launcher survives too; `online` keeps the first).
    void onCreate() override;
};
