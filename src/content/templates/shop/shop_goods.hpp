#pragma once
/// The goods side of a scene with a shop: what the scene hub's assets hold of them, and the
/// boxes a new shop starts with.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

class GameAssets;

namespace content {

/// Gives the hub's assets the box, the delivery man and the loose goods they make, renders the
/// goods' pictures in this scene and hands the assets those the laptop shows. The pictures come
/// after the panels that show them are built.
void fillGoodsAssets(engine::Scene& scene, GameAssets& assets);

/// On a new game the shop holds a few boxes to start with: made once, recorded, and from then on
/// the placed-object store's to keep.
class StarterBoxes : public engine::Component {
public:
    /// Which goods, boxed, and where.
    std::vector<std::pair<std::string, engine::Vec3>> boxes;
    /// Only a new game gets them.
    bool fresh = false;

private:
    void onStart() override;
};

}  // namespace content
