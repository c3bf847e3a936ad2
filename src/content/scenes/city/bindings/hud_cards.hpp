#pragma once
/// The three cards that may be up together on the play screen each keep a place of their own,
/// clear of the minimap, the stick and one another: the mission line, the quest tracker and the
/// story's card. On a wide screen the mission line sits under the minimap and the tracker and the
/// story stand in a row under the status strip; on a tall one the three stack under the status
/// card, above the stick.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace content::city {

class HudCards : public engine::Component {
public:
    /// The canvas the cards are measured on, and the cards; any may be missing.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> mission, tracker, story;

    /// A card's place: its top-left corner from the canvas's top-left (y negative, downwards)
    /// and its size, in canvas units.
    struct Place {
        engine::Vec2 at, size;
    };
    struct Places {
        Place mission, tracker, story;
    };
    /// Where the cards go on a canvas of this size (in its own units).
    static Places placesFor(engine::Vec2 canvasSize);

private:
    void onStart() override { arrange(true); }
    void onAfterFrame() override { arrange(false); }
    void arrange(bool force);
    engine::Vec2 size_{0, 0};
};

}  // namespace content::city
