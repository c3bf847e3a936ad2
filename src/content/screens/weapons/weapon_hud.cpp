/*
 * Lays out two sets of weapon widgets and hands them to the code that drives them. buildShooterHud
 * hangs everything under one stretched root: the crosshair, a DVUIManager with its pick-up prompt
 * and four weapon panels, and the thumb buttons, which act through the names of their
 * DVVirtualButton components. The controller then receives the crosshair's rectangle.
 * buildRiggedGunHud makes a single card and puts its labels and icons straight into the shooter's
 * fields. Positions are an anchor from 0 to 1, with y upward, plus a size and an offset.
 */
#include "content/screens/weapons/weapon_hud.hpp"

#include <cmath>
#include <string>

#include "content/screens/hud/hud.hpp"
#include "engine/ui/theme.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/shooter/dv_third_person_controller.hpp"
#include "game/player/shooter/vantor_shooter.hpp"
#include "game/player/weapons/dv_ui.hpp"

namespace content {

namespace ui = engine::ui;
namespace dv = Dorvane::ThirdPersonController;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Gap to the screen's edges, shared by the panels and the thumb buttons so that both line up with
// the same border.
constexpr float kMargin = 32;

/// Four short ticks at the edges of the spread, and a dot in the middle.
GameObject& crosshair(GameObject& parent) {
    // The ticks are anchored to the edges of this rectangle, so resizing it moves them apart or
    // together without changing their own size. That is why the controller needs only the
    // rectangle, and why the same shape also serves as the mark on the fire button.
    GameObject& c = ui::makeElement(parent, "Crosshair");
    ui::rectOf(c).place({0.5f, 0.5f}, {36, 36});
    const Color white(1, 1, 1, 0.92f);
    auto tick = [&](const char* name, Vec2 anchor, Vec2 size) {
        GameObject& t = ui::makeElement(c, name);
        ui::rectOf(t).place(anchor, size);
        auto& img = t.add<ui::ImageView>();
        img.color = white;
        img.cornerRadius = 1.5f;
        img.shadowColor = Color(0, 0, 0, 0.5f);
        img.shadowOffset = {0, 0};
        img.shadowSoftness = 3;
        // A tick must not take touches, since it may lie over a button, as it does on the fire
        // button.
        img.raycastTarget = false;
    };
    tick("Top", {0.5f, 1}, {3, 11});
    tick("Bottom", {0.5f, 0}, {3, 11});
    tick("Left", {0, 0.5f}, {11, 3});
    tick("Right", {1, 0.5f}, {11, 3});
    tick("Dot", {0.5f, 0.5f}, {4, 4});
    return c;
}

// Builds one slot's card against the right edge; y is the offset from the top, so lower panels
// have more negative values. With counts false no label is made and ItemText keeps its default,
// which is how the melee slot goes without rounds.
dv::DVItemUI weaponPanel(GameObject& parent, const char* name, float y, bool counts) {
    GameObject& card = ui::theme::card(parent, name, {196, 70});
    ui::rectOf(card).place({1, 1}, {196, 70}, {-kMargin, y});
    dv::DVItemUI out;
    out.UIPanel = &card;
    GameObject& pic = ui::makeElement(card, "Picture");
    ui::rectOf(pic).place({0, 0.5f}, {108, 48}, {10, 0});
    auto& img = pic.add<ui::ImageView>();
    img.preserveAspect = true;
    img.raycastTarget = false;
    out.ItemImage = &img;
    if (counts) {
        auto& l = ui::theme::label(card, "Rounds", "0/0", 24, ui::HAlign::Right);
        ui::rectOf(l.gameObject()).place({1, 0.5f}, {80, 40}, {-12, 0});
        l.style.bold = true;
        out.ItemText = &l;
    }
    return out;
}

// The prompt sits at the bottom middle. Its hint is fixed text, while the picture and the name
// start empty and are handed out in the returned record to be filled in.
dv::DVItemUI pickUpPrompt(GameObject& parent) {
    GameObject& card = ui::theme::card(parent, "Pick Up Prompt", {300, 76});
    ui::rectOf(card).place({0.5f, 0}, {300, 76}, {0, 190});
    dv::DVItemUI out;
    out.UIPanel = &card;
    GameObject& pic = ui::makeElement(card, "Picture");
    ui::rectOf(pic).place({0, 0.5f}, {110, 52}, {12, 0});
    auto& img = pic.add<ui::ImageView>();
    img.preserveAspect = true;
    img.raycastTarget = false;
    out.ItemImage = &img;
    auto& hint = ui::theme::label(card, "Hint", "E  pick up", 18, ui::HAlign::Left);
    ui::rectOf(hint.gameObject()).place({0, 0}, {160, 26}, {132, 8});
    hint.color = ui::theme::current().accent;
    auto& l = ui::theme::label(card, "Item Name", "", 24, ui::HAlign::Left);
    ui::rectOf(l.gameObject()).place({0, 1}, {160, 36}, {132, -6});
    l.style.bold = true;
    out.ItemText = &l;
    return out;
}

/// A round thumb button that presses a virtual button of the shooter's input.
GameObject& shooterButton(GameObject& parent, const char* name, const char* iconName, const char* virtualName,
                          float diameter, Vec2 at,
                          ui::theme::ButtonKind kind = ui::theme::ButtonKind::Secondary) {
    auto& b = ui::theme::iconButton(parent, name, iconName, diameter, kind);
    ui::rectOf(b.gameObject()).place({1, 0}, {diameter, diameter});
    // With the pivot in the middle, the position names the button's centre, so buttons of
    // different diameters can share one arc.
    ui::rectOf(b.gameObject()).setPivot({0.5f, 0.5f});
    ui::rectOf(b.gameObject()).setAnchoredPosition(at);
    b.gameObject().add<DVVirtualButton>().name = virtualName;
    return b.gameObject();
}

/// A small numbered switch button in a row under the HUD's readings, right of the middle where
/// the wanted card shows and left of the weapon panels.
GameObject& switchButton(GameObject& parent, int n) {
    const std::string name = "Switch " + std::to_string(n) + " Button";
    auto& b =
        ui::theme::button(parent, name, std::to_string(n), ui::theme::ButtonKind::Secondary, {}, {60, 60});
    // The row starts 180 right of the middle and steps by 64: the four offsets are 180, 244, 308
    // and 372, leaving 4 between buttons 60 wide.
    ui::rectOf(b.gameObject()).place({0.5f, 1}, {60, 60}, {180.0f + static_cast<float>(n - 1) * 64.0f, -120});
    b.gameObject().add<DVVirtualButton>().name = "Switch" + std::to_string(n);
    return b.gameObject();
}

}  // namespace

