/*
 * Joins the meshes of static renderers into larger ones, grouped by ground square, material, layer
 * and shadow flags. The update first folds the state of its renderers into one signature and
 * returns early while that matches the last one; otherwise it drops the old batches and builds new
 * ones. A mesh with submeshes is cut up by extractRange first, since its parts can belong to
 * different batches.
 */
#include "engine/render/static_batch.hpp"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
}  // namespace

Mesh extractRange(const Mesh& m, Mesh::Range range) {
    Mesh out;
    std::unordered_map<std::uint32_t, std::uint32_t> remap;
    // The sum is made in size_t and capped at the index count, so a range that runs past the end
    // is cut short.
    const std::size_t end = std::min<std::size_t>(m.indices.size(), std::size_t(range.first) + range.count);
    const std::size_t n = m.positions.size();
    for (std::size_t i = range.first; i < end; ++i) {
        const std::uint32_t src = m.indices[i];
        // Vertices are renumbered in order of first use: indices 7, 9, 7 become 0, 1, 0, and two
        // vertices are copied.
        auto [it, added] = remap.try_emplace(src, static_cast<std::uint32_t>(out.positions.size()));
        if (added) {
            out.positions.push_back(m.positions[src]);
            if (m.normals.size() == n) out.normals.push_back(m.normals[src]);
            if (m.uvs.size() == n) out.uvs.push_back(m.uvs[src]);
            if (m.colors.size() == n) out.colors.push_back(m.colors[src]);
        }
        out.indices.push_back(it->second);
    }
    return out;
}

void StaticBatcher::update(const std::vector<MeshRenderer*>& statics) {
    std::uint64_t sig = 1469598103934665603ull;
    for (const MeshRenderer* r : statics) {
        sig = mix(sig, static_cast<std::uint64_t>(r->handle().slot) << 32 | r->handle().generation);
        sig = mix(sig, reinterpret_cast<std::uintptr_t>(r->mesh.get()));
        // The address stays the same when a mesh is edited in place, so its version goes in too.
        sig = mix(sig, r->mesh ? r->mesh->version : 0);
        sig = mix(sig, r->gameObject().transform().version());
        sig = mix(sig, static_cast<std::uint64_t>(r->gameObject().layer) << 2 | (r->castShadows ? 1 : 0) |
                           (r->receiveShadows ? 2 : 0));
        for (const MaterialPtr& m : r->materials) sig = mix(sig, reinterpret_cast<std::uintptr_t>(m.get()));
    }
    if (sig == signature_ && !(statics.empty() && !batches_.empty())) return;
    signature_ = sig;
    batches_.clear();
    ++rebuilds_;

    using Key = std::tuple<int, int, const Material*, int, bool, bool>;
    std::map<Key, StaticBatch> groups;
    for (MeshRenderer* r : statics) {
        const Mesh& mesh = *r->mesh;
        const Mat4& world = r->gameObject().transform().localToWorld();
        const Vec3 c = r->worldBounds().center();
        // Floor rather than a plain cast, which rounds towards zero: with 24 m squares, x = -5
        // falls in square -1, where a cast would put it in 0 together with x = 5. The centre of
        // the bounds decides, so a mesh crossing an edge goes to one square and its batch can
        // reach outside it.
        const int cx = static_cast<int>(std::floor(c.x / cellSize)),
                  cz = static_cast<int>(std::floor(c.z / cellSize));
        const std::size_t ranges = std::max<std::size_t>(1, mesh.submeshes.size());
        for (std::size_t i = 0; i < ranges; ++i) {
            const MaterialPtr& mat = r->materialFor(i);
            if (!mat) continue;
            StaticBatch& b =
                groups[Key{cx, cz, mat.get(), r->gameObject().layer, r->castShadows, r->receiveShadows}];
            if (!b.mesh) {
                b.mesh = std::make_shared<Mesh>();
                b.mesh->name = "static batch";
                b.material = mat;
                b.layer = r->gameObject().layer;
                b.castShadows = r->castShadows;
                b.receiveShadows = r->receiveShadows;
            }
            if (mesh.submeshes.empty())
                b.mesh->append(mesh, world);
            else
                b.mesh->append(extractRange(mesh, mesh.submeshes[i]), world);
            b.members++;
        }
    }
    for (auto& [_, b] : groups) {
        // The merged mesh is drawn as one range, whatever ranges its parts had.
        b.mesh->submeshes.clear();
        b.bounds = b.mesh->bounds();
        batches_.push_back(std::move(b));
    }
}

}  // namespace engine
