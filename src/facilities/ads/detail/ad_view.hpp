#pragma once
/// Inside the advertising facility: what the player sees. Each frame the view is brought in
/// line with the facility's screen: a full-screen card over a dimmed game, banners at their
/// edges, the inspector. Its buttons are the real controls a finger taps.
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "facilities/ads/advertising.hpp"

namespace engine {
class Runtime;
}

namespace facilities::ads::detail {

class AdView {
public:
    /// Brings the view in line with the screen. Does nothing without an interface system.
    void sync(engine::Runtime& runtime, Advertising& ads);

private:
    engine::GameObject* root(engine::Runtime& runtime);
    void build(Advertising& ads, engine::GameObject& root);
    void buildCard(Advertising& ads, engine::GameObject& root, const AdCard& card);
    void buildBanner(Advertising& ads, engine::GameObject& root, const BannerOnScreen& banner,
                     std::size_t index);
    void buildInspector(Advertising& ads, engine::GameObject& root);
    engine::TexturePtr artwork(const HouseAd& ad);
    void updateCountdown(const AdScreen& screen);

    engine::Ref<engine::GameObject> root_;
    std::string built_;
    engine::Ref<engine::GameObject> reward_;
    std::map<std::string, engine::TexturePtr> textures_;
    bool portrait_ = false;
};

}  // namespace facilities::ads::detail
