#pragma once
/// Something a strike can hurt that is not a pedestrian: a fighter, a dummy.
#include "engine/math/math.hpp"

namespace Dorvane {

/// Implemented by a component; `CommonFunctions::ApplyDamage` finds it on the struck object or
/// its parents.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    /// Takes `damage` health points from a strike that landed at `damagePoint` (world).
    virtual void ApplyDamage(float damage, engine::Vec3 damagePoint) = 0;
};

}  // namespace Dorvane
