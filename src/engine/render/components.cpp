// Scene-side parts of drawing: the components' own maths and the settings in force. None of it
// needs a GL context, so the game runs the same with no window.
#include <algorithm>
#include <array>

#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/quality.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// --- materials -------------------------------------------------------------------------------

MaterialPtr makeMaterial(Color color, std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    // A tint with alpha 0.5 comes out blended; one with alpha 1 keeps the blend mode a new
    // Material starts with.
    if (color.a < 1) m->blend = BlendMode::Alpha;
    return m;
}

MaterialPtr makeMaterial(TexturePtr texture, Color tint, std::string name) {
    // Going through the colour overload keeps the blending rule in one place. Only the tint's
    // alpha decides it; the texture's own alpha is not looked at.
    auto m = makeMaterial(tint, std::move(name));
    m->texture = std::move(texture);
    return m;
}

// --- drawables -------------------------------------------------------------------------------

const MaterialPtr& Drawable::materialFor(std::size_t submesh) const {
    // Static because a reference is returned: it has to outlive the call.
    static const MaterialPtr none;
    if (materials.empty()) return none;
    // With two materials, submesh 5 gets index 1. The empty check above must come first, since
    // size() - 1 would wrap to a huge number on an empty list.
    return materials[std::min(submesh, materials.size() - 1)];
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().transformed(gameObject().transform().localToWorld());
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    Bounds b;
    for (const auto& bone : bones)
        if (GameObject* o = bone.get()) b.encapsulate(o->transform().position());
    // The box is still empty when no bone refers to a living object, so the mesh's own box, moved
    // by this object's transform, stands in.
    if (b.empty()) {
        if (!mesh) return {};
        return mesh->bounds().transformed(gameObject().transform().localToWorld());
    }
    // Bones run through the middle of the limbs; the flesh and clothes stand out around them.
    const Vec3 pad(0.35f);
    // Each axis grows by 0.7 in all, so a single bone still gives a box 0.7 on a side, not a
    // point.
    b.min -= pad;
    b.max += pad;
    return b;
}

void SkinnedMeshRenderer::skinMatrices(std::vector<Mat4>& out) const {
    // The longer of the two lists decides the count, so a mismatch never reads past either one,
    // and anything beyond kMaxBones is dropped.
    const std::size_t n = std::min<std::size_t>(std::max(bones.size(), bindPoses.size()), kMaxBones);
    out.resize(n);
    const Mat4& self = gameObject().transform().localToWorld();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = i < bones.size() ? bones[i].get() : nullptr;
        const Mat4 bind = i < bindPoses.size() ? bindPoses[i] : Mat4(1);
        // The right-hand matrix acts first: bind takes a vertex from the mesh into the bone's
        // space, then the bone carries it to the world. A missing bone skips bind, so its vertices
        // move with the renderer's object alone. A bone with no bind pose uses the identity.
        out[i] = o ? o->transform().localToWorld() * bind : self;
    }
}

void LodGroup::addLevel(float maxDistance, const std::vector<GameObject*>& objects) {
    Level l;
    l.maxDistance = maxDistance;
    for (GameObject* o : objects)
        if (o)
            for (Drawable* d : o->getAllInChildren<Drawable>(true)) l.drawables.emplace_back(d);
    // Levels are kept in the order they were added, not sorted, so callers must add the nearest
    // first for levelFor to work.
    levels.push_back(std::move(l));
}

// Returns the first level whose scaled distance is greater. With levels at 30 and 80 and a bias of
// 1.5 the limits are 45 and 120: distance 50 gives 1, and exactly 120 gives -1 because the
// comparison is strict.
int LodGroup::levelFor(float distance, float bias) const {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (distance < levels[i].maxDistance * bias) return static_cast<int>(i);
    return -1;
}

// --- lights ----------------------------------------------------------------------------------

Vec3 Light::direction() const { return gameObject().transform().forward(); }

// --- cameras ---------------------------------------------------------------------------------

namespace {
IVec2 gScreen{1280, 720};
}

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      texture_(std::make_shared<Texture>(Image())) {}

RenderTexture::~RenderTexture() = default;  // GL names are given back by the renderer's cache

