#pragma once
/// The help page: three tabs, each showing its own page and colouring its button.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui {
class Button;
}
class Launcher;

class FaqPage : public engine::Component {
public:
    engine::Ref<engine::ui::Button> aboutBTN;
    engine::Ref<engine::ui::Button> devBTN;
    engine::Ref<engine::ui::Button> otherBTN;
    engine::Ref<engine::GameObject> about_P;
    engine::Ref<engine::GameObject> other_P;
    engine::Ref<engine::GameObject> dev_P;
    /// Plays the click clip of each tab.
    engine::Ref<::Launcher> launcher;
    /// The selected tab's colour, and the others' (as a paint program shows them: coral red
    /// and charcoal).
    engine::Color sel = engine::Color::hex(0xff4747);
    engine::Color desel = engine::Color::hex(0x353535);

    /// The first tab always takes this colour when selected, whatever `sel` says.
    static inline const engine::Color kAboutColour = engine::Color::hex(0xff4747);

    void About();
    void dev();
    void other();

private:
    void onStart() override;
    void select(engine::Color about, engine::Color dev, engine::Color other, bool aboutOn, bool otherOn,
                bool devOn);
};
