/*
 * Turns the gate between two fixed local rotations, picked by isOpened; each change writes
 * rotation and flag together so they agree.
 */
#include "game/player/interaction/vehicle_back_door.hpp"

#include "engine/scene/transform.hpp"

void VehicleBackDoor::ToggleTail() {
    if (isOpened)
        closeTailGate();
    else
        openTailGate();
}

void VehicleBackDoor::openTailGate() {
    transform().setLocalEulerAngles(_openRotaion);
    isOpened = true;
}

void VehicleBackDoor::closeTailGate() {
    transform().setLocalEulerAngles(engine::Vec3(0));
    isOpened = false;
}
