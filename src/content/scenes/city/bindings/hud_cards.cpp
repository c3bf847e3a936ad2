#include "content/scenes/city/bindings/hud_cards.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace content::city {

using namespace engine;

namespace {

// The HUD's own measures: its margin, the minimap's side, the status strip's foot on a wide
// screen and the status card's foot on a tall one, and the stick's touch area.
constexpr float kMargin = 32, kMinimap = 212;
constexpr float kStripFoot = 102, kStatusCardFoot = 498;
constexpr float kStickTop = 24 + 250;
constexpr float kGap = 12;
constexpr Vec2 kMission{340, 86}, kTracker{360, 118}, kStory{460, 220};

}  // namespace

HudCards::Places HudCards::placesFor(Vec2 size) {
    Places p;
    p.mission.size = kMission;
    p.tracker.size = kTracker;
    p.story.size = kStory;
    if (size.y > size.x) {
        // Tall: one column under the status card, the stick below it.
        float y = kStatusCardFoot + kGap;
        p.mission.at = {24, -y};
        y += kMission.y + kGap;
        p.tracker.at = {24, -y};
        y += kTracker.y + kGap;
        p.story.at = {24, -y};
        return p;
    }
    // Wide: the mission line under the minimap (its band clears the stick even on a short
    // screen), the tracker and the story in a row under the status strip, on the quests' canvas
    // that the console's panel still covers.
    p.mission.at = {24, -(kMargin + kMinimap + kGap)};
    const float row = kStripFoot + kGap;
    const float left = kMargin + kMinimap + 20;
    p.tracker.at = {left, -row};
    p.story.at = {left + kTracker.x + kGap, -row};
    return p;
}

void HudCards::arrange(bool force) {
    GameObject* c = canvas.get();
    if (!c) return;
    const auto* cv = c->get<ui::Canvas>();
    // From the screen itself, as the status strip does: the canvas learns its size only when
    // next drawn.
    Vec2 size = cv ? cv->size() : Vec2(1280, 720);
    if (auto* sys = engine::runtime().findSystem<ui::UiSystem>(); sys && cv) {
        const Vec2 screen(sys->screenSize());
        const float k = ui::Canvas::scaleFor(screen, cv->referenceResolution, cv->matchWidthOrHeight);
        if (k > 0) size = screen / k;
    }
    if (!force && size == size_) return;
    size_ = size;
    const Places p = placesFor(size);
    auto put = [](GameObject* card, const Place& at) {
        if (card) ui::rectOf(*card).place({0, 1}, at.size, at.at);
    };
    put(mission.get(), p.mission);
    put(tracker.get(), p.tracker);
    put(story.get(), p.story);
}

}  // namespace content::city
