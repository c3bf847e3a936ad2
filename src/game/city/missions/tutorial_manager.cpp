/*
 * Steps one shared panel through the pictures of a chosen tutorial. Both ShowTutorial forms open
 * the panel and draw through showPicture; Next moves Currentno on until pictureCount says the last
 * picture is up, then closes the panel and rewinds.
 */
#include "game/city/missions/tutorial_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"

int TutorialManager::pictureCount() const {
    // A tutorial number outside the table counts as zero pictures, so showPicture draws nothing
    // and Next goes straight to closing.
    if (tutNo < 0 || static_cast<std::size_t>(tutNo) >= tutorials.size()) return 0;
    return static_cast<int>(tutorials[static_cast<std::size_t>(tutNo)].tutorialImage.size());
}

void TutorialManager::showPicture() {
    if (Currentno < 0 || Currentno >= pictureCount()) return;
    if (auto* i = image.get())
        i->sprite =
            tutorials[static_cast<std::size_t>(tutNo)].tutorialImage[static_cast<std::size_t>(Currentno)];
}

void TutorialManager::ShowTutorial(int TutNO) {
    Currentno = 0;
    tutNo = TutNO;
    if (auto* panel = Tut_PANEL.get()) panel->setActive(true);
    showPicture();
}

void TutorialManager::ShowTutorial() {
    tutNo = 0;
    if (auto* panel = Tut_PANEL.get()) panel->setActive(true);
    showPicture();
}

void TutorialManager::Next() {
    engine::logInfo("Current: {0} LenghtOfTutImage:{1}", Currentno, pictureCount());
    auto* hub = Zt4Manager::Vantor.get();
    auto* sounds = hub ? hub->soundManager.get() : nullptr;
    // With three pictures, 0 and 1 advance and 2 closes; with none the bound is -1, so the first
    // press closes.
    if (Currentno < pictureCount() - 1) {
        Currentno += 1;
        engine::logInfo("Current NO:{0}", Currentno);
        showPicture();
    } else {
        if (auto* panel = Tut_PANEL.get()) panel->setActive(false);
        Currentno = 0;
    }
    if (sounds) sounds->OnClickSFX2();
}
