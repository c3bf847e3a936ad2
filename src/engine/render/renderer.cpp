#include "engine/render/renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <map>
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
#include "engine/render/static_batch.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

using namespace gl;

namespace {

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
    bool intersectsSphere(const Vec3& c, float r) const {
        for (const Plane& p : planes)
            if (glm::dot(p.n, c) + p.d < -r) return false;
        return true;
    }
};

float distanceToBox(const Vec3& p, const Bounds& b) {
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

}  // namespace

struct Renderer::Impl {
    Window* window = nullptr;
    int vsyncAsked = -1;
    MeshCache meshes;
    StaticBatcher batcher;
    std::unordered_map<std::uint32_t, Program> surfaces, depths;
    Program sky, particle, mask, prefilter, down, up, composite, blit;
    bool programsOk = false;
    GLuint emptyVao = 0, bonesUbo = 0, particleVao = 0, particleVbo = 0, particleIbo = 0;
    GLuint white = 0;
    ShadowMap shadow;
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

    // This frame.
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
    void gather();
    void computeShadow(const Camera& cam);
    void renderShadow();
    void frame(GLuint destFbo, IVec2 destSize);
    void renderGroup(const std::vector<Camera*>& cams, GLuint destFbo, IVec2 destSize, float scale,
                     int samples, bool isScreen);
    void drawCamera(Camera& cam, Target& target, Rect rect, bool useMask);
    void setViewUniforms(Program& p, const View& v);
    void drawItem(const Item& it, const View& v, std::uint32_t extraFeatures);
    void drawSky(const View& v);
    void drawParticles(const View& v);
    void drawMask(const View& v);
    void post(Target& src, GLuint destFbo, IVec2 destSize, bool bloom, bool useMask);
    GLuint fboFor(const RenderTexture& rt);
    void fullscreen(Program& p);
};

// --- set-up ----------------------------------------------------------------------------------

void Renderer::Impl::init() {
    programsOk = sky.build("sky", fullscreenVertex(), skyFragment()) &&
                 particle.build("particles", particleVertex(), particleFragment()) &&
                 mask.build("outline mask", depthVertex(0), maskFragment()) &&
                 prefilter.build("bloom prefilter", fullscreenVertex(), bloomPrefilterFragment()) &&
                 down.build("bloom down", fullscreenVertex(), downsampleFragment()) &&
                 up.build("bloom up", fullscreenVertex(), upsampleFragment()) &&
                 composite.build("composite", fullscreenVertex(), compositeFragment()) &&
                 blit.build("blit", fullscreenVertex(), blitFragment());
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &bonesUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * SkinnedMeshRenderer::kMaxBones, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    constexpr GLsizei stride = sizeof(float) * 9;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(sizeof(float) * 5));
    glBindVertexArray(0);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Renderer::Impl::~Impl() {
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &particleVao);
    GLuint b[3] = {bonesUbo, particleVbo, particleIbo};
    glDeleteBuffers(3, b);
    glDeleteTextures(1, &white);
    for (auto& [_, t] : targetFbos) glDeleteFramebuffers(1, &t.fbo);
}

Program* Renderer::Impl::surface(std::uint32_t f) {
    auto it = surfaces.find(f);
    if (it != surfaces.end()) return it->second.id() ? &it->second : nullptr;
    Program& p = surfaces[f];
    p.build(fmt::format("surface {:x}", f), surfaceVertex(f), surfaceFragment(f));
    if (!p.id()) return nullptr;
    glUseProgram(p.id());
    glUniform1i(p.location("uTexture"), 0);
    glUniform1i(p.location("uEmissionMap"), 1);
    glUniform1i(p.location("uShadowMap"), kShadowUnit);
    return &p;
}

Program* Renderer::Impl::depthProgram(std::uint32_t f) {
    auto it = depths.find(f);
    if (it != depths.end()) return it->second.id() ? &it->second : nullptr;
    Program& p = depths[f];
    p.build(fmt::format("depth {:x}", f), depthVertex(f), depthFragment(f));
    if (!p.id()) return nullptr;
    glUseProgram(p.id());
    glUniform1i(p.location("uTexture"), 0);
    return &p;
}

