#pragma once
// Rigid bodies for the shooter tests, kept in a file of their own: the body's interpolation
// setting and the clips' key interpolation share a name, so one file cannot see both.
namespace engine {
class GameObject;
}

void addBody(engine::GameObject& o);
bool hasBody(const engine::GameObject& o);
