/*
 * Turns many small town models into a few scene objects. While the town is being laid out, merged
 * pieces and signs are copied into accumulators keyed by ground square, whereas ground, solids,
 * spots and single pieces become objects at once. The finishing step then makes an object with
 * distance levels for each square, records the material pairs for night, and letters the sign
 * atlas. Signs only reserve their place in that atlas beforehand, so placing has to come first and
 * finishing last.
 */
#include "content/templates/town_kit.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/goods/goods_model.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/texture.hpp"

namespace content {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

// Scale stays 1. `ground` and `piece` read just the translation and rotation back out of such a
// matrix, so a scale in it would not reach their objects.
Mat4 placeAt(Vec3 position, float yawDegrees) {
    return engine::trs(position, engine::angleAxis(yawDegrees, engine::kUp), Vec3(1));
}

// Meshes of one square, kept per surface so the merged mesh still has the three town ranges.
struct TownKit::Accum {
    engine::Mesh mesh;
    // Index lists by surface. The list's number becomes the submesh number and so the material
    // slot: 0 opaque, 1 cutout, 2 signs.
    std::vector<std::uint32_t> surfaces[art::kSurfaceCount];

    bool empty() const { return mesh.positions.empty(); }
    void add(const engine::Mesh& m, const Mat4& at) {
        // Taken before any vertex is added. The piece's indices count from its own first vertex,
        // so with 100 vertices already here its index 2 becomes 102.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        // The inverse transpose keeps normals square to their faces even if the placement
        // stretches the model unevenly.
        const engine::Mat3 nm = glm::transpose(glm::inverse(engine::Mat3(at)));
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            mesh.positions.push_back(Vec3(at * engine::Vec4(m.positions[i], 1)));
            // Missing normals, uvs or colours get a default, since the arrays must stay equally
            // long for one index to fit them all.
            mesh.normals.push_back(m.normals.empty() ? engine::kUp
                                                     : engine::normalizeSafe(nm * m.normals[i]));
            mesh.uvs.push_back(m.uvs.empty() ? Vec2(0) : m.uvs[i]);
            mesh.colors.push_back(m.colors.empty() ? engine::Color() : m.colors[i]);
        }
        // A mesh without submeshes counts as one range and goes to surface 0. Ranges past the last
        // surface are left out.
        const std::vector<engine::Mesh::Range> ranges =
            m.submeshes.empty()
                ? std::vector<engine::Mesh::Range>{{0, static_cast<std::uint32_t>(m.indices.size())}}
                : m.submeshes;
        for (std::size_t r = 0; r < ranges.size() && r < art::kSurfaceCount; ++r)
            for (std::uint32_t k = ranges[r].first; k < ranges[r].first + ranges[r].count; ++k)
                surfaces[r].push_back(m.indices[k] + base);
    }
    // Moves the vertices out and clears the index lists, so an accumulator is built once and not
    // added to afterwards.
    engine::MeshPtr build(const std::string& name) {
        auto out = std::make_shared<engine::Mesh>(std::move(mesh));
        out->name = name;
        out->indices.clear();
        out->submeshes.clear();
        for (auto& s : surfaces) {
            // Empty surfaces get a range too, or later ones would slide into the wrong material
            // slot. Lists of 300, 0 and 60 indices give the ranges {0, 300}, {300, 0} and {300,
            // 60}.
            out->submeshes.push_back(
                {static_cast<std::uint32_t>(out->indices.size()), static_cast<std::uint32_t>(s.size())});
            out->indices.insert(out->indices.end(), s.begin(), s.end());
            s.clear();
        }
        // The square's arrays grew by doubling while pieces were added: the town keeps them for
        // its whole life, so give back the slack.
        for (auto* v : {&out->positions, &out->normals}) v->shrink_to_fit();
        out->uvs.shrink_to_fit();
        out->colors.shrink_to_fit();
        out->indices.shrink_to_fit();
        // Only the renderer reads a square's mesh: once it is sent, the copy here goes.
        out->gpuOnly = true;
        return out;
    }
};

struct TownKit::Block {
    // Props are kept apart from houses so that they can stay out of the shadow pass.
    Accum nearMesh, propMesh, farMesh;
};

