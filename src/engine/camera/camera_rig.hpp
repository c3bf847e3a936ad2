#pragma once
/// The camera rig: virtual cameras say where the eye should be, and the brain on the real camera
/// follows the live one, blending when another takes over.
///
/// Each frame, after `onAfterFrame`, the rig picks for every brain the live virtual camera: of
/// the enabled ones on active objects, the highest `priority`, and of equals the one activated
/// last. A change starts a blend from wherever the eye was (a blend cut short blends on from
/// its midway pose). The live camera and the one it blends from are updated; the others rest.
/// Impulses then shake the result, and a last sphere check keeps the eye out of walls. With no
/// live virtual camera a brain leaves its camera where it is (parented, or moved by code).
///
/// Cameras work in scaled game time: a paused game holds the view still.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

class GameObject;
class VirtualCamera;
class CameraBrain;
struct ImpulseShape;

/// Where an eye is and how wide it sees.
struct CameraPose {
    Vec3 position{0};
    Quat rotation = identity();
    /// Vertical field of view, degrees.
    float fieldOfView = 60;
};

/// Blends a pose towards another by t (0..1): positions and fields of view linearly, rotations
/// spherically.
CameraPose blendPoses(const CameraPose& from, const CameraPose& to, float t);

/// How a change of live camera moves the eye.
struct CameraBlend {
    enum class Style { Cut, Linear, EaseInOut, EaseIn, EaseOut };
    Style style = Style::EaseInOut;
    float seconds = 0.8f;
    /// The eased share of the way at `elapsed` seconds (1 once done; a cut is 1 at once).
    float weight(float elapsed) const;
};

/// A value the player turns with a look axis, and code may set: the free-look's orbit, the
/// point-of-view aim's pitch and yaw.
struct CameraAxis {
    float value = 0;
    float min = -180, max = 180;
    /// Past one end comes back at the other (a full turn); otherwise the value is clamped.
    bool wrap = false;
    /// The look axis read each frame ("Mouse X", "Mouse Y"); empty reads nothing.
    std::string inputName;
    /// Value units per unit of the look axis. Mouse axes are per frame; set `perSecond` for a
    /// stick, whose value is held.
    float gain = 1;
    bool perSecond = false;
    bool invert = false;

    /// Keeps the value within the range (wrapping or clamping).
    void settle();
    /// Adds this frame's input (already read) and settles.
    void apply(float input, float dt);
};

/// How a virtual camera places itself relative to what it follows.
enum class FollowMode {
    /// Stays where its own object is.
    None,
    /// At an offset from the target, in the target's yaw (or in world axes), damped per axis.
    Offset,
    /// Orbits the target at the free-look axes' yaw and height between three rings.
    FreeLook,
    /// At a shoulder offset in the aim's rotation: an over-the-shoulder or aiming camera.
    Shoulder,
    /// Exactly at the target's position.
    Hard,
};

/// How a virtual camera turns.
enum class AimMode {
    /// Keeps its own object's rotation.
    None,
    /// Looks at the look-at target (or the follow target), damped.
    LookAt,
    /// Pitch and yaw from the point-of-view axes.
    PointOfView,
    /// Takes the follow target's rotation.
    SameAsFollow,
};

/// One ring of the free-look orbit: how high above the target and how far out.
struct OrbitRing {
    float height = 2;
    float radius = 4;
};

/// Where the rig wants an eye: a component on its own object, switched by priority, by enabling
/// and by activating its object.
class VirtualCamera : public Component {
public:
    /// Higher wins; of equals, the one activated last.
    int priority = 10;
    Ref<GameObject> follow;
    /// What an `AimMode::LookAt` camera looks at; the follow target when empty.
    Ref<GameObject> lookAt;
    FollowMode body = FollowMode::Offset;
    AimMode aim = AimMode::LookAt;
    float fieldOfView = 60;

    // --- Offset --------------------------------------------------------------------------
    Vec3 followOffset{0, 2.5f, -5};
    /// Offset in the target's yaw (behind it wherever it faces); otherwise in world axes.
    bool offsetInTargetYaw = true;
    /// Seconds to close most of the gap, per axis of the target's yaw (x across, y up, z along).
    Vec3 positionDamping{0.25f, 0.35f, 0.25f};

    // --- Look-at -------------------------------------------------------------------------
    /// Added to the look-at target's position, in its yaw.
    Vec3 lookAtOffset{0, 1.2f, 0};
    /// Seconds to turn most of the way to the target; 0 turns at once.
    float aimDamping = 0.05f;

