#pragma once
// The pieces every driving and jobs yard shares: light, ground, the scene's hubs with a small
// HUD (the two purses, toasts, the enter and interact buttons, the vehicle call buttons), the
// player on foot, and the showroom with its desk, display, delivery spot and call point.
#include <string>

#include "engine/math/math.hpp"

namespace engine {
class Scene;
class GameObject;
class Camera;
}  // namespace engine
class GameManager;
class Zt4Manager;
class QuestGiver;
class ScriptableObjChanger;

namespace yards {

struct YardTown {
    engine::GameObject* hud = nullptr;
    engine::GameObject* questCanvas = nullptr;
    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    GameManager* hub = nullptr;
    Zt4Manager* services = nullptr;
    QuestGiver* giver = nullptr;
    ScriptableObjChanger* showroom = nullptr;
};

/// Sun and sky; at night the moon, the lamps' pools and the vehicles' lamps instead.
void buildYardLight(engine::Scene& s, bool night);
/// A dusty ground of the given size with a tarmac strip.
void buildYardGround(engine::Scene& s, float size);
/// Hubs, HUD, the story giver, the player at `start` facing `yaw`, with `wallet` to spend.
YardTown buildYardTown(engine::Scene& s, engine::Vec3 start, float yaw, int wallet);
/// The showroom at `at` facing +z along `yaw`: its set, desk ("Showroom"), display spot,
/// delivery spot ("Showroom Delivery") and the call point ("Vehicle Call Point").
void buildShowroom(engine::Scene& s, YardTown& town, engine::Vec3 at, float yaw);

/// A solid box that is also seen.
engine::GameObject& yardBlock(engine::Scene& s, const std::string& name, engine::Vec3 size,
                              engine::Color colour, engine::Vec3 at, float yaw = 0);

}  // namespace yards
