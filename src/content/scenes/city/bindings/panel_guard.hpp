#pragma once
/// No dead ends among the city's panels. Panels are opened in several ways (the panel manager's
/// tweens, the scene hub switching an object on, the settings panel scaling itself), and some of
/// those ways leave the dimming behind when the panel goes. This binding watches the panels
/// instead of the ways: the dimming stands exactly while a panel is open, a panel switched on at
/// nothing grows into view, and the back key closes the panel on top (or opens the pause menu).
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui {
class Canvas;
}

namespace content::city {

class PanelGuard : public engine::Component {
public:
    /// Carries a FadeBackground.
    engine::Ref<engine::GameObject> background;
    /// The panels it stands behind, bottom to top.
    std::vector<engine::Ref<engine::GameObject>> panels;
    /// Opened by the back key when no panel is open; its closing button is its first button.
    engine::Ref<engine::GameObject> menu;
    /// While a panel is open, the canvas of the panels and their dimming draws at least at this
    /// order, over the street's own panels and controls (the hands' buttons, the wholesale and
    /// laptop screens); when none is, it goes back to its own.
    int openOrder = 35;
    /// Whether any of the panels is open now.
    bool anyOpen() const { return open_ > 0; }

    /// The back key's work: closes the top panel through its own close button, or opens the menu.
    void back();

private:
    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;

    struct Watch {
        bool active = false;
        float scale = 0;
        bool open = false;
    };
    std::vector<Watch> watch_;
    int open_ = 0;
    /// The panels' canvas, and the order it was made with.
    engine::Ref<engine::ui::Canvas> canvas_;
    int ownOrder_ = 0;
};

}  // namespace content::city
