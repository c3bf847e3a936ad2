/*
 * Builds a courtyard where a character is driven by touch alone. A full-screen look pad and a
 * joystick share one canvas, and the character's input handler is switched to its mobile mode. A
 * readout on the same canvas shows where the view and the body point.
 */
#include <fmt/format.h>

#include "content/screens/weapons/weapon_hud.hpp"
#include "content/templates/second_character/second_character.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/walker/ui_virtual_joystick.hpp"
#include "yards/shooter/shooter_yard.hpp"
#include "yards/walkers/walker_yard_kit.hpp"

namespace yards {

using namespace engine;

namespace {

/// The thumb joystick her touch controls walk by: a ring, and a knob that follows the thumb.
void thumbStick(GameObject& canvas) {
    constexpr float kArea = 240, kKnob = 84;
    GameObject& area = ui::makeElement(canvas, "Joystick");
    ui::rectOf(area).place({0, 0}, {kArea, kArea}, {40 + kArea * 0.5f, 40 + kArea * 0.5f});
    ui::rectOf(area).setPivot({0.5f, 0.5f});
    // The position is set again because moving the pivot changes the point it refers to. With the
    // pivot central, 160 less the radius of 120 leaves a margin of 40.
    ui::rectOf(area).setAnchoredPosition({40 + kArea * 0.5f, 40 + kArea * 0.5f});
    auto& ring = area.add<ui::ImageView>();
    ring.color = ui::theme::current().card.withAlpha(0.42f);
    ring.cornerRadius = kArea * 0.5f;
    ring.outlineWidth = 2.5f;
    ring.outlineColor = Color(1, 1, 1, 0.2f);
    GameObject& knob = ui::makeElement(area, "Knob");
    ui::rectOf(knob).place({0.5f, 0.5f}, {kKnob, kKnob});
    auto& k = knob.add<ui::ImageView>();
    k.color = Color(1, 1, 1, 0.82f);
    k.cornerRadius = kKnob * 0.5f;
    // The knob lets touches through to the ring beneath it, which carries the joystick component.
    k.raycastTarget = false;
    auto& js = area.add<UIVirtualJoystick>();
    js.containerRect = &ui::rectOf(area);
    js.handleRect = &ui::rectOf(knob);
    // (240 - 84) / 2 = 78: at full reach the knob's edge, 42 further out, just meets the ring.
    js.joystickRange = (kArea - kKnob) * 0.5f;
}

}  // namespace

void buildTouchShooterYard(Scene& s) {
    walkerCourtyard(s);
    walkerEye(s, {0, 2, -4});
    GameObject& canvas = walkerCanvas(s);
    // Behind every control: the look pad her view turns by.
    GameObject& pad = ui::makeElement(canvas, "Look Pad");
    ui::rectOf(pad).stretch();
    // The image is fully transparent: it gives touches something to land on without being seen.
    pad.add<ui::ImageView>().color = Color(1, 1, 1, 0);
    pad.add<DVTouchLook>();
    // Made after the pad, so the stick lies over it.
    thumbStick(canvas);

    const content::SecondCharacter her = content::buildSecondCharacter(s, {0, 0, 0}, 0);
    auto* router = her.player->get<DVInputHandler>();
    router->_inputType = DVInputHandler::InputType::Mobile;
    // A finger's pixels turn the view about as far as the mouse's do.
    router->_touchSensitivity = 1.8f;
    content::buildShooterHud(canvas, *her.player);

    Ref<GameObject> who = her.player;
    // Without an aim camera this stays empty and the readout says "gone".
    Ref<VirtualCamera> view = her.aimCamera ? her.aimCamera->get<VirtualCamera>() : nullptr;
    walkerReadout(canvas, "Touch controls", [who, view]() -> std::string {
        // The readout runs long after this function has returned, so it holds handles and checks
        // them on each call.
        GameObject* p = who.get();
        VirtualCamera* v = view.get();
        if (!p || !v) return "gone";
        return fmt::format("view {}, facing {}", compass(euler(0, v->povHorizontal.value, 0) * kForward),
                           compass(p->transform().forward()));
    });
}

}  // namespace yards
