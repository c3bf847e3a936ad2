#pragma once
/// Canvases (the roots interfaces are drawn under), groups that fade and lock a subtree, and
/// rectangular masks.
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/affine.hpp"

namespace engine::ui {

enum class CanvasMode : std::uint8_t {
    /// Drawn over the picture, scaled with the screen.
    Screen,
    /// A flat board in the world: its Transform places it, one unit is one metre times its scale.
    World,
};

/// The root of an interface. A screen canvas lays its elements out at a reference resolution
/// and scales them to the screen, matching its width, its height or a blend in between, so the
/// same layout holds at 1280x720, 2340x1080 and 720x1280. Screen canvases draw over world ones
/// in rising `sortOrder`; elements under a canvas draw in hierarchy order, later on top.
class Canvas : public Component {
public:
    ~Canvas() override;
    CanvasMode mode = CanvasMode::Screen;
    int sortOrder = 0;
    Vec2 referenceResolution{1280, 720};
    /// 0 scales with the screen's width, 1 with its height; between, a geometric blend.
    float matchWidthOrHeight = 0.5f;
    /// World canvases: glyph pixels per canvas unit (their text is rasterised at this density).
    float worldTextDensity = 2;

    // --- results of the last refresh ---------------------------------------------------------
    /// Screen pixels per canvas unit (screen canvases).
    float scaleFactor() const { return scale_; }
    /// The canvas's size in its own units.
    Vec2 size() const { return size_; }
    /// From canvas units to screen pixels (screen canvases).
    const Affine2& toScreen() const { return toScreen_; }

    /// The scale factor a screen canvas takes at a screen size.
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
    /// Every canvas alive, in the order they were made.
    static const std::vector<Canvas*>& all();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    friend class UiSystem;
    float scale_ = 1;
    Vec2 size_{0};
    Affine2 toScreen_;
};

/// Fades, locks or lets taps through a whole subtree. Alphas multiply down the tree unless a
/// group ignores its parents. A subtree whose alpha is 0 is not hit.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    /// Off: controls below cannot be used (they show their disabled look).
    bool interactable = true;
    /// Off: nothing below is hit; taps pass to whatever lies underneath.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips the element's children to its rectangle, for drawing and for hits.
class RectMask : public Component {
public:
    /// Shrinks the clip inside the rectangle (left, bottom, right, top), in element units.
    Vec4 padding{0};
};

}  // namespace engine::ui
