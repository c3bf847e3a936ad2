#pragma once
/// A camera that stands south of a target (on the world's negative z side, whichever way the
/// target faces) at a zoomable distance and a damped height, turning to look at it. A
/// one-finger vertical swipe zooms: up brings it nearer. It turns from where it looks towards
/// the target a share of the way each frame, so it settles looking straight at it.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

class MobileCameraController : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    /// Starting distance and height above the target, metres.
    float distance = 10;
    float height = 5;
    /// Turning and height blends per second.
    float rotationDamping = 3;
    float heightDamping = 2;
    /// Zoom per pixel of swipe per second, and the distance blend per second.
    float zoomSpeed = 10;
    float maxDistance = 15, minDistance = 5;
    /// Limits of the camera's world height, metres.
    float maxHeight = 10, minHeight = 2;

    float currentDistance = 0, currentHeight = 0;
    /// The zoom target; starts at 0, so the first frames pull in to `minDistance`.
    float targetDistance = 0;
    float targetHeight = 0;
    /// Where the swipe began, and its offset from there this frame (screen pixels).
    engine::Vec2 touchPosition{0}, swipeDelta{0};
    bool isSwiping = false;

private:
    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;
    bool toldNoTarget_ = false;
};