GLuint Renderer::Impl::fboFor(const RenderTexture& rt) {
    TargetFbo& t = targetFbos[&rt];
    Texture& tex = *rt.texture();
    const bool stale = t.texture.lock() != rt.texture();
    if (!stale && t.fbo && t.w == rt.width() && t.h == rt.height() && tex.glName) return t.fbo;
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (tex.glName == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        tex.glName = name;
    }
    glBindTexture(GL_TEXTURE_2D, tex.glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Marked as sent, so the interface shows what was drawn instead of sending an empty image.
    tex.uploadedVersion = tex.version();
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.glName, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.texture = rt.texture();
    t.w = rt.width();
    t.h = rt.height();
    return t.fbo;
}

// --- gathering -------------------------------------------------------------------------------

void Renderer::Impl::gather() {
    items.clear();
    bones.clear();
    lamps.clear();
    particles.clear();
    outlined.clear();
    lodOf.clear();
    sun = SunState{};
    volume = nullptr;
    if (!Runtime::exists() || !runtime().hasScene()) return;
    volume = PostProcessVolume::current();
    Scene& scene = runtime().scene();

    for (LodGroup* g : scene.findObjectsOfType<LodGroup>()) {
        if (!g->enabled()) continue;
        for (std::size_t i = 0; i < g->levels.size(); ++i)
            for (const Ref<Drawable>& d : g->levels[i].drawables)
                if (Drawable* p = d.get()) lodOf[p] = {g, static_cast<int>(i)};
    }
    for (Outline* o : scene.findObjectsOfType<Outline>()) {
        if (!o->enabled()) continue;
        for (Drawable* d : o->gameObject().getAllInChildren<Drawable>()) outlined[d] = o;
    }

    std::vector<MeshRenderer*> statics;
    for (Drawable* d : scene.findObjectsOfType<Drawable>()) {
        if (!d->enabled() || d->materials.empty()) continue;
        const MeshPtr& mesh = d->drawnMesh();
        if (!mesh || mesh->indices.empty()) continue;
        auto lod = lodOf.find(d);
        auto* mr = dynamic_cast<MeshRenderer*>(d);
        if (staticBatching && mr && d->gameObject().isStatic && lod == lodOf.end()) {
            statics.push_back(mr);
            continue;
        }
        GpuMesh* gpu = meshes.get(mesh);
        if (!gpu) continue;
        Item base;
        base.gpu = gpu;
        base.cast = d->castShadows;
        base.receive = d->receiveShadows;
        base.layer = static_cast<std::uint32_t>(d->gameObject().layer);
        base.source = d;
        base.bounds = dynamic_cast<SkinnedMeshRenderer*>(d)
                          ? d->worldBounds()
                          : gpu->bounds.transformed(d->gameObject().transform().localToWorld());
        if (lod != lodOf.end()) {
            base.lod = lod->second.first;
            base.lodLevel = lod->second.second;
        }
        if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(d); sk && gpu->bones) {
            std::vector<Mat4> m;
            sk->skinMatrices(m);
            base.bonesFirst = static_cast<int>(bones.size());
            base.boneCount = static_cast<int>(m.size());
            bones.insert(bones.end(), m.begin(), m.end());
        } else {
            base.model = d->gameObject().transform().localToWorld();
        }
        if (mesh->submeshes.empty()) {
            base.range = {0, static_cast<std::uint32_t>(mesh->indices.size())};
            base.material = d->materialFor(0).get();
            if (base.material) items.push_back(base);
        } else {
            for (std::size_t i = 0; i < mesh->submeshes.size(); ++i) {
                Item it = base;
                it.range = mesh->submeshes[i];
                it.material = d->materialFor(i).get();
                if (it.material && it.range.count > 0) items.push_back(it);
            }
        }
    }

    batcher.update(statics);
    for (const StaticBatch& b : batcher.batches()) {
        GpuMesh* gpu = meshes.get(b.mesh);
        if (!gpu) continue;
        Item it;
        it.gpu = gpu;
        it.material = b.material.get();
        it.range = {0, static_cast<std::uint32_t>(b.mesh->indices.size())};
        it.bounds = b.bounds;
        it.cast = b.castShadows;
        it.receive = b.receiveShadows;
        it.layer = static_cast<std::uint32_t>(b.layer);
        items.push_back(it);
    }

    // The sun: the one named in the settings, else the brightest directional light.
    const RenderSettings& rs = renderSettings();
    Light* sunLight = rs.sun.get();
    if (sunLight && !sunLight->isActiveAndEnabled()) sunLight = nullptr;
    for (Light* l : scene.findObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        if (l->type == LightType::Directional) {
            if (!rs.sun.get() && (!sunLight || l->intensity > sunLight->intensity)) sunLight = l;
            continue;
        }
        if (l->intensity <= 0 || l->range <= 0) continue;
        Lamp lamp;
        lamp.position = l->gameObject().transform().position();
        lamp.range = l->range;
        lamp.color = l->color.rgb() * l->intensity;
        lamp.spot = l->type == LightType::Spot;
        lamp.direction = l->direction();
        lamp.cosOuter = std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
        lamp.cosInner = std::cos(std::clamp(std::min(l->innerSpotAngle, l->spotAngle - 0.5f), 0.5f, 178.0f) *
                                 0.5f * kDeg2Rad);
        lamp.mask = l->cullingMask;
        lamp.strength = l->intensity * std::max({lamp.color.x, lamp.color.y, lamp.color.z, 0.01f});
        lamps.push_back(lamp);
    }
    if (sunLight) {
        sun.present = true;
        sun.direction = normalizeSafe(sunLight->direction());
        if (sun.direction == Vec3(0)) sun.direction = Vec3(0, -1, 0);
        sun.color = sunLight->color.rgb() * std::max(sunLight->intensity, 0.0f);
        sun.shadows = sunLight->shadows != ShadowMode::None && sunLight->intensity > 0;
        sun.shadowStrength = clamp01(sunLight->shadowStrength);
        softShadows = sunLight->shadows == ShadowMode::Soft;
    }

    for (ParticleSystem* p : ParticleSystem::all())
        if (p->isActiveAndEnabled() && p->particleCount() > 0) particles.push_back(p);
}

// --- shadows ---------------------------------------------------------------------------------

