#include <cmath>

#include <fmt/format.h>

#include "content/templates/walkers/walker_templates.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/theme.hpp"
#include "game/interface/minimap/minimap.hpp"
#include "game/player/walkers/camera_follow.hpp"
#include "game/player/walkers/mobile_controller.hpp"
#include "game/player/walkers/player_controller.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/walkers/walker_yards.hpp"

namespace yards {

using namespace engine;

namespace {

/// The simple joystick: a ring with its pivot at the lower left corner (the controller measures
/// from there) and the knob anchored at its middle.
GameObject& simpleJoystick(GameObject& canvas) {
    constexpr float kRing = 220, kKnob = 90;
    GameObject& ring = ui::makeElement(canvas, "Joystick");
    ring.tag = "Joystick";
    ui::rectOf(ring).place({0, 0}, {kRing, kRing}, {48, 48});
    ui::rectOf(ring).setPivot({0, 0});
    ui::rectOf(ring).setAnchoredPosition({48, 48});
    auto& bg = ring.add<ui::ImageView>();
    bg.color = ui::theme::current().card.withAlpha(0.45f);
    bg.cornerRadius = kRing * 0.5f;
    bg.outlineWidth = 2.5f;
    bg.outlineColor = Color(1, 1, 1, 0.25f);
    GameObject& knob = ui::makeElement(ring, "Knob");
    ui::rectOf(knob).place({0.5f, 0.5f}, {kKnob, kKnob});
    auto& k = knob.add<ui::ImageView>();
    k.color = Color(1, 1, 1, 0.85f);
    k.cornerRadius = kKnob * 0.5f;
    k.raycastTarget = false;
    ring.add<MobileController>();
    return ring;
}

/// The older minimap: a card at the top right with the yard's outline and a dot for the walker,
/// placed by where the walker stands between the yard's two far corners.
void yardMap(Scene& s, GameObject& canvas, GameObject& walker) {
    constexpr float kSize = 170;
    GameObject& card = ui::theme::card(canvas, "Yard Map", {kSize, kSize * 28 / 24});
    ui::rectOf(card).place({1, 1}, {kSize, kSize * 28 / 24}, {-28, -28});
    card.get<ui::ImageView>()->raycastTarget = false;
    // The map's far corner, and the marker, measured from the card's lower left corner.
    GameObject& end = ui::makeElement(card, "Yard Map End");
    ui::rectOf(end).place({0, 0}, {1, 1});
    ui::rectOf(end).setPivot({0, 0});
    ui::rectOf(end).setAnchoredPosition({kSize, kSize * 28 / 24});
    // The walls: the yard's outline from its south edge at z = -8 to the north wall.
    constexpr float kHeight = kSize * 28 / 24;
    GameObject& walls = ui::makeElement(card, "Yard Map Walls");
    ui::rectOf(walls).place({0, 0}, {kSize, kHeight * 24 / 28});
    ui::rectOf(walls).setPivot({0, 0});
    ui::rectOf(walls).setAnchoredPosition({0, kHeight * 4 / 28});
    auto& outline = walls.add<ui::ImageView>();
    outline.color = Color(1, 1, 1, 0.04f);
    outline.outlineWidth = 2;
    outline.outlineColor = Color(1, 1, 1, 0.45f);
    outline.cornerRadius = 4;
    outline.raycastTarget = false;
    GameObject& dot = ui::makeElement(card, "Yard Map Dot");
    ui::rectOf(dot).place({0, 0}, {16, 16});
    ui::rectOf(dot).setPivot({0.5f, 0.5f});
    auto& d = dot.add<ui::ImageView>();
    d.color = ui::theme::current().accent;
    d.cornerRadius = 8;
    d.raycastTarget = false;
    GameObject& origin = s.create("Yard Map Origin");
    origin.transform().setPosition({-12, 0, -12});
    GameObject& far = s.create("Yard Map Far Corner");
    far.transform().setPosition({12, 0, 16});
    auto& map = walker.add<Minimap>();
    map.playerInMap = &dot;
    map.map2dEnd = &end;
    map.map3dParent = &origin;
    map.map3dEnd = &far;
}

}  // namespace

void buildJoystickWalkerYard(Scene& s) {
    walkerCourtyard(s);
    GameObject& player = s.instantiate(content::joystickWalkerTemplate());
    // Behind and above, looking down at the walker; it keeps that offset however it turns.
    GameObject& eye = walkerEye(s, {0, 6.5f, -7.5f});
    eye.transform().setRotation(euler(38, 0, 0));
    auto& follow = eye.add<CameraFollow>();
    follow.target = &player;
    follow.smoothing = 5;

    GameObject& canvas = walkerCanvas(s);
    simpleJoystick(canvas);
    yardMap(s, canvas, player);
    auto& attack = ui::theme::iconButton(canvas, "Attack Button", "sports_kabaddi", 120);
    ui::rectOf(attack.gameObject()).place({1, 0}, {120, 120}, {-70, 70});
    ui::rectOf(attack.gameObject()).setPivot({0.5f, 0.5f});
    ui::rectOf(attack.gameObject()).setAnchoredPosition({-110, 110});
    auto& buttons = canvas.add<ButtonsUI>();
    Ref<ButtonsUI> b = &buttons;
    attack.onClick.subscribe(
        [b] {
            if (auto* x = b.get()) x->ClickButtonAttack();
        },
        &buttons);

    Ref<PlayerController> w = player.get<PlayerController>();
    Ref<Animator> anim = player.get<Animator>();
    walkerReadout(canvas, "Joystick walker", [w, anim]() -> std::string {
        PlayerController* c = w.get();
        Animator* a = anim.get();
        if (!c || !a) return "gone";
        const bool striking = a->currentStateInfo(0).isName("Attack") || a->nextStateInfo(0).isName("Attack");
        const Minimap* map = c->gameObject().get<Minimap>();
        const int across = map ? static_cast<int>(std::lround(map->normalized.x * 100)) : 0;
        const int up = map ? static_cast<int>(std::lround(map->normalized.y * 100)) : 0;
        return fmt::format("{}, facing {}, {}\nmap {}% across, {}% up",
                           a->getBool("Move") ? "moving" : "standing", compass(c->transform().forward()),
                           striking ? "striking" : "fists down", across, up);
    });
}

}  // namespace yards
