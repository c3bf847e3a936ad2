#pragma once
// The interface pieces that the game's own screens do not use, each placed over the walker
// courtyard:
//  - yard-loader: the second content loader fetches the wallpaper, the world document and the
//    post-processing volume by key, showing its progress on a card that hides when all three
//    are in; the wallpaper then fills the frame.
//  - yard-widgets: a menu whose items slide in, a window that floats to and fro, two buttons
//    that sink and grow when pressed, short messages that go after two seconds, a panel that
//    hides the tool card while it is open, and a puff of dust that puts itself out.
namespace engine {
class Scene;
}

namespace yards {

void buildLoaderYard(engine::Scene& scene);
void buildWidgetsYard(engine::Scene& scene);

}  // namespace yards
