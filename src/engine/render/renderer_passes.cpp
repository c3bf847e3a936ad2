// The passes over a camera's picture: sky, particles, the outline mask, and bloom and
// composition into the destination.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer_impl.hpp"

namespace engine {

using namespace renderer_detail;

// Covers the view with one triangle that takes no vertex data and hands the shader the inverse
// view-projection, from which a pixel's view ray can be found. Reads `sun` as `gather` left it, so
// it must run after that.
void Renderer::Impl::drawSky(const View& v) {
    const RenderSettings& rs = renderSettings();
    const Sky& s = *rs.sky;
    // One bit per switch picks the program variant, so clear weather without stars or fog uses a
    // shader built without them. Three bits give the eight slots of `skies`.
    const std::uint32_t features =
        (s.cloudCover > 0 ? kSkyClouds : 0u) | (s.stars > 0 ? kSkyStars : 0u) | (rs.fog ? kSkyFog : 0u);
    Program& sky = skyProgram(features);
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
    // The product is wrapped in double before narrowing, so clouds still move smoothly after hours
    // of play, when a large float would step. At cloudSpeed 1, an hour (3600 s) gives 7.2; the
    // wrap comes at 500000 s.
    const float drift = static_cast<float>(std::fmod(t * s.cloudSpeed * 0.002, 1000.0));
    glUniform4f(sky.location("uClouds"), clamp01(s.cloudCover), drift, drift * 0.4f, k);
    const Vec3 cc = s.cloudColor.rgb(), cs = s.cloudShade.rgb();
    glUniform3fv(sky.location("uCloudColor"), 1, &cc[0]);
    glUniform3fv(sky.location("uCloudShade"), 1, &cs[0]);
    glUniform1f(sky.location("uStars"), s.stars);
    glUniform4f(sky.location("uFog"), 1.0f, 0.75f, 0, 0);
    // Passes the address of `r` as three floats, which relies on r, g and b lying next to each
    // other in that order.
    glUniform3fv(sky.location("uFogColor"), 1, &rs.fogColor.r);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // With LEQUAL, a sky drawn at the far plane still passes where depth holds its cleared value
    // of 1; LESS would reject it there.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes go back on because the mask also governs glClear: left off, a later depth clear
    // would do nothing. Culling stays off.
    glDepthMask(GL_TRUE);
    stats->drawCalls++;
}

// Builds camera-facing quads on the CPU and draws one batch per system, reusing the same two
// buffers. Returns with blending on and depth writes and culling off; `drawMask` and `post` turn
// blending off for themselves.
void Renderer::Impl::drawParticles(const View& v) {
    if (particles.empty()) return;
    const RenderSettings& rs = renderSettings();
    // The first two columns of the inverse view are the camera's right and up in world space;
    // quads spanned by them lie parallel to the picture.
    const Mat4 camWorld = glm::inverse(v.view);
    const Vec3 right = Vec3(camWorld[0]), up = Vec3(camWorld[1]);
    struct Sys {
        ParticleSystem* p;
        float d;
    };
    std::vector<Sys> list;
    for (ParticleSystem* p : particles) {
        // The `& 31` keeps the shift inside a 32-bit mask: layer 5 tests bit 5, and layer 37 would
        // test bit 5 too.
        if (!((v.camera->cullingMask >> (p->gameObject().layer & 31)) & 1u)) continue;
        const float d = distance(v.position, p->gameObject().transform().position());
        // Culling and sorting go by the system's own position, not its particles', so a widely
        // spread system is kept or dropped as a whole.
        if (d > v.drawDistance) continue;
        list.push_back({p, d});
    }
    // Far systems first, since alpha blending depends on order. Systems are not interleaved: two
    // that overlap are layered whole, one over the other.
    std::sort(list.begin(), list.end(), [](const Sys& a, const Sys& b) { return a.d > b.d; });
    glUseProgram(particle.id());
    glUniformMatrix4fv(particle.location("uViewProj"), 1, GL_FALSE, &v.viewProjection[0][0]);
    glUniform3fv(particle.location("uCameraPos"), 1, &v.position[0]);
    // The first component is the fog mode: 0 for none, 1 for linear, 2 for any other mode.
    glUniform4f(particle.location("uFog"), rs.fog ? (rs.fogMode == FogMode::Linear ? 1.0f : 2.0f) : 0.0f,
                rs.fogStart, rs.fogEnd, rs.fogDensity);
    glUniform3fv(particle.location("uFogColor"), 1, &rs.fogColor.r);
    glUniform1i(particle.location("uTexture"), 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: solid things hide particles, while particles do not cut
    // holes in those drawn after them.
    glDepthMask(GL_FALSE);
    // Must be bound before the index buffer below, because the GL_ELEMENT_ARRAY_BUFFER binding is
    // stored in the bound vertex array.
    glBindVertexArray(particleVao);
    std::vector<float> verts;
    std::vector<std::uint32_t> idx;
    for (const Sys& s : list) {
        ParticleSystem& ps = *s.p;
        // World-space particles already hold world positions, so they get the identity. The matrix
        // moves only the centres; a system's scale does not change the size of its quads.
        const Mat4 world = ps.worldSpace ? Mat4(1) : ps.gameObject().transform().localToWorld();
        // Far to near within the system too, so soft smoke layers properly.
        std::vector<std::pair<float, const ParticleSystem::Particle*>> order;
        order.reserve(ps.particles().size());
        for (const auto& pt : ps.particles()) {
            const Vec3 wp = Vec3(world * Vec4(pt.position, 1));
            // Squared distance sorts the same as distance and saves a root. The pointers refer
            // into the system's own list, which must not change until the quads are built.
            order.push_back({glm::dot(wp - v.position, wp - v.position), &pt});
        }
        // Adding gives the same sum in any order, so additive systems skip the sort.
        if (!ps.additive)
            std::sort(order.begin(), order.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
        verts.clear();
        idx.clear();
        for (const auto& [_, pt] : order) {
            const Vec3 c = Vec3(world * Vec4(pt->position, 1));
            const float half = ps.sizeOf(*pt) * 0.5f;
            const float a = pt->rotation * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
            // Turns the quad's axes within the picture plane. At 90 degrees, r becomes up * half
            // and u becomes -right * half.
            const Vec3 r = (right * ca + up * sa) * half, u = (up * ca - right * sa) * half;
            const Color col = ps.colorOf(*pt);
            const Vec3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
            const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // A vertex is nine floats: position 3, uv 2, colour 4. The attribute layout of
            // `particleVao` must agree. For the third particle, 72 floats are stored, so base is
            // 8.
            const auto base = static_cast<std::uint32_t>(verts.size() / 9);
            for (int i = 0; i < 4; ++i)
                verts.insert(verts.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y,
                                           col.r, col.g, col.b, col.a});
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        if (idx.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        // glBufferData gives the buffer fresh storage for each system, so draws already queued
        // from the earlier contents are not disturbed.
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
        // Both modes use ZERO, ONE for alpha, which leaves the picture's alpha as it was. Additive
        // adds the shader's colour without scaling it by alpha in the blend.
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
    // Unbound so that a later index buffer binding does not change `particleVao`.
    glBindVertexArray(0);
}

// Fills outlined objects with their flat colour in the bound framebuffer. With no depth test,
// parts hidden behind other things are marked too, and where two objects overlap the later one
// wins, in the map's unspecified order. `maskArea` is only ever widened here, so it must be
// emptied before a new picture.
void Renderer::Impl::drawMask(const View& v, const Rect& viewport) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (const auto& [d, o] : outlined) {
        if (!((v.camera->cullingMask >> (d->gameObject().layer & 31)) & 1u)) continue;
        const Bounds bounds = d->worldBounds();
        if (!v.frustum.intersects(bounds)) continue;
        GpuMesh* gpu = meshes.get(d->drawnMesh());
        if (!gpu) continue;
        // Its box on screen; a corner behind the eye could land anywhere, so then the whole view.
        Vec2 lo(1), hi(-1);
        bool behind = false;
        for (int i = 0; i < 8 && !behind; ++i) {
            const Vec3 corner{i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                              i & 4 ? bounds.max.z : bounds.min.z};
            const Vec4 c = v.viewProjection * Vec4(corner, 1);
            // A corner at or behind the eye has no usable projection. It still passes through the
            // two divisions below, but the loop then ends and the whole-view box replaces the
            // result.
            behind = c.w <= 1e-4f;
            lo = glm::min(lo, Vec2(c) / c.w);
            hi = glm::max(hi, Vec2(c) / c.w);
        }
        if (behind) lo = Vec2(-1), hi = Vec2(1);
        // Clamps to the view, then maps -1..1 to 0..1. A low x of -0.5 becomes 0.25, which is
        // pixel 200 in a viewport 800 wide starting at 0.
        lo = glm::clamp(lo, Vec2(-1), Vec2(1)) * 0.5f + 0.5f;
        hi = glm::clamp(hi, Vec2(-1), Vec2(1)) * 0.5f + 0.5f;
        const Vec4 area{viewport.x + lo.x * viewport.w, viewport.y + lo.y * viewport.h,
                        viewport.x + hi.x * viewport.w, viewport.y + hi.y * viewport.h};
        // Low above high marks an empty area, so the first box replaces it. A union with the empty
        // value (0, 0, -1, -1) would stretch the area to the picture's corner.
        maskArea = maskArea.x > maskArea.z
                       ? area
                       : Vec4(glm::min(Vec2(maskArea), Vec2(area)),
                              glm::max(Vec2(maskArea.z, maskArea.w), Vec2(area.z, area.w)));
        const bool skinned = gpu->bones && dynamic_cast<const SkinnedMeshRenderer*>(d);
        Program* p = skinned ? nullptr : &mask;
        if (skinned) {
            // Skinned silhouettes go through the depth program with the mask colour written.
            p = depthProgram(kSkinned);
            std::vector<Mat4> m;
            static_cast<const SkinnedMeshRenderer*>(d)->skinMatrices(m);
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesUbo);
            // Overwrites the buffer from its start, so the matrices last only until the next
            // upload. They must fit the storage it already has: glBufferSubData cannot grow a
            // buffer.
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
        // Draws the whole index buffer at once, ignoring submeshes, since a silhouette does not
        // depend on materials.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpu->indexCount), gpu->indexType(), nullptr);
        stats->drawCalls++;
    }
    glEnable(GL_DEPTH_TEST);
}

// Does not read its argument: the caller must already have put the program in use and set its
// uniforms, target and viewport.
void Renderer::Impl::fullscreen(Program&) {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Turns the scene in `src` into the final picture: optional bloom chain, a plain composite, then a
// second composite with outlines inside a scissor box. `destFbo` must not draw into `src.color`,
// which is sampled throughout.
void Renderer::Impl::post(Target& src, GLuint destFbo, IVec2 destSize, bool bloom, bool useMask) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    PostProcessVolume* vol = volume;
    // Without a volume the weight is 0, which makes the grading neutral: exposure 2^0 = 1, a white
    // filter, no contrast or saturation change and a black bloom tint.
    const float weight = vol ? clamp01(vol->weight) : 0.0f;
    BloomSettings bs = vol ? vol->bloom : BloomSettings{};

    if (bloom) {
        // Bright parts at a quarter of the size, then down a chain of halvings and back up, adding
        // as it goes. A glow is soft at any size; the half-size levels were most of its cost.
        int w = std::max(1, src.width / 4), h = std::max(1, src.height / 4);
        // A 1920 x 1080 source gives 480x270, 240x135, 120x67, 60x33 and 30x16. A source under 32
        // pixels on either side gives no level at all.
        std::size_t levels = 0;
        while (levels < 5 && w >= 8 && h >= 8) {
            // The list grows but does not shrink, so it may hold more levels than this picture
            // uses; the loops below count with `levels`, not its size.
            if (bloomLevels.size() <= levels) bloomLevels.emplace_back();
            bloomLevels[levels].ensure(w, h, true, false, 1);
            ++levels;
            w /= 2;
            h /= 2;
        }
        // Clearing the flag here also makes the composite bind `white` and choose the variant
        // without bloom.
        if (levels == 0) bloom = false;
        if (bloom) {
            glUseProgram(prefilter.id());
            glUniform1i(prefilter.location("uSource"), 0);
            // Four taps a texel from the middle, each between four pixels: the whole 4 x 4 block.
            glUniform2f(prefilter.location("uTexel"), 1.0f / src.width, 1.0f / src.height);
            // Exposure is in stops, faded by weight: 1 stop at weight 0.5 gives 2^0.5, about 1.41.
            // The composite applies the same factor when the volume's adjustments are active.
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
            // Runs from smallest to largest, so each step carries up the sum of all smaller levels
            // and level 0 ends with the whole glow. With a single level nothing runs and level 0
            // keeps the prefiltered picture.
            for (std::size_t i = levels - 1; i > 0; --i) {
                const Target& from = bloomLevels[i];
                glUniform2f(up.location("uTexel"), 1.0f / from.width, 1.0f / from.height);
                glBindTexture(GL_TEXTURE_2D, from.color);
                glBindFramebuffer(GL_FRAMEBUFFER, bloomLevels[i - 1].fbo);
                glViewport(0, 0, bloomLevels[i - 1].width, bloomLevels[i - 1].height);
                fullscreen(up);
            }
            // Must be off before the composites, which are meant to replace the destination's
            // pixels, not add to them.
            glDisable(GL_BLEND);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
    glViewport(0, 0, destSize.x, destSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom ? bloomLevels[0].color : white);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, useMask ? maskTarget.color : white);
    glActiveTexture(GL_TEXTURE0);
    ColorAdjustments ca;
    if (vol && vol->colorAdjustments.active) ca = vol->colorAdjustments;
    float width = 0;
    // One reach serves the whole picture: the widest outline sets it for all.
    for (const auto& [_, o] : outlined) width = std::max(width, o->width);
    // The outline's reach in the picture's pixels.
    const float ws = std::max(width, 1.0f) * (static_cast<float>(src.width) / std::max(destSize.x, 1));
    // Shared by both passes so their settings are identical and the outlined box shows no seam
    // against the plain picture round it.
    auto composite = [&](Program& cp) {
        glUseProgram(cp.id());
        glUniform1i(cp.location("uScene"), 0);
        glUniform1i(cp.location("uBloom"), 1);
        glUniform1i(cp.location("uMask"), 3);
        const Vec3 tint = bs.tint.rgb() * bs.intensity * weight;
        glUniform4f(cp.location("uBloomTint"), tint.x, tint.y, tint.z, 1);
        glUniform1f(cp.location("uExposure"), std::exp2(ca.postExposure * weight));
        const Vec3 filter = glm::mix(Vec3(1), ca.colorFilter.rgb(), weight);
        glUniform3fv(cp.location("uFilter"), 1, &filter[0]);
        glUniform2f(cp.location("uGrade"), ca.contrast / 100.0f * weight, ca.saturation / 100.0f * weight);
        // The reach as a fraction of the source. Width 3 with a source of 1920 shown at 960 is 6
        // source pixels, so 6 / 1920 across.
        glUniform2f(cp.location("uMaskTexel"), ws / src.width, ws / src.height);
        glUniform4f(cp.location("uViewport"), 0, 0, 1, 1);
        fullscreen(cp);
    };
    const std::uint32_t base = bloom ? kPostBloom : 0u;
    composite(compositeProgram(base));
    if (useMask && maskArea.x <= maskArea.z) {
        // The outline reads two dozen mask texels a pixel: only round what is outlined, drawn again
        // over the plain picture there.
        const float sx = static_cast<float>(destSize.x) / src.width,
                    sy = static_cast<float>(destSize.y) / src.height;
        // Outlines lie outside the silhouettes that `maskArea` bounds, so the box grows by their
        // reach and two pixels more, or their edges would be cut.
        const float pad = ws + 2;
        // Low edges round down and high edges up, so no partly covered pixel is lost. With source
        // 800, destination 1600 and width 2, ws is 1 and pad 3: a low x of 200 gives (200 - 3) * 2
        // = 394.
        const int x0 = std::max(0, static_cast<int>(std::floor((maskArea.x - pad) * sx)));
        const int y0 = std::max(0, static_cast<int>(std::floor((maskArea.y - pad) * sy)));
        const int x1 = std::min(destSize.x, static_cast<int>(std::ceil((maskArea.z + pad) * sx)));
        const int y1 = std::min(destSize.y, static_cast<int>(std::ceil((maskArea.w + pad) * sy)));
        // A box clipped to nothing is skipped; glScissor rejects negative sizes.
        if (x1 > x0 && y1 > y0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
            composite(compositeProgram(base | kPostMask));
            glDisable(GL_SCISSOR_TEST);
        }
    }
    // Restored so that later depth clears and draws can write; depth testing and culling stay off.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
