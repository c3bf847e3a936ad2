#pragma once
/// The tutorial panel: a picture, a line under it, and "Next". Its three tutorials are drawn from
/// the real models: 0 the laptop and its delivery, 1 the shop's road of goods, 2 the rickshaw.
#include "engine/scene/scene.hpp"

class TutorialManager;
namespace content {
struct TownMaterials;
}

namespace content::screens {

/// Builds the panel (hidden), renders the pictures and fills the viewer.
/// Props and vehicles are drawn with the town's materials.
engine::GameObject& buildTutorialScreen(engine::Scene& scene, TutorialManager& viewer,
                                        const TownMaterials& town);

}  // namespace content::screens
