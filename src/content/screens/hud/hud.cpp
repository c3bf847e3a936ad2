/*
 * Builds the on-foot controls on one canvas and binds them to the parts found on the player.
 * Moving, looking and jumping pass through a `UICanvasControllerInput` on the canvas, which holds
 * the player's input record; sprint calls the record directly, and interact calls the interaction
 * ray. Player parts are looked up once, during the build, so they must be on the player
 * beforehand; a missing record, camera or ray leaves its control unbound. The look pad is created
 * first, so that the other controls lie above it and get their touches before it does.
 */
#include "content/screens/hud/hud.hpp"

#include "content/screens/hud/interact_prompt.hpp"
#include "engine/ui/theme.hpp"
#include "game/player/input/trailkit_inputs.hpp"
#include "game/player/interaction/zt4_interacter.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "game/player/walker/touch_field.hpp"
#include "game/player/walker/ui_canvas_controller_input.hpp"
#include "game/player/walker/ui_virtual_button.hpp"
#include "game/player/walker/ui_virtual_joystick.hpp"
#include "game/player/walker/ui_virtual_touch_zone.hpp"

namespace content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Gap between the controls and the screen edges, in canvas units.
constexpr float kMargin = 32;

/// A round picture: a filled circle with a soft rim.
ui::ImageView& disc(GameObject& o, float diameter, Color fill, Color rim, float rimWidth) {
    // Half the diameter as corner radius turns a square into a circle, so the caller must size the
    // element to the same diameter.
    auto& img = o.add<ui::ImageView>();
    img.color = fill;
    img.cornerRadius = diameter * 0.5f;
    img.outlineWidth = rimWidth;
    img.outlineColor = rim;
    return img;
}

/// Where the right thumb's buttons sit: round the jump button at the corner, on an arc of this
/// radius, at angles counted from straight left.
Vec2 onArc(float degreesFromLeft, float radius) {
    // Offsets are from the bottom-right corner, so x is negative. With a margin of 32 and a
    // diameter of 128 the jump button's centre is (-96, 96).
    const Vec2 jump{-(kMargin + kJumpDiameter * 0.5f), kMargin + kJumpDiameter * 0.5f};
    const float a = degreesFromLeft * engine::kDeg2Rad;
    // At radius 168, 0 degrees gives (-264, 96), 45 gives about (-215, 215) and 90 gives (-96,
    // 264).
    return jump + Vec2(-std::cos(a), std::sin(a)) * radius;
}

// A drag here has two outlets: the touch zone sends its output to `forward`, and the touch field
// is handed to the camera, if the player has one.
GameObject& lookPad(GameObject& canvas, CineVirtualCamera* camera, UICanvasControllerInput& forward) {
    GameObject& pad = ui::makeElement(canvas, "Look Pad");
    ui::rectOf(pad).stretch();
    // Invisible, but it takes every touch the controls above it do not.
    pad.add<ui::ImageView>().color = Color(1, 1, 1, 0);
    GameObject& marker = ui::makeElement(pad, "Look Marker");
    ui::rectOf(marker).place({0.5f, 0.5f}, {88, 88});
    // The marker must let touches through, or a drag starting on it would miss the pad underneath.
    disc(marker, 88, Color(1, 1, 1, 0.05f), Color(1, 1, 1, 0.22f), 2).raycastTarget = false;
    auto& zone = pad.add<UIVirtualTouchZone>();
    zone.containerRect = &ui::rectOf(pad);
    zone.handleRect = &ui::rectOf(marker);
    zone.touchZoneOutputEvent.subscribe([&forward](Vec2 v) { forward.VirtualLookInput(v); }, &forward);
    auto& field = pad.add<TouchField>();
    if (camera) camera->touchField = &field;
    return pad;
}

// Builds three nested elements: an invisible area that takes the touch and carries the joystick
// part, the visible ring, and the knob that the part moves. Ring and knob ignore touches so that
// the area receives them.
GameObject& joystick(GameObject& canvas, UICanvasControllerInput& forward) {
    // The touch area is wider than the ring: a thumb that lands a little off still steers.
    constexpr float kArea = 250, kRing = 196, kKnob = 86;
    GameObject& area = ui::makeElement(canvas, "Joystick");
    ui::rectOf(area).place({0, 0}, {kArea, kArea}, {kMargin - 8, kMargin - 8});
    area.add<ui::ImageView>().color = Color(1, 1, 1, 0);
    GameObject& ring = ui::makeElement(area, "Ring");
    ui::rectOf(ring).place({0.5f, 0.5f}, {kRing, kRing});
    auto& r = disc(ring, kRing, ui::theme::current().card.withAlpha(0.42f), Color(1, 1, 1, 0.2f), 2.5f);
    r.raycastTarget = false;
    r.shadowColor = Color(0, 0, 0, 0.18f);
    GameObject& knob = ui::makeElement(ring, "Knob");
    ui::rectOf(knob).place({0.5f, 0.5f}, {kKnob, kKnob});
    auto& k = disc(knob, kKnob, Color(1, 1, 1, 0.82f), Color(1, 1, 1, 0.95f), 1.5f);
    k.raycastTarget = false;
    k.shadowColor = Color(0, 0, 0, 0.35f);
    k.shadowSoftness = 10;
    auto& js = area.add<UIVirtualJoystick>();
    // Measured from the middle of the area: its pivot is set to the centre after placing.
    ui::rectOf(area).setPivot({0.5f, 0.5f});
    // With the pivot in the middle the position now means the centre, so it is set again: 32 - 8 +
    // 125 = 149 on both axes. The 250-unit area then runs from 24 to 274.
    ui::rectOf(area).setAnchoredPosition({kMargin - 8 + kArea * 0.5f, kMargin - 8 + kArea * 0.5f});
    js.containerRect = &ui::rectOf(area);
    js.handleRect = &ui::rectOf(knob);
    // (196 - 86) / 2 = 55 brings the knob's edge to the ring's edge; 8 more lets it lean slightly
    // over the rim, 63 in all.
    js.joystickRange = (kRing - kKnob) * 0.5f + 8;
    js.joystickOutputEvent.subscribe([&forward](Vec2 v) { forward.VirtualMoveInput(v); }, &forward);
    return area;
}

