#pragma once
// The renderer's inside, shared by its parts: set-up and the system (renderer.cpp), gathering
// and shadows, a frame's cameras, and the passes drawn over them (sky, particles, outlines, post).
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gpu.hpp"
#include "engine/render/light.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/static_batch.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

using namespace gl;

/// What the renderer gathers and draws from in a frame.
namespace renderer_detail {

struct Plane {
    Vec3 n{0};
    float d = 0;
};

/// The six planes of a view-projection (GL clip convention), normals pointing inwards.
struct Frustum {
    Plane planes[6];
    static Frustum of(const Mat4& m) {
        Frustum f;
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            const float len = glm::length(Vec3(p[i]));
            f.planes[i] = {Vec3(p[i]) / len, p[i].w / len};
        }
        return f;
    }
    bool intersects(const Bounds& b) const {
        if (b.empty()) return false;
        for (const Plane& p : planes) {
            const Vec3 v{p.n.x >= 0 ? b.max.x : b.min.x, p.n.y >= 0 ? b.max.y : b.min.y,
                         p.n.z >= 0 ? b.max.z : b.min.z};
            if (glm::dot(p.n, v) + p.d < 0) return false;
        }
        return true;
    }
};

inline float distanceToBox(const Vec3& p, const Bounds& b) {
    const Vec3 q = glm::clamp(p, b.min, b.max);
    return glm::length(p - q);
}

/// One thing to draw: a range of a mesh with one material.
struct Item {
    GpuMesh* gpu = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    Mesh::Range range;
    Bounds bounds;
    bool cast = true, receive = true;
    std::uint32_t layer = 0;
    int bonesFirst = -1, boneCount = 0;
    const Drawable* source = nullptr;  // null for a static batch
    int lodLevel = -1;                 // level it belongs to in its group, -1 when in none
    const LodGroup* lod = nullptr;
    float distance = 0;
    /// Never moves: a static batch, or a plain renderer on an object marked static. Its shadow
    /// is drawn into the cached map of the town rather than every frame.
    bool fixed = false;
    /// Its object's transform version (0 for a static batch), for noticing a fixed one moved.
    std::uint64_t pose = 0;
};

struct Lamp {
    Vec3 position{0};
    float range = 1;
    Vec3 color{0};
    bool spot = false;
    Vec3 direction{0, 0, 1};
    float cosOuter = 0, cosInner = 1;
    std::uint32_t mask = ~0u;
    float strength = 0;
};

struct View {
    const Camera* camera = nullptr;
    Mat4 view{1}, projection{1}, viewProjection{1};
    Vec3 position{0};
    Frustum frustum;
    float drawDistance = 1000;
    float tanHalfFov = 0.5f;
    bool orthographic = false;
    std::uint64_t stamp = 0;
};

struct SunState {
    Vec3 direction = glm::normalize(Vec3(0.4f, -0.7f, 0.6f));
    Vec3 color{0};
    bool present = false;
    bool shadows = false;
    float shadowStrength = 0.85f;
};

constexpr int kShadowUnit = 2;

/// The shadows of what never moves, drawn into a map half as wide again as the frame's, round
/// where the frame's map stood. Each frame copies its own window out of it and adds what moves
/// on top. The next one is drawn beside it a slice a frame, for the sun as it is now, and takes
/// over when done, so the town's shadow follows the sun and the walk without a frame that draws
/// it all; only a view that leaves the cached square at once (or a fixed caster that changed)
/// draws a whole one in a frame.
struct ShadowCache {
    ShadowMap map;
    bool valid = false;
    /// The sun it was drawn for; frames drawn from it follow this sun.
    Vec3 direction{0};
    /// The middle of the frame's square in the light's space it was drawn round, metres.
    Vec3 centre{0};
    /// Half-width of the frame's square it serves, and the texels of the frame's map.
    float frameRadius = 0;
    int frameSize = 0;
    std::uint64_t signature = 0;
    /// The eye that chose the casters' far models.
    Vec3 eye{0};
};

/// Texels of a cache for every two of the frame's map: the frame's square may wander a quarter
/// of its width each way from where the cache was drawn.
constexpr int kShadowCacheSpan = 3;
/// Metres the frame's middle may move along the sun's way from where the cache was drawn.
constexpr float kShadowCacheDepthSlack = 4;
/// Metres the eye may walk from where it chose a cache's far models.
constexpr float kShadowCacheEyeSlack = 8;
/// The next cache is begun once the sun has turned this far (cos of 0.05 degrees) or the view
/// has gone half its slack: a slice a frame keeps the town's shadow a few frames behind.
constexpr float kShadowCacheTurnCos = 0.99999962f;
/// Triangles of fixed casters drawn into the next cache each frame.
constexpr std::int64_t kShadowCacheSlice = 9000;

}  // namespace renderer_detail

struct Renderer::Impl {
    using Item = renderer_detail::Item;
    using Lamp = renderer_detail::Lamp;
    using View = renderer_detail::View;
    using SunState = renderer_detail::SunState;

