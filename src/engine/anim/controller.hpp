#pragma once
/// Animator controllers: the parameters, layers, states and transitions an animator plays. A
/// controller is an asset built once in code and shared by every animator that plays it; each
/// animator keeps its own parameter values and playback.
///
///     auto c = std::make_shared<AnimatorController>("Walker");
///     c->addFloat("Speed").addBool("Grounded", true).addTrigger("Jump");
///     auto& base = c->layer(0);
///     base.addState("Move", BlendTree::linear("Speed", {{idle, 0}, {walk, 1.4f}, {run, 4}}));
///     base.addState("Jump", jumpClip);
///     base.state("Move").transitionTo("Jump").when("Jump").duration(0.1f);
///     base.state("Jump").transitionTo("Move").exitTime(0.9f).duration(0.2f);
#include <bitset>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/anim/human.hpp"

namespace engine {

class Animator;
struct AnimatorStateInfo;

/// The hash animators use for parameter and state names (stable across runs).
int animatorHash(std::string_view name);

enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// The bones a layer may move: humanoid bones, and object paths (a path covers its children).
class AvatarMask {
public:
    std::bitset<kHumanBoneCount> human;
    std::vector<std::string> paths;

    static AvatarMask of(std::initializer_list<HumanBone> bones);
    /// Spine, chest, neck, head, shoulders and arms.
    static AvatarMask upperBody();
    static AvatarMask arms();
    static AvatarMask arm(Side s);
    static AvatarMask legs();
    AvatarMask& include(HumanBone b);
    AvatarMask& exclude(HumanBone b);
    AvatarMask& includePath(std::string path);
    bool includes(HumanBone b) const { return human.test(static_cast<std::size_t>(boneIndex(b))); }
    /// True when the path or one of its ancestors is listed.
    bool includesPath(std::string_view path) const;
};

struct BlendTree;
using BlendTreePtr = std::shared_ptr<BlendTree>;

/// What a state plays: nothing, one clip, or a blend tree.
struct Motion {
    ClipPtr clip;
    BlendTreePtr tree;
    Motion() = default;
    Motion(ClipPtr c) : clip(std::move(c)) {}
    /// Also straight from a clip still being edited.
    template <class C>
    requires std::is_convertible_v<C*, const AnimationClip*> Motion(std::shared_ptr<C> c)
        : clip(std::move(c)) {}
    Motion(BlendTreePtr t) : tree(std::move(t)) {}
    bool empty() const { return !clip && !tree; }
};

/// Blends child motions by one or two parameters. Children play in step: all are sampled at
/// the same normalised time, and the tree's length is the weighted mean of theirs, so gaits at
/// different speeds keep their feet in phase.
struct BlendTree {
    enum class Type : std::uint8_t {
        /// By one parameter between thresholds.
        Linear,
        /// By two parameters over positions in a plane (gradient bands: any layout works).
        Planar,
    };
    struct Child {
        Motion motion;
        float threshold = 0;
        Vec2 position{0};
        /// Plays the child faster (2) or slower (0.5).
        float timeScale = 1;
    };

    Type type = Type::Linear;
    std::string parameterX, parameterY;
    int hashX = 0, hashY = 0;
    std::vector<Child> children;

    struct LinearChild {
        Motion motion;
        float threshold;
        float timeScale = 1;
    };
    struct PlanarChild {
        Motion motion;
        Vec2 position;
        float timeScale = 1;
    };
    static BlendTreePtr linear(std::string parameter, std::vector<LinearChild> children);
    static BlendTreePtr planar(std::string parameterX, std::string parameterY,
                               std::vector<PlanarChild> children);

    /// Each child's weight for these parameter values; they sum to 1 (all zero when empty).
    void weights(float x, float y, std::vector<float>& out) const;
};

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    int hash = 0;
    float threshold = 0;
};

