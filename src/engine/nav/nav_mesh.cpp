/*
 * Turns loose triangles into a tiled Detour navigation mesh by way of Recast. NavGeometry gathers
 * vertices, indices and one area per triangle; the bake sorts the triangles into square tiles,
 * lets several threads voxelise and outline the tiles independently, then joins the threads and
 * adds the finished tiles to one dtNavMesh on the calling thread. Areas are raised by one on the
 * way into Recast, whose zero means unwalkable, and surfaceMesh lowers them again. The threads
 * share their input without locks, so it must not change while they run.
 */
#include "engine/nav/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/nav/nav_internal.hpp"

namespace engine {

// --- geometry --------------------------------------------------------------------------------

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area) {
    // Corners are not shared between triangles: with 4 vertices present the new indices are 4, 5
    // and 6. An area outside 0..15 is clamped, so 20 is stored as 15.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(static_cast<std::uint8_t>(std::clamp(area, 0, kNavAreaCount - 1)));
}

void NavGeometry::addMesh(const Mesh& mesh, const Mat4& transform, int area) {
    // Taken before the vertices go in, since the mesh counts its own from zero and each index must
    // be shifted by what was already here.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& p : mesh.positions) vertices.push_back(Vec3(transform * Vec4(p, 1)));
    // A mirroring matrix turns the winding inside out; swap two corners to keep faces out.
    const bool mirrored = glm::determinant(Mat3(transform)) < 0;
    const std::size_t n = mesh.triangleCount() * 3;
    for (std::size_t i = 0; i + 3 <= n; i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (mirrored)
            indices.insert(indices.end(), {base + a, base + c, base + b});
        else
            indices.insert(indices.end(), {base + a, base + b, base + c});
        areas.push_back(static_cast<std::uint8_t>(std::clamp(area, 0, kNavAreaCount - 1)));
    }
}

void NavGeometry::addBox(const Mat4& transform, const Vec3& center, const Vec3& size, int area) {
    const Vec3 h = size * 0.5f;
    Vec3 corner[8];
    // The bits of i choose the side on each axis: corner 5 is binary 101, so +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        corner[i] = Vec3(transform * Vec4(local, 1));
    }
    // Transformed like the corners, so the outward test below also holds for a mirroring matrix.
    const Vec3 mid = Vec3(transform * Vec4(center, 1));
    // Each row goes round one side of the box, so it splits into two triangles from its first
    // corner. Row 0, 2, 6, 4 is the -x side and gives 0, 2, 6 and 0, 6, 4.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& f : faces) {
        for (int t = 0; t < 2; ++t) {
            Vec3 a = corner[f[0]], b = corner[f[1 + t]], c = corner[f[2 + t]];
            // Clockwise from outside: the cross product of the edges points away from the centre.
            if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - mid) < 0) std::swap(b, c);
            addTriangle(a, b, c, area);
        }
    }
}

void NavGeometry::append(const NavGeometry& o) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), o.vertices.begin(), o.vertices.end());
    // Shifted past the vertices that were here before: with 10 of them, the other's index 2
    // becomes 12.
    for (std::uint32_t i : o.indices) indices.push_back(base + i);
    areas.insert(areas.end(), o.areas.begin(), o.areas.end());
}

Bounds NavGeometry::bounds() const {
    Bounds b;
    for (const Vec3& v : vertices) b.encapsulate(v);
    return b;
}

// --- the baked mesh --------------------------------------------------------------------------

NavMeshData::Impl::~Impl() { dtFreeNavMesh(mesh); }

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type; unique_ptr could not delete it from the public
// header alone.
NavMeshData::~NavMeshData() = default;

const NavAgentType& NavMeshData::agentType() const { return impl_->agent; }
Bounds NavMeshData::bounds() const { return impl_->bounds; }
int NavMeshData::tileCount() const { return impl_->tiles; }
int NavMeshData::polygonCount() const { return impl_->polys; }

