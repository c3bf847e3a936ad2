#include "content/screens/quests/quest_screens.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/theme.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/hubs/game_manager.hpp"

namespace content::screens {

using namespace engine;
using namespace engine::ui;

namespace {

struct Panel {
    GameObject* card;
    Label* title;
    Label* about;
    Label* reward;
};

/// A card with a title, a description and a reward line, buttons along its foot.
Panel offerCard(GameObject& parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 at) {
    GameObject& card = theme::card(parent, name, size);
    rectOf(card).place(anchor, size, at);
    Label& title = theme::label(card, name + " Title", "", 32);
    rectOf(title.gameObject()).place({0, 1}, {size.x - 56, 42}, {28, -22});
    Label& about = theme::label(card, name + " Description", "", 22);
    rectOf(about.gameObject()).place({0, 1}, {size.x - 56, 70}, {28, -70});
    about.color = theme::current().textMuted;
    Label& reward = theme::label(card, name + " Reward", "", 28);
    rectOf(reward.gameObject()).place({0, 1}, {size.x - 56, 36}, {28, -146});
    reward.color = theme::current().gain;
    card.setActive(false);
    return {&card, &title, &about, &reward};
}

Button& footButton(GameObject& card, const std::string& name, const std::string& text, theme::ButtonKind kind,
                   std::string_view icon, float x) {
    Button& b = theme::button(card, name, text, kind, icon, {190, 60});
    rectOf(b.gameObject()).place({0.5f, 0}, {190, 60}, {x, 24});
    return b;
}

/// Keeps the marker's distance on the screen: under the icon, or over it when the icon is held
/// at the foot of the screen.
class ReadoutBeside : public Component {
public:
    Ref<GameObject> readout;

private:
    void onAfterFrame() override {
        GameObject* r = readout.get();
        if (!r) return;
        const bool low = rectOf(gameObject()).anchoredPosition().y < 80;
        if (low == low_ && placed_) return;
        rectOf(*r).place({0.5f, low ? 1.0f : 0.0f}, {120, 30}, {0, low ? 32.0f : -32.0f});
        low_ = low;
        placed_ = true;
    }
    bool low_ = false, placed_ = false;
};

}  // namespace

// Over the HUD and under the panels: a modal panel's dimming covers the quests, and is closed
// first.
GameObject& buildQuestCanvas(Scene& scene) { return theme::canvas(scene, "Quest Canvas", 18); }

void buildStoryPanel(GameObject& canvas, QuestGiver& giver) {
    // Its place and width are the screen's to give (the city's cards keep clear of one another):
    // the title and the story stretch with the card, the reward and the button share its foot.
    Panel p = offerCard(canvas, "Story Quest", {460, 220}, {0, 0.5f}, {24, 0});
    auto across = [](Label& l, float top, float height) {
        rectOf(l.gameObject())
            .setAnchors({0, 1}, {1, 1})
            .setPivot({0, 1})
            .setOffsets({28, -top - height}, {-28, -top});
    };
    across(*p.title, 18, 42);
    p.title->style.wrap = false;
    p.title->style.bestFit = true;
    p.title->style.minSize = 20;
    across(*p.about, 64, 78);
    p.about->style.bestFit = true;
    p.about->style.minSize = 16;
    rectOf(p.reward->gameObject()).place({0, 0}, {120, 40}, {28, 26});
    QuestGiver* g = &giver;
    Button& close =
        footButton(*p.card, "Close Story Quest", "Got it", theme::ButtonKind::Primary, "check", 0);
    rectOf(close.gameObject()).place({1, 0}, {170, 56}, {-22, 20});
    close.onClick.subscribe([g] { g->CloseQuestWindow(); }, g);
    giver.QuestPanelUI = p.card->ref();
    giver.questTitleTEXT = p.title;
    giver.questDesTEXT = p.about;
    giver.quesRewardMoneyTEXT = p.reward;
}

void buildHubQuestScreens(GameObject& canvas, GameManager& hub) {
    // The tracker sits under the minimap, out of the thumbs' way.
    GameObject& tracker = theme::card(canvas, "Current Quest", {360, 118});
    rectOf(tracker).place({0, 1}, {360, 118}, {24, -262});
    Label& title = theme::label(tracker, "Current Quest Title", "", 24);
    rectOf(title.gameObject()).place({0, 1}, {250, 32}, {18, -12});
    Label& about = theme::label(tracker, "Current Quest Description", "", 18);
    rectOf(about.gameObject()).place({0, 1}, {324, 54}, {18, -48});
    about.color = theme::current().textMuted;
    Label& count = theme::label(tracker, "Current Quest Progress", "", 26, HAlign::Right);
    rectOf(count.gameObject()).place({1, 1}, {80, 32}, {-18, -12});
    count.color = theme::current().accent;
    tracker.setActive(false);
    hub.QuestPanel = tracker.ref();
    hub.questTitleText = &title;
    hub.questDes = &about;
    hub.questQuantityText = &count;

    GameObject& offer = theme::card(canvas, "Fare Offer", {440, 236});
    rectOf(offer).place({0.5f, 0}, {440, 236}, {120, 24});
    Label& heading = theme::label(offer, "Fare Offer Title", "A fare is waiting", 30);
    rectOf(heading.gameObject()).place({0, 1}, {384, 40}, {28, -20});
    Label& pasCaption = theme::label(offer, "Passengers Caption", "Passengers", 22);
    rectOf(pasCaption.gameObject()).place({0, 1}, {200, 30}, {28, -72});
    pasCaption.color = theme::current().textMuted;
    Label& pas = theme::label(offer, "Passenger Count", "", 24, HAlign::Right);
    rectOf(pas.gameObject()).place({1, 1}, {180, 30}, {-28, -72});
    Label& locCaption = theme::label(offer, "Destination Caption", "Destination", 22);
    rectOf(locCaption.gameObject()).place({0, 1}, {200, 30}, {28, -106});
    locCaption.color = theme::current().textMuted;
    Label& loc = theme::label(offer, "Destination", "", 24, HAlign::Right);
    rectOf(loc.gameObject()).place({1, 1}, {220, 30}, {-28, -106});
    loc.color = theme::current().accent;
    GameManager* h = &hub;
    footButton(offer, "Accept Fare", "Accept", theme::ButtonKind::Gain, "check", -102)
        .onClick.subscribe([h] { h->OnAcceptPassenger(); }, h);
    footButton(offer, "Decline Fare", "Decline", theme::ButtonKind::Refusal, "close", 102)
        .onClick.subscribe([h] { h->OnCancelRickshawUI(); }, h);
    offer.setActive(false);
    hub.Rickshaw_P = offer.ref();
    hub.TotalPas_T = &pas;
    hub.Location_T = &loc;
}

void buildGarbageScreens(GameObject& canvas, CollectorJob& job, GarbageEvent& badge) {
    Panel p = offerCard(canvas, "Garbage Job", {440, 270}, {0.5f, 0}, {120, 24});
    CollectorJob* j = &job;
    footButton(*p.card, "Take the Job", "Take the job", theme::ButtonKind::Gain, "check", -102)
        .onClick.subscribe([j] { j->AcceptQuest(); }, j);
    footButton(*p.card, "Not Now", "Not now", theme::ButtonKind::Secondary, "close", 102)
        .onClick.subscribe([j] { j->QuestPanelOff(); }, j);
    job.QuestPanelUI = p.card->ref();
    job.questTitleTEXT = p.title;
    job.questDesTEXT = p.about;
    job.quesRewardMoneyTEXT = p.reward;

    // Under the quest tracker, on the left.
    GameObject& chip = theme::card(canvas, "Garbage Badge", {300, 56});
    rectOf(chip).place({0, 1}, {300, 56}, {24, -390});
    Label& icon = theme::icon(chip, "Garbage Badge Icon", "delete", 30, theme::current().accent);
    rectOf(icon.gameObject()).place({0, 0.5f}, {40, 40}, {14, 0});
    Label& text = theme::label(chip, "Garbage Badge Text", "On the garbage round", 22);
    rectOf(text.gameObject()).place({0, 0.5f}, {240, 32}, {58, 0});
    chip.setActive(false);
    badge.UI = chip.ref();

    // The introduction: the picture framed top and bottom, with a caption, like a film. A canvas
    // of its own, as it is shown while the others are put away.
    GameObject& overlay = theme::canvas(canvas.scene(), "Introduction", 35);
    for (float edge : {0.0f, 1.0f}) {
        GameObject& band = canvas.scene().create(edge > 0 ? "Top Band" : "Bottom Band", &overlay.transform());
        rectOf(band).setAnchors({0, edge}, {1, edge}).setPivot({0.5f, edge});
        rectOf(band).setSize({0, 96});
        band.add<ImageView>().color = Color(0, 0, 0, 0.85f);
    }
    Label& caption = theme::label(overlay, "Introduction Caption", "The Garbage Man", 30, HAlign::Center);
    rectOf(caption.gameObject()).place({0.5f, 0}, {600, 44}, {0, 26});
    caption.color = theme::current().accent;
    overlay.setActive(false);
    job.short1 = overlay.ref();
}

MissionWaypoint& buildMarker(GameObject& canvas, Camera& eye, QuestGiver& giver) {
    // The marker points into the town, so it lies on the town and under the HUD: a far target
    // near the top of the view slips under the readings and the cards rather than over them.
    GameObject& under = theme::canvas(canvas.scene(), "Marker Canvas", 5);
    GameObject& layer = canvas.scene().create("Marker Layer", &under.transform());
    rectOf(layer).stretch();
    GameObject& marker = canvas.scene().create("Target Marker", &layer.transform());
    rectOf(marker).place({0, 0}, {64, 64});
    auto& disc = marker.add<ImageView>();
    disc.color = theme::current().accent;
    disc.cornerRadius = 32;
    disc.shadowColor = theme::current().shadow;
    disc.shadowSoftness = 12;
    Label& pin = theme::icon(marker, "Marker Icon", "place", 40, theme::current().onAccent);
    rectOf(pin.gameObject()).place({0.5f, 0.5f}, {44, 44});
    Label& meter = theme::label(marker, "Marker Distance", "", 22, HAlign::Center);
    rectOf(meter.gameObject()).place({0.5f, 0}, {120, 30}, {0, -32});
    meter.shadowColor = Color(0, 0, 0, 0.8f);
    marker.add<ReadoutBeside>().readout = meter.gameObject().ref();
    layer.setActive(false);

    auto& waypoint = eye.gameObject().add<MissionWaypoint>();
    waypoint.Shop_img = &disc;
    waypoint.Shop_meter = &meter;
    giver.missionWaypoint = &waypoint;
    giver.waypointMarkerUI = layer.ref();
    return waypoint;
}

}  // namespace content::screens
