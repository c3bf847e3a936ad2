#pragma once
/// A glow on a set of renderers: their materials' emission switched on in one colour, or off. In
/// repeat mode the glow is put on again every period.
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Drawable;
}

class Highlight : public engine::Component {
public:
    std::vector<engine::Ref<engine::Drawable>> renderers;
    /// Start the repeating glow at start.
    bool RepatMode = false;
    /// Seconds between re-applications in repeat mode.
    float repeatTimer = 0;
    engine::Color color{1, 1, 1, 1};
    /// Every material of every renderer, the renderer's own copies, made at creation.
    std::vector<engine::MaterialPtr> materials;

    void ToggleHighlight(bool on);

private:
    void onCreate() override;
    void onStart() override;
    engine::Sequence repeat();
};
