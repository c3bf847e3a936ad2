#pragma once
/// Which part of a fighter's body strikes.
#include <cstdint>

namespace Dorvane::AIHelper {

enum class AttackPart : std::int32_t {
    None = 0,
    Head = 1,
    Chest = 2,
    LeftHand = 3,
    RightHand = 4,
    LeftFoot = 5,
    RighFoot = 6,
};

}  // namespace Dorvane::AIHelper
