// A frame: each camera drawn into its target, with its items lit and fogged.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/render/renderer_impl.hpp"

namespace engine {

using namespace renderer_detail;

namespace {
using FrameClock = std::chrono::steady_clock;
/// Milliseconds since `t`, and `t` moved on to now.
double lap(FrameClock::time_point& t) {
    // The clock is read once for both the result and the new start, so successive laps leave no
    // gap between them and add up to the whole time.
    const auto now = FrameClock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - t).count();
    t = now;
    return ms;
}
}  // namespace

// --- a frame ---------------------------------------------------------------------------------

void Renderer::Impl::frame(GLuint destFbo, IVec2 destSize) {
    // drawCamera() raises stamp again for each camera, so frames is the counter that goes up by
    // exactly one per frame.
    ++stamp;
    ++frames;
    if (!programsOk) return;
    // Every 120 frames, framebuffers whose texture no longer exists are deleted. Nothing else
    // removes them when a render texture dies, as the map holds it only weakly.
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
    auto t = FrameClock::now();
    gather();
    stats->gatherMs = lap(t);
    glFrontFace(GL_CW);  // the art is clockwise seen from the front
    glCullFace(GL_BACK);

    std::vector<Camera*> cams;
    for (Camera* c : cameras)
        if (c->enabled()) cams.push_back(c);
    // Lower depth draws first, so a higher one lands on top; cameras of equal depth keep the order
    // they were gathered in.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    std::vector<Camera*> screenCams;
    // The key is a pointer, so depth orders the cameras within one target but not one target
    // against another.
    std::map<RenderTexture*, std::vector<Camera*>> targetCams;
    for (Camera* c : cams) {
        if (c->target)
            targetCams[c->target.get()].push_back(c);
        else
            screenCams.push_back(c);
    }

    // Shadows follow the main camera (else the first that draws to the screen).
    shadowsOn = false;
    // A main camera that draws into a texture is passed over for the first screen camera. With
    // neither, shadowsOn stays false and the frame has no shadows. This runs before any group
    // because texture cameras use the same shadow map.
    Camera* shadowCam = Camera::main();
    if (!shadowCam || shadowCam->target) shadowCam = screenCams.empty() ? nullptr : screenCams.front();
    if (shadowCam) computeShadow(*shadowCam);
    stats->shadowMs = lap(t);

    const QualityLevel& q = quality();
    // Textures are drawn before the screen, so a surface on screen that shows one gets this
    // frame's picture. They use full scale and one sample whatever the quality level.
    for (auto& [rt, list] : targetCams) {
        const GLuint fbo = fboFor(*rt);
        renderGroup(list, fbo, {rt->width(), rt->height()}, 1.0f, 1, false);
    }
    stats->targetsMs = lap(t);
    // A 1920x1080 destination at a scale of 0.75 gives 1440x810.
    stats->renderSize = {static_cast<int>(std::lround(destSize.x * q.renderScale)),
                         static_cast<int>(std::lround(destSize.y * q.renderScale))};
    stats->msaa = q.msaa;
    // With no camera to cover the screen, it is cleared to black so that old contents do not show.
    // glClear obeys the scissor, so that goes off first.
    if (screenCams.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
        glViewport(0, 0, destSize.x, destSize.y);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        renderGroup(screenCams, destFbo, destSize, q.renderScale, q.msaa, true);
    }
    stats->screenMs = lap(t);

    // Overlays: the interface draws itself over the picture.
    OverlayContext ctx;
    ctx.drawableSize = destSize;
    for (Camera* c : cams)
        if (!c->target) ctx.cameras.push_back({c, c->viewProjection(), c->pixelRect()});
    // Puts GL into the state OverlayContext promises, whatever the last pass left behind.
    glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
    glViewport(0, 0, destSize.x, destSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // An exception derived from std::exception is logged and the remaining overlays still run.
    for (auto& o : overlays) {
        try {
            o.fn(ctx);
        } catch (const std::exception& e) {
            logError("overlay {} failed: {}", o.id, e.what());
        }
        // An overlay may have bound a framebuffer of its own or stopped halfway, so the next one
        // gets the destination back.
        glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
        glViewport(0, 0, destSize.x, destSize.y);
    }
    stats->overlayMs = lap(t);
}

// Cameras that share a destination are drawn one after another into a single target, which is then
// resolved and post-processed once. One camera asking for post-processing is thus enough to allow
// bloom over the whole picture.
void Renderer::Impl::renderGroup(const std::vector<Camera*>& cams, GLuint destFbo, IVec2 destSize,
                                 float scale, int samples, bool isScreen) {
    const QualityLevel& q = quality();
    // The lower limit of 1 keeps a tiny destination valid: 1 pixel at a scale of 0.4 would round
    // to 0.
    const IVec2 size{std::max(1, static_cast<int>(std::lround(destSize.x * scale))),
                     std::max(1, static_cast<int>(std::lround(destSize.y * scale)))};
    Target* target = &screen;
    // Render textures of equal size share one target. That works because each group is passed on
    // by post() before the next group starts.
    if (!isScreen) target = &offscreen[{size.x, size.y}];
    target->ensure(size.x, size.y, true, true, samples);

    bool anyOutline = !outlined.empty();
    maskArea = Vec4(0, 0, -1, -1);
    // The mask is cleared in full here, because each camera later draws only inside its own
    // rectangle of it.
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
    // glClear skips depth while depth writes are off, so they must be on before the clear.
    // Clearing the whole target also covers areas that no camera's viewport reaches.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    bool post = false;
    for (Camera* c : cams) {
        Rect r = c->pixelRect();
        if (!c->target) {
            // pixelRect is in screen pixels; this picture may be a capture of another size.
            const Vec2 s = Vec2(Camera::screenSize());
            // Converts by proportion: on a 1920-wide screen drawn 1440 wide, a viewport starting
            // at 960 starts at 720 here. The max() avoids dividing by a screen size of zero.
            r = Rect{r.x / std::max(s.x, 1.0f) * size.x, r.y / std::max(s.y, 1.0f) * size.y,
                     r.w / std::max(s.x, 1.0f) * size.x, r.h / std::max(s.y, 1.0f) * size.y};
        } else {
            r = Rect{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
        }
        // A viewport under one pixel is skipped entirely: it counts neither as a camera nor as a
        // request for post-processing.
        if (r.w < 1 || r.h < 1) continue;
        drawCamera(*c, *target, r, anyOutline);
        post = post || c->postProcessing;
        stats->cameras++;
    }
    target->resolve();
    PostProcessVolume* vol = volume;
    const bool bloom = post && q.bloom && vol && vol->bloom.active && vol->bloom.intensity > 0;
    if (isScreen) stats->bloom = bloom;
    // Written with this-> because the local bool of the same name hides the method.
    this->post(*target, destFbo, destSize, bloom, anyOutline);
}

// Uniforms stay with their program, so they are sent once per program and view; the stamp tells
// whether this view's are already there. Settings read here must therefore not change while a
// camera is being drawn.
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

// The bits in f choose the program variant, and the same bits decide below which textures are
// bound, so the two cannot disagree. Lamps are chosen first because their number is part of f.
void Renderer::Impl::drawItem(const Item& it, const View& v, std::uint32_t extra) {
    const Material& m = *it.material;
    const RenderSettings& rs = renderSettings();
    std::uint32_t f = extra;
    if (it.bonesFirst >= 0) f |= kSkinned;
    if (m.texture && !m.texture->image().empty()) f |= kTextured;
    if (m.unlit) f |= kUnlit;
    if (m.blend == BlendMode::Cutout) f |= kCutout;
    if (shadowsOn && it.receive && !m.unlit) f |= kShadows | (softShadows ? std::uint32_t(kSoftShadows) : 0u);
    const bool emission = m.hasKeyword(Keyword::Emission);
    if (emission && m.emissionMap && !m.emissionMap->image().empty()) f |= kEmissionMap;
    if (m.specular > 0 && !m.unlit) f |= kSpecular;
    // The multiplication writes a small number into the bits from kFogLinear upwards: fog mode 0
    // gives 1 there, mode 1 gives 2, mode 2 gives 3. Zero means no fog.
    if (rs.fog && m.fog) f |= kFogLinear * (1u + static_cast<std::uint32_t>(rs.fogMode));

    // Lamps: the strongest few near this object. Their number picks the program.
    Vec4 pos[kMaxLamps], col[kMaxLamps], spot[kMaxLamps];
    float inner[kMaxLamps];
    int n = 0;
    if (!m.unlit) {
        const int maxLamps = std::clamp(quality().lightsPerObject, 0, kMaxLamps);
        struct Pick {
            float score;
            const Lamp* lamp;
        };
        Pick picks[kMaxLamps];
        for (const Lamp& l : lamps) {
            if (!(l.mask & (1u << (it.layer & 31)))) continue;
            const float d = distanceToBox(l.position, it.bounds);
            // This also drops lamps with a range of zero, so the divisions by range further on are
            // sound.
            if (d >= l.range) continue;
            // Strength fades linearly with the distance to the box: a lamp of strength 2 and range
            // 10 scores 1 at distance 5, and the full 2 when it is inside the box.
            const float score = l.strength * (1 - d / l.range);
            if (n < maxLamps) {
                picks[n++] = {score, &l};
            } else if (maxLamps > 0) {
                // Once the list is full, a stronger lamp replaces the weakest. With room for two,
                // scores 0.5 and 0.9 followed by 0.7 leave 0.7 and 0.9; a tie keeps the earlier
                // lamp.
                int worst = 0;
                for (int i = 1; i < n; ++i)
                    if (picks[i].score < picks[worst].score) worst = i;
                if (score > picks[worst].score) picks[worst] = {score, &l};
            }
        }
        for (int i = 0; i < n; ++i) {
            const Lamp& l = *picks[i].lamp;
            // The fourth components carry extra values: the inverse range with the position, the
            // spot flag with the colour and the outer cosine with the direction.
            pos[i] = Vec4(l.position, 1.0f / l.range);
            col[i] = Vec4(l.color, l.spot ? 1.0f : 0.0f);
            spot[i] = Vec4(l.direction, l.cosOuter);
            inner[i] = l.cosInner;
        }
        f |= static_cast<std::uint32_t>(n) << kLampShift;
    }
    Program* p = surface(f);
    // An item whose variant failed to build is left out and not counted as a draw call.
    if (!p) return;
    glUseProgram(p->id());
    setViewUniforms(*p, v);

    glUniformMatrix4fv(p->location("uModel"), 1, GL_FALSE, &it.model[0][0]);
    glUniform4f(p->location("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(p->location("uUvTransform"), m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    // Materials share programs, so zero is sent explicitly; otherwise the glow of the previous
    // material would remain.
    const Vec3 e = emission ? m.emission.rgb() * m.emissionStrength : Vec3(0);
    glUniform3fv(p->location("uEmission"), 1, &e[0]);
    glUniform1f(p->location("uCutoff"), m.cutoff);
    glUniform2f(p->location("uSpecular"), m.specular, m.shininess);
    const float fogMode = (rs.fog && m.fog) ? 1.0f + static_cast<float>(rs.fogMode) : 0.0f;
    glUniform4f(p->location("uFog"), fogMode, rs.fogStart, rs.fogEnd, rs.fogDensity);
    // An additive surface fades to black in fog, since black adds nothing; fading to the fog
    // colour would brighten what lies behind it.
    glUniform1f(p->location("uFogToBlack"), m.blend == BlendMode::Additive ? 1.0f : 0.0f);
    if (f & kTextured) bindSurfaceTexture(0, *m.texture);
    if (f & kEmissionMap) bindSurfaceTexture(1, *m.emissionMap);
    if (n > 0) {
        glUniform4fv(p->location("uLampPos"), n, &pos[0][0]);
        glUniform4fv(p->location("uLampColor"), n, &col[0][0]);
        glUniform4fv(p->location("uLampSpot"), n, &spot[0][0]);
        glUniform1fv(p->location("uLampInner"), n, inner);
    }
    submit(it);
    stats->drawCalls++;
    stats->triangles += it.range.count / 3;
}

// A bound sampler overrides the texture's own filter and wrap settings, and 0 gives them back. The
// binding belongs to the unit and outlasts the draw, so drawCamera() clears both units afterwards.
void Renderer::Impl::bindSurfaceTexture(int unit, Texture& texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, gpu::texture(texture));
    const bool coarse = !quality().trilinear && texture.filter() == TextureFilter::Mipmapped;
    glBindSampler(static_cast<GLuint>(unit),
                  coarse ? coarseSamplers[texture.wrap() == TextureWrap::Repeat ? 0 : 1] : 0);
}

void Renderer::Impl::submit(const Item& it) {
    if (it.bonesFirst >= 0) {
        // glBindBufferBase also sets the general GL_UNIFORM_BUFFER binding, which is the one the
        // upload on the next line writes to. All skinned items share this buffer, so the upload
        // must come directly before the draw.
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesUbo);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Mat4) * it.boneCount),
                        &bones[static_cast<std::size_t>(it.bonesFirst)]);
    }
    // Set both ways on every draw, because the previous item may have left either state.
    if (it.material->doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(it.gpu->vao);
    MeshCache::bindDefaults(*it.gpu);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.range.count), it.gpu->indexType(),
                   reinterpret_cast<const void*>(it.gpu->indexOffset(it.range.first)));
}

