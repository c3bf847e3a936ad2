#pragma once
/// Things an element shows: the base of every drawn element, pictures (plain, nine-sliced,
/// filled) and the procedural rounded card the theme is made of.
#include <memory>

#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/draw_list.hpp"

namespace engine::ui {

class RectTransform;

/// A drawn element. It is hit where its rectangle is, if `raycastTarget` is set; a disabled
/// graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    /// Takes pointer hits (a transparent colour still does: invisible touch areas rely on it).
    bool raycastTarget = true;
    /// Set by a control that uses this graphic to show its state (pressed, disabled...).
    Color stateTint{1, 1, 1, 1};

    /// The colour it is drawn with: its own, times its control's state.
    Color drawColor() const;
    /// Paints itself in its own frame (the pivot is the origin).
    virtual void paint(Painter& p, const RectTransform& rt) = 0;
    /// The size a layout should give it, or negative for none.
    virtual Vec2 preferredSize(float /*width*/) { return {-1, -1}; }
};

/// Part of a texture, with the border widths that a nine-slice keeps unstretched.
struct Sprite {
    TexturePtr texture;
    /// Texture coordinates of the part, from the picture's top-left.
    Vec2 uvMin{0}, uvMax{1};
    /// Texture pixels at the left, bottom, right and top edges that do not stretch.
    Vec4 border{0};
    /// Texture pixels per interface unit (for the borders and the native size).
    float pixelsPerUnit = 1;
    /// The part's size in texture pixels.
    Vec2 pixelSize() const;
    static std::shared_ptr<Sprite> whole(TexturePtr texture, Vec4 border = Vec4(0), float pixelsPerUnit = 1);
};
using SpritePtr = std::shared_ptr<Sprite>;

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial };

/// A picture, or with no sprite a plain (rounded, outlined, shadowed) rectangle in its colour.
class ImageView : public Graphic {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    /// Filled images: how much shows (0..1), and how. Horizontal fills from the left (from the
    /// right when `fillReversed`), vertical from the bottom, radial clockwise from the top.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillReversed = false;
    /// Keeps a simple picture's proportions inside the rectangle.
    bool preserveAspect = false;

    /// Rounds the corners (units); with no sprite this is the card look.
    float cornerRadius = 0;
    /// An inner outline of this width and colour (0: none).
    float outlineWidth = 0;
    Color outlineColor{1, 1, 1, 0.25f};
    /// A soft shadow under the shape: its colour (alpha 0: none), offset and softness.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -4};
    float shadowSoftness = 12;

    void paint(Painter& p, const RectTransform& rt) override;
    Vec2 preferredSize(float width) override;
};

}  // namespace engine::ui
