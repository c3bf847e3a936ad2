/*
 * Projects a world target to screen pixels, keeps the icon inside the screen and converts the
 * result to canvas units. The after-frame step calls place for each enabled target, and both share
 * one icon and one readout, so the later call overwrites the earlier. Position comes from the main
 * camera, while distance and the behind test use this object's transform.
 */
#include "game/city/quests/mission_waypoint.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

using namespace engine;

void MissionWaypoint::onStart() {
    if (auto* icon = Shop_img.get()) TargetImageUI = icon->get<ui::ImageView>();
}

void MissionWaypoint::onAfterFrame() {
    if (quest_Marker)
        if (auto* t = Quest_target.get()) place(*t, true);
    if (shopQuestTask02)
        if (auto* t = Market_target.get()) place(*t, true);
}

Vec2 MissionWaypoint::iconPosition(const Camera& eye, Vec3 target, Vec2 half, IVec2 screen) const {
    Vec3 p = eye.worldToScreenPoint(target);
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    // Behind: the point the camera gives is mirrored, so throw it to the far edge instead.
    if (glm::dot(target - transform().position(), transform().forward()) < 0)
        p.x = p.x < static_cast<float>(screen.x / 2) ? w - half.x : half.x;
    // std::clamp needs its lower bound not above the upper one; std::max keeps that true when the
    // icon is larger than the screen.
    p.x = std::clamp(p.x, half.x, std::max(half.x, w - half.x));
    p.y = std::clamp(p.y, half.y, std::max(half.y, h - half.y));
    return {p.x, p.y};
}

bool MissionWaypoint::isVisible(const Camera& c, const GameObject& Target) const {
    // The view's six planes from the combined matrix, each pointing inwards.
    const Mat4 m = glm::transpose(c.viewProjection());
    // GLM indexes columns, so after the transpose m[i] is row i of the original matrix, and each
    // plane is the last row plus or minus another.
    const std::array<Vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                     m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    const Vec3 at = Target.transform().position();
    for (const Vec4& pl : planes) {
        const float len = glm::length(Vec3(pl));
        if (len <= 0) continue;
        // Dividing by the normal's length gives a distance in world units: with exper 2, a target
        // 1.5 inside a plane counts as unseen.
        if ((glm::dot(Vec3(pl), at) + pl.w) / len < exper) return false;
    }
    return true;
}

void MissionWaypoint::woodmission(const GameObject& target) { place(target, false); }

void MissionWaypoint::place(const GameObject& target, bool fade) {
    ui::ImageView* icon = Shop_img.get();
    Camera* eye = Camera::main();
    if (!icon || !eye) return;
    auto* rect = icon->get<ui::RectTransform>();
    ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Canvas units become pixels here: a 100-unit icon at scale 2 has a half size of 100 pixels.
    const Vec2 half = rect ? rect->size() * scale * 0.5f : Vec2(0);
    const Vec3 at = target.transform().position();
    const Vec2 p = iconPosition(*eye, at, half, Camera::screenSize());
    if (rect) {
        // The icon hangs from the bottom left corner of a full-screen parent, in canvas units.
        rect->setAnchors(Vec2(0), Vec2(0));
        rect->setAnchoredPosition(p / scale);
    }
    if (auto* meter = Shop_meter.get())
        meter->text = fmt::format("{}M", static_cast<int>(glm::distance(transform().position(), at)));
    if (!fade) return;
    // The fade tests the camera on this object, not the main one; without it the alpha stays
    // unchanged.
    const Camera* own = get<Camera>();
    if (auto* image = TargetImageUI.get(); image && own)
        image->color.a = isVisible(*own, target) ? 1.0f : 0.4f;
}
