#pragma once
/// Something put down in the world falls: its rigid body, if it has one, is made dynamic.
namespace engine {
class GameObject;
}

void fallFreely(engine::GameObject& obj);