// Only the numbers change here, held to at least 1 pixel; the texture object stays the same, so
// materials that hold it need no update.
void RenderTexture::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Event<Camera&>& Camera::beforeAnyDraw() {
    static Event<Camera&> e;
    return e;
}

Camera* Camera::main() {
    if (!Runtime::exists() || !runtime().hasScene()) return nullptr;
    for (GameObject* o : runtime().scene().findAllWithTag("MainCamera"))
        if (auto* c = o->get<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

IVec2 Camera::screenSize() { return gScreen; }
// Zero is allowed, so code that divides by the size has to cope with it, as aspect and
// screenPointToRay do.
void Camera::setScreenSize(IVec2 size) { gScreen = glm::max(size, IVec2(0)); }

Rect Camera::pixelRect() const {
    const Vec2 full = target ? Vec2(target->width(), target->height()) : Vec2(gScreen);
    // Both edges are clamped, not the width, so a viewport hanging off the side is cut rather than
    // shifted. With x = -0.25 and w = 0.5 the edges are 0 and 0.25, which is 320 pixels of a 1280
    // wide screen.
    const float x0 = clamp01(viewport.x), y0 = clamp01(viewport.y);
    const float x1 = clamp01(viewport.x + viewport.w), y1 = clamp01(viewport.y + viewport.h);
    return Rect{x0 * full.x, y0 * full.y, std::max(0.0f, x1 - x0) * full.x, std::max(0.0f, y1 - y0) * full.y};
}

Vec2 Camera::pixelSize() const {
    const Rect r = pixelRect();
    return {r.w, r.h};
}

float Camera::aspect() const {
    const Vec2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = gameObject().transform();
    // The scale is fixed at 1 so that scaling the camera's object, or a parent of it, does not
    // stretch the picture.
    return glm::inverse(trs(t.position(), t.rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since the projection divides by their difference.
    // A near of 0.1 with a far of 0.05 is drawn with a far of 0.1001.
    const float n = std::max(nearClip, 1e-4f);
    const float f = std::max(farClip, n * 1.001f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    // The projection uses the tangent of half the angle, which is zero at 0 degrees and has no
    // bound at 180, so both ends are kept out.
    return glm::perspectiveLH_NO(glm::clamp(fieldOfView, 0.1f, 179.0f) * kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = viewProjection() * Vec4(world, 1);
    // Depth comes from view space because clip.w is the depth only in perspective; it is 1 when
    // orthographic.
    const Vec3 view = Vec3(viewMatrix() * Vec4(world, 1));
    // Avoids dividing by zero for a point level with the camera. Behind a perspective camera w is
    // negative and x and y come out mirrored, so check z before using them.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

ViewRay Camera::viewportPointToRay(Vec2 vp) const {
    const Mat4 inv = glm::inverse(viewProjection());
    const Vec2 ndc = vp * 2.0f - 1.0f;
    // In this depth range -1 is the near plane and 1 the far one. Unprojecting both gives two
    // points on the ray for perspective and orthographic alike, once each is divided by its w.
    Vec4 a = inv * Vec4(ndc, -1, 1);
    Vec4 b = inv * Vec4(ndc, 1, 1);
    a /= a.w;
    b /= b.w;
    // Starts on the near plane, as a pick through the screen should.
    ViewRay ray;
    ray.origin = Vec3(a);
    ray.direction = normalizeSafe(Vec3(b) - Vec3(a));
    return ray;
}

ViewRay Camera::screenPointToRay(Vec2 screen) const {
    const Rect r = pixelRect();
    // An empty viewport gives the centre ray instead of a division by zero.
    const Vec2 vp{r.w > 0 ? (screen.x - r.x) / r.w : 0.5f, r.h > 0 ? (screen.y - r.y) / r.h : 0.5f};
    return viewportPointToRay(vp);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const ViewRay ray = screenPointToRay(Vec2(screen));
    const Vec3 fwd = gameObject().transform().forward();
    const float along = glm::dot(ray.direction, fwd);
    // The z asked for is depth along the view direction, not length along the ray, and the ray
    // already starts on the near plane. For a ray 60 degrees off centre, along is 0.5; with near
    // 0.1 and z 10, t is (10 - 0.1) / 0.5 = 19.8.
    const float t = std::abs(along) > 1e-6f
                        ? (screen.z - glm::dot(ray.origin - gameObject().transform().position(), fwd)) / along
                        : 0.0f;
    return ray.at(t);
}

// --- environment -----------------------------------------------------------------------------

Sky daySky() { return Sky{}; }

Sky duskSky() {
    // Starts from the daytime defaults, so cloud speed, stars and brightness keep those values.
    Sky s;
    s.zenith = Color::hex(0x35426e);
    s.horizon = Color::hex(0xf29a5c);
    s.ground = Color::hex(0x4a3a34);
    s.sunTint = Color(1.0f, 0.62f, 0.32f, 1);
    s.sunSize = 2.2f;
    s.sunGlow = 1.6f;
    s.cloudCover = 0.5f;
    s.cloudColor = Color::hex(0xffc38a);
    s.cloudShade = Color::hex(0x6d4d63);
    return s;
}

Sky nightSky() {
    Sky s;
    s.zenith = Color::hex(0x070d22);
    s.horizon = Color::hex(0x1f3158);
    s.ground = Color::hex(0x10131c);
    s.sunTint = Color(0.75f, 0.8f, 1.0f, 1);
    s.sunSize = 1.2f;
    s.sunGlow = 0.2f;
    s.cloudCover = 0.35f;
    s.cloudColor = Color::hex(0x3a4a6e);
    s.cloudShade = Color::hex(0x121a30);
    s.stars = 1;
    return s;
}

namespace {
RenderSettings& settingsStore() {
    static RenderSettings s;
    return s;
}
}  // namespace

RenderSettings& renderSettings() { return settingsStore(); }
// Assigns into the same object, so references from renderSettings() stay valid, but the sky
// becomes a new Sky: a SkyPtr kept from before no longer affects the picture.
void resetRenderSettings() { settingsStore() = RenderSettings{}; }

PostProcessVolume* PostProcessVolume::current() {
    if (!Runtime::exists() || !runtime().hasScene()) return nullptr;
    PostProcessVolume* best = nullptr;
    // The comparison is strict, so among equal priorities the first one found wins.
    for (PostProcessVolume* v : runtime().scene().findObjectsOfType<PostProcessVolume>())
        if (v->enabled() && (!best || v->priority > best->priority)) best = v;
    return best;
}

// --- quality ---------------------------------------------------------------------------------

namespace {
const std::array<QualityLevel, kQualityLevels>& levels() {
    // name, shadow size, shadow distance, soft, bloom, draw distance, small cull, scale, msaa,
    // lamps per object, particles, LOD bias, shadow LOD bias, trilinear
    static const std::array<QualityLevel, kQualityLevels> table{{
        {"Lowest", 0, 0, false, false, 110, 0.012f, 0.6f, 1, 1, 0.25f, 0.6f, 1.0f, false},
        {"Low", 0, 0, false, false, 150, 0.008f, 0.75f, 1, 2, 0.5f, 0.75f, 1.0f, false},
        {"Medium", 1024, 40, false, true, 210, 0.005f, 0.85f, 1, 3, 0.75f, 1.0f, 0.5f, true},
        {"High", 1024, 60, true, true, 280, 0.004f, 1.0f, 1, 4, 1.0f, 1.2f, 0.6f, true},
        {"Very High", 2048, 80, true, true, 360, 0.003f, 1.0f, 2, 6, 1.0f, 1.5f, 0.75f, true},
        {"Ultra", 2048, 110, true, true, 460, 0.002f, 1.0f, 4, 8, 1.25f, 2.0f, 1.0f, true},
    }};
    return table;
}
int gQuality = 3;
}  // namespace

const QualityLevel& qualityLevel(int level) {
    return levels()[static_cast<std::size_t>(std::clamp(level, 0, 5))];
}
// Clamped before it is stored, so -1 selects "Lowest" and 9 selects "Ultra", and
// currentQualityLevel reports the level really in use.
void setQualityLevel(int level) { gQuality = std::clamp(level, 0, kQualityLevels - 1); }
int currentQualityLevel() { return gQuality; }
const QualityLevel& quality() { return qualityLevel(gQuality); }

namespace {
int gVSync = 1;
}  // namespace
void setVSyncCount(int count) { gVSync = std::max(0, count); }
int vSyncCount() { return gVSync; }

}  // namespace engine
