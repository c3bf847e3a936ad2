#pragma once
/// Small behaviours of the launcher's screens: the downloaded background shown edge to edge, a
/// turning spinner, and cards that shrink to fit a small or tall screen.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

/// Shows the picture the content download places under this element, filling the screen
/// without stretching it (cropped at the sides or the top), faded in as it arrives.
class CoverPicture : public engine::Component {
public:
    float fadeSeconds = 0.8f;

private:
    void onFrame() override;
    engine::Ref<engine::GameObject> shown_;
};

/// Sizes its element to cover its parent without stretching its picture (cropping what runs
/// over).
class CoverFit : public engine::Component {
private:
    void onFrame() override;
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
