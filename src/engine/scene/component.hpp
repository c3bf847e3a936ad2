#pragma once
/// Behaviour attached to a scene object, and the calls the engine makes on it.
///
/// Life: creating an object (a template, a scene or `GameObject::add` on a live object) runs
/// `onCreate` and, if enabled and active, `onEnable`. `onStart` comes before the component's
/// first enabled frame. `onDisable` and `onDestroy` mirror them. Within one scene build or
/// template, every creation precedes every start, and `order` sorts both (lower first; ties keep
/// the order of adding). A disabled component gets no frame, step or trigger calls, but its
/// operations still work. Destruction waits for the end of the frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/sequence.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct AnimationEvent;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Switches frame, step and trigger calls on or off (with onEnable/onDisable when active).
    void setEnabled(bool on);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Sort key for creation and start within one build; set it in the builder.
    int order = 0;

    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const;

    // --- sequences -------------------------------------------------------------------------
    /// Runs a sequence at once up to its first wait, then from the frame loop. It lives until it
    /// ends, is stopped, or this component is destroyed.
    SequenceId start(Sequence s);
    /// Ends a sequence of this component. From inside itself it runs on to its next wait.
    void stop(SequenceId id);
    void stopAllSequences();
    bool running(SequenceId id) const;

protected:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Runtime;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The plain versions note that this type has nothing to do there, so the frame stops
    // calling them.
    virtual void onPhysicsStep() { lacks_ |= kLacksPhysicsStep; }
    virtual void onFrame() { lacks_ |= kLacksFrame; }
    virtual void onAfterFrame() { lacks_ |= kLacksAfterFrame; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    /// The animator on this object has posed its bones; set IK goals here. layer is the
    /// animator layer being solved.
    virtual void onInverseKinematics(int /*layer*/) {}
    /// The animator on this object has root motion to apply; when no component on the object
    /// overrides this, the animator applies it itself.
    virtual bool onAnimatorMove() { return false; }
    /// An animation event named in a clip reached this object's animator.
    virtual void onAnimationEvent(const AnimationEvent&) {}

    virtual void onFocus(bool /*focused*/) {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}

public:
    // Dispatch entry points for engine modules (physics, animation). Each catches and logs.
    void sendTriggerEnter(Collider& c);
    void sendTriggerStay(Collider& c);
    void sendTriggerExit(Collider& c);
    void sendCollisionEnter(const Collision& c);
    void sendCollisionExit(const Collision& c);
    void sendInverseKinematics(int layer);
    bool sendAnimatorMove();
    void sendAnimationEvent(const AnimationEvent& e);

private:
    static constexpr std::uint8_t kLacksPhysicsStep = 1, kLacksFrame = 2, kLacksAfterFrame = 4;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroying_ = false;
    bool queued_ = false;
    /// On the runtime's call lists (from its start to its destruction).
    bool listed_ = false;
    std::uint8_t lacks_ = 0;
    std::uint64_t addIndex_ = 0;
};

}  // namespace engine
