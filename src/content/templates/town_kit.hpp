#pragma once
/// Placing the town's art in a scene: shared materials, geometry merged by square of ground with a
/// far model, solid boxes and exact ground surfaces for physics, painted signs and named spots.
///
/// Town pieces are many and small, so they are not objects each: a piece placed with `merge` joins
/// the near and far meshes of the 24 m square it stands in, and `finish` makes one object per square
/// with a level-of-detail switch. Ground (roads, squares, steps) stays one static object per piece,
/// which the renderer batches and physics walks on.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/town/atlas.hpp"
#include "content/art/town/mesh_builder.hpp"
#include "content/art/town/model.hpp"
#include "content/art/town/signboard.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
class MeshRenderer;
}

namespace content {

/// The materials every town mesh is drawn with, by day and by night.
struct TownMaterials {
    engine::TexturePtr atlas;
    engine::TexturePtr emissionMask;
    engine::TexturePtr signs;
    /// Houses and props: opaque, cut out (double-sided) and signs; night twins glow through the
    /// atlas's emission mask (windows, shop fronts, lanterns) and light the sign boards.
    engine::MaterialPtr opaque, opaqueNight, cutout, sign, signNight;
    /// Roads, squares and steps: the atlas without glow, never switched.
    engine::MaterialPtr ground;
    engine::MaterialPtr water;
    /// The far town past the edge: unlit, fogged into the haze.
    engine::MaterialPtr skyline;
    /// Vehicles and goods sample their own painted atlases.
    engine::MaterialPtr vehicles, goods;
};

/// A day and a night material for one submesh of one renderer: what a clock switches at dusk.
struct NightSwap {
    engine::Ref<engine::MeshRenderer> renderer;
    int submesh = 0;
    engine::MaterialPtr day, night;
};

/// Counts for the budget, after `finish`.
struct TownStats {
    std::int64_t nearTriangles = 0, farTriangles = 0, groundTriangles = 0;
    /// Of the near triangles, those of props (drawn without shadows).
    std::int64_t propTriangles = 0;
    int blocks = 0, groundPieces = 0, solids = 0, signs = 0;
};

/// How a merged piece behaves with distance.
enum class Detail {
    /// A house: its near mesh close up, its far model (or nothing) beyond.
    Building,
    /// Street furniture and trade: near only; gone once the square is far.
    Prop,
    /// Seen from everywhere (trees over the roofs): the near mesh stays in the far level too when
    /// the model has no far mesh.
    Landmark,
};

class TownKit {
public:
    /// Paints the atlases (`atlasSize` pixels a side) and makes the materials. Signs are lettered
    /// with `painter` when given.
    TownKit(engine::Scene& scene, art::TextPainter painter = {}, int atlasSize = 2048);
    ~TownKit();
    TownKit(const TownKit&) = delete;
    TownKit& operator=(const TownKit&) = delete;

    engine::Scene& scene() { return *scene_; }
    const TownMaterials& materials() const { return materials_; }
    const art::TownAtlas& atlas() const { return atlas_; }
    /// The side in metres of the squares pieces are merged by.
    static constexpr float kBlockSize = 24;
    /// Beyond this distance from a square's middle its near meshes give way to the far ones.
    static constexpr float kNearDistance = 50;

    /// Adds a model placed at `at` (model to world) to the square its origin falls in.
    void merge(const art::Model& model, const engine::Mat4& at, Detail detail = Detail::Building);
    /// Adds a model built in world metres (wires, bunting, fences) to the square `near` falls in.
    void mergeWorld(const art::Model& model, engine::Vec3 near, Detail detail = Detail::Prop);
    /// Paints a board with `text`, `size` metres, and merges it at `at` (its face looking along
    /// the placement's -z). Once the sign atlas is full a board reuses an earlier face; returns
    /// whether it got a face of its own. The last slots are kept for boards of a chosen style
    /// (the named places'), so a place built late still shows its own name.
    bool sign(const art::SignText& text, engine::Vec2 size, const engine::Mat4& at, std::uint32_t seed,
              bool brackets = false, art::SignStyle style = art::SignStyle::FromSeed);

    /// A static solid box: its middle, full size, turned `yawDegrees` about y. Under `parent` when
    /// given (the pose stays world).
    engine::GameObject& solid(const std::string& name, engine::Vec3 center, engine::Vec3 size,
                              float yawDegrees = 0, engine::Transform* parent = nullptr);
    /// An invisible wall from a to b (x, z) on the ground, `height` tall and 0.6 m thick.
    engine::GameObject& invisibleWall(engine::Vec2 a, engine::Vec2 b, float height = 6);
    /// A walkable surface: drawn (static) with the ground material and collided exactly.
    engine::GameObject& ground(const std::string& name, const engine::MeshPtr& mesh,
                               const engine::Mat4& at = engine::Mat4(1));
    /// An empty object at a spot, facing `yawDegrees`: a place that scripts and game code find by name.
    engine::GameObject& spot(const std::string& name, engine::Vec3 position, float yawDegrees = 0,
                             engine::Transform* parent = nullptr);
    /// A static mesh of its own (vehicles, goods): drawn with `material`, not merged.
    engine::GameObject& piece(const std::string& name, const engine::MeshPtr& mesh,
                              const engine::MaterialPtr& material, const engine::Mat4& at,
                              engine::Transform* parent = nullptr);

    /// Makes the merged squares. Call once, after everything is placed.
    void finish();
    /// Every material pair the clock switches at night (filled by `finish`).
    const std::vector<NightSwap>& nightSwaps() const { return swaps_; }
    const TownStats& stats() const { return stats_; }
    /// The parent of every object the kit makes.
    engine::Transform& root() { return *root_; }

private:
    struct Accum;
    struct Block;
    Block& blockAt(engine::Vec3 world);
    void makeBlock(std::pair<int, int> key, Block& b);

    engine::Scene* scene_;
    engine::Transform* root_;
    engine::Transform* groundRoot_;
    engine::Transform* solidRoot_;
    engine::Transform* spotRoot_;
    art::TextPainter painter_;
    art::TownAtlas atlas_;
    std::unique_ptr<art::SignAtlas> signAtlas_;
    std::vector<art::UvRect> faces_;
    TownMaterials materials_;
    std::map<std::pair<int, int>, std::unique_ptr<Block>> blocks_;
    std::vector<NightSwap> swaps_;
    TownStats stats_;
    bool finished_ = false;
};

/// A pose on the ground: at `position`, turned `yawDegrees` about y.
engine::Mat4 placeAt(engine::Vec3 position, float yawDegrees = 0);

}  // namespace content
