#pragma once
/// Draws the scene: every enabled camera in depth order, with sky, sun and shadow, lamps, fog,
/// static batches, particles, outlines and post-processing, then the overlays (the interface).
/// A system of the runtime; a game with no window simply has none, and nothing reads it back.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

class Window;
class Camera;
class RenderTexture;

/// What the last frame cost, for the benchmark and `stats`.
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int shadowDrawCalls = 0;
    std::int64_t shadowTriangles = 0;
    int cameras = 0;
    /// Renderers considered, and of them the ones culled (frustum, distance, size, layer).
    int drawables = 0;
    int culled = 0;
    int staticBatches = 0;
    int particles = 0;
    /// Side of the shadow map used (0: no shadows).
    int shadowMapSize = 0;
    /// Whether the shadow of what never moves came from the cached map (drawn this frame or
    /// earlier), and how often that map has been drawn since the renderer was made.
    bool shadowCached = false;
    int shadowCacheRedraws = 0;
    /// Resolution the 3D picture was drawn at.
    IVec2 renderSize{0, 0};
    int msaa = 1;
    bool bloom = false;
    /// Wall time on the drawing thread of each part of the frame, milliseconds: what the scene
    /// asks for, the shadow pass, the pictures drawn into textures, the screen's cameras with
    /// their post-processing, and the overlays. A part includes whatever the driver made it wait
    /// for, so a pass that cannot start until another is finished shows there.
    double gatherMs = 0, shadowMs = 0, targetsMs = 0, screenMs = 0, overlayMs = 0;
};

/// One camera as the overlay sees it, for canvases placed in the world.
struct OverlayCamera {
    const Camera* camera = nullptr;
    Mat4 viewProjection{1};
    /// Its viewport on the screen, pixels from the bottom left.
    Rect viewport;
};

/// Handed to each overlay: framebuffer 0 (or the capture target) is bound with the viewport
/// covering it, depth test, culling and blending off.
struct OverlayContext {
    IVec2 drawableSize{0, 0};
    std::vector<OverlayCamera> cameras;
};

class Renderer : public System {
public:
    /// Draws into the window (which must outlive the renderer).
    explicit Renderer(Window& window);
    ~Renderer() override;

    void animate(float dt) override;
    void draw() override;
    void sceneUnloading(Scene&) override;
    void sceneLoaded(Scene&) override;

    using Overlay = std::function<void(const OverlayContext&)>;
    /// Adds a drawing step after the 3D picture; lower order first. Returns an id.
    int addOverlay(Overlay fn, int order = 0);
    void removeOverlay(int id);

    /// Draws a frame at this size into an offscreen picture and returns it (for `shot`); the
    /// window is left as it was.
    Image capture(IVec2 size);
    /// The pixels a camera drew into a render texture, rows from the top.
    Image readPixels(const RenderTexture& target) const;

    const RenderStats& stats() const { return stats_; }
    /// Whether static objects are merged into batches (on by default).
    void setStaticBatching(bool on);
    /// Whether draw() ends by showing the frame (on by default; the benchmark and tests may
    /// read the picture first).
    void setPresent(bool on);
    /// Waits until the driver has carried out everything drawn so far (the benchmark times whole
    /// frames, not the sending of them).
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

}  // namespace engine