// A character without the controller still gets the whole HUD; only the crosshair's binding is
// left out.
ShooterHud buildShooterHud(GameObject& canvas, GameObject& her) {
    ShooterHud out;
    GameObject& root = ui::makeElement(canvas, "Shooter HUD");
    ui::rectOf(root).stretch();
    out.root = &root;
    GameObject& cross = crosshair(root);
    out.crosshair = &cross;

    auto& display = root.add<dv::DVUIManager>();
    display._itemPickUpUI = pickUpPrompt(root);
    // The four weapon panels share this parent, so they can be shown or hidden as one; the pick-up
    // prompt is a child of the root and is not affected.
    GameObject& panels = ui::makeElement(root, "Weapon Panels");
    ui::rectOf(panels).stretch();
    display._weaponPanels = &panels;
    // Panels are 70 high and 78 apart, which leaves 8 between them: the offsets from the top are
    // -122, -200, -278 and -356.
    display._primaryWeaponUI1 = weaponPanel(panels, "Primary 1 Panel", -kMargin - 90, true);
    display._primaryWeaponUI2 = weaponPanel(panels, "Primary 2 Panel", -kMargin - 168, true);
    display._secondaryWeaponUI = weaponPanel(panels, "Secondary Panel", -kMargin - 246, true);
    display._meleeWeaponUI = weaponPanel(panels, "Melee Panel", -kMargin - 324, false);

    // Round the jump button at the corner, as his thumb buttons are: fire the largest and
    // nearest the thumb, reload and pick-up further round; the switches along the top.
    using Kind = ui::theme::ButtonKind;
    // Centre of a button kJumpDiameter across whose right and lower edges lie kMargin from the
    // screen's, measured from the bottom right corner.
    const Vec2 corner{-(kMargin + kJumpDiameter * 0.5f), kMargin + kJumpDiameter * 0.5f};
    // Zero degrees points straight left of the corner button and 90 straight up. For example, (8,
    // 178) lands about 176 left and 25 up, and (94, 160) about 11 right and 160 up.
    auto onArc = [&](float degreesFromLeft, float radius) {
        const float a = degreesFromLeft * engine::kDeg2Rad;
        return corner + Vec2(-std::cos(a), std::sin(a)) * radius;
    };
    shooterButton(root, "Shooter Jump Button", "expand_less", DVInputKeys::Jump, kThumbDiameter, corner);
    GameObject& fire = shooterButton(root, "Fire Button", "", DVInputKeys::Fire, kJumpDiameter, onArc(8, 178),
                                     Kind::Primary);
    // The fire button has no icon name; a second crosshair, enlarged to 44, is its picture.
    GameObject& mark = crosshair(fire);
    ui::rectOf(mark).place({0.5f, 0.5f}, {44, 44});
    fire.add<DVButtonTouchHandler>();
    shooterButton(root, "Reload Button", "refresh", DVInputKeys::Reload, kThumbDiameter, onArc(52, 170));
    shooterButton(root, "Pick Up Button", "touch_app", DVInputKeys::Interaction, kThumbDiameter,
                  onArc(94, 160));
    for (int n = 1; n <= 4; ++n) switchButton(root, n);

    if (auto* c = her.get<dv::DVThirdPersonController>())
        c->_context._crossHairSetting.CrossHair = &ui::rectOf(cross);
    return out;
}

