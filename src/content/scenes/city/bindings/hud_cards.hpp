#pragma once
/// The cards that may be up together on the play screen each keep a place of their own, clear of
/// the minimap, the readings, the gun's card, the thumbs' buttons and one another: the mission
/// line, the quest tracker, the story's card, the wanted card, the toasts, the places' information
/// card and the offers of a fare or a job.
///
/// On a wide screen the mission line sits under the minimap, the tracker and the story in a row
/// under the readings (the story as wide as the gap to the gun's card allows), and the wanted card
/// and the toasts in a row under them (the wanted card under the mission line when the screen is
/// tall enough); the information card and the offers of a fare or a job stand at the foot, the
/// offers left of the thumbs, and while an offer is up the toasts take the tracker's place; the
/// hands' buttons stand at the right end of the second row, the toasts keeping clear of them. On
/// a tall screen the cards stack under the gun's card beside the readings' column while they fit
/// there, and on under the readings after that. While an offer or the hands' panel is up the
/// information card folds away. While the player places something, the story's card, the offers
/// and the information card fold away, clear of the placing buttons and the placing hint, and come
/// back when placing ends. The shop's offer to buy it, and its note of the price, stand in the top
/// row on a wide screen (the story's card and the tracker folding away while they are up) and
/// head the stack on a tall one (the story's card folding away). While a customer waits at the
/// counter the offers of a fare or a job and the information card fold away. While the showroom's
/// catalogue is up, with its own cards over the view, the mission line, the tracker and the
/// story's card fold away. On a wide screen the placing
/// buttons stand in a row left of the thumbs and the hint at the top; on a tall one the buttons stand above
/// the thumbs and the hint heads the stack.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace content::city {

class HudCards : public engine::Component {
public:
    /// The canvas the cards are measured on, and the cards; any may be missing.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> mission, tracker, story, wanted, toasts, info, fareOffer, jobOffer;
    /// The hands' buttons (shown while something is carried) and the panel of what can be done
    /// with the thing in front (picking up, unpacking, sleeping).
    engine::Ref<engine::GameObject> carry, handPanel;
    /// The placing controls (up while something is being placed), and their buttons and hint.
    engine::Ref<engine::GameObject> placing, placeHere, turn, cancel, placingHint;
    /// The shop's own panel under the gun's card, up once the shop is the player's: the cards
    /// keep clear of it.
    engine::Ref<engine::GameObject> shopPanel;
    /// The shop's offer to buy it and its note of the price, for a player who cannot pay yet.
    engine::Ref<engine::GameObject> shopOffer, shopNote;
    /// The card of a customer at the player's counter, which the shop places itself at the foot.
    engine::Ref<engine::GameObject> customer;
    /// The showroom's display, up while its catalogue is browsed.
    engine::Ref<engine::GameObject> showroom;

    /// A card's place: its top-left corner from the canvas's top-left (y negative, downwards)
    /// and its size, in canvas units.
    struct Place {
        engine::Vec2 at, size;
    };
    struct Places {
        Place mission, tracker, story, wanted, toasts, info, fareOffer, jobOffer, carry, handPanel;
        Place placeHere, turn, cancel, placingHint, shopOffer, shopNote;
        /// The information card folds away while an offer is up or something is placed.
        bool infoAside = false;
        /// The story's card and the offers fold away while something is placed.
        bool storyAndOffersAside = false;
        /// The story's card folds away while the shop asks or tells (and the tracker too on a
        /// wide screen, where the shop's cards take their row).
        bool storyAside = false, trackerAside = false;
        /// The offers of a fare or a job fold away while a customer waits at the counter: both
        /// stand at the foot, and the customer is served first.
        bool offersAside = false;
        /// The mission line folds away while the showroom's catalogue is up.
        bool missionAside = false;
    };
    /// Which of the cards are up: a tall screen gives only those a place in its stack.
    struct Shown {
        bool mission = true, tracker = true, story = true, wanted = true, info = true, offer = false;
        bool carry = false, handPanel = false, placing = false, shopPanel = false, shopAsks = false;
        bool customer = false, browsing = false;
    };
    /// Where the cards go on a canvas of this size (in its own units).
    static Places placesFor(engine::Vec2 canvasSize, const Shown& shown);

private:
    void onStart() override { arrange(true); }
    void onAfterFrame() override { arrange(false); }
    void arrange(bool force);
    Shown shown() const;
    engine::Vec2 size_{0, 0};
    Shown shown_;
};

}  // namespace content::city
