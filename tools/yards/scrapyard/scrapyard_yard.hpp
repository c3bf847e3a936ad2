#pragma once
// yard-scrapyard: a walled scrapyard with the fights in it: both characters and the wardrobe
// that switches between them, weapons and ammunition to pick up, barrels that burn and a crate
// of magazines for the rigged gun, and the yard's fighters.
namespace engine {
class Scene;
}

namespace yards {

void buildScrapyardYard(engine::Scene& scene);

}  // namespace yards
