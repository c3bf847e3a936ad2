#pragma once
// Steering for the scripted player: walks, drives and looks with nothing but input events (keys
// and mouse drags), along a navigation path when there is one and straight when not, and gives
// up when no progress is made for a few seconds.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {
class GameObject;
class Input;
class Camera;
}  // namespace engine

namespace facilities {
class Vehicle;
}

namespace playtest {

class Steering {
public:
    /// `frame` runs one frame of the game (and throws when the game fails).
    Steering(engine::Input& input, engine::IVec2 screen, std::function<void()> frame);
    ~Steering();

    /// Walks the player to the object: "" when there, else why not.
    std::string walkTo(engine::GameObject& player, engine::GameObject& target);
    /// Drives the vehicle to the object and stops there.
    std::string driveTo(facilities::Vehicle& vehicle, engine::GameObject& target);
    /// Drags the view until the object is under the crosshair (the middle of the screen): the
    /// ray through it meets the object first (passing through `self`), or its middle is there.
    std::string lookAt(engine::GameObject& target, const engine::GameObject* self = nullptr);

    /// Seconds without getting nearer before a walk or drive counts as stuck.
    float stuckAfter = 4;

private:
    struct Drag;
    std::vector<engine::Vec3> route(const engine::Vec3& from, const engine::Vec3& to) const;
    /// Holds a key down or lets it go, sending only changes.
    void hold(const char* key, bool down);
    void releaseAll();
    /// Turns the view by (yaw, pitch) degrees with a drag, learning how far a pixel turns it.
    void turnView(float yawDegrees, float pitchDegrees);
    void endDrag();

    engine::Input& input_;
    engine::IVec2 screen_;
    std::function<void()> frame_;
    std::vector<std::string> held_;
    engine::Vec2 mouse_{0};
    bool dragging_ = false;
    // Degrees the view turns per pixel of drag, as last seen.
    float yawPerPixel_ = 0.25f, pitchPerPixel_ = 0.25f;
    float lastYaw_ = 0, lastPitch_ = 0, lastDx_ = 0, lastDy_ = 0;
    bool haveLast_ = false;
};

}  // namespace playtest