    // --- FreeLook ------------------------------------------------------------------------
    /// Yaw round the target in degrees (0: behind, looking along +z); wraps.
    CameraAxis orbitX{0, -180, 180, true, "Mouse X", 3.0f};
    /// 0: the bottom ring, 0.5: the middle, 1: the top; clamped.
    CameraAxis orbitY{0.5f, 0, 1, false, "Mouse Y", -0.02f};
    OrbitRing topRing{4.5f, 2.5f}, middleRing{2.2f, 4.5f}, bottomRing{0.4f, 2.6f};

    // --- PointOfView and Shoulder ---------------------------------------------------------
    /// Pitch in degrees, positive looks down.
    CameraAxis povVertical{0, -70, 70, false, "Mouse Y", -3.0f};
    /// Yaw in degrees; wraps.
    CameraAxis povHorizontal{0, -180, 180, true, "Mouse X", 3.0f};
    /// Offset from the follow target in the aim's rotation (x right, y up, z forward).
    Vec3 shoulderOffset{0.6f, 0.2f, -2.2f};

    // --- Walls ---------------------------------------------------------------------------
    /// Pulls the eye in front of anything between it and the target.
    bool avoidWalls = true;
    /// Radius of the eye's sphere: the gap kept from walls.
    float wallRadius = 0.25f;
    LayerMask wallLayers = kAllLayers;
    /// Seconds to ease back out once a wall has gone (pulling in is instant).
    float wallRecovery = 0.4f;

    /// A blend to this camera other than the brain's default.
    std::optional<CameraBlend> blendIn;

    /// Reads the look axes into the free-look and point-of-view axes each frame it is live.
    bool readInput = true;

    /// The pose of the last update.
    const CameraPose& pose() const { return pose_; }
    /// The point walls are checked from: the target the eye is pulled towards.
    Vec3 pivot() const;
    /// Whether the rig has this camera live in some brain, or blending in.
    bool isLive() const;
    /// Forgets damping so the next update snaps to where it wants to be (after a teleport).
    void snap() { fresh_ = true; }

    /// Works out this frame's pose (the rig calls it; tests may too).
    void updatePose(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class CameraRig;
    friend class CameraBrain;
    Vec3 desiredPosition(const Quat& aimRotation) const;
    Quat desiredRotation(const Vec3& from) const;
    Vec3 targetPosition() const;
    Quat targetYaw() const;

    CameraPose pose_;
    Vec3 dampedPosition_{0};
    float wallDistance_ = -1;
    bool fresh_ = true;
    std::uint64_t activation_ = 0;
    std::int64_t updatedFrame_ = -1;
};

/// The real camera's half of the rig: put it on the object that carries the `Camera`.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    /// Multiplies the impulses felt.
    float impulseGain = 1;
    /// Keeps the eye out of walls once more after blending and shaking.
    bool guardWalls = true;

    /// The live virtual camera, or null.
    VirtualCamera* liveCamera() const;
    bool isBlending() const;
    /// The pose written last frame.
    const CameraPose& output() const { return output_; }

    /// A different virtual camera went live: (the new one, the one before, which may be null).
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class CameraRig;
    void update(float dt);
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;
    CameraPose fromPose_;
    bool fromFrozen_ = true;
    CameraBlend blend_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    CameraPose output_;
    bool started_ = false;
};

/// The system behind the rig: added to the runtime when the first brain or virtual camera
/// wakes, and driven at the frame's camera stage.
class CameraRig final : public System {
public:
    CameraRig();
    ~CameraRig() override;

    /// The running engine's rig, added on first use.
    static CameraRig& get();
    static CameraRig* find();

    /// A shake that starts now at a world point: its direction and strength are `velocity`,
    /// its life `shape`. Listeners farther than the shape's radius feel less.
    void addImpulse(const Vec3& origin, const Vec3& velocity, const ImpulseShape& shape);
    /// The displacement impulses give an eye at this point now.
    Vec3 impulseAt(const Vec3& listener) const;
    /// Impulses still running.
    int activeImpulses() const;

    /// Whether the eye reads the legacy mouse axes only while a mouse button is held (the
    /// pointer stays free; dragging turns the camera). A replaced look source is always read.
    bool dragToLook = true;
    /// A look axis as cameras read it.
    float lookInput(const std::string& axisName) const;

    void updateCameras(float dt) override;
    void sceneUnloading(Scene&) override;

    // Registration (the components call these).
    void add(VirtualCamera& v);
    void remove(VirtualCamera& v);
    void add(CameraBrain& b);
    void remove(CameraBrain& b);
    const std::vector<Ref<VirtualCamera>>& cameras() const { return cameras_; }

private:
    struct Impulse;
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::vector<Impulse> impulses_;
    std::uint64_t stamp_ = 0;
    double clock_ = 0;
};

}  // namespace engine