void Renderer::Impl::computeShadow(const Camera& cam) {
    const QualityLevel& q = quality();
    shadowsOn = false;
    if (q.shadowMapSize <= 0 || !sun.present || !sun.shadows || cam.orthographic) return;
    if (!shadow.ensure(q.shadowMapSize)) return;
    softShadows = softShadows && q.softShadows;

    // Fit a sphere round the near part of the view; its size does not change as the camera turns,
    // and snapping its centre to whole texels keeps shadow edges from crawling.
    const float nearD = std::max(cam.nearClip, 0.05f);
    const float farD = std::min(q.shadowDistance, cam.farClip);
    const float t = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    const float aspect = cam.aspect();
    const Transform& ct = cam.gameObject().transform();
    const Vec3 pos = ct.position(), fwd = ct.forward(), right = ct.right(), upv = ct.up();
    // Centre on the view axis that is equally far from the near and far corners.
    const float k = t * t * (1 + aspect * aspect);
    const float zc = std::min(farD, 0.5f * (nearD + farD) * (1 + k));
    const Vec3 centre = pos + fwd * zc;
    const Vec3 farCorner = pos + fwd * farD + right * (t * aspect * farD) + upv * (t * farD);
    float radius = std::ceil(glm::length(farCorner - centre));

    const Vec3 dir = sun.direction;
    const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
    const float back = radius + 120.0f;  // tall things behind the view still throw shadows into it
    Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);
    Vec3 lc = Vec3(lightView * Vec4(centre, 1));
    const float texel = 2 * radius / static_cast<float>(shadow.size);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const Mat4 proj = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, lc.z - back,
                                      lc.z + radius);
    const Mat4 vp = proj * lightView;
    const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    shadowMatrix = bias * vp;
    shadowTexel = 1.0f / static_cast<float>(shadow.size);
    shadowFadeStart = farD * 0.8f;
    shadowFadeEnd = farD;
    shadowsOn = true;

    // Draw the casters.
    const Frustum f = Frustum::of(vp);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, shadow.size, shadow.size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (const Item& it : items) {
        if (!it.cast || !it.material) continue;
        const Material& m = *it.material;
        if (m.blend == BlendMode::Alpha || m.blend == BlendMode::Additive || m.unlit) continue;
        if (!f.intersects(it.bounds)) continue;
        // Small things are not worth a shadow: their shadow is a few texels.
        const Vec3 size = it.bounds.size();
        if (it.source && std::max({size.x, size.y, size.z}) < texel * 3) continue;
        if (it.lod) {
            const float d = distance(pos, it.lod->gameObject().transform().position());
            if (it.lod->levelFor(d, q.lodBias) != it.lodLevel) continue;
        }
        std::uint32_t feat = 0;
        if (it.bonesFirst >= 0) feat |= kSkinned;
        if (m.blend == BlendMode::Cutout && m.texture) feat |= kCutout | kTextured;
        Program* p = depthProgram(feat);
        if (!p) continue;
        glUseProgram(p->id());
        glUniformMatrix4fv(p->location("uViewProj"), 1, GL_FALSE, &vp[0][0]);
        glUniformMatrix4fv(p->location("uModel"), 1, GL_FALSE, &it.model[0][0]);
        if (feat & kCutout) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, gpu::texture(*m.texture));
            glUniform4f(p->location("uUvTransform"), m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
            glUniform4f(p->location("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform1f(p->location("uCutoff"), m.cutoff);
        }
        if (it.bonesFirst >= 0) {
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesUbo);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Mat4) * it.boneCount),
                            &bones[static_cast<std::size_t>(it.bonesFirst)]);
        }
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glBindVertexArray(it.gpu->vao);
        MeshCache::bindDefaults(*it.gpu);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(it.range.first) * 4));
        stats->shadowDrawCalls++;
        stats->shadowTriangles += it.range.count / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats->shadowMapSize = shadow.size;
}

// --- a frame ---------------------------------------------------------------------------------

