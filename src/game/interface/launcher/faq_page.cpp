/*
 * Wires three tab buttons to handlers that all end in one routine, which repaints every button and
 * switches every page in a single pass. No record of the open tab is kept: each handler passes the
 * complete state, so clicking the same tab twice gives the same result.
 */
#include "game/interface/launcher/faq_page.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/interface/launcher/launcher.hpp"

namespace {
void tint(const engine::Ref<engine::ui::Button>& button, engine::Color c) {
    if (auto* b = button.get())
        if (auto* image = b->gameObject().get<engine::ui::ImageView>()) image->color = c;
}
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
}  // namespace

void FaqPage::onStart() {
    engine::Ref<FaqPage> self(this);
    if (auto* b = aboutBTN.get()) b->onClick.subscribe([self] { self->About(); }, this);
    if (auto* b = devBTN.get()) b->onClick.subscribe([self] { self->dev(); }, this);
    if (auto* b = otherBTN.get()) b->onClick.subscribe([self] { self->other(); }, this);
}

void FaqPage::select(engine::Color about, engine::Color devColour, engine::Color otherColour, bool aboutOn,
                     bool otherOn, bool devOn) {
    if (auto* l = launcher.get()) l->ButtonClickSFX();
    tint(aboutBTN, about);
    tint(devBTN, devColour);
    tint(otherBTN, otherColour);
    show(about_P, aboutOn);
    show(other_P, otherOn);
    show(dev_P, devOn);
}

// The flags run about, other, dev while the colours run about, dev, other, so the dev tab's true
// comes last though its colour is second.
void FaqPage::About() { select(kAboutColour, desel, desel, true, false, false); }
void FaqPage::dev() { select(desel, sel, desel, false, false, true); }
void FaqPage::other() { select(desel, desel, sel, false, true, false); }