/// A way out of a state (or out of any state). Every condition must hold; with an exit time the
/// transition also waits for that point of the state (normalised; below 1 it is tried on every
/// loop). Triggers in the conditions are consumed when it fires.
class Transition {
public:
    std::string destination;
    int destinationIndex = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    /// Cross-fade length: seconds, or a share of the source state's length when not fixed.
    float duration = 0.25f;
    bool fixedDuration = true;
    /// Where the destination starts, normalised.
    float offset = 0;
    /// For any-state transitions: may restart the state already playing.
    bool canTransitionToSelf = true;

    /// A bool that is set, or a trigger.
    Transition& when(std::string parameter);
    Transition& whenNot(std::string parameter);
    Transition& greater(std::string parameter, float value);
    Transition& less(std::string parameter, float value);
    Transition& equals(std::string parameter, int value);
    Transition& notEqual(std::string parameter, int value);
    Transition& exitAt(float normalizedTime);
    Transition& seconds(float s);
    Transition& share(float normalizedDuration);
    Transition& toSelf(bool allowed);
};

/// Code attached to a state: the animator calls it as the state starts, on every update while it
/// plays, and when it stops. Each animator gets its own instances.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    /// The state begins to play (at the start of a transition into it, or at once).
    virtual void onStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void onStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    /// The state has stopped playing (the transition out of it ended, or it was replaced).
    virtual void onStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};
using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

class AnimatorState {
public:
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    std::string tag;
    int tagHash = 0;
    Motion motion;
    float speed = 1;
    /// When set, the speed is multiplied by this float parameter.
    std::string speedParameter;
    int speedParameterHash = 0;
    /// Normalised time the state starts at when entered without an offset.
    float cycleOffset = 0;
    std::vector<Transition> transitions;
    std::vector<BehaviourFactory> behaviours;

    Transition& transitionTo(std::string state);
    AnimatorState& setSpeed(float s);
    AnimatorState& multiplySpeedBy(std::string parameter);
    template <class B, class... A>
    AnimatorState& addBehaviour(A... args) {
        behaviours.push_back(
            [=]() -> std::unique_ptr<StateBehaviour> { return std::make_unique<B>(args...); });
        return *this;
    }
};

enum class LayerBlending : std::uint8_t {
    /// Replaces the layers below (by the layer's weight) on the bones it moves.
    Override,
    /// Adds its difference from each clip's first frame on top of the layers below.
    Additive,
};

class AnimatorLayer {
public:
    std::string name;
    float defaultWeight = 1;
    LayerBlending blending = LayerBlending::Override;
    std::optional<AvatarMask> mask;
    /// The animator calls `onInverseKinematics(layer)` for this layer.
    bool ikPass = false;
    /// Stable addresses: states are only ever appended.
    std::deque<AnimatorState> states;
    std::vector<Transition> anyState;
    int defaultState = 0;

    AnimatorState& addState(std::string stateName, Motion motion = {});
    /// The state with this name; throws std::out_of_range when there is none.
    AnimatorState& state(std::string_view stateName);
    Transition& anyStateTo(std::string stateName);
    AnimatorLayer& setDefault(std::string_view stateName);
    /// Index of the state with this short-name or full-path hash, or -1.
    int indexOf(int hash) const;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller");

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorLayer> layers;

    AnimatorController& addFloat(std::string name, float value = 0);
    AnimatorController& addInt(std::string name, int value = 0);
    AnimatorController& addBool(std::string name, bool value = false);
    AnimatorController& addTrigger(std::string name);
    AnimatorLayer& layer(int i) { return layers.at(static_cast<std::size_t>(i)); }
    AnimatorLayer& addLayer(std::string name, float weight = 1,
                            LayerBlending blending = LayerBlending::Override);
    /// Index of the parameter with this hash, or -1.
    int parameterIndex(int hash) const;

    /// Hashes every name and resolves transition destinations; an unknown destination is logged
    /// and that transition never fires. Animators call it on first use; later edits need another.
    void finish();
    bool finished() const { return finished_; }

private:
    bool finished_ = false;
};

using ControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
