#pragma once
/// The launcher's own pictures, painted in code: the splash's night view of the town, and the
/// music button in its two states.
#include "engine/ui/graphic.hpp"

namespace content::launcher_art {

/// The town before dawn: deep blue sky and stars, the dome and minaret over the roofs, lamps
/// reflected in the river. 16:9, shown cover-fitted.
engine::ui::SpritePtr splashBackdrop();
/// A round marigold button with a speaker playing, and a dark one with the speaker crossed out.
engine::ui::SpritePtr musicOn();
engine::ui::SpritePtr musicOff();

}  // namespace content::launcher_art
