#pragma once
/// The animator: plays a controller on the bones below its object.
///
/// Each frame the animation system advances every active, enabled animator: transitions are
/// taken, state times advance, the layers are sampled and blended onto the bones, then
/// animation events are delivered, root motion is handed out (`onAnimatorMove`) or applied, and
/// the IK pass runs (`onInverseKinematics` for layers that ask for it, then the goals are
/// solved). A deactivated or disabled animator stands still and resumes where it was.
///
/// Humanoid bones are found below the object by their canonical names (see human.hpp); path
/// tracks by their object path. Parameters may be addressed by name or by `stringToHash`.
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_event.hpp"
#include "engine/anim/controller.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// What a layer is playing, as game code sees it.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    /// Whole part: loops completed; fraction: progress through the current pass.
    float normalizedTime = 0;
    /// Seconds of one pass at speed 1.
    float length = 0;
    /// The state's speed times the animator's.
    float speed = 1;
    bool loop = false;
    /// The short name ("Walk") or the full path ("Base Layer.Walk").
    bool isName(std::string_view name) const;
};

struct AnimatorTransitionInfo {
    /// 0 at the start of the cross-fade, 1 at its end.
    float normalizedTime = 0;
    /// Seconds.
    float duration = 0;
};

/// A clip a layer is sampling and its weight within the layer.
struct AnimatorClipInfo {
    ClipPtr clip;
    float weight = 0;
};

enum class AvatarIKGoal : std::uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };

