/*
 * Fills in handling values for four kinds of vehicle. Each function starts from a default
 * HandlingSettings and returns it by value, so fields it does not set keep their defaults and
 * callers can tune their copy freely.
 */
#include "facilities/vehicles/handling_presets.hpp"

namespace facilities {

HandlingSettings smallCarHandling() {
    HandlingSettings h;
    h.mass = 1100;
    h.centerOfMass = {0, 0.35f, 0.1f};
    h.topSpeed = 32;
    h.acceleration = 5.0f;
    h.braking = 10;
    h.steerAngle = 34;
    h.steerAngleAtSpeed = 8;
    h.springHz = 1.8f;
    h.grip = 1.15f;
    h.lateralStiffness = 0.55f;
    h.rollInfluence = 0.15f;
    h.antiRoll = 12000;
    h.downforce = 1.5f;
    return h;
}

// Its centre of mass is higher than the small car's, 0.5 against 0.35, and its springs softer, so
// it carries over twice the antiRoll and some rollAssist. Change these together.
HandlingSettings offRoaderHandling() {
    HandlingSettings h;
    h.mass = 1800;
    h.centerOfMass = {0, 0.5f, 0};
    h.topSpeed = 30;
    h.acceleration = 4.5f;
    h.braking = 9;
    h.steerAngle = 32;
    h.steerAngleAtSpeed = 8;
    h.springHz = 1.45f;
    h.dampingRatio = 0.5f;
    h.grip = 1.1f;
    h.lateralStiffness = 0.5f;
    h.rollInfluence = 0.12f;
    h.antiRoll = 26000;
    h.rollAssist = 4;
    h.downforce = 2.0f;
    return h;
}

// Leans on rollAssist, 60 against the off-roader's 4, with rollInfluence at zero.
HandlingSettings threeWheelerHandling() {
    HandlingSettings h;
    h.mass = 380;
    // Engine and bench sit low at the back.
    h.centerOfMass = {0, 0.36f, -0.25f};
    h.topSpeed = 16;
    h.acceleration = 3.2f;
    h.braking = 7.5f;
    h.steerAngle = 30;
    h.steerAngleAtSpeed = 8;
    h.steerSpeed = 110;
    h.springHz = 2.0f;
    // Its tyres let go before its narrow end would lift: it slides rather than tips.
    h.grip = 0.8f;
    h.lateralStiffness = 0.45f;
    h.rollInfluence = 0.0f;
    h.antiRoll = 9000;
    h.rollAssist = 60;
    h.downforce = 0.6f;
    return h;
}

// With one wheel at each end there is no left and right pair for antiRoll to work between, so it
// is zero; balance keeps the bike up and maxLean bounds its lean.
HandlingSettings motorbikeHandling() {
    HandlingSettings h;
    h.mass = 230;
    h.centerOfMass = {0, 0.5f, 0};
    h.topSpeed = 25;
    h.acceleration = 4.8f;
    h.braking = 9;
    h.steerAngle = 28;
    h.steerAngleAtSpeed = 6;
    h.steerSpeed = 120;
    h.springHz = 2.0f;
    h.grip = 1.2f;
    h.lateralStiffness = 0.5f;
    h.rollInfluence = 0.0f;
    h.antiRoll = 0;
    h.balance = true;
    h.maxLean = 32;
    h.downforce = 0.4f;
    return h;
}

}  // namespace facilities
