#pragma once
/// How every panel comes and goes: it scales up from where it is to (1, 1, 0) over 0.2 s with a
/// quintic ease-in-out, and scales down to nothing over 0.2 s with a back ease-in, switching off
/// when that ends. Showing a panel cancels a hide still running on it, and hiding cancels a
/// show, so the last call decides.
#include "engine/math/math.hpp"
#include "engine/scene/tween.hpp"

namespace engine {
class GameObject;
}

namespace panels {

/// Activates the panel and scales it to (1, 1, 0).
engine::Tween show(engine::GameObject& panel, float seconds = 0.2f);
/// Scales it to zero, then deactivates it.
engine::Tween hide(engine::GameObject& panel, float seconds = 0.2f);
/// Scales the panel to zero (or one) without switching it, as the settings panel does.
engine::Tween scaleOnly(engine::GameObject& panel, bool open);
/// Any other scale motion of a panel, taking the place of the one running.
engine::Tween scaleTo(engine::GameObject& panel, engine::Vec3 to, float seconds, engine::Ease ease);
/// Forgets any motion running on the panel.
void cancel(engine::GameObject& panel);

}  // namespace panels
