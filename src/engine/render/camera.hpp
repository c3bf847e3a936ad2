#pragma once
/// The eye the scene is drawn from. The main camera is the active, enabled camera on the object
/// tagged "MainCamera". Its maths (projections, screen points, rays) works with no renderer.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace engine {

/// An offscreen picture a camera draws into; its `texture` can then be shown by a material or
/// the interface like any other.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes the size; the GPU copy is remade before the next draw.
    void resize(int width, int height);
    /// The colour as a texture (no pixels in memory; its GL name is filled in once drawn).
    const TexturePtr& texture() const { return texture_; }

private:
    int width_, height_;
    TexturePtr texture_;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

enum class ClearMode {
    /// The procedural sky of the render settings (the background colour when there is none).
    Sky,
    Color,
    /// Keeps the colour below, clears depth: a camera drawn over another.
    DepthOnly,
    Nothing,
};

/// A line from a point: the origin and a unit direction.
struct ViewRay {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 at(float t) const { return origin + direction * t; }
};

class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 1000;
    bool orthographic = false;
    /// Half the view's height in metres when orthographic.
    float orthographicSize = 5;
    /// Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0;
    ClearMode clear = ClearMode::Sky;
    Color backgroundColor{0.2f, 0.25f, 0.3f, 1};
    /// Part of the picture drawn into, as fractions from the bottom left.
    Rect viewport{0, 0, 1, 1};
    /// Null: the screen. Otherwise the picture drawn into.
    RenderTexturePtr target;
    /// Layers this camera draws: bit n is layer n.
    std::uint32_t cullingMask = 0xffffffffu;
    /// Bloom, exposure and colour filter for this camera's picture.
    bool postProcessing = true;
    /// Called just before this camera draws (settings changed here hold for its picture).
    std::function<void(Camera&)> beforeDraw;

    /// Called before each camera draws, every camera; subscribe with an owner.
    static Event<Camera&>& beforeAnyDraw();

    /// The main camera, or null.
    static Camera* main();
    /// Size of the screen in pixels, as the host set it (the window's drawable, or the scripted
    /// player's --size). Screen points are pixels from the bottom left.
    static IVec2 screenSize();
    static void setScreenSize(IVec2 size);

    /// Pixel size of what this camera draws into (its target, or its share of the screen).
    Vec2 pixelSize() const;
    /// The viewport in pixels of what it draws into.
    Rect pixelRect() const;
    float aspect() const;
    /// World to view (left-handed, looking along +z).
    Mat4 viewMatrix() const;
    /// View to clip space (GL depth range -1..1).
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    /// Pixels from the bottom left of the screen; z is the distance in front of the camera
    /// (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// 0..1 across the viewport; z as above.
    Vec3 worldToViewportPoint(const Vec3& world) const;
    /// The point at screen (x, y) that lies z metres in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    /// The ray from the camera through a screen point.
    ViewRay screenPointToRay(Vec2 screen) const;
    ViewRay viewportPointToRay(Vec2 viewport) const;
};

}  // namespace engine