// Builds three vertices of its own for each triangle, so neighbouring polygons can differ in
// colour. Without a Detour mesh the result is empty but named.
Mesh NavMeshData::surfaceMesh() const {
    static const Color palette[kNavAreaCount] = {
        Color(0.25f, 0.6f, 0.9f), Color(0.5f, 0.5f, 0.5f), Color(0.9f, 0.6f, 0.2f), Color(0.3f, 0.8f, 0.3f),
        Color(0.8f, 0.3f, 0.6f),  Color(0.9f, 0.9f, 0.3f), Color(0.4f, 0.3f, 0.9f), Color(0.3f, 0.9f, 0.8f),
        Color(0.9f, 0.3f, 0.3f),  Color(0.6f, 0.4f, 0.2f), Color(0.2f, 0.4f, 0.2f), Color(0.7f, 0.7f, 0.9f),
        Color(0.9f, 0.7f, 0.7f),  Color(0.5f, 0.9f, 0.5f), Color(0.2f, 0.2f, 0.6f), Color(1, 1, 1)};
    Mesh out;
    out.name = "navigation surface";
    const dtNavMesh* nav = impl_->mesh;
    if (!nav) return out;
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav->getTile(i);
        // getMaxTiles counts slots, not tiles; a slot without a header holds nothing.
        if (!tile || !tile->header) continue;
        for (int j = 0; j < tile->header->polyCount; ++j) {
            const dtPoly& p = tile->polys[j];
            // An off-mesh connection is a link between two points and has no surface to draw.
            if (p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[j];
            // Undoes the bake's shift by one: stored area 1 is plain ground and takes colour 0.
            const Color col = palette[std::clamp(static_cast<int>(p.getArea()) - 1, 0, kNavAreaCount - 1)];
            for (int k = 0; k < pd.triCount; ++k) {
                // A detail triangle takes four bytes: three corner numbers and one of edge flags,
                // hence the stride of 4.
                const unsigned char* t = &tile->detailTris[(pd.triBase + static_cast<unsigned>(k)) * 4];
                Vec3 v[3];
                for (int m = 0; m < 3; ++m) {
                    // Numbers below vertCount are the polygon's own corners and the rest count on
                    // into the detail vertices. In a polygon of 5 corners, number 6 is detail
                    // vertex vertBase + 1.
                    const float* src = t[m] < p.vertCount
                                           ? &tile->verts[p.verts[t[m]] * 3]
                                           : &tile->detailVerts[(pd.vertBase + t[m] - p.vertCount) * 3];
                    v[m] = Vec3(src[0], src[1], src[2]);
                }
                if (glm::cross(v[1] - v[0], v[2] - v[0]).y < 0) std::swap(v[1], v[2]);  // face up
                const auto base = static_cast<std::uint32_t>(out.positions.size());
                for (const Vec3& q : v) {
                    out.positions.push_back(q);
                    out.normals.push_back(kUp);
                    out.colors.push_back(col);
                }
                out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
            }
        }
    }
    return out;
}

// --- the bake --------------------------------------------------------------------------------

