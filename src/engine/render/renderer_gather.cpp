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
        stats->shadowDrawCalls++;
        stats->shadowTriangles += it.range.count / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats->shadowMapSize = shadow.size;
}

}  // namespace engine
