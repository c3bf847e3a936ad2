#pragma once
// Steering for the scripted player: walks, drives and looks with nothing but input events (keys
// and mouse drags, or fingers on the on-screen stick and look pad), along a navigation path when
// there is one and straight when not, and gives up when no progress is made for a few seconds.
#include <cstdint>
#include <functional>
#include <optional>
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

    /// Where a finger would touch the named on-screen control, if it can be touched now.
    using ControlFinder = std::function<std::optional<engine::Vec2>(const std::string&)>;
    /// From now on steers by touch alone: a thumb on the "Joystick" for what the keys would do
    /// and a finger dragged on the "Look Pad" to turn the view; no key is pressed.
    void useTouch(ControlFinder find);

    /// Walks the player to the object: "" when there, else why not. `within` (metres from its
    /// middle, when above 0) brings the player closer than a step from its edge: into a swing's
    /// reach of someone who walks on.
    std::string walkTo(engine::GameObject& player, engine::GameObject& target, float within = 0);
    /// Drives the vehicle to the object and stops there.
    std::string driveTo(facilities::Vehicle& vehicle, engine::GameObject& target);
    /// Drives the vehicle off the lanes into the point (x and z), lined up with the heading (yaw,
    /// degrees) for the last `kLineUp` metres, as into a narrow gap; backs up and tries again
    /// when it comes in crooked. Stops within a metre of the point: "" when there, else why not.
    std::string pullIn(facilities::Vehicle& vehicle, const engine::Vec3& point, float yawDegrees);
    /// Metres before the point from which a pull-in keeps to its line.
    static constexpr float kLineUp = 7;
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
    /// Drives to the point (or to `target`, followed, when there is one) until within `radius`.
    std::string driveToward(facilities::Vehicle& vehicle, const engine::Vec3& point, float radius,
                            const engine::GameObject* target, const std::string& targetName);
    /// Turns the view by (yaw, pitch) degrees with a drag, learning how far a pixel turns it.
    void turnView(float yawDegrees, float pitchDegrees);
    void endDrag();
    /// One frame, with the thumb kept where the held keys point.
    void step();
    /// Puts the thumb on the stick where the held keys point it, or lifts it.
    void placeStick();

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
    // Touch alone: the finder, the two fingers, and where each is.
    ControlFinder touch_;
    std::optional<std::int64_t> stickFinger_, lookFinger_;
    engine::Vec2 stickAt_{0};
    /// The vehicle being driven: the stick pulled back brakes it only while it rolls forward.
    const facilities::Vehicle* driving_ = nullptr;
};

}  // namespace playtest
