/*
 * Builds one scene of small interface pieces and wires buttons to those that wait for a press. The
 * courtyard, the eye and the canvas come first, because nearly every piece hangs from that canvas;
 * the dust puff is an object of the yard itself. Movement and timing are left to the components
 * added here, which are given their numbers and the objects they act on. The button handlers run
 * after the builder has returned, so they keep handles by value and test them before each use.
 */
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/theme.hpp"
#include "game/core/world/world_effects.hpp"
#include "game/interface/panels/widgets.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/widgets/widget_yards.hpp"

namespace yards {

using namespace engine;
namespace theme = engine::ui::theme;

namespace {

/// A short message: a label that removes itself, with a shadow to read over the yard.
void buildMessage(GameObject& root) {
    root.name = "Game Message";
    ui::rectOf(root).place({0.5f, 0.5f}, {520, 52});
    auto& l = root.add<ui::Label>();
    l.style.size = 30;
    l.style.hAlign = ui::HAlign::Center;
    l.color = theme::current().text;
    l.shadowColor = Color(0, 0, 0, 0.75f);
    l.shadowOffset = {2, -2};
    root.add<GameMessage>();
}

// Made on the first call and kept until the program ends. The message sender is given its address,
// so a template local to the builder would be gone by the first press.
const Template& messageTemplate() {
    static const Template t("Game Message", buildMessage);
    return t;
}

// The button keeps fn and calls it after the caller has returned, so fn must capture by value; a
// reference to one of the caller's locals would dangle.
void whenTapped(ui::Button& b, std::function<void()> fn) { b.onClick.subscribe(std::move(fn), &b); }

/// The menu at the left: its items start off the screen and slide in.
void slideInMenu(GameObject& canvas) {
    GameObject& column = ui::makeElement(canvas, "Slide Menu");
    ui::rectOf(column).place({0, 0.5f}, {300, 260}, {0, 40});
    auto& menu = column.add<OpenMenus>();
    menu.x = 160;
    menu.time_ = 0.8f;
    const char* items[] = {"Walk", "Ride", "Shop"};
    const char* icons[] = {"directions_walk", "electric_rickshaw", "storefront"};
    for (int i = 0; i < 3; ++i) {
        auto& b = theme::button(column, fmt::format("Menu {}", items[i]), items[i],
                                theme::ButtonKind::Secondary, icons[i], {240, 64});
        // Rows are 84 apart: a height of 64 and a gap of 20. An x of -320 puts the whole 240 wide
        // button left of the column's edge.
        ui::rectOf(b.gameObject()).place({0, 1}, {240, 64}, {-320, -20.0f - i * 84});
        ui::rectOf(b.gameObject()).setPivot({0.5f, 0.5f});
        // With the pivot in the middle, y has to name the button's centre: 20 down to the top edge
        // plus half of 64 gives -52, then -136 and -220 for the next two. The x of 160 given to
        // the menu is also a centre, so a button resting there spans 40 to 280 of the 300 wide
        // column.
        ui::rectOf(b.gameObject()).setAnchoredPosition({-320, -52.0f - i * 84});
        menu.obj.emplace_back(&b.gameObject());
    }
}

}  // namespace

void buildWidgetsYard(Scene& s) {
    walkerCourtyard(s);
    walkerEye(s, {0, 2.2f, -6});
    GameObject& canvas = walkerCanvas(s);
    slideInMenu(canvas);

    // A window that floats up and back for as long as it lives.
    GameObject& floating = theme::card(canvas, "Floating Window", {300, 90});
    ui::rectOf(floating).place({0.5f, 0.5f}, {300, 90}, {0, 160});
    // The card is only for show, so it must not catch presses meant for what lies beneath it. The
    // pointer is used untested, which relies on the themed card carrying an ImageView.
    floating.get<ui::ImageView>()->raycastTarget = false;
    auto& ft = theme::label(floating, "Floating Text", "Tea at the corner stall", 24, ui::HAlign::Center);
    ui::rectOf(ft.gameObject()).stretch();
    auto& drift = floating.add<FoaltingWindow>();
    drift.x = 0;
    drift.y = 190;
    drift.time_ = 1.5f;

    // Two buttons that sink and swell when pressed, then come back.
    auto& press = canvas.add<ButtonOpenClose>();
    press.Aniamtion = true;
    // Pos matches the height of 130 at which the buttons are placed below, and clickPos lies 20
    // under it. Change the placing and both numbers must move with it.
    press.Pos = 130;
    press.clickPos = 110;
    press.time_ = 0.15f;
    press.openTime = 0.15f;
    press.waittimer = 0.3f;
    press.OpenSize = {1.15f, 1.15f, 1};
    const char* names[] = {"Buy Tea", "Buy Paan"};
    for (int i = 0; i < 2; ++i) {
        auto& b =
            theme::button(canvas, names[i], names[i], theme::ButtonKind::Primary, "local_cafe", {220, 64});
        ui::rectOf(b.gameObject()).place({0.5f, 0}, {220, 64}, {-130.0f + i * 260, 130});
        // A centred pivot makes a button swell evenly about its middle. The centres are 260 apart,
        // and at 1.15 times its size a 220 wide button measures 253, so the two stay clear of each
        // other even when both are swollen.
        ui::rectOf(b.gameObject()).setPivot({0.5f, 0.5f});
        ui::rectOf(b.gameObject()).setAnchoredPosition({-130.0f + i * 260, 130});
        // The handler passes i to onClickButton, so the buttons must enter this list in the same
        // order as they are numbered.
        press.obj.emplace_back(&b.gameObject());
        Ref<ButtonOpenClose> p = &press;
        whenTapped(b, [p, i] {
            if (auto* x = p.get()) x->onClickButton(i);
        });
    }

    // Short messages, one a press, each gone two seconds later.
    GameObject& messages = ui::makeElement(canvas, "Messages");
    ui::rectOf(messages).place({0.5f, 0.5f}, {420, 52}, {0, 40});
    auto& sender = messages.add<GameMessages>();
    sender.message = &messageTemplate();
    auto& send =
        theme::button(canvas, "Send Message", "Message", theme::ButtonKind::Secondary, "sms", {220, 64});
    ui::rectOf(send.gameObject()).place({1, 0}, {220, 64}, {-28, 28});
    Ref<GameMessages> m = &sender;
    // The count lives on the heap because the handler holds its captures by value and may not
    // change them, yet has to raise the number at each press. Copies of the handler share it. It
    // is raised before it is printed, so the first message reads "Fare 1 collected", and a rebuilt
    // yard starts again at 1.
    auto count = std::make_shared<int>(0);
    whenTapped(send, [m, count] {
        if (auto* x = m.get()) x->Send(fmt::format("Fare {} collected", ++*count));
    });

    // The tool card, hidden whenever the panel opens; closing the panel brings it back.
    GameObject& tools = theme::card(canvas, "Tool Card", {240, 80});
    ui::rectOf(tools).place({1, 1}, {240, 80}, {-28, -28});
    auto& tl = theme::label(tools, "Tool Text", "Tools", 26, ui::HAlign::Center);
    ui::rectOf(tl.gameObject()).stretch();
    GameObject& panel = theme::card(canvas, "Settings Panel", {420, 220});
    ui::rectOf(panel).place({0.5f, 0.5f}, {420, 220}, {0, 20});
    auto& pl = theme::label(panel, "Settings Text", "The panel is open", 26, ui::HAlign::Center);
    ui::rectOf(pl.gameObject()).place({0.5f, 1}, {380, 40}, {0, -30});
    auto& close =
        theme::button(panel, "Close Panel", "Close", theme::ButtonKind::Secondary, "close", {200, 64});
    ui::rectOf(close.gameObject()).place({0.5f, 0}, {200, 64}, {0, 24});
    panel.add<DynamicPanel>().externalTools = &tools;
    // The panel starts hidden, so the yard opens with the tool card in view.
    panel.setActive(false);
    auto& open =
        theme::button(canvas, "Open Panel", "Panel", theme::ButtonKind::Secondary, "settings", {200, 64});
    // Sits left of the message button: its margin of 28, its width of 220 and a gap of 20 make
    // 268.
    ui::rectOf(open.gameObject()).place({1, 0}, {200, 64}, {-268, 28});
    Ref<GameObject> pp = &panel, tp = &tools;
    whenTapped(open, [pp] {
        if (auto* x = pp.get()) x->setActive(true);
    });
    // Opening only shows the panel and leaves the tool card to DynamicPanel. Closing does both
    // halves here, hiding the panel before the card returns.
    whenTapped(close, [pp, tp] {
        if (auto* x = pp.get()) x->setActive(false);
        if (auto* x = tp.get()) x->setActive(true);
    });

    // A puff of dust in the yard that puts itself out a second after it shows.
    GameObject& puff = s.create("Dust Puff");
    puff.transform().setPosition({1.5f, 0.6f, 3});
    auto dust = makeMaterial(Color::hex(0xd9c7a4));
    dust->emission = Color::hex(0x6a5a40);
    dust->enableKeyword(Keyword::Emission);
    puff.add<MeshRenderer>(std::make_shared<Mesh>(art::sphere(0.5f, 16, 10)), dust);
    puff.add<SetDisableParticle>().DisableTime = 1;
    // Hidden until the button asks for it; the handler only switches it on, and SetDisableParticle
    // sees to the rest.
    puff.setActive(false);
    auto& kick =
        theme::button(canvas, "Raise Dust", "Dust", theme::ButtonKind::Secondary, "wb_sunny", {200, 64});
    ui::rectOf(kick.gameObject()).place({0, 0}, {200, 64}, {28, 28});
    Ref<GameObject> pr = &puff;
    whenTapped(kick, [pr] {
        if (auto* x = pr.get()) x->setActive(true);
    });
}

}  // namespace yards