namespace {

engine::MaterialPtr atlasMaterial(const engine::TexturePtr& tex, const std::string& name) {
    auto m = engine::makeMaterial(tex, engine::Color(1, 1, 1, 1), name);
    m->vertexColors = true;
    return m;
}

engine::MaterialPtr nightTwin(const engine::MaterialPtr& day, const engine::TexturePtr& mask,
                              engine::Color glow, float strength) {
    // A copy, so the day material keeps its look. Changes made to the day material after this do
    // not reach the twin, so it has to be set up first.
    auto m = std::make_shared<engine::Material>(*day);
    m->name = day->name + " night";
    m->emission = glow;
    m->emissionStrength = strength;
    m->emissionMap = mask;
    m->enableKeyword(engine::Keyword::Emission);
    return m;
}

}  // namespace

TownKit::TownKit(engine::Scene& scene, art::TextPainter painter, int atlasSize)
    : scene_(&scene), painter_(std::move(painter)) {
    root_ = &scene.create("Town").transform();
    root_->gameObject().isStatic = true;
    groundRoot_ = &scene.create("Ground", root_).transform();
    solidRoot_ = &scene.create("Walls", root_).transform();
    spotRoot_ = &scene.create("Places", root_).transform();
    for (engine::Transform* t : {groundRoot_, solidRoot_}) t->gameObject().isStatic = true;

    atlas_ = art::paintTownAtlas(1, atlasSize);
    signAtlas_ = std::make_unique<art::SignAtlas>(2048, 2048, 384);
    auto& m = materials_;
    m.atlas = std::make_shared<engine::Texture>(atlas_.albedo);
    m.emissionMask = std::make_shared<engine::Texture>(atlas_.emission);
    // No sign is lettered yet; `finish` uploads the painted image into this same texture, which
    // the sign materials already hold.
    m.signs = std::make_shared<engine::Texture>(signAtlas_->image());
    // The atlases are painted once and only drawn: their pixels need not stay in memory too.
    for (auto* t : {&m.atlas, &m.emissionMask, &m.signs}) (*t)->gpuOnly = true;
    // The boards are opaque flat paint and lettering, read from the street: two bytes a texel
    // keep them as crisp as four.
    m.signs->format = engine::TextureFormat::Rgb565;

    m.opaque = atlasMaterial(m.atlas, "town");
    m.opaqueNight = nightTwin(m.opaque, m.emissionMask, engine::Color(1.0f, 0.68f, 0.34f, 1), 1.6f);
    m.cutout = atlasMaterial(m.atlas, "town cutout");
    m.cutout->blend = engine::BlendMode::Cutout;
    m.cutout->doubleSided = true;
    m.sign = atlasMaterial(m.signs, "signs");
    // Lit boards: the paint itself glows a little, as under a tube light.
    m.signNight = nightTwin(m.sign, m.signs, engine::Color(0.55f, 0.5f, 0.42f, 1), 0.5f);
    m.ground = atlasMaterial(m.atlas, "town ground");
    m.water = atlasMaterial(m.atlas, "river");
    m.water->blend = engine::BlendMode::Alpha;
    m.water->color = engine::Color(0.55f, 0.68f, 0.7f, 0.82f);
    m.water->specular = 0.6f;
    m.water->shininess = 64;
    m.skyline = atlasMaterial(m.atlas, "skyline");
    m.skyline->unlit = true;
    m.skyline->doubleSided = true;
    m.skyline->blend = engine::BlendMode::Cutout;

    // One kind lends its paint to the shared material, so a mesh drawn with it must have uvs laid
    // out for that same paint.
    const auto vehicle = art::vehicleModel(art::VehicleKind::Hatchback);
    m.vehicles = engine::makeMaterial(std::make_shared<engine::Texture>(*vehicle.paint),
                                      engine::Color(1, 1, 1, 1), "vehicles");
    m.vehicles->specular = 0.25f;
    const auto goods = art::goodsModel(art::GoodsKind::BoxClosed);
    m.goods = engine::makeMaterial(std::make_shared<engine::Texture>(*goods.paint), engine::Color(1, 1, 1, 1),
                                   "goods");
}

// Defined here because the header only declares Block, and destroying the map's unique_ptrs needs
// the full type.
TownKit::~TownKit() = default;

TownKit::Block& TownKit::blockAt(Vec3 world) {
    // Floor rather than a plain cast, which rounds towards zero: x = -5 gives square -1 and x = 5
    // gives square 0, where a cast would put both in 0.
    const std::pair<int, int> key{static_cast<int>(std::floor(world.x / kBlockSize)),
                                  static_cast<int>(std::floor(world.z / kBlockSize))};
    auto& b = blocks_[key];
    if (!b) b = std::make_unique<Block>();
    return *b;
}

