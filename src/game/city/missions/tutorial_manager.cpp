#include "game/city/missions/tutorial_manager.hpp"

#include "engine/scene/game_object.hpp"

void TutorialManager::ShowTutorial(int TutNO) {
    Currentno = 0;
    tutNo = TutNO;
    if (auto* panel = Tut_PANEL.get()) panel->setActive(true);
    if (TutNO < 0 || static_cast<std::size_t>(TutNO) >= tutorials.size()) return;
    const auto& pictures = tutorials[static_cast<std::size_t>(TutNO)].tutorialImage;
    if (auto* i = image.get(); i && !pictures.empty()) i->sprite = pictures.front();
}
