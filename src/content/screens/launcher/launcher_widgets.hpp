#pragma once
/// Small behaviours of the launcher's screens: the downloaded background shown edge to edge, a
/// turning spinner, and cards that shrink to fit a small or tall screen.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/layout.hpp"

/// Shows the picture the content download places under this element, faded in as it arrives
/// (a CoverFit beside it makes it fill the screen).
class CoverPicture : public engine::Component {
public:
    float fadeSeconds = 0.8f;

private:
    void onFrame() override;
    engine::Ref<engine::GameObject> shown_;
};

/// Sizes each child that shows a picture to cover this element without stretching it (cropping
/// what runs over), as the element is laid out.
class CoverFit : public engine::Component, public engine::ui::LayoutDriver {
public:
    void driveLayout(engine::ui::RectTransform& self) override;
};

/// Turns its element round, a turn every `secondsPerTurn` (in real time, so it turns while the
/// game is paused).
class Spinner : public engine::Component {
public:
    float secondsPerTurn = 1.2f;

private:
    void onFrame() override;
};

/// Keeps its element at `size`, or smaller to leave `margin` inside its parent on every side.
class FitInParent : public engine::Component {
public:
    engine::Vec2 size{800, 500};
    float margin = 24;

private:
    void onFrame() override;
};