void TownKit::merge(const art::Model& model, const Mat4& at, Detail detail) {
    if (!model.near) return;
    // The origin alone picks the square. A piece reaching over the border stays whole in this one
    // and switches distance level with it.
    Block& b = blockAt(Vec3(at[3]));
    (detail == Detail::Prop ? b.propMesh : b.nearMesh).add(*model.near, at);
    // A model's own far mesh is used whatever the detail. Without one, a landmark's near mesh is
    // stored in both levels, while a building or prop is missing from the far level.
    if (model.far)
        b.farMesh.add(*model.far, at);
    else if (detail == Detail::Landmark)
        b.farMesh.add(*model.near, at);
}

void TownKit::mergeWorld(const art::Model& model, Vec3 near, Detail detail) {
    if (!model.near) return;
    // The vertices are already in world metres, so `near` merely chooses the square and moves
    // nothing.
    Block& b = blockAt(near);
    (detail == Detail::Prop ? b.propMesh : b.nearMesh).add(*model.near, Mat4(1));
    if (model.far)
        b.farMesh.add(*model.far, Mat4(1));
    else if (detail == Detail::Landmark)
        b.farMesh.add(*model.near, Mat4(1));
}

bool TownKit::sign(const art::SignText& text, Vec2 size, const Mat4& at, std::uint32_t seed, bool brackets,
                   art::SignStyle style) {
    // Once the atlas is full, later boards reuse a painted face: far apart, no one compares them.
    // A board of a chosen style names a place; the shops' boards leave it room.
    constexpr int kKeptForPlaces = 24;
    // With room for 100 faces, boards styled from their seed would count the atlas as full at 76,
    // and boards of a chosen style at 100.
    const int room = signAtlas_->capacity() - (style == art::SignStyle::FromSeed ? kKeptForPlaces : 0);
    const bool full = signAtlas_->used() >= room;
    // With no face to borrow the board is skipped and not counted; this also keeps the modulo
    // below from dividing by zero.
    if (full && faces_.empty()) return false;
    // Painted all together when the town is finished, on every core.
    const art::UvRect face = full ? faces_[seed % faces_.size()] : signAtlas_->reserve(text, seed, style);
    // A place's own name is never lent to another board.
    if (!full && style == art::SignStyle::FromSeed) faces_.push_back(face);
    // A board with a borrowed face is still placed and counted, though the function returns false
    // for it.
    merge(art::buildSignboard(face, size, seed, brackets), at, Detail::Building);
    ++stats_.signs;
    return !full;
}

engine::GameObject& TownKit::solid(const std::string& name, Vec3 center, Vec3 size, float yaw,
                                   engine::Transform* parent) {
    auto& o = scene_->create(name, parent ? parent : solidRoot_);
    o.isStatic = true;
    o.transform().setPosition(center);
    o.transform().setRotation(engine::angleAxis(yaw, engine::kUp));
    o.add<engine::BoxCollider>().size = size;
    ++stats_.solids;
    return o;
}

engine::GameObject& TownKit::invisibleWall(Vec2 a, Vec2 b, float height) {
    const Vec2 d = b - a;
    const float len = glm::length(d);
    const Vec2 mid = (a + b) * 0.5f;
    // The box's long side is z, turned along a to b. A height of 6 gives a box 7 m tall centred at
    // 2.5, so it runs from 1 m below ground up to 6. The extra 0.6 m of length carries it 0.3 m
    // past each end, which closes the corners between walls that meet.
    return solid("Edge", Vec3(mid.x, height / 2 - 0.5f, mid.y), Vec3(0.6f, height + 1, len + 0.6f),
                 engine::yawOf(Vec3(d.x, 0, d.y)));
}

engine::GameObject& TownKit::ground(const std::string& name, const engine::MeshPtr& mesh, const Mat4& at) {
    auto& o = scene_->create(name, groundRoot_);
    o.isStatic = true;
    o.transform().setPosition(Vec3(at[3]));
    o.transform().setRotation(glm::quat_cast(engine::Mat3(at)));
    auto& r = o.add<engine::MeshRenderer>(mesh);
    // Slots in surface order, as for the merged squares. No night swap is recorded here, so ground
    // keeps these materials after dusk.
    r.materials = {materials_.ground, materials_.cutout, materials_.sign};
    r.castShadows = false;
    // Collides with the very mesh that is drawn, so steps and slopes are walked on as they look.
    o.add<engine::MeshCollider>().mesh = mesh;
    stats_.groundTriangles += static_cast<std::int64_t>(mesh->triangleCount());
    ++stats_.groundPieces;
    return o;
}

