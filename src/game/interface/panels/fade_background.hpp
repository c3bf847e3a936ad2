#pragma once
/// The dimming background behind panels (and the sleep overlay): fades in when switched on and
/// out on request, switching itself off at the end.
#include "engine/scene/component.hpp"
#include "engine/scene/tween.hpp"

namespace engine::ui {
class CanvasGroup;
}

class FadeBackground : public engine::Component {
public:
    /// Its alpha fades the object and everything under it.
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;

    /// Fades to nothing over 0.5 s, then `Complete`.
    void CloseFade();
    /// Switches its own object off.
    void Complete();
    /// True from a CloseFade until it ends or is cancelled.
    bool closing() const { return fade_.active() && closing_; }
    /// Called by whoever opens a panel over a background that is still fading out: the fade-out
    /// is cancelled and the background fades back in, instead of switching off under the panel.
    void Reopen();

private:
    void onEnable() override;
    void fadeTo(float alpha, float seconds);
    engine::Tween fade_;
    bool closing_ = false;
};
