#pragma once
/// The tutorial viewer: numbered tutorials of pictures on one panel, stepped through with a next
/// control.
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

/// One tutorial's pictures, in order.
struct TutorialScriptable {
    std::vector<engine::ui::SpritePtr> tutorialImage;
};

class TutorialManager : public engine::Component {
public:
    /// Index = tutorial number: 0 the laptop, 1 the shop, 2 the rickshaw.
    std::vector<TutorialScriptable> tutorials;
    engine::Ref<engine::GameObject> Tut_PANEL;
    engine::Ref<engine::ui::ImageView> image;
    /// The picture shown, from 0.
    int Currentno = 0;
    /// The tutorial shown.
    int tutNo = 0;

    /// Shows the first picture of tutorial TutNO.
    void ShowTutorial(int TutNO);
    /// Shows tutorial 0 at the current picture.
    void ShowTutorial();
    /// The next picture; after the last the panel closes and rewinds.
    void Next();

private:
    int pictureCount() const;
    void showPicture();
};
