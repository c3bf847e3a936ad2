#pragma once
/// Rigging: constraints that adjust bones after the animator has posed them, grouped in rigs
/// that each have a weight (a rig that holds a gun in both hands, a rig that aims).
///
/// A `RigBuilder` (on the character) lists its rigs; each `Rig` finds the constraints on its
/// object and its children. After the animators, the animation system has every builder apply
/// its active rigs in order, each constraint at its own weight times its rig's.
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

/// A group of constraints sharing one weight.
class Rig : public Component {
public:
    float weight = 1;
};

/// Something a rig applies to the posed bones.
class RigConstraint : public Component {
public:
    float weight = 1;
    /// Applies the constraint at this weight (0 to 1, its own times its rig's).
    virtual void solve(float weight) = 0;
};

/// Bends root, mid and tip (upper arm, forearm, hand) so the tip reaches the target; the mid
/// joint turns towards the hint when there is one.
class TwoBoneIKConstraint : public RigConstraint {
public:
    Ref<GameObject> root, mid, tip;
    Ref<GameObject> target, hint;
    float targetPositionWeight = 1;
    float targetRotationWeight = 1;
    float hintWeight = 1;
    /// Takes mid and root as the tip's parent and grandparent.
    void setTip(GameObject& tipBone);
    void solve(float weight) override;
};

/// Turns a bone so that one of its axes points at a target (a spine that follows the aim).
class AimConstraint : public RigConstraint {
public:
    Ref<GameObject> constrained, target;
    /// The bone's axis that should point at the target, in its own space.
    Vec3 aimAxis = kForward;
    /// Extra turn after aiming, Euler degrees about the bone's own axes.
    Vec3 offset{0};
    /// Largest turn away from the animated pose, degrees.
    float limit = 180;
    void solve(float weight) override;
};

class RigBuilder : public Component {
public:
    struct Layer {
        Ref<Rig> rig;
        bool active = true;
    };
    /// In order of application; left empty, every rig below this object is used.
    std::vector<Layer> layers;

    /// Finds each rig's constraints again (after the hierarchy or the targets changed).
    void build();
    /// Applies the active rigs now. The animation system calls it after the animators.
    void evaluate();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::vector<std::vector<Ref<RigConstraint>>> constraints_;
    bool built_ = false;
};

}  // namespace engine
