#pragma once
/// The on-screen marker that points to a quest's target: its icon follows the target on the
/// screen, held inside the edges (and thrown to the far edge when the target is behind), with
/// the distance in metres beneath, and fades to 0.4 when the target is out of view.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Camera;
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class MissionWaypoint : public engine::Component {
public:
    /// Place the marker for `Quest_target` every frame.
    bool quest_Marker = false;
    /// Place it for `Market_target` every frame (after the quest target, so this one shows).
    bool shopQuestTask02 = false;
    /// The icon moved on the screen (on a screen canvas).
    engine::Ref<engine::ui::ImageView> Shop_img;
    engine::Ref<engine::GameObject> Quest_target;
    engine::Ref<engine::GameObject> Market_target;
    /// The distance readout, "37M".
    engine::Ref<engine::ui::Label> Shop_meter;
    /// Metres inside the view's planes a target must be to count as seen.
    float exper = 0;
    /// The icon's own image, taken at start; its alpha shows whether the target is seen.
    engine::Ref<engine::ui::ImageView> TargetImageUI;

    /// The target becomes obj; the marker is not switched on.
    void SetupQuestTarget(engine::GameObject& obj) { Quest_target = engine::Ref<engine::GameObject>(obj); }
    /// Whether the target stands at least `exper` inside every plane of the camera's view.
    bool isVisible(const engine::Camera& c, const engine::GameObject& Target) const;
    /// Places the icon and the readout for a target, without the visibility fade.
    void woodmission(const engine::GameObject& target);

    /// Where the icon goes for a target, in screen pixels: the main camera's screen point,
    /// thrown to the far edge when the target lies behind this object, held inside the edges
    /// by half the icon's size. `screen` is the screen's size.
    engine::Vec2 iconPosition(const engine::Camera& eye, engine::Vec3 target, engine::Vec2 half,
                              engine::IVec2 screen) const;

private:
    void onStart() override;
    void onAfterFrame() override;
    void place(const engine::GameObject& target, bool fade);
};