// The widgets belong to the card, so taking the card down takes away what the shooter's fields
// refer to.
GameObject& buildRiggedGunHud(GameObject& canvas, VantorShooter& shooter) {
    GameObject& card = ui::theme::card(canvas, "Gun Panel", {230, 86});
    ui::rectOf(card).place({1, 1}, {230, 86}, {-kMargin, -kMargin - 96});
    auto& clip = ui::theme::label(card, "Clip", "0", 40, ui::HAlign::Right);
    // The clip is right-aligned and ends at 88, and the size is left-aligned from 92, so the two
    // read as one figure such as 7/30 whatever their digits.
    ui::rectOf(clip.gameObject()).place({0, 0.5f}, {80, 56}, {8, 6});
    clip.style.bold = true;
    auto& size = ui::theme::label(card, "Clip Size", "/0", 24, ui::HAlign::Left);
    ui::rectOf(size.gameObject()).place({0, 0.5f}, {60, 40}, {92, 2});
    size.color = ui::theme::current().textMuted;
    auto& reserve = ui::theme::label(card, "Reserve", "0/0", 20, ui::HAlign::Right);
    ui::rectOf(reserve.gameObject()).place({1, 0}, {100, 28}, {-12, 8});
    reserve.color = ui::theme::current().textMuted;
    auto& aim = ui::theme::icon(card, "Aim Icon", "search", 30);
    ui::rectOf(aim.gameObject()).place({1, 1}, {34, 34}, {-52, -8});
    auto& fire = ui::theme::icon(card, "Fire Icon", "star", 30);
    ui::rectOf(fire.gameObject()).place({1, 1}, {34, 34}, {-12, -8});
    shooter.currentAmmoText = &clip;
    shooter.maxAmmoText = &size;
    shooter.magazineTEXT = &reserve;
    shooter.aimSprite = &aim;
    shooter.fireSprite = &fire;
    return card;
}

}  // namespace content
