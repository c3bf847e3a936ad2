/*
 * Subscribes two kinds of component to the hub's night and day events at start, after which each
 * event switches an object or swaps a material.
 */
#include "game/core/time/night_light.hpp"

#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "game/core/events/vantor_event.hpp"

namespace {
template <class T>
void listen(T& self) {
    // The hub is looked up once, at start; without one, nothing is subscribed.
    auto* hub = VantorEvent::vantor.get();
    if (!hub) return;
    // The handlers hold a Ref and test it at each event, so an empty one is skipped rather than
    // dereferenced.
    engine::Ref<T> ref(&self);
    hub->itsNight.subscribe(
        [ref] {
            if (auto* s = ref.get()) s->_lightOn();
        },
        &self);
    hub->itsDay.subscribe(
        [ref] {
            if (auto* s = ref.get()) s->_lightOFF();
        },
        &self);
}
}  // namespace

void NightLight::onStart() { listen(*this); }
void NightLight::_lightOn() {
    if (auto* o = NighLightOBJ.get()) o->setActive(true);
}
void NightLight::_lightOFF() {
    if (auto* o = NighLightOBJ.get()) o->setActive(false);
}

void NightMaterial::onStart() { listen(*this); }
void NightMaterial::_lightOn() {
    if (auto* r = get<engine::MeshRenderer>()) r->setMaterial(night);
}
void NightMaterial::_lightOFF() {
    if (auto* r = get<engine::MeshRenderer>()) r->setMaterial(day);
}