void Renderer::Impl::frame(GLuint destFbo, IVec2 destSize) {
    ++stamp;
    ++frames;
    if (!programsOk) return;
    if (frames % 120 == 0) {
        meshes.sweep();
        for (auto it = targetFbos.begin(); it != targetFbos.end();) {
            if (it->second.texture.expired()) {
                glDeleteFramebuffers(1, &it->second.fbo);
                it = targetFbos.erase(it);
            } else {
                ++it;
            }
        }
    }
    gather();
    glFrontFace(GL_CW);  // the art is clockwise seen from the front
    glCullFace(GL_BACK);

    std::vector<Camera*> cams;
    if (Runtime::exists() && runtime().hasScene())
        for (Camera* c : runtime().scene().findObjectsOfType<Camera>())
            if (c->enabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    std::vector<Camera*> screenCams;
    std::map<RenderTexture*, std::vector<Camera*>> targetCams;
    for (Camera* c : cams) {
        if (c->target)
            targetCams[c->target.get()].push_back(c);
        else
            screenCams.push_back(c);
    }

    // Shadows follow the main camera (else the first that draws to the screen).
    shadowsOn = false;
    Camera* shadowCam = Camera::main();
    if (!shadowCam || shadowCam->target) shadowCam = screenCams.empty() ? nullptr : screenCams.front();
    if (shadowCam) computeShadow(*shadowCam);

    const QualityLevel& q = quality();
    for (auto& [rt, list] : targetCams) {
        const GLuint fbo = fboFor(*rt);
        renderGroup(list, fbo, {rt->width(), rt->height()}, 1.0f, 1, false);
    }
    stats->renderSize = {static_cast<int>(std::lround(destSize.x * q.renderScale)),
                         static_cast<int>(std::lround(destSize.y * q.renderScale))};
    stats->msaa = q.msaa;
    if (screenCams.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
        glViewport(0, 0, destSize.x, destSize.y);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        renderGroup(screenCams, destFbo, destSize, q.renderScale, q.msaa, true);
    }

    // Overlays: the interface draws itself over the picture.
    OverlayContext ctx;
    ctx.drawableSize = destSize;
    for (Camera* c : cams)
        if (!c->target) ctx.cameras.push_back({c, c->viewProjection(), c->pixelRect()});
    glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
    glViewport(0, 0, destSize.x, destSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    for (auto& o : overlays) {
        try {
            o.fn(ctx);
        } catch (const std::exception& e) {
            logError("overlay {} failed: {}", o.id, e.what());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
        glViewport(0, 0, destSize.x, destSize.y);
    }
}

void Renderer::Impl::renderGroup(const std::vector<Camera*>& cams, GLuint destFbo, IVec2 destSize,
                                 float scale, int samples, bool isScreen) {
    const QualityLevel& q = quality();
    const IVec2 size{std::max(1, static_cast<int>(std::lround(destSize.x * scale))),
                     std::max(1, static_cast<int>(std::lround(destSize.y * scale)))};
    Target* target = &screen;
    if (!isScreen) target = &offscreen[{size.x, size.y}];
    target->ensure(size.x, size.y, true, true, samples);

    bool anyOutline = !outlined.empty();
    if (anyOutline) {
        maskTarget.ensure(size.x, size.y, false, false, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, maskTarget.fbo);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->drawFbo());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    bool post = false;
    for (Camera* c : cams) {
        Rect r = c->pixelRect();
        if (!c->target) {
            // pixelRect is in screen pixels; this picture may be a capture of another size.
            const Vec2 s = Vec2(Camera::screenSize());
            r = Rect{r.x / std::max(s.x, 1.0f) * size.x, r.y / std::max(s.y, 1.0f) * size.y,
                     r.w / std::max(s.x, 1.0f) * size.x, r.h / std::max(s.y, 1.0f) * size.y};
        } else {
            r = Rect{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
        }
        if (r.w < 1 || r.h < 1) continue;
        drawCamera(*c, *target, r, anyOutline);
        post = post || c->postProcessing;
        stats->cameras++;
    }
    target->resolve();
    PostProcessVolume* vol = volume;
    const bool bloom = post && q.bloom && vol && vol->bloom.active && vol->bloom.intensity > 0;
    if (isScreen) stats->bloom = bloom;
    this->post(*target, destFbo, destSize, bloom, anyOutline);
}

void Renderer::Impl::setViewUniforms(Program& p, const View& v) {
    if (p.viewStamp == v.stamp) return;
    p.viewStamp = v.stamp;
    const RenderSettings& rs = renderSettings();
    glUniformMatrix4fv(p.location("uViewProj"), 1, GL_FALSE, &v.viewProjection[0][0]);
    glUniform3fv(p.location("uCameraPos"), 1, &v.position[0]);
    glUniform3fv(p.location("uSunDir"), 1, &sun.direction[0]);
    glUniform3fv(p.location("uSunColor"), 1, &sun.color[0]);
    const Vec3 as = rs.ambientSky.rgb() * rs.ambientIntensity,
               ag = rs.ambientGround.rgb() * rs.ambientIntensity;
    glUniform3fv(p.location("uAmbientSky"), 1, &as[0]);
    glUniform3fv(p.location("uAmbientGround"), 1, &ag[0]);
    glUniform3fv(p.location("uFogColor"), 1, &rs.fogColor.r);
    const Vec3 fogSun = sun.color * 0.25f;
    glUniform3fv(p.location("uFogSun"), 1, &fogSun[0]);
    if (shadowsOn) {
        glUniformMatrix4fv(p.location("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix[0][0]);
        glUniform4f(p.location("uShadowParams"), sun.shadowStrength, shadowTexel, shadowFadeStart,
                    shadowFadeEnd);
    }
}

void Renderer::Impl::drawItem(const Item& it, const View& v, std::uint32_t extra) {
    const Material& m = *it.material;
    std::uint32_t f = extra;
    if (it.bonesFirst >= 0) f |= kSkinned;
    if (m.texture && !m.texture->image().empty()) f |= kTextured;
    if (m.unlit) f |= kUnlit;
    if (m.blend == BlendMode::Cutout) f |= kCutout;
    if (shadowsOn && it.receive && !m.unlit) f |= kShadows | (softShadows ? std::uint32_t(kSoftShadows) : 0u);
    const bool emission = m.hasKeyword(Keyword::Emission);
    if (emission && m.emissionMap && !m.emissionMap->image().empty()) f |= kEmissionMap;
    if (m.specular > 0 && !m.unlit) f |= kSpecular;
    Program* p = surface(f);
    if (!p) return;
    glUseProgram(p->id());
    setViewUniforms(*p, v);
    const RenderSettings& rs = renderSettings();

    glUniformMatrix4fv(p->location("uModel"), 1, GL_FALSE, &it.model[0][0]);
    glUniform4f(p->location("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(p->location("uUvTransform"), m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    const Vec3 e = emission ? m.emission.rgb() * m.emissionStrength : Vec3(0);
    glUniform3fv(p->location("uEmission"), 1, &e[0]);
    glUniform1f(p->location("uCutoff"), m.cutoff);
    glUniform2f(p->location("uSpecular"), m.specular, m.shininess);
    const float fogMode = (rs.fog && m.fog) ? 1.0f + static_cast<float>(rs.fogMode) : 0.0f;
    glUniform4f(p->location("uFog"), fogMode, rs.fogStart, rs.fogEnd, rs.fogDensity);
    glUniform1f(p->location("uFogToBlack"), m.blend == BlendMode::Additive ? 1.0f : 0.0f);
    if (f & kTextured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gpu::texture(*m.texture));
    }
    if (f & kEmissionMap) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, gpu::texture(*m.emissionMap));
    }

    // Lamps: the strongest few near this object.
    if (!m.unlit) {
        const int maxLamps = std::clamp(quality().lightsPerObject, 0, kMaxLamps);
        struct Pick {
            float score;
            const Lamp* lamp;
        };
        Pick picks[kMaxLamps];
        int n = 0;
        for (const Lamp& l : lamps) {
            if (!(l.mask & (1u << (it.layer & 31)))) continue;
            const float d = distanceToBox(l.position, it.bounds);
            if (d >= l.range) continue;
            const float score = l.strength * (1 - d / l.range);
            if (n < maxLamps) {
                picks[n++] = {score, &l};
            } else if (maxLamps > 0) {
                int worst = 0;
                for (int i = 1; i < n; ++i)
                    if (picks[i].score < picks[worst].score) worst = i;
                if (score > picks[worst].score) picks[worst] = {score, &l};
            }
        }
        Vec4 pos[kMaxLamps], col[kMaxLamps], spot[kMaxLamps];
        float inner[kMaxLamps];
        for (int i = 0; i < n; ++i) {
            const Lamp& l = *picks[i].lamp;
            pos[i] = Vec4(l.position, 1.0f / l.range);
            col[i] = Vec4(l.color, l.spot ? 1.0f : 0.0f);
            spot[i] = Vec4(l.direction, l.cosOuter);
            inner[i] = l.cosInner;
        }
        glUniform1i(p->location("uLampCount"), n);
        if (n > 0) {
            glUniform4fv(p->location("uLampPos"), n, &pos[0][0]);
            glUniform4fv(p->location("uLampColor"), n, &col[0][0]);
            glUniform4fv(p->location("uLampSpot"), n, &spot[0][0]);
            glUniform1fv(p->location("uLampInner"), n, inner);
        }
    }
    if (it.bonesFirst >= 0) {
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesUbo);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Mat4) * it.boneCount),
                        &bones[static_cast<std::size_t>(it.bonesFirst)]);
    }
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(it.gpu->vao);
    MeshCache::bindDefaults(*it.gpu);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(it.range.first) * 4));
    stats->drawCalls++;
    stats->triangles += it.range.count / 3;
}

