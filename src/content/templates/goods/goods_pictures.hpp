#pragma once
/// Pictures rendered from the real models, for panels and tutorials: far below the town stands a
/// studio of small lit sets, each with a camera that draws it into a picture in the first frames
/// of the scene and is then switched off. Without a renderer (tests, the scripted player before
/// its first picture) the pictures stay blank.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"

namespace content {

/// Where the studio stands, well clear of the town and of its physics.
inline constexpr engine::Vec3 kStudioOrigin{0, -400, 0};

class PictureStudio {
public:
    explicit PictureStudio(engine::Scene& scene);
    /// A set: `dress` puts the models round the set's origin (its floor at y = 0); the camera
    /// looks at `target` from `yaw` degrees round and `pitch` down, `distance` away.
    engine::TexturePtr picture(const std::string& name,
                               const std::function<void(engine::GameObject& set)>& dress, engine::Vec3 target,
                               float yaw, float pitch, float distance, int size = 192, float fov = 32);
    /// A goods model alone, framed to fill the picture.
    engine::TexturePtr goods(const std::string& key, int size = 160);

private:
    engine::Scene* scene_;
    engine::GameObject* root_;
    int sets_ = 0;
};

/// Fills the picture of every goods of the catalogue (loose and boxed) from a studio in this
/// scene; the pictures are those the wholesale panel, the customer card and the laptop show.
void renderGoodsPictures(engine::Scene& scene);

}  // namespace content
