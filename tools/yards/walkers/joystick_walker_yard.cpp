#include <cmath>

#include <fmt/format.h>

#include "content/art/town/paint.hpp"
#include "content/templates/walkers/walker_templates.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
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

/// The yard from above, painted once at eight pixels a metre over its 24 x 28 m: paving, the
/// three walls in their plaster colours, the platform, the crates, and rings at the four spots.
ui::SpritePtr yardPicture() {
    constexpr float kPx = 8;
    constexpr int kW = static_cast<int>(24 * kPx), kH = static_cast<int>(28 * kPx);
    Image img(kW, kH, content::art::paintHex(0x9f978a));
    content::art::Canvas c(img);
    // Flagstones: a faint grid with each stone a little lighter or darker.
    c.shade([](int x, int y, Color cur) {
        const int sx = x / 16, sy = y / 16;
        const bool joint = x % 16 == 0 || y % 16 == 0;
        return joint ? content::art::shadeBy(cur, 0.82f)
                     : content::art::shadeBy(cur, 0.94f + 0.1f * content::art::hash01(sx, sy, 7));
    });
    const auto px = [](float x, float z) { return Vec2((x + 12) * kPx, (16 - z) * kPx); };
    const auto box = [&](Vec3 at, Vec3 size, Color col) {
        const Vec2 a = px(at.x - size.x / 2, at.z + size.z / 2), b = px(at.x + size.x / 2, at.z - size.z / 2);
        c.rect(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
               static_cast<int>(std::ceil(b.x)), static_cast<int>(std::ceil(b.y)), col);
    };
    // The same walls, platform and crates the courtyard is built of, a little thicker to read.
    box({0, 0, 16}, {24, 0, 2.4f}, content::art::paintHex(0xd9a45b));
    box({-12, 0, 4}, {2.4f, 0, 24}, content::art::paintHex(0xc98f8a));
    box({12, 0, 4}, {2.4f, 0, 24}, content::art::paintHex(0x9cc7b0));
    box({-7, 0, 9}, {4, 0, 3}, content::art::paintHex(0x8a6442));
    box({-7, 0, 9}, {3.4f, 0, 2.4f}, content::art::paintHex(0xa57a52));
    for (Vec3 at : {Vec3(6, 0, 10), Vec3(7.2f, 0, 10.3f)})
        box(at, {1.0f, 0, 1.0f}, content::art::paintHex(0x7a5a3a));
    for (Vec2 spot : {Vec2(0, 6), Vec2(6, 0), Vec2(-6, 0), Vec2(0, -6)}) {
        const Vec2 q = px(spot.x, spot.y);
        c.ellipse(q.x, q.y, 6, 6, content::art::paintHex(0xffffff, 0.7f));
        c.ellipse(q.x, q.y, 3.5f, 3.5f, content::art::paintHex(0x6b6355));
    }
    // Open to the south, where the paving runs on past the walls' ends.
    c.rect(0, kH - static_cast<int>(4 * kPx), kW, kH, content::art::paintHex(0xffffff, 0.12f));
    return ui::Sprite::whole(std::make_shared<Texture>(std::move(img)));
}

/// The older minimap: a card at the top right with the yard painted from above and a dot for
/// the walker, placed by where the walker stands between the yard's two far corners.
void yardMap(Scene& s, GameObject& canvas, GameObject& walker) {
    constexpr float kSize = 170;
    constexpr float kHeight = kSize * 28 / 24;
    GameObject& card = ui::theme::card(canvas, "Yard Map", {kSize, kHeight});
    ui::rectOf(card).place({1, 1}, {kSize, kHeight}, {-28, -28});
    card.get<ui::ImageView>()->raycastTarget = false;
    // The map's far corner, and the marker, measured from the card's lower left corner.
    GameObject& end = ui::makeElement(card, "Yard Map End");
    ui::rectOf(end).place({0, 0}, {1, 1});
    ui::rectOf(end).setPivot({0, 0});
    ui::rectOf(end).setAnchoredPosition({kSize, kHeight});
    // The picture fills the card, so its metres line up with the marker's.
    GameObject& picture = ui::makeElement(card, "Yard Map Picture");
    ui::rectOf(picture).place({0, 0}, {kSize, kHeight});
    ui::rectOf(picture).setPivot({0, 0});
    ui::rectOf(picture).setAnchoredPosition({0, 0});
    auto& image = picture.add<ui::ImageView>();
    image.sprite = yardPicture();
    image.raycastTarget = false;
    GameObject& frame = ui::makeElement(card, "Yard Map Frame");
    ui::rectOf(frame).place({0, 0}, {kSize, kHeight});
    ui::rectOf(frame).setPivot({0, 0});
    ui::rectOf(frame).setAnchoredPosition({0, 0});
    auto& outline = frame.add<ui::ImageView>();
    outline.color = Color(1, 1, 1, 0);
    outline.outlineWidth = 3;
    outline.outlineColor = ui::theme::current().card.withAlpha(0.9f);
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