engine::GameObject& TownKit::spot(const std::string& name, Vec3 position, float yaw,
                                  engine::Transform* parent) {
    auto& o = scene_->create(name, parent ? parent : spotRoot_);
    // Set after parenting, as a world pose. Unlike the other makers, this one does not mark its
    // object static.
    o.transform().setPosition(position);
    o.transform().setRotation(engine::angleAxis(yaw, engine::kUp));
    return o;
}

engine::GameObject& TownKit::piece(const std::string& name, const engine::MeshPtr& mesh,
                                   const engine::MaterialPtr& material, const Mat4& at,
                                   engine::Transform* parent) {
    auto& o = scene_->create(name, parent ? parent : root_);
    o.isStatic = true;
    o.transform().setPosition(Vec3(at[3]));
    o.transform().setRotation(glm::quat_cast(engine::Mat3(at)));
    // No collider is added; a piece that should block the player needs a `solid` as well.
    o.add<engine::MeshRenderer>(mesh, material);
    stats_.nearTriangles += static_cast<std::int64_t>(mesh->triangleCount());
    return o;
}

void TownKit::makeBlock(std::pair<int, int> key, Block& b) {
    const std::string name = "Block " + std::to_string(key.first) + " " + std::to_string(key.second);
    auto& o = scene_->create(name, root_);
    // A square of the town never moves: its shadow is drawn once into the cached map, not every frame.
    o.isStatic = true;
    // The middle of the square, from which distance is measured: key (1, -1) stands at x = 36, z =
    // -12.
    o.transform().setPosition(Vec3((key.first + 0.5f) * kBlockSize, 0, (key.second + 0.5f) * kBlockSize));
    auto& lod = o.add<engine::LodGroup>();
    auto level = [&](Accum& acc, const char* part, float reach, Accum* props) {
        // A level with nothing in it is not added, so a square without far meshes has just its
        // near level. Props alone are enough to make a near level.
        if (acc.empty() && (!props || props->empty())) return;
        std::vector<engine::GameObject*> members;
        auto add = [&](Accum& a, const std::string& what, bool shadows) {
            if (a.empty()) return;
            auto& child = scene_->create(what, &o.transform());
            child.isStatic = true;
            // The merged mesh is in world metres; the square's object stands at its middle for the
            // distance switch.
            child.transform().setPosition(Vec3(0));
            const engine::MeshPtr mesh = a.build(name + " " + what);
            (std::string(part) == "near" ? stats_.nearTriangles : stats_.farTriangles) +=
                static_cast<std::int64_t>(mesh->triangleCount());
            // Props are counted twice on purpose of the totals: 1000 house and 200 prop triangles
            // give 1200 near, of which 200 props.
            if (!shadows) stats_.propTriangles += static_cast<std::int64_t>(mesh->triangleCount());
            auto& r = child.add<engine::MeshRenderer>(mesh);
            r.castShadows = shadows;
            r.materials = {materials_.opaque, materials_.cutout, materials_.sign};
            // The numbers 0 and 2 are slots in the material list above and must change with it.
            // Slot 1, the cutout, has no night twin.
            swaps_.push_back(
                {engine::Ref<engine::MeshRenderer>(&r), 0, materials_.opaque, materials_.opaqueNight});
            swaps_.push_back(
                {engine::Ref<engine::MeshRenderer>(&r), 2, materials_.sign, materials_.signNight});
            members.push_back(&child);
        };
        add(acc, part, true);
        if (props) add(*props, "props", false);
        lod.addLevel(reach, members);
    };
    // Near goes in before far, so the levels are added in order of growing reach.
    level(b.nearMesh, "near", kNearDistance, &b.propMesh);
    level(b.farMesh, "far", 2000, nullptr);
    ++stats_.blocks;
}

void TownKit::finish() {
    if (finished_) return;
    // A second call does nothing. Geometry merged after this point would stay in an accumulator
    // and never become an object.
    finished_ = true;
    for (auto& [key, block] : blocks_) makeBlock(key, *block);
    blocks_.clear();
    // The boards' uvs were fixed when their faces were reserved, so lettering can wait until the
    // squares are built. The order here matters: paint, upload the image to the texture, then drop
    // the atlas. `sign` uses that atlas, so it must not be called afterwards.
    signAtlas_->paintReserved(painter_);
    materials_.signs->update(signAtlas_->image());
    signAtlas_.reset();
}

}  // namespace content