namespace {

// What the worker threads read in common. It is filled before they start and bakeTile takes it as
// const.
struct BakeInput {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;  // Recast areas: ours + 1, or none
    // Row by row: tile (x, y) is entry y * tilesX + x. A triangle near a seam stands in several
    // lists.
    std::vector<std::vector<int>> trisOfTile;
    int tilesX = 1;
};

// One tile's place in the grid and its result. Null data after a successful bake means that
// nothing there can be walked. The block comes from Detour's allocator, so it must end in addTile
// or dtFree.
struct Tile {
    int x = 0, y = 0;
    unsigned char* data = nullptr;
    int size = 0;
    int polys = 0;
};

/// Recast's working memory for one tile, freed whatever happens.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Recast's free functions accept null, so bakeTile can return at any stage and leave the later
    // pointers unset.
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Runs one tile through Recast: voxels, walkable spans, regions, contours, polygons, then Detour's
// packed form. It writes to its own tile alone, which lets threads run it side by side. An empty
// tile returns true with no data; false makes the whole bake fail.
bool bakeTile(rcContext& ctx, const BakeInput& in, const rcConfig& base, const NavBuildSettings& s,
              Tile& tile) {
    const std::vector<int>& mine = in.trisOfTile[static_cast<std::size_t>(tile.y * in.tilesX + tile.x)];
    if (mine.empty()) return true;
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // The raster is wider than the tile by the border on each side. With 64 cells of 0.3 m and a
    // border of 5, tile 1 spans 19.2 to 38.4 m but is rasterised from 17.7 to 39.9 m, so voxels at
    // a seam see the same surroundings from both tiles.
    cfg.bmin[0] =
        base.bmin[0] + static_cast<float>(tile.x) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[2] =
        base.bmin[2] + static_cast<float>(tile.y) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tile.x + 1) * tileWorld +
                  static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(tile.y + 1) * tileWorld +
                  static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    TileScratch w;
    w.solid = rcAllocHeightfield();
    if (!w.solid ||
        !rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    const int nv = static_cast<int>(in.verts.size() / 3);
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(mine.size() * 3);
    areas.reserve(mine.size());
    for (int t : mine) {
        tris.insert(tris.end(),
                    {in.tris[static_cast<std::size_t>(t) * 3], in.tris[static_cast<std::size_t>(t) * 3 + 1],
                     in.tris[static_cast<std::size_t>(t) * 3 + 2]});
        // The areas are copied because the slope test below overwrites them, and a triangle may be
        // in use by another thread's tile.
        areas.push_back(in.areas[static_cast<std::size_t>(t)]);
    }
    const int nt = static_cast<int>(areas.size());
    // Floors are found by winding: a triangle whose edges turn the walkable way up stays.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), nv, tris.data(), nt,
                               areas.data());
    // Triangles that lost their area are rasterised all the same: they cannot be walked on, but
    // they still block the way and limit headroom.
    if (!rcRasterizeTriangles(&ctx, in.verts.data(), nv, tris.data(), areas.data(), nt, *w.solid,
                              cfg.walkableClimb))
        return false;
    // Order matters: this filter makes low obstacles such as kerbs walkable again, and run after
    // the ledge filter it would undo some of that filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);

    w.chf = rcAllocCompactHeightfield();
    if (!w.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf))
        return false;
    rcFreeHeightField(w.solid);
    // Freed early to save memory; cleared so that TileScratch does not free it a second time.
    w.solid = nullptr;
    // Shrinks the floor by the agent's radius, so an agent's centre can go up to the edge of the
    // mesh without its body entering a wall.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf)) return false;
    // Watershed regions: slower than the alternatives, but they give the crowd fewer, rounder
    // polygons to plan over.
    if (!rcBuildDistanceField(&ctx, *w.chf)) return false;
    // Cells in the border belong to no walkable region, so the polygons stop at the tile's true
    // edge.
    if (!rcBuildRegions(&ctx, *w.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    w.cset = rcAllocContourSet();
    if (!w.cset || !rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.cset))
        return false;
    if (w.cset->nconts == 0) return true;
    w.pmesh = rcAllocPolyMesh();
    if (!w.pmesh || !rcBuildPolyMesh(&ctx, *w.cset, cfg.maxVertsPerPoly, *w.pmesh)) return false;
    w.dmesh = rcAllocPolyMeshDetail();
    if (!w.dmesh || !rcBuildPolyMeshDetail(&ctx, *w.pmesh, *w.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *w.dmesh))
        return false;
    // No polygons is a valid empty tile and returns true. Too many vertices for Detour's 16-bit
    // indices returns false.
    if (w.pmesh->npolys == 0 || w.pmesh->nverts >= 0xffff) return w.pmesh->npolys == 0;
    for (int i = 0; i < w.pmesh->npolys; ++i) {
        const unsigned char a = w.pmesh->areas[i];
        // One flag bit per area, laid out like an area mask: area 3 is stored as 4 and gets 1 <<
        // 3, or 8. Area 15 takes the top bit of the 16.
        w.pmesh->flags[i] = a == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << (a - 1));
    }
    dtNavMeshCreateParams p{};
    p.verts = w.pmesh->verts;
    p.vertCount = w.pmesh->nverts;
    p.polys = w.pmesh->polys;
    p.polyAreas = w.pmesh->areas;
    p.polyFlags = w.pmesh->flags;
    p.polyCount = w.pmesh->npolys;
    p.nvp = w.pmesh->nvp;
    p.detailMeshes = w.dmesh->meshes;
    p.detailVerts = w.dmesh->verts;
    p.detailVertsCount = w.dmesh->nverts;
    p.detailTris = w.dmesh->tris;
    p.detailTriCount = w.dmesh->ntris;
    // These three are in metres, unlike their namesakes in cfg, which count cells.
    p.walkableHeight = s.agent.height;
    p.walkableRadius = s.agent.radius;
    p.walkableClimb = s.agent.climb;
    p.tileX = tile.x;
    p.tileY = tile.y;
    p.tileLayer = 0;
    // The polygon mesh's own bounds, not those in cfg: they leave the border out, and the packed
    // vertices are counted from them.
    rcVcopy(p.bmin, w.pmesh->bmin);
    rcVcopy(p.bmax, w.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) return false;
    tile.polys = w.pmesh->npolys;
    return true;
}

