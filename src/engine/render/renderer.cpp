/*
 * Owns the GL objects that live across frames, builds shader programs on demand and carries out
 * the renderer's public calls. draw() and capture() both set the screen size and run the same
 * Impl::frame(); the first ends in a buffer swap, the second reads an offscreen target back into
 * an image. Program variants are looked up by feature bits, and a failed build is remembered so
 * that it is not repeated for each object drawn. fboFor() ties a framebuffer to each render
 * texture, and readPixels() later finds it there.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer_impl.hpp"

namespace engine {

using namespace renderer_detail;

// --- set-up ----------------------------------------------------------------------------------

void Renderer::Impl::init() {
    // The chain stops at the first program that fails to build, and frame() then returns before it
    // draws anything, so the later passes can rely on all six.
    programsOk = particle.build("particles", particleVertex(), particleFragment()) &&
                 mask.build("outline mask", depthVertex(0), maskFragment()) &&
                 prefilter.build("bloom prefilter", fullscreenVertex(), bloomPrefilterFragment()) &&
                 down.build("bloom down", fullscreenVertex(), downsampleFragment()) &&
                 up.build("bloom up", fullscreenVertex(), upsampleFragment()) &&
                 blit.build("blit", fullscreenVertex(), blitFragment());
    // The sky and the composite are built per variant when first drawn (see `skyProgram`): a
    // day shows two or three of the eight skies, and the driver keeps a megabyte or two for each.
    glGenVertexArrays(1, &emptyVao);
    // One buffer with room for kMaxBones matrices serves every skinned draw; submit() overwrites
    // its front part each time, so an item's boneCount must not exceed kMaxBones.
    glGenBuffers(1, &bonesUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * SkinnedMeshRenderer::kMaxBones, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // The index buffer binding is stored in the vertex array, so it has to be made while
    // particleVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    // Nine floats make 36 bytes a vertex: three from byte 0, two from byte 12 and four from byte
    // 20. Slot 1 stays disabled.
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
    glGenSamplers(2, coarseSamplers);
    for (int i = 0; i < 2; ++i) {
        // Sampler 0 repeats and sampler 1 clamps; bindSurfaceTexture() picks between them by the
        // texture's own wrap mode, so the order matters.
        const GLint wrap = i == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(coarseSamplers[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(coarseSamplers[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(coarseSamplers[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(coarseSamplers[i], GL_TEXTURE_WRAP_T, wrap);
    }
}

// These calls need the GL context, one reason the window must outlive the renderer.
Renderer::Impl::~Impl() {
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &particleVao);
    GLuint b[3] = {bonesUbo, particleVbo, particleIbo};
    glDeleteBuffers(3, b);
    glDeleteTextures(1, &white);
    glDeleteSamplers(2, coarseSamplers);
    for (auto& [_, t] : targetFbos) glDeleteFramebuffers(1, &t.fbo);
}

// Returns null for a variant that failed. Its entry stays in the map with id 0, so later calls
// find it and do not compile it again.
Program* Renderer::Impl::surface(std::uint32_t f) {
    auto it = surfaces.find(f);
    if (it != surfaces.end()) return it->second.id() ? &it->second : nullptr;
    Program& p = surfaces[f];
    p.build(fmt::format("surface {:x}", f), surfaceVertex(f), surfaceFragment(f));
    if (!p.id()) return nullptr;
    // glUniform acts on the program in use, hence the switch. Texture units are kept by the
    // program, so setting them once after the build is enough.
    glUseProgram(p.id());
    glUniform1i(p.location("uTexture"), 0);
    glUniform1i(p.location("uEmissionMap"), 1);
    glUniform1i(p.location("uShadowMap"), kShadowUnit);
    return &p;
}

// Unlike surface(), this returns a reference even when the build failed, so the caller has to look
// at id(). The flag is set before building, which limits each variant to one attempt. f indexes
// the arrays directly and must lie within them.
Program& Renderer::Impl::skyProgram(std::uint32_t f) {
    if (!skyTried[f]) {
        skyTried[f] = true;
        skies[f].build(fmt::format("sky {:x}", f), fullscreenVertex(), skyFragment(f));
    }
    return skies[f];
}

Program& Renderer::Impl::compositeProgram(std::uint32_t f) {
    if (!compositeTried[f]) {
        compositeTried[f] = true;
        composites[f].build(fmt::format("composite {:x}", f), fullscreenVertex(), compositeFragment(f));
    }
    return composites[f];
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

// Entries are keyed by the address of the render texture, which a new object may reuse. The weak
// pointer tells them apart: if the old texture is gone, lock() gives null, the entry counts as
// stale and the framebuffer is made again.
GLuint Renderer::Impl::fboFor(const RenderTexture& rt) {
    TargetFbo& t = targetFbos[&rt];
    Texture& tex = *rt.texture();
    const bool stale = t.texture.lock() != rt.texture();
    if (!stale && t.fbo && t.w == rt.width() && t.h == rt.height() && tex.glName) return t.fbo;
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    // A texture that already has a GL name keeps it and only gets new storage, so a change from
    // 256x256 to 512x256 leaves the name valid for whoever samples it.
    if (tex.glName == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        tex.glName = name;
    }
    glBindTexture(GL_TEXTURE_2D, tex.glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is allocated, so a mipmapped filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Marked as sent, so the interface shows what was drawn instead of sending an empty image.
    tex.uploadedVersion = tex.version();
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // Colour only: renderGroup() does its depth testing in a target of its own and passes this
    // framebuffer to post() as the destination.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.glName, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.texture = rt.texture();
    t.w = rt.width();
    t.h = rt.height();
    return t.fbo;
}

// --- the system ------------------------------------------------------------------------------

Renderer::Renderer(Window& window) : impl_(std::make_unique<Impl>(&window)) { impl_->stats = &stats_; }

// Defined here because unique_ptr can destroy Impl only where its full definition is known.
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
    // Assigned in place, since Impl holds a pointer to stats_. A minimised window therefore
    // reports zeros, not the figures of the last frame.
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

// The cameras work out their viewports from the global screen size, so it is switched to the
// capture's size for the frame and put back at the end.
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
    // GL returns the bottom row first and Image wants the top one first. With a height of 3,
    // output row 0 comes from raw row 2.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(size.y - 1 - y) * row], row, &img.pixels[y * row]);
    Camera::setScreenSize(before);
    return img;
}

// Gives an empty image if no camera has drawn into the target yet. The size is the one stored when
// it was last drawn, not the target's present one.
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

// Batches and the cached shadow map hold geometry of the scene's static objects, so they must not
// outlast it.
void Renderer::sceneUnloading(Scene&) {
    impl_->batcher.clear();
    impl_->dropShadowCaches();
}
void Renderer::sceneLoaded(Scene&) {
    impl_->batcher.clear();
    impl_->dropShadowCaches();
}

// The stable sort keeps overlays of equal order in the sequence they were added: orders 0, 10, 0
// run as first, third, second. Do not call this or removeOverlay() from inside an overlay, because
// frame() is walking the same vector then.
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

// Existing batches are dropped either way, so nothing merged under the old setting is drawn under
// the new one.
void Renderer::setStaticBatching(bool on) {
    impl_->staticBatching = on;
    impl_->batcher.clear();
}
void Renderer::setPresent(bool on) { impl_->present = on; }

void Renderer::finish() { glFinish(); }

}  // namespace engine