/// A round thumb button at a place from the bottom-right corner, with the walker's button part
/// on it for its events.
GameObject& thumbButton(GameObject& canvas, const char* name, const char* iconName, float diameter, Vec2 at,
                        ui::theme::ButtonKind kind = ui::theme::ButtonKind::Secondary) {
    auto& b = ui::theme::iconButton(canvas, name, iconName, diameter, kind);
    ui::rectOf(b.gameObject()).place({1, 0}, {diameter, diameter}, at);
    // `at` is the button's centre, as `onArc` gives it. With the pivot left in the corner, a
    // 100-unit button would sit 50 units off on both axes.
    ui::rectOf(b.gameObject()).setPivot({0.5f, 0.5f});
    ui::rectOf(b.gameObject()).setAnchoredPosition(at);
    b.gameObject().add<UIVirtualButton>();
    return b.gameObject();
}

GameObject& topButton(GameObject& canvas, const char* name, const char* iconName, float fromRight) {
    auto& b = ui::theme::iconButton(canvas, name, iconName, kTopDiameter);
    ui::rectOf(b.gameObject()).place({1, 1}, {kTopDiameter, kTopDiameter}, {-fromRight, -kMargin});
    return b.gameObject();
}

GameObject& minimapFrame(GameObject& canvas) {
    constexpr float kSize = 212;
    GameObject& frame = ui::theme::card(canvas, "Minimap", {kSize, kSize});
    ui::rectOf(frame).place({0, 1}, {kSize, kSize}, {kMargin, -kMargin});
    // The map does not take touches: a drag that starts on it still turns the view.
    frame.get<ui::ImageView>()->raycastTarget = false;
    return frame;
}

}  // namespace

// Returns plain pointers to objects that belong to the scene; the struct owns nothing and must not
// be used after the scene is gone.
Hud buildHud(engine::Scene& scene, GameObject& player) {
    Hud hud;
    GameObject& canvas = ui::theme::canvas(scene, "HUD Canvas", 10);
    hud.canvas = &canvas;
    auto& forward = canvas.add<UICanvasControllerInput>();
    auto* record = player.get<TrailkitInputs>();
    forward.trailkitInputs = record;

    hud.lookPad = &lookPad(canvas, player.get<CineVirtualCamera>(), forward);
    hud.minimap = &minimapFrame(canvas);
    hud.joystick = &joystick(canvas, forward);

    using Kind = ui::theme::ButtonKind;
    // Leaves 168 - 64 - 50 = 54 units between the jump button's rim and those around it.
    // Neighbours 45 degrees apart have centres about 129 units apart, so 100-unit buttons keep
    // some 29 units between them.
    constexpr float kArc = 168;
    // A radius of 0 yields the centre of the arc itself, whatever the angle.
    hud.jump = &thumbButton(canvas, "Jump Button", "expand_less", kJumpDiameter, onArc(0, 0), Kind::Primary);
    // Jump listens to the button's state, so its input gets a bool for down or up; sprint and
    // interact act on a completed click instead.
    hud.jump->get<UIVirtualButton>()->buttonStateOutputEvent.subscribe(
        [&forward](bool on) { forward.VirtualJumpInput(on); }, &forward);

    hud.sprint = &thumbButton(canvas, "Sprint Button", "directions_run", kThumbDiameter, onArc(0, kArc));
    if (record) {
        if (GameObject* icon = hud.sprint->child("Icon")) record->sprintImage = icon->get<ui::Graphic>();
        hud.sprint->get<UIVirtualButton>()->buttonClickOutputEvent.subscribe(
            [record] { record->SprintMode(); }, record);
    }

    hud.attack = &thumbButton(canvas, "Attack Button", "sports_kabaddi", kThumbDiameter, onArc(45, kArc));
    hud.interact = &thumbButton(canvas, "Interact Button", "touch_app", kThumbDiameter, onArc(90, kArc));
    // Straight above the interact button: the centres are 136 apart, which leaves 36 units between
    // the two.
    hud.enter = &thumbButton(canvas, "Enter Button", "directions_car", kThumbDiameter, onArc(90, kArc + 136));
    auto* ray = player.get<ZT4_Interacter>();
    if (ray)
        hud.interact->get<UIVirtualButton>()->buttonClickOutputEvent.subscribe([ray] { ray->InterectBTN(); },
                                                                               ray);
    // Sits on the canvas and not on the button, because the prompt must be able to show the button
    // again after hiding it. With no ray on the player the button simply stays hidden.
    auto& prompt = canvas.add<InteractPrompt>();
    prompt.interacter = ray;
    prompt.button = hud.interact;
    hud.prompt = &prompt;

    hud.menu = &topButton(canvas, "Menu Button", "menu", kMargin);
    // The phone's right edge is 32 + 76 + 40 = 148 from the screen's edge, 40 units clear of the
    // menu button, which ends at 108.
    hud.phone = &topButton(canvas, "Phone Button", "phone", kMargin + kTopDiameter + 40);
    for (GameObject* hidden : {hud.interact, hud.attack, hud.enter, hud.phone, hud.menu})
        hidden->setActive(false);
    return hud;
}

}  // namespace content