// Smallest number of bits that can number n things: 1 gives 0, 5 gives 3 and 8 gives 3.
int bitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

}  // namespace

// Checks the input, sorts triangles into tiles, bakes them on threads and assembles the mesh. The
// error text is written on failure alone, so a caller should test the pointer, not the string.
NavMeshPtr bakeNavMesh(const NavGeometry& g, const NavBuildSettings& s, std::string* error) {
    auto fail = [error](const char* why) -> NavMeshPtr {
        if (error) *error = why;
        return nullptr;
    };
    // There must be one area for each three indices, since the tile lists number triangles by
    // their place in areas.
    if (g.indices.empty() || g.areas.size() * 3 != g.indices.size()) return fail("no triangles to bake");
    // Written as a negated test so that a NaN size is refused too.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || s.tileSize < 8) return fail("bad cell or tile size");
    Bounds box = g.bounds();
    if (s.region) {
        box.min = glm::max(box.min, s.region->min);
        box.max = glm::min(box.max, s.region->max);
    }
    if (box.empty() || box.min.x >= box.max.x || box.min.z >= box.max.z)
        return fail("the region holds no geometry");

    BakeInput in;
    in.verts.reserve(g.vertices.size() * 3);
    for (const Vec3& v : g.vertices) in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
    in.tris.assign(g.indices.begin(), g.indices.end());
    in.areas.reserve(g.areas.size());
    // Plain ground is 0 here but 0 is RC_NULL_AREA in Recast, so it becomes 1 and area 15 becomes
    // 16.
    for (std::uint8_t a : g.areas)
        in.areas.push_back(a == kNavAreaNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(a + 1));

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agent.maxSlope;
    // Each rounding goes against the agent: height and radius up, climb down. A radius of 0.5 m in
    // cells of 0.3 m is 1.67, so 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent.height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent.climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent.radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Square metres become a number of cells: 4 over 0.3 x 0.3 gives 44.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    // Six is the most corners a Detour polygon can hold.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Wide enough for the erosion to spend itself outside the tile, with 3 cells to spare: a
    // radius of 2 cells makes a border of 5.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.bmin[0] = box.min.x;
    // A metre of room below and above gives even a perfectly flat floor a raster with some height.
    cfg.bmin[1] = box.min.y - 1.0f;
    cfg.bmin[2] = box.min.z;
    cfg.bmax[0] = box.max.x;
    cfg.bmax[1] = box.max.y + 1.0f;
    cfg.bmax[2] = box.max.z;

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // A started tile counts as a whole one: 50 m over tiles of 19.2 m needs 3.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((box.max.x - box.min.x) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((box.max.z - box.min.z) / tileWorld)));
    const int tileBits = bitsFor(tilesX * tilesZ);
    // Tile and polygon numbers share 22 bits. At 14 bits, or 16384 tiles, 8 are left, which is 256
    // polygons per tile.
    if (tileBits > 14) return fail("too many tiles: raise the cell or tile size");
    in.tilesX = tilesX;

    // Which triangles reach into which tile (with the tile's border).
    in.trisOfTile.resize(static_cast<std::size_t>(tilesX * tilesZ));
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (std::size_t t = 0; t < in.areas.size(); ++t) {
        Bounds tb;
        for (int k = 0; k < 3; ++k)
            tb.encapsulate(g.vertices[g.indices[t * 3 + static_cast<std::size_t>(k)]]);
        if (tb.max.y < cfg.bmin[1] || tb.min.y > cfg.bmax[1]) continue;
        // Widened by the border, as the rasters are. With 19.2 m tiles and a border of 1.5 m, a
        // triangle from 18 to 20 m reaches from 16.5 to 21.5 m and so goes to tiles 0 and 1.
        const int x0 = std::max(0, static_cast<int>(std::floor((tb.min.x - border - box.min.x) / tileWorld)));
        const int x1 =
            std::min(tilesX - 1, static_cast<int>(std::floor((tb.max.x + border - box.min.x) / tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((tb.min.z - border - box.min.z) / tileWorld)));
        const int z1 =
            std::min(tilesZ - 1, static_cast<int>(std::floor((tb.max.z + border - box.min.z) / tileWorld)));
        // A triangle wholly beside the box leaves a last tile smaller than the first, so the loops
        // do not run and it joins no list.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                in.trisOfTile[static_cast<std::size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
    }

    std::vector<Tile> tiles;
    tiles.reserve(static_cast<std::size_t>(tilesX * tilesZ));
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) tiles.push_back(Tile{x, z});
    // Hands out tile numbers. Each is given once, so no two threads write to the same Tile, and a
    // quick thread simply takes more of them.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // Each worker has its own context, with logging and timers off.
        rcContext ctx(false);
        for (std::size_t i = next++; i < tiles.size(); i = next++)
            if (!bakeTile(ctx, in, cfg, s, tiles[i])) failed = true;
    };
    const int threads = std::clamp(s.threads, 1, 16);
    std::vector<std::thread> pool;
    // Starts from 1 because the calling thread works as well: a setting of 2 adds one thread.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    // The workers hold references to locals of this function, and tiles and failed are not read
    // until they have finished.
    for (auto& t : pool) t.join();

    auto out = std::make_shared<NavMeshData>();
    NavMeshData::Impl& m = out->impl();
    m.agent = s.agent;
    m.mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    // The same corner that tile positions were measured from; otherwise Detour would look for
    // tiles in the wrong squares.
    params.orig[0] = box.min.x;
    params.orig[1] = cfg.bmin[1];
    params.orig[2] = box.min.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    // Detour's 32-bit polygon references need at least 10 bits for a tile's salt, which leaves 22.
    // With 12 tiles, 4 bits go to tiles (16 slots) and 18 to polygons (262144 each).
    params.maxPolys = 1 << (22 - tileBits);
    bool ok = !failed && m.mesh && dtStatusSucceed(m.mesh->init(&params));
    // Runs even after a failure, because each tile's block still has to be released.
    for (Tile& t : tiles) {
        if (!t.data) continue;
        // DT_TILE_FREE_DATA hands the block to the mesh, which frees it on destruction. If the
        // tile is not added, it stays ours and is freed below.
        if (ok && dtStatusSucceed(m.mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            ++m.tiles;
            m.polys += t.polys;
        } else {
            dtFree(t.data);
        }
        t.data = nullptr;
    }
    if (!ok) return fail("the bake failed");
    if (m.polys == 0) return fail("nothing walkable in the region");
    m.bounds = box;
    return out;
}

// The lambda owns the geometry and settings, so the caller may drop its own at once. Failure shows
// as an empty pointer with no reason given. Destroying the returned future waits for the bake to
// end.
std::future<NavMeshPtr> bakeNavMeshAsync(NavGeometry geometry, NavBuildSettings settings) {
    return std::async(std::launch::async,
                      [g = std::move(geometry), s = std::move(settings)] { return bakeNavMesh(g, s); });
}

}  // namespace engine