void Renderer::Impl::drawCamera(Camera& cam, Target& target, Rect r, bool useMask) {
    // Hooks first: what they change (fog off for one camera, say) holds for this picture.
    runtime().guarded(cam, "before a camera draws", [&] { Camera::beforeAnyDraw().invoke(cam); });
    if (cam.beforeDraw) runtime().guarded(cam, "beforeDraw", [&] { cam.beforeDraw(cam); });
    const RenderSettings& rs = renderSettings();
    const QualityLevel& q = quality();

    View v;
    v.camera = &cam;
    v.stamp = ++stamp;
    v.view = cam.viewMatrix();
    v.projection = cam.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = cam.gameObject().transform().position();
    v.frustum = Frustum::of(v.viewProjection);
    v.drawDistance = std::min(cam.farClip, q.drawDistance);
    v.tanHalfFov = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    v.orthographic = cam.orthographic;

    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.w)), h = static_cast<GLsizei>(std::lround(r.h));
    glBindFramebuffer(GL_FRAMEBUFFER, target.drawFbo());
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clear) {
        case ClearMode::Sky:
        case ClearMode::Color: {
            const Color c = cam.clear == ClearMode::Sky && rs.sky ? rs.sky->horizon : cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }

    // Cull: layer, LOD, frustum, distance, then size on screen.
    std::vector<const Item*> opaque, blended;
    opaque.reserve(items.size());
    for (Item& it : items) {
        stats->drawables++;
        const bool layerOk = (cam.cullingMask >> (it.layer & 31)) & 1u;
        bool keep = layerOk;
        if (keep && it.lod) {
            const float d = distance(v.position, it.lod->gameObject().transform().position());
            keep = it.lod->levelFor(d, q.lodBias) == it.lodLevel;
        }
        if (keep) keep = v.frustum.intersects(it.bounds);
        if (keep) {
            it.distance = distanceToBox(v.position, it.bounds);
            keep = it.distance <= v.drawDistance;
            if (keep && it.source && !v.orthographic && it.distance > 0) {
                const float radius = glm::length(it.bounds.size()) * 0.5f;
                keep = radius / (it.distance * v.tanHalfFov) >= q.smallObjectCull;
            }
        }
        if (!keep) {
            stats->culled++;
            continue;
        }
        const BlendMode b = it.material->blend;
        (b == BlendMode::Alpha || b == BlendMode::Additive ? blended : opaque).push_back(&it);
    }
    std::sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) {
        if (a->material->queueOffset != b->material->queueOffset)
            return a->material->queueOffset < b->material->queueOffset;
        if (a->material != b->material) return a->material < b->material;
        return a->distance < b->distance;
    });

    if (shadowsOn) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadow.depth);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item* it : opaque) drawItem(*it, v, 0);

    if (cam.clear == ClearMode::Sky && rs.sky) drawSky(v);

    std::sort(blended.begin(), blended.end(), [](const Item* a, const Item* b) {
        if (a->material->queueOffset != b->material->queueOffset)
            return a->material->queueOffset < b->material->queueOffset;
        return a->distance > b->distance;
    });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item* it : blended) {
        if (it->material->blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        drawItem(*it, v, 0);
    }
    drawParticles(v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (useMask) {
        glBindFramebuffer(GL_FRAMEBUFFER, maskTarget.fbo);
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        drawMask(v);
        glBindFramebuffer(GL_FRAMEBUFFER, target.drawFbo());
    }
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::drawSky(const View& v) {
    const RenderSettings& rs = renderSettings();
    const Sky& s = *rs.sky;
    glUseProgram(sky.id());
    const Mat4 inv = glm::inverse(v.viewProjection);
    glUniformMatrix4fv(sky.location("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
    const float k = s.brightness;
    const Vec3 z = s.zenith.rgb() * k, hz = s.horizon.rgb() * k, g = s.ground.rgb() * k;
    glUniform3fv(sky.location("uZenith"), 1, &z[0]);
    glUniform3fv(sky.location("uHorizon"), 1, &hz[0]);
    glUniform3fv(sky.location("uGround"), 1, &g[0]);
    glUniform3fv(sky.location("uSunDir"), 1, &sun.direction[0]);
    const Vec3 sc = s.sunTint.rgb() * sun.color;
    glUniform3fv(sky.location("uSunColor"), 1, &sc[0]);
    glUniform2f(sky.location("uSun"), std::cos(s.sunSize * kDeg2Rad), s.sunGlow);
    const double t = Runtime::exists() ? runtime().time().time : 0.0;
    const float drift = static_cast<float>(std::fmod(t * s.cloudSpeed * 0.002, 1000.0));
    glUniform4f(sky.location("uClouds"), clamp01(s.cloudCover), drift, drift * 0.4f, k);
    const Vec3 cc = s.cloudColor.rgb(), cs = s.cloudShade.rgb();
    glUniform3fv(sky.location("uCloudColor"), 1, &cc[0]);
    glUniform3fv(sky.location("uCloudShade"), 1, &cs[0]);
    glUniform1f(sky.location("uStars"), s.stars);
    glUniform4f(sky.location("uFog"), rs.fog ? 1.0f : 0.0f, 0.75f, 0, 0);
    glUniform3fv(sky.location("uFogColor"), 1, &rs.fogColor.r);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    stats->drawCalls++;
}

void Renderer::Impl::drawParticles(const View& v) {
    if (particles.empty()) return;
    const RenderSettings& rs = renderSettings();
    const Mat4 camWorld = glm::inverse(v.view);
    const Vec3 right = Vec3(camWorld[0]), up = Vec3(camWorld[1]);
    struct Sys {
        ParticleSystem* p;
        float d;
    };
    std::vector<Sys> list;
    for (ParticleSystem* p : particles) {
        if (!((v.camera->cullingMask >> (p->gameObject().layer & 31)) & 1u)) continue;
        const float d = distance(v.position, p->gameObject().transform().position());
        if (d > v.drawDistance) continue;
        list.push_back({p, d});
    }
    std::sort(list.begin(), list.end(), [](const Sys& a, const Sys& b) { return a.d > b.d; });
    glUseProgram(particle.id());
    glUniformMatrix4fv(particle.location("uViewProj"), 1, GL_FALSE, &v.viewProjection[0][0]);
    glUniform3fv(particle.location("uCameraPos"), 1, &v.position[0]);
    glUniform4f(particle.location("uFog"), rs.fog ? (rs.fogMode == FogMode::Linear ? 1.0f : 2.0f) : 0.0f,
                rs.fogStart, rs.fogEnd, rs.fogDensity);
    glUniform3fv(particle.location("uFogColor"), 1, &rs.fogColor.r);
    glUniform1i(particle.location("uTexture"), 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao);
    std::vector<float> verts;
    std::vector<std::uint32_t> idx;
    for (const Sys& s : list) {
        ParticleSystem& ps = *s.p;
        const Mat4 world = ps.worldSpace ? Mat4(1) : ps.gameObject().transform().localToWorld();
        // Far to near within the system too, so soft smoke layers properly.
        std::vector<std::pair<float, const ParticleSystem::Particle*>> order;
        order.reserve(ps.particles().size());
        for (const auto& pt : ps.particles()) {
            const Vec3 wp = Vec3(world * Vec4(pt.position, 1));
            order.push_back({glm::dot(wp - v.position, wp - v.position), &pt});
        }
        if (!ps.additive)
            std::sort(order.begin(), order.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
        verts.clear();
        idx.clear();
        for (const auto& [_, pt] : order) {
            const Vec3 c = Vec3(world * Vec4(pt->position, 1));
            const float half = ps.sizeOf(*pt) * 0.5f;
            const float a = pt->rotation * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
            const Vec3 r = (right * ca + up * sa) * half, u = (up * ca - right * sa) * half;
            const Color col = ps.colorOf(*pt);
            const Vec3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
            const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const auto base = static_cast<std::uint32_t>(verts.size() / 9);
            for (int i = 0; i < 4; ++i)
                verts.insert(verts.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y,
                                           col.r, col.g, col.b, col.a});
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        if (idx.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STREAM_DRAW);
        const bool tex = ps.texture && !ps.texture->image().empty();
        glUniform1i(particle.location("uTextured"), tex ? 1 : 0);
        glUniform1f(particle.location("uAdditive"), ps.additive ? 1.0f : 0.0f);
        if (tex) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, gpu::texture(*ps.texture));
        }
        glEnable(GL_BLEND);
        if (ps.additive)
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
        stats->drawCalls++;
        stats->triangles += static_cast<std::int64_t>(idx.size() / 3);
        stats->particles += ps.particleCount();
    }
    glBindVertexArray(0);
}

void Renderer::Impl::drawMask(const View& v) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (const auto& [d, o] : outlined) {
        if (!((v.camera->cullingMask >> (d->gameObject().layer & 31)) & 1u)) continue;
        if (!v.frustum.intersects(d->worldBounds())) continue;
        GpuMesh* gpu = meshes.get(d->drawnMesh());
        if (!gpu) continue;
        const bool skinned = gpu->bones && dynamic_cast<const SkinnedMeshRenderer*>(d);
        Program* p = skinned ? nullptr : &mask;
        if (skinned) {
            // Skinned silhouettes go through the depth program with the mask colour written.
            p = depthProgram(kSkinned);
            std::vector<Mat4> m;
            static_cast<const SkinnedMeshRenderer*>(d)->skinMatrices(m);
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesUbo);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Mat4) * m.size()), m.data());
        }
        if (!p) continue;
        glUseProgram(p->id());
        const Mat4 model = d->gameObject().transform().localToWorld();
        glUniformMatrix4fv(p->location("uViewProj"), 1, GL_FALSE, &v.viewProjection[0][0]);
        glUniformMatrix4fv(p->location("uModel"), 1, GL_FALSE, &model[0][0]);
        glUniform4f(p->location("uColor"), o->color.r, o->color.g, o->color.b, 1);
        glBindVertexArray(gpu->vao);
        MeshCache::bindDefaults(*gpu);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpu->indexCount), GL_UNSIGNED_INT, nullptr);
        stats->drawCalls++;
    }
    glEnable(GL_DEPTH_TEST);
}

