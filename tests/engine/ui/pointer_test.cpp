/*
 * Feeds presses, moves and lifts to the UI system by pointer id and checks which object hears
 * about them, in what order, and what the controls do in response. A position is first resolved to
 * the topmost target, then the event goes to the nearest handler at or above that object. Each
 * pointer id carries its own press, so several fingers can be followed at once. Positions are
 * screen pixels on a 1280 by 720 canvas with y growing upwards. Where speed matters, the tests run
 * frames between the moves.
 */
#include <string>
#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// Writes down every pointer event it gets, as "kind:id".
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler {
    // Kept in order of arrival, since the tests compare the whole list and so check the sequence
    // as well as the events.
    std::vector<std::string> seen;
    Vec2 lastPosition{0}, dragged{0};
    void note(const char* what, const PointerEvent& e) {
        seen.push_back(std::string(what) + ":" + std::to_string(e.pointerId));
        lastPosition = e.position;
    }
    void onPointerDown(PointerEvent& e) override { note("down", e); }
    void onPointerUp(PointerEvent& e) override { note("up", e); }
    void onPointerClick(PointerEvent& e) override { note("click", e); }
    void onPointerEnter(PointerEvent& e) override { note("enter", e); }
    void onPointerExit(PointerEvent& e) override { note("exit", e); }
    void onBeginDrag(PointerEvent& e) override { note("begin", e); }
    // Drag steps are summed and not written to the list, so a gesture shows there only as its
    // begin and end, however many moves it was made of.
    void onDrag(PointerEvent& e) override {
        dragged += e.delta;
        lastPosition = e.position;
    }
    void onEndDrag(PointerEvent& e) override { note("end", e); }
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(UiTest, HitTestFindsTheTopMostVisibleTarget) {
    GameObject& c = canvas();
    GameObject& back = box(c, "Back", {0.5f, 0.5f}, {400, 400});
    GameObject& front = box(c, "Front", {0.5f, 0.5f}, {200, 200});
    // The front box covers x 540 to 740 and the back one 440 to 840, so x 790 lies on the back box
    // alone.
    const Vec2 mid{640, 360}, edge{640 + 150, 360};
    EXPECT_EQ(ui->raycast(mid), &front);
    // Hits are listed front to back. The two boxes are siblings, and the one added later lies on
    // top.
    EXPECT_EQ(ui->raycastAll(mid), (std::vector<GameObject*>{&front, &back}));
    EXPECT_EQ(ui->raycast(edge), &back);
    // The canvas is no target itself, so a point with no box under it finds nothing.
    EXPECT_EQ(ui->raycast({5, 5}), nullptr);

    // One way to take the front box out of hit testing, paired with the step that undoes it. The
    // cases share one box, so each show must fully restore it before the next case runs.
    struct Case {
        const char* what;
        std::function<void()> hide, show;
    };
    auto* img = front.get<ImageView>();
    auto& group = front.add<CanvasGroup>();
    const Case cases[] = {
        {"inactive", [&] { front.setActive(false); }, [&] { front.setActive(true); }},
        {"graphic disabled", [&] { img->setEnabled(false); }, [&] { img->setEnabled(true); }},
        {"not a target", [&] { img->raycastTarget = false; }, [&] { img->raycastTarget = true; }},
        {"zero scale",
         [&] {
             front.transform().setLocalScale({0, 0, 0});
         },
         [&] {
             front.transform().setLocalScale({1, 1, 1});
         }},
        {"squashed on one axis",
         [&] {
             front.transform().setLocalScale({1, 0, 1});
         },
         [&] {
             front.transform().setLocalScale({1, 1, 1});
         }},
        {"group lets taps through", [&] { group.blocksRaycasts = false; },
         [&] { group.blocksRaycasts = true; }},
        {"group faded out", [&] { group.alpha = 0; }, [&] { group.alpha = 1; }},
    };
    for (const Case& k : cases) {
        k.hide();
        // The hit must fall through to the box behind. A hidden target that still swallowed the
        // tap would return front or nothing here.
        EXPECT_EQ(ui->raycast(mid), &back) << k.what;
        k.show();
        EXPECT_EQ(ui->raycast(mid), &front) << k.what;
    }
    // A transparent picture is still a target: invisible touch areas are made of them.
    img->color = Color(1, 1, 1, 0);
    // Colour alpha and group alpha differ here: a group at 0 removes its objects from hit testing,
    // while a picture at 0 only stops being seen.
    EXPECT_EQ(ui->raycast(mid), &front);
    // A (1, 1, 0) panel is an ordinary flat panel.
    front.transform().setLocalScale({1, 1, 0});
    EXPECT_EQ(ui->raycast(mid), &front);
}

TEST_F(UiTest, MasksClipHitsAndCanvasesSortByOrder) {
    GameObject& c = canvas();
    GameObject& window = box(c, "Window", {0.5f, 0.5f}, {200, 100});
    window.add<RectMask>();
    GameObject& tall = box(window, "Tall", {0.5f, 0.5f}, {100, 400});
    EXPECT_EQ(ui->raycast({640, 360}), &tall);
    // At y 480 the point is inside the tall box, which reaches up to 560, but above the window,
    // which ends at 410. The mask cuts the hit just as it cuts the picture.
    EXPECT_EQ(ui->raycast({640, 360 + 120}), nullptr);  // the part outside the window
    ui->refresh();
    const auto labels = ui->tappableControls();
    // Plain pictures are raycast targets but not controls, so neither box is listed.
    EXPECT_TRUE(labels.empty());

    // A second canvas with a higher order covers the first wherever they overlap.
    GameObject& top = theme::canvas(*scene, "Overlay", 5);
    GameObject& cover = box(top, "Cover", {0.5f, 0.5f}, {50, 50});
    EXPECT_EQ(ui->raycast({640, 360}), &cover);
    // The new order takes effect at the next raycast. At -1 the overlay sorts below the first
    // canvas, and the box there is found again.
    top.get<Canvas>()->sortOrder = -1;
    EXPECT_EQ(ui->raycast({640, 360}), &tall);
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameControl) {
    GameObject& c = canvas();
    GameObject& a = box(c, "A", {0.25f, 0.5f}, {200, 200});
    GameObject& b = box(c, "B", {0.75f, 0.5f}, {200, 200});
    auto& ra = a.add<Recorder>();
    auto& rb = b.add<Recorder>();
    const Vec2 pa = centre(a), pb = centre(b);

    tap(pa, 3);
    // A finger has no hover, so the tap starts with an enter and closes with an exit once the
    // finger is lifted. The click comes after the up.
    EXPECT_EQ(ra.seen, (Seen{"enter:3", "down:3", "up:3", "click:3", "exit:3"}));
    ra.seen.clear();
    // Pressed on A, released over B: A hears its up, nobody a click.
    ui->pointerDown(3, pa);
    // Moving off A ends the hover there and also begins a drag that A keeps, because A took the
    // press.
    ui->pointerMove(3, pb);
    ui->pointerUp(3, pb);
    EXPECT_EQ(ra.seen, (Seen{"enter:3", "down:3", "exit:3", "begin:3", "up:3", "end:3"}));
    // B only sees the finger pass over it. The up belongs to the control that was pressed, and
    // without a press of its own B gets no click.
    EXPECT_EQ(rb.seen, (Seen{"enter:3", "exit:3"}));
    // A cancelled touch lifts without a click.
    ra.seen.clear();
    ui->pointerDown(4, pa);
    ui->pointerCancel(4);
    // Up and exit still arrive after a cancel, so a control can drop its pressed look without
    // acting.
    EXPECT_EQ(ra.seen, (Seen{"enter:4", "down:4", "up:4", "exit:4"}));
}

TEST_F(UiTest, EventsBubbleToTheNearestHandlerAndTheMouseHovers) {
    GameObject& c = canvas();
    GameObject& button = box(c, "Button", {0.5f, 0.5f}, {300, 100});
    auto& b = button.add<Button>();
    int clicks = 0;
    b.onClick.subscribe([&] { ++clicks; });
    GameObject& icon = box(button, "Icon", {0.2f, 0.5f}, {40, 40});  // a picture inside the button
    // The icon is hit first but handles nothing, so the click climbs to the button that holds it.
    tap(icon);
    EXPECT_EQ(clicks, 1);

    // The mouse pointer hovers without being pressed, which is why its moves alone change the
    // state.
    ui->pointerMove(kMousePointer, centre(button));
    EXPECT_EQ(b.state(), ControlState::Highlighted);
    ui->pointerDown(kMousePointer, centre(button));
    EXPECT_EQ(b.state(), ControlState::Pressed);
    ui->pointerUp(kMousePointer, centre(button));
    EXPECT_EQ(b.state(), ControlState::Highlighted);  // the mouse is still over it
    ui->pointerMove(kMousePointer, {5, 5});
    EXPECT_EQ(b.state(), ControlState::Normal);
    // One click came from the tap on the icon and one from the mouse.
    EXPECT_EQ(clicks, 2);
    // The icon does not count as a control of its own, so the button is the only entry.
    EXPECT_TRUE(ui->tappableControls().size() == 1 && ui->tappableControls()[0].reachable);
}

TEST_F(UiTest, DisabledControlsBlockButDoNothing) {
    GameObject& c = canvas();
    // Added before the button and larger than it, so any tap that got through the button would be
    // recorded here.
    GameObject& under = box(c, "Under", {0.5f, 0.5f}, {400, 400});
    auto& hit = under.add<Recorder>();
    auto& b = theme::button(c, "Buy", "Buy");
    int clicks = 0;
    b.onClick.subscribe([&] { ++clicks; });
    b.interactable = false;
    tap(b.gameObject());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(hit.seen.empty()) << "the disabled button still covers what is under it";
    EXPECT_EQ(b.state(), ControlState::Disabled);
    ui->refresh();
    // The tint is compared after a refresh, so that the disabled state has reached the picture.
    EXPECT_EQ(b.get<ImageView>()->stateTint, b.tints.disabled);
    auto controls = ui->tappableControls();
    auto it = std::find_if(controls.begin(), controls.end(), [](auto& t) { return t.name == "Buy"; });
    ASSERT_NE(it, controls.end());
    EXPECT_FALSE(it->interactable);
    EXPECT_EQ(it->text, "Buy");

    // A locked group disables every control under it.
    b.interactable = true;
    auto& g = c.add<CanvasGroup>();
    // The button's own flag stays true; the group on the canvas above it overrules it.
    g.interactable = false;
    tap(b.gameObject());
    EXPECT_EQ(clicks, 0);
    g.interactable = true;
    tap(b.gameObject());
    // The click after unlocking shows that the lock alone held back the earlier tap.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, CoveredControlsAreListedAsUnreachable) {
    GameObject& c = canvas();
    auto& shop = theme::button(c, "Shop Button", "Shop", theme::ButtonKind::Secondary);
    auto& label = theme::label(c, "Hint", "Walk to the <b>shop</b>");
    rectOf(label.gameObject()).place({0.5f, 0}, {400, 50}, {0, 20});
    auto controls = ui->tappableControls();
    // The hint has text but cannot be tapped, so only the button is listed.
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_TRUE(controls[0].reachable);
    EXPECT_EQ(controls[0].text, "Shop");
    auto labels = ui->visibleLabels();
    ASSERT_EQ(labels.size(), 2u);
    // Labels report what is read on screen, without markup. The other one is the caption of the
    // button.
    EXPECT_EQ(labels[1].text, "Walk to the shop");

    // Found by object name or by the words on it.
    ASSERT_TRUE(ui->findControl("Shop Button"));
    ASSERT_TRUE(ui->findControl("Shop"));
    // "Shop" is no object name here. It matches the caption, and the result still points at the
    // button and not at its label.
    EXPECT_EQ(ui->findControl("Shop")->object.get(), &shop.gameObject());
    EXPECT_FALSE(ui->findControl("Garage"));

    // Covers the whole canvas and, being added last, lies over the button. The button stays in the
    // list but is marked as out of reach.
    GameObject& sheet = box(c, "Sheet", {0.5f, 0.5f}, {1280, 720});
    controls = ui->tappableControls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_FALSE(controls[0].reachable);
    sheet.setActive(false);
    // Scaled to nothing, the button leaves both lists: it is no longer a control to tap, and its
    // caption is no longer visible. Only the hint remains.
    shop.gameObject().transform().setLocalScale({0, 0, 0});
    EXPECT_TRUE(ui->tappableControls().empty());
    EXPECT_EQ(ui->visibleLabels().size(), 1u);
}

TEST_F(UiTest, TwoFingersDragTwoSlidersAtOnce) {
    GameObject& c = canvas();
    auto& left = theme::slider(c, "Left", 0, 100, 50, {400, 48});
    rectOf(left.gameObject()).place({0.5f, 0.5f}, {400, 48}, {0, 150});
    auto& right = theme::slider(c, "Right", 0, 1, 0.5f, {400, 48});
    rectOf(right.gameObject()).place({0.5f, 0.5f}, {400, 48}, {0, -150});
    std::vector<float> seenLeft, seenRight;
    left.onValueChanged.subscribe([&](float v) { seenLeft.push_back(v); });
    right.onValueChanged.subscribe([&](float v) { seenRight.push_back(v); });
    const Rect lr = screenRect(left.gameObject()), rr = screenRect(right.gameObject());

    // Both fingers go down, then move in turn, the way touch events interleave.
    ui->pointerDown(1, lr.center());
    ui->pointerDown(2, rr.center());
    for (int i = 1; i <= 10; ++i) {
        ui->pointerMove(1, lr.center() + Vec2(18.0f * i, 30));  // off the track vertically: still follows
        ui->pointerMove(2, rr.center() - Vec2(18.0f * i, 0));
    }
    EXPECT_TRUE(left.isPressed());
    EXPECT_TRUE(right.isPressed());
    ui->pointerUp(1, lr.center() + Vec2(180, 30));
    ui->pointerUp(2, rr.center() - Vec2(180, 0));
    // 180 of the 364 units the handle travels.
    EXPECT_NEAR(left.value(), 50 + 100 * 180.0f / 364, 0.5f);
    EXPECT_NEAR(right.value(), 0.5f - 180.0f / 364, 0.005f);
    // Ten moves were sent, and the bound leaves room for one that reports no new value.
    EXPECT_GE(seenLeft.size(), 9u);
    EXPECT_GE(seenRight.size(), 9u);
    EXPECT_FALSE(left.isPressed());
    EXPECT_FALSE(right.isPressed());
}

TEST_F(UiTest, OneFingerHoldsAButtonWhileAnotherTapsAnother) {
    GameObject& c = canvas();
    auto& sprint = theme::button(c, "Sprint Button", "Sprint");
    rectOf(sprint.gameObject()).place({1, 0}, {200, 100}, {-50, 50});
    auto& jump = theme::button(c, "Jump Button", "Jump");
    rectOf(jump.gameObject()).place({0, 0}, {200, 100}, {50, 50});
    GameObject& stick = box(c, "Joystick", {0.5f, 0}, {300, 300}, {0, 20});
    auto& rs = stick.add<Recorder>();
    int sprints = 0, jumps = 0;
    sprint.onClick.subscribe([&] { ++sprints; });
    jump.onClick.subscribe([&] { ++jumps; });

    ui->pointerDown(7, centre(sprint.gameObject()));
    // The last argument leaves the finger down, so three pointers overlap: 7 holds the sprint
    // button, 8 holds the stick and 9 taps jump.
    drag(8, centre(stick), centre(stick) + Vec2(60, 40), 6, false);
    tap(jump.gameObject(), 9);
    EXPECT_TRUE(sprint.isPressed());
    EXPECT_EQ(jumps, 1);
    // Still zero, because a button clicks on release and pointer 7 has not been lifted.
    EXPECT_EQ(sprints, 0);
    // The steps must add up to the whole movement, with nothing lost when the drag begins.
    EXPECT_NEAR(rs.dragged.x, 60, 0.01f);
    // A held pointer counts as being on the interface for as long as it stays pressed there.
    EXPECT_TRUE(ui->pointerOnInterface(7));
    ui->pointerUp(8, centre(stick) + Vec2(60, 40));
    ui->pointerUp(7, centre(sprint.gameObject()));
    EXPECT_EQ(sprints, 1);
    EXPECT_FALSE(sprint.isPressed());
    // The stick took both the press and the drag, so its release over itself is also a click.
    EXPECT_EQ(rs.seen, (Seen{"enter:8", "down:8", "begin:8", "up:8", "click:8", "end:8", "exit:8"}));
}

TEST_F(UiTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& c = canvas();
    auto& b = theme::button(c, "Broken", "Broken");
    int after = 0;
    // Throws from inside the button's click, as a game callback holding a dead reference would.
    b.onClick.subscribe([] { throw StaleReference("empty reference used: Door"); });
    // Sits on the same object as the button, so both receive the click and the throw must not keep
    // it from arriving here.
    auto& rec = b.gameObject().add<Recorder>();
    rec.seen.clear();
    tap(b.gameObject());
    (void)after;
    ASSERT_FALSE(log.errors.empty());
    // The log entry names the object whose handler failed.
    EXPECT_NE(log.errors[0].find("Broken"), std::string::npos);
    EXPECT_NE(std::find(rec.seen.begin(), rec.seen.end(), "click:0"), rec.seen.end());
    // The error was expected, so it is taken out of the log again before the test ends.
    log.errors.clear();
}

TEST_F(UiTest, ScrollViewDragsFlingsAndStopsAtItsEdges) {
    GameObject& c = canvas();
    auto& list = theme::scrollList(c, "Contacts", {400, 300}, 0);
    list.movement = ScrollView::Movement::Clamped;
    GameObject& content = list.content->gameObject();
    std::vector<Button*> rows;
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        auto& b = theme::button(content, "Contact " + std::to_string(i), "Contact " + std::to_string(i));
        // Only the height is stated; -1 leaves the width to the list.
        b.gameObject().add<LayoutElement>().preferredSize = {-1, 60};
        b.onClick.subscribe([&] { ++clicks; });
        rows.push_back(&b);
    }
    ui->refresh();
    // Twenty rows of 60 make 1200 units. The view shows 300, so the content can scroll from 0 to
    // 900.
    EXPECT_NEAR(rectOf(content).size().y, 1200, 0.01f);
    const Vec2 mid = centre(list.gameObject());

    // A drag scrolls and does not click the row it started on.
    drag(1, mid, mid + Vec2(0, 200), 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(rectOf(content).anchoredPosition().y, 200, 0.5f);
    ui->refresh();
    EXPECT_FALSE(ui->raycast(mid) == &rows[0]->gameObject());

    // A quick flick keeps going after the finger lifts, slowing down.
    ui->pointerDown(1, mid);
    for (int i = 1; i <= 5; ++i) {
        ui->pointerMove(1, mid + Vec2(0, 30.0f * i));
        // A frame has to pass between moves, since speed needs time as well as distance: 30 pixels
        // in 1/60 s is 1800 per second.
        rt.frame(1.0f / 60);
    }
    ui->pointerUp(1, mid + Vec2(0, 150));
    EXPECT_GT(list.velocity().y, 500);
    const float released = rectOf(content).anchoredPosition().y;
    for (int i = 0; i < 20; ++i) rt.frame(1.0f / 60);
    const float coasted = rectOf(content).anchoredPosition().y;
    EXPECT_GT(coasted, released + 50);
    // Twenty frames later the speed must be below the 1800 the finger had.
    EXPECT_LT(list.velocity().y, 1800);

    // However hard it is flung, it stops at the end of the list.
    ui->pointerDown(1, mid);
    for (int i = 1; i <= 3; ++i) {
        ui->pointerMove(1, mid + Vec2(0, 40.0f * i));
        // Forty pixels in 1/120 s is 4800 per second, a far harder throw than the one before.
        rt.frame(1.0f / 120);
    }
    ui->pointerUp(1, mid + Vec2(0, 120));
    EXPECT_GT(list.velocity().y, 3000);
    // Ten seconds of frames, enough for the list to come to rest.
    for (int i = 0; i < 600; ++i) rt.frame(1.0f / 60);
    EXPECT_NEAR(rectOf(content).anchoredPosition().y, 900, 0.5f);
    // Compared exactly: the speed is set to zero at the edge, not left to fade towards it.
    EXPECT_EQ(list.velocity().y, 0);
    drag(1, mid, mid + Vec2(0, 500));
    EXPECT_NEAR(rectOf(content).anchoredPosition().y, 900, 0.5f);
    // Normalised y runs from 1 at the top of the list to 0 at its end, opposite to the offset,
    // which grows from 0 to 900.
    EXPECT_NEAR(list.normalizedPosition().y, 0, 0.001f);
    list.setNormalizedPosition({0, 1});
    EXPECT_NEAR(rectOf(content).anchoredPosition().y, 0, 0.5f);

    // A tap without movement still clicks the row under it.
    tap(rows[0]->gameObject());
    // Also shows that none of the drags and flicks above clicked a row, because the rows share
    // this counter.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ElasticScrollViewPullsBackPastItsEdge) {
    GameObject& c = canvas();
    auto& list = theme::scrollList(c, "News", {400, 300}, 0);
    list.movement = ScrollView::Movement::Elastic;
    for (int i = 0; i < 10; ++i)
        makeElement(list.content->gameObject(), "Row").add<LayoutElement>().preferredSize = {-1, 60};
    ui->refresh();
    const Vec2 mid = centre(list.gameObject());
    // The list is already at its top, so a downward pull goes straight past the edge. The finger
    // stays down, because letting go would start the return before the stretch is measured.
    drag(1, mid, mid - Vec2(0, 200), 10, false);  // pulled down past the top
    const float pulled = rectOf(list.content->gameObject()).anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "an elastic edge gives less than the finger moves";
    ui->pointerUp(1, mid - Vec2(0, 200));
    // One second of frames brings the content back to its edge.
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60);
    EXPECT_NEAR(rectOf(list.content->gameObject()).anchoredPosition().y, 0, 0.5f);
}
