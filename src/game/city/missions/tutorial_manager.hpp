#pragma once
/// The tutorial viewer: numbered tutorials of pictures on one panel.
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

/// One tutorial's pictures, in order.
struct TutorialScriptable {
    std::vector<engine::ui::SpritePtr> tutorialImage;
};

class TutorialManager : public engine::Component {
public:
    std::vector<TutorialScriptable> tutorials;
    engine::Ref<engine::GameObject> Tut_PANEL;
    engine::Ref<engine::ui::ImageView> image;
    int Currentno = 0;
    int tutNo = 0;

    /// Shows the first picture of tutorial TutNO.
    void ShowTutorial(int TutNO);
};