void Renderer::Impl::fullscreen(Program&) {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer::Impl::post(Target& src, GLuint destFbo, IVec2 destSize, bool bloom, bool useMask) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    PostProcessVolume* vol = volume;
    const float weight = vol ? clamp01(vol->weight) : 0.0f;
    BloomSettings bs = vol ? vol->bloom : BloomSettings{};

    if (bloom) {
        // Bright parts at half size, then down a chain of halvings and back up, adding as it goes.
        int w = std::max(1, src.width / 2), h = std::max(1, src.height / 2);
        std::size_t levels = 0;
        while (levels < 6 && w >= 8 && h >= 8) {
            if (bloomLevels.size() <= levels) bloomLevels.emplace_back();
            bloomLevels[levels].ensure(w, h, true, false, 1);
            ++levels;
            w /= 2;
            h /= 2;
        }
        if (levels == 0) bloom = false;
        if (bloom) {
            glUseProgram(prefilter.id());
            glUniform1i(prefilter.location("uSource"), 0);
            glUniform2f(prefilter.location("uTexel"), 0.5f / src.width, 0.5f / src.height);
            const float exposure = std::exp2(
                vol && vol->colorAdjustments.active ? vol->colorAdjustments.postExposure * weight : 0.0f);
            glUniform3f(prefilter.location("uThreshold"), bs.threshold, std::max(bs.threshold * 0.5f, 0.01f),
                        exposure);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, src.color);
            glBindFramebuffer(GL_FRAMEBUFFER, bloomLevels[0].fbo);
            glViewport(0, 0, bloomLevels[0].width, bloomLevels[0].height);
            fullscreen(prefilter);
            glUseProgram(down.id());
            glUniform1i(down.location("uSource"), 0);
            for (std::size_t i = 1; i < levels; ++i) {
                const Target& from = bloomLevels[i - 1];
                glUniform2f(down.location("uTexel"), 1.0f / from.width, 1.0f / from.height);
                glBindTexture(GL_TEXTURE_2D, from.color);
                glBindFramebuffer(GL_FRAMEBUFFER, bloomLevels[i].fbo);
                glViewport(0, 0, bloomLevels[i].width, bloomLevels[i].height);
                fullscreen(down);
            }
            glUseProgram(up.id());
            glUniform1i(up.location("uSource"), 0);
            glUniform1f(up.location("uScatter"), 0.5f + 0.5f * clamp01(bs.scatter));
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            for (std::size_t i = levels - 1; i > 0; --i) {
                const Target& from = bloomLevels[i];
                glUniform2f(up.location("uTexel"), 1.0f / from.width, 1.0f / from.height);
                glBindTexture(GL_TEXTURE_2D, from.color);
                glBindFramebuffer(GL_FRAMEBUFFER, bloomLevels[i - 1].fbo);
                glViewport(0, 0, bloomLevels[i - 1].width, bloomLevels[i - 1].height);
                fullscreen(up);
            }
            glDisable(GL_BLEND);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
    glViewport(0, 0, destSize.x, destSize.y);
    glUseProgram(composite.id());
    glUniform1i(composite.location("uScene"), 0);
    glUniform1i(composite.location("uBloom"), 1);
    glUniform1i(composite.location("uMask"), 3);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom ? bloomLevels[0].color : white);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, useMask ? maskTarget.color : white);
    glActiveTexture(GL_TEXTURE0);
    glUniform1f(composite.location("uUseBloom"), bloom ? 1.0f : 0.0f);
    glUniform1f(composite.location("uUseMask"), useMask ? 1.0f : 0.0f);
    const Vec3 tint = bs.tint.rgb() * bs.intensity * weight;
    glUniform4f(composite.location("uBloomTint"), tint.x, tint.y, tint.z, 1);
    ColorAdjustments ca;
    if (vol && vol->colorAdjustments.active) ca = vol->colorAdjustments;
    const float exposure = std::exp2(ca.postExposure * weight);
    glUniform1f(composite.location("uExposure"), exposure);
    const Vec3 filter = glm::mix(Vec3(1), ca.colorFilter.rgb(), weight);
    glUniform3fv(composite.location("uFilter"), 1, &filter[0]);
    glUniform2f(composite.location("uGrade"), ca.contrast / 100.0f * weight, ca.saturation / 100.0f * weight);
    float width = 0;
    for (const auto& [_, o] : outlined) width = std::max(width, o->width);
    const float ws = std::max(width, 1.0f) * (static_cast<float>(src.width) / std::max(destSize.x, 1));
    glUniform2f(composite.location("uMaskTexel"), ws / src.width, ws / src.height);
    glUniform4f(composite.location("uViewport"), 0, 0, 1, 1);
    fullscreen(composite);
    glDepthMask(GL_TRUE);
}

