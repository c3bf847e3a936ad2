#pragma once
/// The weapons' one way into a pedestrian: its damage entry, when the struck object has one.
namespace engine {
class GameObject;
}

namespace Dorvane {

/// Calls the pedestrian's `OnDamageTaken` with the damage when the object itself carries one;
/// returns whether it did.
bool DamagePedestrian(engine::GameObject& object, float damage);

}  // namespace Dorvane
