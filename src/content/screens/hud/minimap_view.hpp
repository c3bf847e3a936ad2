#pragma once
/// The minimap as the player sees it: a painted plan of the place laid flat under the world on the
/// minimap layer, icons over it, and a camera looking straight down that follows the player and
/// draws only that layer into the HUD's minimap frame. Cheap: a few quads, never the town itself.
#include <string>

#include "content/screens/hud/hud.hpp"
#include "engine/render/image.hpp"

namespace content {

/// The plan of a place: a picture of it from above (north, +z, at the top) and the ground it
/// covers.
struct MinimapArt {
    engine::Image plan;
    /// World x and z of the plan's lower-left corner, and its size in metres.
    engine::Vec2 worldMin{0};
    engine::Vec2 worldSize{100};
};

/// Metres of the world across the minimap frame's width.
inline constexpr float kMinimapSpan = 64;

struct MinimapView {
    /// The object that follows the player (`MinimapCameraFollow`); the scene hub's
    /// `minimapCameraFollow` is its component.
    engine::GameObject* follower = nullptr;
    engine::GameObject* playerIcon = nullptr;
    /// The whole town's plan over the minimap, with the player's place on it: hidden until it
    /// is revealed (when every main mission is done).
    engine::GameObject* wholeTown = nullptr;
};

/// Keeps the player's dot on the whole town's plan where the player is.
class WholeTownMarker : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> dot;
    engine::Vec2 worldMin{0};
    engine::Vec2 worldSize{100};

private:
    void onAfterFrame() override;
};

/// Builds the camera, the plan and the player's arrow, and shows the picture in `hud.minimap`.
MinimapView buildMinimap(engine::Scene& scene, engine::GameObject& player, Hud& hud, const MinimapArt& art);

/// A round icon on the minimap over an object, kept at the map's edge when the object is far:
/// a coloured disc with a white rim.
engine::GameObject& addMinimapIcon(engine::GameObject& owner, const MinimapView& view, engine::Color color,
                                   float metres = 4.5f);

}  // namespace content