// --- the system ------------------------------------------------------------------------------

Renderer::Renderer(Window& window) : impl_(std::make_unique<Impl>(&window)) { impl_->stats = &stats_; }

Renderer::~Renderer() = default;

void Renderer::animate(float dt) {
    if (!Runtime::exists() || !runtime().hasScene()) return;
    const float share = quality().particles;
    // A copy: a system may be made or destroyed while another is simulated.
    const std::vector<ParticleSystem*> systems = ParticleSystem::all();
    for (ParticleSystem* p : systems)
        if (p->isActiveAndEnabled()) runtime().guarded(*p, "particles", [&] { p->simulate(dt, share); });
}

void Renderer::draw() {
    stats_ = RenderStats{};
    const IVec2 size = impl_->window->drawableSize();
    if (size.x <= 0 || size.y <= 0) return;  // minimised: nothing to draw into
    Camera::setScreenSize(size);
    // Asked once per change: a driver that refuses is not asked again every frame.
    if (impl_->vsyncAsked != vSyncCount()) {
        impl_->vsyncAsked = vSyncCount();
        impl_->window->setVsync(impl_->vsyncAsked > 0);
    }
    impl_->frame(0, size);
    if (impl_->present) impl_->window->swap();
    gpu::collect();
}

Image Renderer::capture(IVec2 size) {
    stats_ = RenderStats{};
    if (size.x <= 0 || size.y <= 0) return Image();
    const IVec2 before = Camera::screenSize();
    Camera::setScreenSize(size);
    Target& t = impl_->captureTarget;
    t.ensure(size.x, size.y, false, false, 1);
    impl_->frame(t.fbo, size);
    Image img(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> raw(img.pixels.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(size.y - 1 - y) * row], row, &img.pixels[y * row]);
    Camera::setScreenSize(before);
    return img;
}