    Window* window = nullptr;
    int vsyncAsked = -1;
    MeshCache meshes;
    StaticBatcher batcher;
    std::unordered_map<std::uint32_t, Program> surfaces, depths;
    Program particle, mask, prefilter, down, up, blit;
    /// The sky, one for each set of its switches (`SkyFeature`).
    Program skies[8];
    bool skyTried[8] = {};
    /// The composite pass, one for each set of its switches (`PostFeature`).
    Program composites[4];
    bool compositeTried[4] = {};
    bool programsOk = false;
    GLuint emptyVao = 0, bonesUbo = 0, particleVao = 0, particleVbo = 0, particleIbo = 0;
    GLuint white = 0;
    /// Nearest-size mipmap sampling, repeating and clamped, for the qualities without trilinear.
    GLuint coarseSamplers[2] = {0, 0};
    ShadowMap shadow;
    /// The cache frames are drawn from, and the one being drawn beside it.
    renderer_detail::ShadowCache shadowCaches[2];
    int shadowFront = 0;
    /// Fixed casters already drawn into the next cache (-1: none begun).
    int shadowBuilt = -1;
    int shadowCacheRedraws = 0;
    Target screen, maskTarget, captureTarget;
    std::vector<Target> bloomLevels;
    std::map<std::pair<int, int>, Target> offscreen;
    struct TargetFbo {
        std::weak_ptr<Texture> texture;
        GLuint fbo = 0;
        int w = 0, h = 0;
    };
    std::unordered_map<const RenderTexture*, TargetFbo> targetFbos;
    bool staticBatching = true;

    /// What each kind of component is to the renderer, found once per type (`Kind` bits).
    std::unordered_map<std::type_index, std::uint32_t> kinds;
    // This frame.
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<Mat4> bones;
    std::vector<Lamp> lamps;
    std::vector<ParticleSystem*> particles;
    std::unordered_map<const Drawable*, const Outline*> outlined;
    std::unordered_map<const Drawable*, std::pair<const LodGroup*, int>> lodOf;
    SunState sun;
    PostProcessVolume* volume = nullptr;  // the one in force this frame
    Mat4 shadowMatrix{1};
    float shadowTexel = 0, shadowFadeStart = 0, shadowFadeEnd = 0;
    bool shadowsOn = false, softShadows = false;
    /// Where this picture's outlines can show, in its pixels (lowest x and y, highest x and y):
    /// the outline pass runs there only. Empty (lowest above highest) when nothing is outlined.
    Vec4 maskArea{0, 0, -1, -1};
    std::uint64_t stamp = 1;
    std::uint64_t frames = 0;

    struct OverlayEntry {
        int id, order;
        Overlay fn;
    };
    std::vector<OverlayEntry> overlays;
    int nextOverlay = 1;
    bool present = true;

    RenderStats* stats = nullptr;

    explicit Impl(Window* w) : window(w) { init(); }
    ~Impl();
    void init();
    Program* surface(std::uint32_t features);
    Program* depthProgram(std::uint32_t features);
    /// The sky or composite variant, built the first time it is asked for.
    Program& skyProgram(std::uint32_t features);
    Program& compositeProgram(std::uint32_t features);
    void gather();
    void computeShadow(const Camera& cam);
    /// Draws the sun's depth of casters into the bound map, far models chosen from `eye`: what
    /// moves, or (`fixed`) what never does, skipping the first `from` of those and stopping once
    /// past `budget` triangles. Returns how many fixed casters it has gone through, or -1 when
    /// it went through them all.
    int drawCasters(const Mat4& vp, const Vec3& eye, float texel, bool fixed, int from = 0,
                    std::int64_t budget = -1);
    /// Forgets both cached shadow maps' pictures (a new scene, say).
    void dropShadowCaches();
    void frame(GLuint destFbo, IVec2 destSize);
    void renderGroup(const std::vector<Camera*>& cams, GLuint destFbo, IVec2 destSize, float scale,
                     int samples, bool isScreen);
    void drawCamera(Camera& cam, Target& target, Rect rect, bool useMask);
    void setViewUniforms(Program& p, const View& v);
    void drawItem(const Item& it, const View& v, std::uint32_t extraFeatures);
    /// Binds the item's bones, faces and mesh and draws its range with the program in use.
    void submit(const Item& it);
    /// Binds a surface picture to a unit, with the coarse sampler where the quality asks for it.
    void bindSurfaceTexture(int unit, Texture& texture);
    void drawSky(const View& v);
    void drawParticles(const View& v);
    /// Draws the outlined objects' silhouettes into the mask and widens `maskArea` round them.
    void drawMask(const View& v, const Rect& viewport);
    void post(Target& src, GLuint destFbo, IVec2 destSize, bool bloom, bool useMask);
    GLuint fboFor(const RenderTexture& rt);
    void fullscreen(Program& p);
};

}  // namespace engine
