// What a frame will draw: items, lamps, particles and outlines gathered from the scene, and the
// sun's shadow fitted round what the camera sees.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer_impl.hpp"

namespace engine {

using namespace renderer_detail;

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
            base.fixed = mr && d->gameObject().isStatic;
            base.pose = d->gameObject().transform().version();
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
        it.fixed = true;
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

namespace {
std::uint64_t mixSignature(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
}  // namespace

void Renderer::Impl::dropShadowCaches() {
    for (ShadowCache& c : shadowCaches) c.valid = false;
    shadowBuilt = -1;
}

void Renderer::Impl::computeShadow(const Camera& cam) {
    const QualityLevel& q = quality();
    shadowsOn = false;
    stats->shadowCached = false;
    stats->shadowCacheRedraws = shadowCacheRedraws;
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
    const float radius = std::ceil(glm::length(farCorner - centre));
    const float texel = 2 * radius / static_cast<float>(shadow.size);
    const float halfWidth = radius * static_cast<float>(kShadowCacheSpan) / 2;
    const float slack = halfWidth - radius;
    const int cacheSize = shadow.size * kShadowCacheSpan / 2;

    // The light's space for a sun, and the frame's middle in it, snapped to whole texels.
    auto lightViewOf = [](const Vec3& dir) {
        return glm::lookAtLH(Vec3(0), dir, std::abs(dir.y) > 0.99f ? kForward : kUp);
    };
    auto middleIn = [&](const Mat4& lightView) {
        Vec3 c = Vec3(lightView * Vec4(centre, 1));
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        return c;
    };
    // One depth range for a cache and every frame drawn from it, so their depths agree: a
    // frame's own (the surfaces' bias is a share of its depth) and a few metres more. Tall
    // things 120 m on the sun's side of the view still throw their shadows into it.
    auto lightBox = [&](const Vec3& c, const Vec3& cacheCentre, float half) {
        return glm::orthoLH_NO(c.x - half, c.x + half, c.y - half, c.y + half,
                               cacheCentre.z - radius - 120.0f - kShadowCacheDepthSlack,
                               cacheCentre.z + radius + kShadowCacheDepthSlack);
    };
    // How far a frame's middle is from a cache's, along each axis of the light's space.
    auto drift = [](const Vec3& a, const Vec3& b) { return glm::abs(a - b); };

    // What never moves: a cache holds its shadow while this stays the same.
    std::uint64_t sig = mixSignature(1469598103934665603ull, static_cast<std::uint64_t>(batcher.rebuilds()));
    for (const Item& it : items)
        if (it.fixed && it.cast) {
            sig = mixSignature(sig, reinterpret_cast<std::uintptr_t>(it.gpu));
            sig = mixSignature(sig, reinterpret_cast<std::uintptr_t>(it.material));
            sig = mixSignature(sig, static_cast<std::uint64_t>(it.range.first) << 32 | it.range.count);
            sig = mixSignature(sig, it.pose);
        }
    auto serves = [&](const ShadowCache& c) {
        if (!c.valid || c.signature != sig || c.frameRadius != radius || c.frameSize != shadow.size)
            return false;
        // Its far models were chosen from where the eye stood: a shadow of the wrong model is
        // not the same shadow.
        if (distance(pos, c.eye) > kShadowCacheEyeSlack) return false;
        const Vec3 d = drift(middleIn(lightViewOf(c.direction)), c.centre);
        return d.x <= slack && d.y <= slack && d.z <= kShadowCacheDepthSlack;
    };
    const bool cacheable = shadowCaches[0].map.ensure(cacheSize) && shadowCaches[1].map.ensure(cacheSize);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    ShadowCache* front = &shadowCaches[shadowFront];
    if (cacheable) {
        ShadowCache& next = shadowCaches[1 - shadowFront];
        const bool frontServes = serves(*front);
        // The next cache is wanted once the sun or the view has moved on; one begun for
        // another town, view size or map is begun again.
        bool wanted = !frontServes || glm::dot(front->direction, sun.direction) < kShadowCacheTurnCos;
        if (!wanted) {
            const Vec3 d = drift(middleIn(lightViewOf(front->direction)), front->centre);
            wanted = d.x > slack * 0.5f || d.y > slack * 0.5f || d.z > kShadowCacheDepthSlack * 0.5f ||
                     distance(pos, front->eye) > kShadowCacheEyeSlack * 0.5f;
        }
        if (shadowBuilt >= 0 &&
            (next.signature != sig || next.frameRadius != radius || next.frameSize != shadow.size))
            shadowBuilt = -1;
        if (shadowBuilt < 0 && wanted) {
            next.valid = false;
            next.direction = sun.direction;
            next.centre = middleIn(lightViewOf(next.direction));
            next.frameRadius = radius;
            next.frameSize = shadow.size;
            next.signature = sig;
            next.eye = pos;
            glBindFramebuffer(GL_FRAMEBUFFER, next.map.fbo);
            glViewport(0, 0, cacheSize, cacheSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            shadowBuilt = 0;
        }
        if (shadowBuilt >= 0) {
            // A slice a frame while the cache in use still serves; the rest at once when not.
            glBindFramebuffer(GL_FRAMEBUFFER, next.map.fbo);
            glViewport(0, 0, cacheSize, cacheSize);
            const Mat4 nextVp = lightBox(next.centre, next.centre, halfWidth) * lightViewOf(next.direction);
            shadowBuilt =
                drawCasters(nextVp, next.eye, texel, true, shadowBuilt, frontServes ? kShadowCacheSlice : -1);
            if (shadowBuilt < 0) {
                next.valid = true;
                shadowFront = 1 - shadowFront;
                front = &next;
                stats->shadowCacheRedraws = ++shadowCacheRedraws;
            }
        }
    }

    const bool fromCache = cacheable && serves(*front);
    const Vec3 dir = fromCache ? front->direction : sun.direction;
    const Mat4 lightView = lightViewOf(dir);
    const Vec3 lc = middleIn(lightView);
    const Mat4 vp = lightBox(lc, fromCache ? front->centre : lc, radius) * lightView;
    const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    shadowMatrix = bias * vp;
    shadowTexel = 1.0f / static_cast<float>(shadow.size);
    shadowFadeStart = farD * 0.8f;
    shadowFadeEnd = farD;
    shadowsOn = true;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, shadow.size, shadow.size);
    if (fromCache) {
        // The frame's window of the cache: both squares are snapped to whole texels of one size.
        const Vec3& cc = front->centre;
        const GLint ox = static_cast<GLint>(std::lround((lc.x - radius - (cc.x - halfWidth)) / texel));
        const GLint oy = static_cast<GLint>(std::lround((lc.y - radius - (cc.y - halfWidth)) / texel));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, front->map.fbo);
        glBlitFramebuffer(ox, oy, ox + shadow.size, oy + shadow.size, 0, 0, shadow.size, shadow.size,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, shadow.fbo);
        stats->shadowCached = true;
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(vp, pos, texel, true);
    }
    drawCasters(vp, pos, texel, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats->shadowMapSize = shadow.size;
}

int Renderer::Impl::drawCasters(const Mat4& vp, const Vec3& eye, float texel, bool fixed, int from,
                                std::int64_t budget) {
    const QualityLevel& q = quality();
    const Frustum f = Frustum::of(vp);
    int seen = 0;
    std::int64_t drawn = 0;
    for (const Item& it : items) {
        if (it.fixed != fixed || !it.cast || !it.material) continue;
        // Fixed casters are counted in a steady order, so a cache drawn a slice a frame goes on
        // where it stopped.
        if (fixed && seen++ < from) continue;
        if (budget >= 0 && drawn >= budget) return seen - 1;
        const Material& m = *it.material;
        if (m.blend == BlendMode::Alpha || m.blend == BlendMode::Additive || m.unlit) continue;
        if (!f.intersects(it.bounds)) continue;
        // Small things are not worth a shadow: their shadow is a few texels.
        const Vec3 size = it.bounds.size();
        if (it.source && std::max({size.x, size.y, size.z}) < texel * 3) continue;
        if (it.lod) {
            const float d = distance(eye, it.lod->gameObject().transform().position());
            if (it.lod->levelFor(d, q.lodBias * q.shadowLodBias) != it.lodLevel) continue;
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
        submit(it);
        drawn += it.range.count / 3;
        stats->shadowDrawCalls++;
        stats->shadowTriangles += it.range.count / 3;
    }
    return -1;
}

}  // namespace engine
