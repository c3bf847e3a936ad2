#include "game/player/interaction/highlight.hpp"

#include <memory>

#include "engine/render/drawable.hpp"

void Highlight::onCreate() {
    materials.clear();
    for (auto& ref : renderers) {
        auto* r = ref.get();
        if (!r) continue;
        // Each renderer gets copies of its own, so the glow stays on this object and does not
        // light every object sharing the material.
        for (auto& m : r->materials) {
            if (!m) continue;
            m = std::make_shared<engine::Material>(*m);
            materials.push_back(m);
        }
    }
}

void Highlight::ToggleHighlight(bool on) {
    for (auto& m : materials) {
        if (on) {
            m->enableKeyword(engine::Keyword::Emission);
            m->emission = color;
        } else {
            m->disableKeyword(engine::Keyword::Emission);
        }
    }
}

void Highlight::onStart() {
    if (RepatMode) start(repeat());
}

engine::Sequence Highlight::repeat() {
    // Off and on again in the same frame: in repeat mode the glow stays on, re-applied each
    // period.
    for (;;) {
        ToggleHighlight(true);
        co_await engine::seconds(repeatTimer);
        ToggleHighlight(false);
    }
}
