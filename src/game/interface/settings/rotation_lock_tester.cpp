/*
 * Turns the system's rotation setting into the set of orientations the screen may take, and lets
 * the player flip the remembered flag.
 */
#include "game/interface/settings/rotation_lock_tester.hpp"

#include "facilities/rotation/rotation_lock.hpp"
#include "game/core/hubs/game_manager.hpp"

void RotationLockTester::InitLandscapeSupport() {
    using namespace facilities::rotation;
    allowAutorotate = autoRotateAllowed();
    // Portrait is in the mask from the start, so a locked screen still has one orientation.
    std::uint32_t mask = Portrait;
    if (allowAutorotate) mask |= PortraitUpsideDown | LandscapeLeft | LandscapeRight;
    setAllowedOrientations(mask);
}

void RotationLockTester::ToggleMode() {
    allowAutorotate = !allowAutorotate;
    if (auto* hub = GameManager::Vantor.get())
        hub->Notification(std::string("Rotation is ") + (allowAutorotate ? "True" : "False"), 4);
}
