#include "game/city/laptop/laptop.hpp"

#include "engine/scene/game_object.hpp"

engine::Sequence Laptop::boot() {
    if (auto* off = _Screen_off.get()) off->setActive(false);
    if (auto* booting = _Screen_Booting.get()) booting->setActive(true);
    co_await engine::seconds(3);
    if (auto* home = _Screen_home.get()) home->setActive(true);
    powerOn = true;
}