void Renderer::Impl::drawCamera(Camera& cam, Target& target, Rect r, bool useMask) {
    // Hooks first: what they change (fog off for one camera, say) holds for this picture.
    runtime().guarded(cam, "before a camera draws", [&] { Camera::beforeAnyDraw().invoke(cam); });
    if (cam.beforeDraw) runtime().guarded(cam, "beforeDraw", [&] { cam.beforeDraw(cam); });
    const RenderSettings& rs = renderSettings();
    const QualityLevel& q = quality();

    View v;
    v.camera = &cam;
    // Taken after the hooks, so that every program picks up the settings they changed when it is
    // first used for this view.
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
    // The viewport does not limit glClear, only the scissor does. Without it, a camera in a corner
    // would wipe the pictures of the others.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clear) {
        case ClearMode::Sky:
        case ClearMode::Color: {
            // Sky mode with no sky set falls back to the background colour.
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
        // Each level of detail is an item of its own, and only the one matching the distance from
        // camera to object survives, so one object is not drawn at two levels.
        if (keep && it.lod) {
            const float d = distance(v.position, it.lod->gameObject().transform().position());
            keep = it.lod->levelFor(d, q.lodBias) == it.lodLevel;
        }
        if (keep) keep = v.frustum.intersects(it.bounds);
        if (keep) {
            // Items are shared by all cameras, so this distance holds only for the current one;
            // both sorts below use it before the next camera overwrites it.
            it.distance = distanceToBox(v.position, it.bounds);
            keep = it.distance <= v.drawDistance;
            if (keep && it.source && !v.orthographic && it.distance > 0) {
                const float radius = glm::length(it.bounds.size()) * 0.5f;
                // Compares radius with half the view height at that distance, which equals the
                // share of the full height. With a 60 degree view, a radius of 1 at 100 metres
                // gives about 0.017 and passes a limit of 0.004; at 500 metres it gives about
                // 0.0035 and is culled.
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
    // Grouping by material saves state changes, and near items come first within a material so
    // that the depth test rejects hidden pixels early.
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

    // The sky has to precede the blended items: they mix with the colour behind them and write no
    // depth that could keep a later sky off them.
    if (cam.clear == ClearMode::Sky && rs.sky) drawSky(v);

    // Far to near, since each blended surface mixes with what is already there. Material order is
    // not used here because it would break that.
    std::sort(blended.begin(), blended.end(), [](const Item* a, const Item* b) {
        if (a->material->queueOffset != b->material->queueOffset)
            return a->material->queueOffset < b->material->queueOffset;
        return a->distance > b->distance;
    });
    glEnable(GL_BLEND);
    // Blended surfaces are still hidden by opaque ones, but without depth writes they do not cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    for (const Item* it : blended) {
        // The last two factors keep the alpha already in the target, so only colour is blended.
        if (it->material->blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        drawItem(*it, v, 0);
    }
    // Every other pass reads its pictures as they were made.
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    drawParticles(v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (useMask) {
        glBindFramebuffer(GL_FRAMEBUFFER, maskTarget.fbo);
        // The same viewport and scissor as the picture, so that the outlines line up with their
        // objects.
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        drawMask(v, Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h)});
        glBindFramebuffer(GL_FRAMEBUFFER, target.drawFbo());
    }
    // Left on, the scissor would also clip the resolve and the full-screen passes that follow the
    // cameras.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
