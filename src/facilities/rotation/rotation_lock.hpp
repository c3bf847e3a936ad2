#pragma once
/// The system's rotation lock and the screen orientations the game allows. The host asks the
/// system (a phone's auto-rotate switch); the window layer reads the allowed orientations.
#include <cstdint>
#include <functional>

namespace facilities::rotation {

enum Orientation : std::uint32_t {
    Portrait = 1u << 0,
    PortraitUpsideDown = 1u << 1,
    LandscapeLeft = 1u << 2,
    LandscapeRight = 1u << 3,
};

/// True when the system lets the screen turn by itself, false while the user has locked it.
/// Without a system query installed (a desktop), turning is allowed.
bool autoRotateAllowed();
/// Installs how the host asks the system; an empty function removes it.
void setSystemQuery(std::function<bool()> query);

/// The orientations the screen may turn to (a mask of `Orientation`); all four by default.
std::uint32_t allowedOrientations();
void setAllowedOrientations(std::uint32_t mask);

}  // namespace facilities::rotation
