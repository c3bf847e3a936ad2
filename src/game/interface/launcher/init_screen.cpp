/*
 * Counts a timer up to 100 and hands over on the next frame; from 15 at 15 a second that takes
 * about 5.7 s.
 */
#include "game/interface/launcher/init_screen.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/slider.hpp"

void initScreen::onFrame() {
    if (!Running) return;
    if (_Timer < 100) {
        _Timer += engine::time().deltaTime * Speed;
        if (auto* s = _Slider.get()) s->setValue(_Timer);
        return;
    }
    Running = false;
    if (auto* online = _Onlindehandeler.get()) online->setActive(true);
    gameObject().scene().destroy(gameObject());
}