enum class AnimatorUpdateMode : std::uint8_t {
    /// Scaled game time: halts while the game is paused.
    Normal,
    /// Real time (an interface that moves while the game is paused).
    UnscaledTime,
};
enum class AnimatorCullingMode : std::uint8_t {
    AlwaysAnimate,
    /// Off screen, states, events and root motion go on but the bones are not posed.
    CullUpdateTransforms,
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    /// The hash used for parameter and state ids.
    static int stringToHash(std::string_view name) { return animatorHash(name); }
    /// For `play`: keep the time when the state already plays, else start it from 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // --- set-up ----------------------------------------------------------------------------
    /// Sets the controller (finishing it if needed) and starts every layer in its default state.
    void setController(ControllerPtr controller);
    const ControllerPtr& controller() const { return controller_; }
    /// Root motion moves this object (unless a component takes it in `onAnimatorMove`).
    bool applyRootMotion = false;
    /// Multiplies the speed of every state.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    /// Told by the renderer whether anything of this character was on screen.
    void setVisible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }
    /// Finds the bones again and takes their current local values as the rest pose (after the
    /// bones were rebuilt or re-measured). Binding otherwise happens on the first update.
    void rebind();
    /// Puts every bone this animator moves back at its rest pose (before re-measuring them).
    void writeRestPose() { restorePose(); }

    // --- parameters ------------------------------------------------------------------------
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    /// Moves the float towards value with a critically damped spring of dampTime seconds over
    /// dt (the frame's time step, as the caller sees it).
    void setFloat(std::string_view name, float value, float dampTime, float dt);
    void setFloat(int id, float value, float dampTime, float dt);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    void setInt(std::string_view name, int value);
    void setInt(int id, int value);
    int getInt(std::string_view name) const;
    int getInt(int id) const;
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    /// Stays set until a transition that tests it fires (or `resetTrigger`).
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);
    bool hasParameter(int id) const;
    bool hasParameter(std::string_view name) const { return hasParameter(stringToHash(name)); }

    // --- states ----------------------------------------------------------------------------
    /// Switches a layer (-1: the first layer that has the state) to the state at once, at a
    /// normalised time.
    void play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    /// Cross-fades to the state over a share of the current state's length.
    void crossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedOffset = 0);
    /// Cross-fades over seconds.
    void crossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedOffset = 0);
    void crossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedOffset = 0);
    /// During a transition, the state being left.
    AnimatorStateInfo currentStateInfo(int layer) const;
    /// During a transition, the state being entered; empty otherwise.
    AnimatorStateInfo nextStateInfo(int layer) const;
    bool isInTransition(int layer) const;
    AnimatorTransitionInfo transitionInfo(int layer) const;
    /// The clips of the current state with their weights in the state (a blend tree has several).
    std::vector<AnimatorClipInfo> currentClipInfo(int layer) const;
    bool hasState(int layer, int stateHash) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string layerName(int layer) const;
    /// Index of the layer with this name, or -1.
    int layerIndex(std::string_view name) const;
    float layerWeight(int layer) const;
    /// The base layer always weighs 1.
    void setLayerWeight(int layer, float weight);

    // --- bones -----------------------------------------------------------------------------
    /// The humanoid bone below this object, or null.
    Transform* boneTransform(HumanBone bone);
    /// By canonical name ("RightHand"); null for a name that is not a humanoid bone.
    Transform* boneTransform(std::string_view humanBoneName);
    /// Every humanoid bone was found.
    bool isHuman();
    /// Height of the hips above this object in the rest pose.
    float hipsHeight();

    // --- root motion -----------------------------------------------------------------------
    /// World displacement the last update's root motion asks for (applied or not).
    Vec3 deltaPosition() const { return deltaPosition_; }
    /// deltaPosition divided by the last update's time step.
    Vec3 velocity() const { return velocity_; }
    /// Applies the last update's root motion to this object (for an `onAnimatorMove` that wants
    /// the default).
    void applyBuiltinRootMotion();

    // --- inverse kinematics (inside onInverseKinematics) ------------------------------------
    void setIKPosition(AvatarIKGoal goal, const Vec3& position);
    void setIKRotation(AvatarIKGoal goal, const Quat& rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    float getIKPositionWeight(AvatarIKGoal goal) const;
    void setLookAtPosition(const Vec3& position);
    /// Overall weight, then shares for the body (spine, chest), head (neck, head) and eyes (no
    /// eye bones: ignored); clamp 0 turns freely, 1 not at all, 0.5 up to 90 degrees.
    void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);

    // --- state behaviours ------------------------------------------------------------------
    /// The first behaviour of type T on any state, or null.
    template <class T>
    T* getBehaviour() const {
        for (auto& layer : layers_)
            for (auto& state : layer.behaviours)
                for (auto& b : state)
                    if (auto* p = dynamic_cast<T*>(b.get())) return p;
        return nullptr;
    }

    /// Advances by dt seconds now. The animation system calls it every frame; tools and tests
    /// may call it on an animator of their own.
    void update(float dt);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    struct Slot;
    struct Accum;
    struct Playback {
        int state = -1;
        /// Normalised time before and after the last advance.
        double time = 0, previous = 0;
        /// Not advanced yet: the next advance includes its start time for events.
        bool fresh = true;
        bool entered = false;
        bool valid() const { return state >= 0; }
    };
    struct LayerRun {
        float weight = 1;
        Playback current, next;
        bool inTransition = false;
        bool fromSnapshot = false;
        float transitionTime = 0, transitionDuration = 0;
        std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;
        /// The layer's last blended pose, the start of a cross-fade that interrupts.
        std::vector<Vec3> lastPosition, lastScale;
        std::vector<Quat> lastRotation;
        std::vector<char> lastHas;
        std::vector<Vec3> snapPosition, snapScale;
        std::vector<Quat> snapRotation;
        std::vector<char> snapHas;
        std::vector<char> mask;
    };
    struct FlatClip {
        const AnimationClip* clip;
        ClipPtr owner;
        float weight;
        float timeScale;
    };
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;
    };
    struct IKGoal {
        Vec3 position{0};
        Quat rotation = identity();
        float positionWeight = 0, rotationWeight = 0;
    };
    struct PendingEvent {
        const ClipEvent* event;
        ClipPtr clip;
        float weight;
        int layer;
        AnimatorStateInfo info;
        double order;
    };

    // set-up
    void bind();
    void resetLayers();
    void restorePose();
    void sizeSlotArrays();
    float floatParameter(int hash) const;
    int slotFor(GameObject* object, int human, const std::string& path);
    const std::vector<int>& bindingFor(const AnimationClip& clip);
    Param* param(int id, ParameterType type, const char* what);
    const Param* param(int id, ParameterType type, const char* what) const;
    void warnOnce(int id, std::string_view what) const;
    void refuseFloat(int id) const;

    // state machine
    const AnimatorState* stateOf(int layer, const Playback& p) const;
    AnimatorStateInfo infoOf(int layer, const Playback& p) const;
    void flatten(const Motion& m, float weight, float timeScale, std::vector<FlatClip>& out,
                 int depth = 0) const;
    float motionLength(const Motion& m, int depth = 0) const;
    static std::vector<float>& treeWeights(int depth);
    bool motionLoops(const Motion& m) const;
    void advance(int layer, Playback& p, float dt);
    bool conditionsHold(const Transition& t) const;
    void consumeTriggers(const Transition& t);
    bool exitTimeReached(int layer, const Playback& p, const Transition& t) const;
    void stepStateMachine(int layer, float dt);
    void startTransition(int layer, int destination, float durationSeconds, float offset, bool snapshot);
    void enter(int layer, Playback& p);
    void exit(int layer, Playback& p);
    void callBehaviours(int layer, const Playback& p, int which);
    void switchTo(int layer, int state, float normalizedTime);
    int findLayerFor(int stateHash, int layer) const;

    // posing
    void sampleLayers(bool pose, float dt);
    void sampleClip(const AnimationClip& clip, double normalizedTime, float weight, int layer, bool additive);
    void collectEvents(int layer, const Playback& p, float weight);
    void collectRootMotion(const Playback& p, float weight, int layer);
    void deliverEvents();
    void runRootMotion(float dt);
    void runInverseKinematics();
    void solveLimb(int goal);
    void solveLookAt();
    bool alive() const;

    ControllerPtr controller_;
    std::vector<LayerRun> layers_;
    std::vector<Param> params_;
    mutable std::vector<int> warned_;
    std::vector<Slot> slots_;
    std::deque<std::pair<const AnimationClip*, std::vector<int>>> bindings_;
    std::vector<Accum> accum_;
    std::vector<PendingEvent> events_;
    std::vector<FlatClip> scratch_;
    std::vector<Ref<Component>> receivers_;
    bool bound_ = false;
    bool visible_ = true;
    bool inIK_ = false;
    float hipsHeight_ = 0;
    int human_[kHumanBoneCount];
    Vec3 rootDelta_{0};
    float rootYaw_ = 0;
    Vec3 deltaPosition_{0};
    Quat deltaRotation_ = identity();
    Vec3 velocity_{0};
    IKGoal goals_[4];
    Vec3 lookAtPosition_{0};
    float lookAt_[5] = {0, 0, 1, 0, 0.5f};
};

}  // namespace engine