Image Renderer::readPixels(const RenderTexture& target) const {
    auto it = impl_->targetFbos.find(&target);
    if (it == impl_->targetFbos.end() || !it->second.fbo) return Image();
    const int w = it->second.w, h = it->second.h;
    Image img(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> raw(img.pixels.size());
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(h - 1 - y) * row], row, &img.pixels[y * row]);
    return img;
}

void Renderer::sceneUnloading(Scene&) { impl_->batcher.clear(); }
void Renderer::sceneLoaded(Scene&) { impl_->batcher.clear(); }

int Renderer::addOverlay(Overlay fn, int order) {
    const int id = impl_->nextOverlay++;
    impl_->overlays.push_back({id, order, std::move(fn)});
    std::stable_sort(impl_->overlays.begin(), impl_->overlays.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return id;
}

void Renderer::removeOverlay(int id) {
    auto& o = impl_->overlays;
    o.erase(std::remove_if(o.begin(), o.end(), [id](const auto& e) { return e.id == id; }), o.end());
}

void Renderer::invalidateStaticBatches() { impl_->batcher.clear(); }
void Renderer::setStaticBatching(bool on) {
    impl_->staticBatching = on;
    impl_->batcher.clear();
}
void Renderer::setPresent(bool on) { impl_->present = on; }

void Renderer::finish() { glFinish(); }

std::string Renderer::deviceDescription() const { return impl_->window->glDescription(); }

}  // namespace engine
