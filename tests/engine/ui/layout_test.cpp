/*
 * Builds small trees of boxes under a canvas, lets the layout run and compares the resulting
 * rectangles with numbers worked out by hand. Results are in screen pixels with y growing upwards,
 * so the top edge of a box is its larger y. Tests that set no screen size count on 1280 by 720,
 * where one canvas unit is one pixel and the centre is (640, 360). Anchors, scaling and rotation
 * come first, then the groups that place their children themselves.
 */
#include <cmath>

#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;

TEST_F(UiTest, AnchorsHoldAtThreeScreenSizes) {
    GameObject& c = canvas();
    GameObject& corner = box(c, "Phone Button", {1, 1}, {100, 60}, {-20, -20});
    GameObject& thumb = box(c, "Joystick", {0, 0}, {200, 200}, {40, 40});
    GameObject& middle = box(c, "Dialog", {0.5f, 0.5f}, {400, 300});
    GameObject& banner = makeElement(c, "Banner");
    // The anchors span the full width, so the x size is added to the parent's width rather than
    // used as a width. With -40 on a 1280 wide canvas the banner is 1240 wide, and the centred
    // pivot leaves 20 at each side.
    rectOf(banner).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setSize({-40, 80});
    banner.add<ImageView>();

    for (IVec2 screen : {IVec2{1280, 720}, IVec2{2340, 1080}, IVec2{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        ui->setScreenSize(screen);
        const float W = static_cast<float>(screen.x), H = static_cast<float>(screen.y);
        // The expected scale is the geometric mean of the width and height ratios, averaged as
        // logarithms. For 2340x1080 that is sqrt(1.828 * 1.5), about 1.656. For 720x1280 the
        // ratios 0.5625 and 1.778 cancel out and the scale is 1.
        const float s = std::exp2((std::log2(W / 1280) + std::log2(H / 720)) / 2);
        expectRectNear(screenRect(corner), {W - 120 * s, H - 80 * s, 100 * s, 60 * s});
        expectRectNear(screenRect(thumb), {40 * s, 40 * s, 200 * s, 200 * s});
        expectRectNear(screenRect(middle), {W / 2 - 200 * s, H / 2 - 150 * s, 400 * s, 300 * s});
        expectRectNear(screenRect(banner), {20 * s, H - 80 * s, W - 40 * s, 80 * s});
        EXPECT_FLOAT_EQ(c.get<Canvas>()->scaleFactor(), s);
        // The two corners never meet: the layout still fits on the tall phone.
        EXPECT_LT(screenRect(thumb).max().y, screenRect(corner).y);
    }
}

TEST_F(UiTest, MatchWidthOrHeightPicksTheAxis) {
    GameObject& c = canvas();
    auto& cv = *c.get<Canvas>();
    ui->setScreenSize({2340, 1080});
    // At 1 only the height counts: 1080 / 720 gives 1.5, and the canvas stays 720 units high
    // whatever its width. At 0 only the width counts, and the canvas stays 1280 units wide.
    cv.matchWidthOrHeight = 1;
    ui->refresh();
    EXPECT_FLOAT_EQ(cv.scaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(cv.size().y, 720);
    cv.matchWidthOrHeight = 0;
    ui->refresh();
    EXPECT_FLOAT_EQ(cv.size().x, 1280);
}

TEST_F(UiTest, ScaleAndRotationApplyAboutThePivotInTwoDimensions) {
    GameObject& c = canvas();
    GameObject& panel = box(c, "Panel", {0.5f, 0.5f}, {400, 200});
    GameObject& inner = box(panel, "Inner", {0, 0}, {100, 50});  // lower-left quarter-ish
    rectOf(inner).pivot = {0, 0};
    // The panel spans (440, 260) to (840, 460), so the inner box starts at (440, 260) and measures
    // 100 by 50.
    const Rect before = screenRect(inner);
    // Panels open from nothing: (1, 1, 0) is a normal, flat panel.
    panel.transform().setLocalScale({1, 1, 0});
    expectRectNear(screenRect(inner), before);
    panel.transform().setLocalScale({0.5f, 0.5f, 0});
    // Halving about the panel's centre moves its lower-left corner from (440, 260) to (540, 310),
    // and the inner box shrinks along with it.
    expectRectNear(screenRect(inner), {640 - 100, 360 - 50, 50, 25});
    panel.transform().setLocalScale({0, 0, 0});
    ui->refresh();
    // A zero scale on the panel hides the child as well, although the child's own scale was never
    // touched.
    EXPECT_FALSE(rectOf(inner).shown());
    EXPECT_FALSE(rectOf(panel).shown());
    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalEulerAngles({0, 0, 90});
    // After a quarter turn the enclosing screen rectangle swaps sides, so 100 by 50 becomes 50 by
    // 100.
    const Rect turned = screenRect(inner);
    EXPECT_NEAR(turned.w, 50, 0.01f);
    EXPECT_NEAR(turned.h, 100, 0.01f);
    Vec2 local;
    // The way back from screen to local must undo the rotation. The pivot is the box's lower-left
    // corner, so its centre comes out as half its unrotated size, (50, 25).
    ASSERT_TRUE(rectOf(inner).screenToLocal(turned.center(), local));
    EXPECT_NEAR(local.x, 50, 0.01f);
    EXPECT_NEAR(local.y, 25, 0.01f);
}

TEST_F(UiTest, RowsPlaceChildrenWithPaddingSpacingAndFlexibleSpace) {
    GameObject& c = canvas();
    GameObject& bar = box(c, "Bar", {0.5f, 0.5f}, {500, 100});
    auto& row = bar.add<HorizontalLayout>();
    // The first two numbers are left and right, the last two are for top and bottom.
    row.padding = {10, 20, 5, 5};
    row.spacing = 8;
    row.childAlignment = Alignment::MiddleLeft;
    GameObject& a = box(bar, "A", {0.5f, 0.5f}, {50, 50});
    a.add<LayoutElement>().preferredSize = {100, 40};
    GameObject& b = box(bar, "B", {0.5f, 0.5f}, {50, 50});
    // -1 leaves the vertical axis unstated, so B only asks for a share of the spare width.
    b.add<LayoutElement>().flexibleSize = {1, -1};
    GameObject& hidden = box(bar, "Hidden", {0.5f, 0.5f}, {50, 50});
    hidden.setActive(false);
    GameObject& free = box(bar, "Free", {1, 1}, {10, 10});
    // Taken out of the row, this box keeps the place its own anchors give it.
    free.add<LayoutElement>().ignoreLayout = true;

    // The bar runs from x 390 to 890. A therefore starts at 400, B at 508, and B's 362 units end
    // at 870, which is the right padding of 20 short of the edge.
    const Rect barRect = screenRect(bar);
    const Rect ra = screenRect(a), rb = screenRect(b);
    EXPECT_NEAR(ra.x, barRect.x + 10, 0.01f);
    EXPECT_NEAR(ra.w, 100, 0.01f);
    EXPECT_NEAR(rb.x, ra.x + 100 + 8, 0.01f);
    // B was 50 wide and flexible: it takes all that is left.
    EXPECT_NEAR(rb.w, 500 - 10 - 20 - 100 - 8, 0.01f);
    EXPECT_NEAR(ra.h, 40, 0.01f);  // a controlled height is the preferred one, within the inner height
    EXPECT_NEAR(ra.center().y, barRect.center().y, 0.01f);
    expectRectNear(screenRect(free), {barRect.max().x - 10, barRect.max().y - 10, 10, 10});

    // The group's preferred size adds up its children's (B states none).
    const Vec2 pref = preferredSizeOf(bar);
    // Spacing counts once, between A and B. The inactive child and the ignored one add neither
    // size nor spacing.
    EXPECT_NEAR(pref.x, 10 + 20 + 100 + 8, 0.01f);
    EXPECT_NEAR(pref.y, 5 + 40 + 5, 0.01f);
}

TEST_F(UiTest, ColumnWithFitterGrowsWithWrappedText) {
    GameObject& c = canvas();
    // The height of 10 is only a starting value, since the fitter replaces it with the height the
    // column asks for.
    GameObject& card = box(c, "Card", {0.5f, 1}, {300, 10});
    rectOf(card).pivot = {0.5f, 1};
    auto& col = card.add<VerticalLayout>();
    col.padding = Padding::all(10);
    col.spacing = 6;
    // Controlled and expanded children get the inner width, 300 - 2 * 10 = 280. The body wraps at
    // that width, and only then is its height known.
    col.controlChildWidth = col.forceExpandWidth = true;
    card.add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    auto& title = makeElement(card, "Title").add<Label>();
    title.text = "Mission";
    auto& body = makeElement(card, "Body").add<Label>();
    body.text =
        "Talk to your uncle at the tea stall. He has something for you, and he does not like waiting.";

    ui->refresh();
    const float oneLine = title.layout().size.y;
    const Rect bodyRect = screenRect(body.gameObject());
    EXPECT_NEAR(bodyRect.w, 280, 0.01f);
    EXPECT_GT(body.layout().lines.size(), 2u);
    const float expected = 10 + oneLine + 6 + body.layout().size.y + 10;
    EXPECT_NEAR(rectOf(card).size().y, expected, 0.5f);
    // Anchored at the top, it grows downwards.
    EXPECT_NEAR(screenRect(card).max().y, 720, 0.01f);

    body.text = "Short.";
    // The new text has to go through layout again before the card's size can be read.
    ui->refresh();
    EXPECT_LT(rectOf(card).size().y, expected);
}

TEST_F(UiTest, GridFillsRowsOfCells) {
    GameObject& c = canvas();
    GameObject& g = box(c, "Apps", {0.5f, 0.5f}, {340, 400});
    auto& grid = g.add<GridLayout>();
    grid.cellSize = {100, 120};
    grid.spacing = {10, 10};
    grid.padding = Padding::all(10);
    std::vector<GameObject*> cells;
    // The children's own 1 by 1 size is ignored, because the grid gives each one the cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(&box(g, "App", {0.5f, 0.5f}, {1, 1}));
    const Rect area = screenRect(g);
    const Rect first = screenRect(*cells[0]), fourth = screenRect(*cells[3]), last = screenRect(*cells[6]);
    expectRectNear(first, {area.x + 10, area.max().y - 10 - 120, 100, 120});
    // Three columns fit in 320: the fourth starts the second row.
    expectRectNear(fourth, {area.x + 10, area.max().y - 10 - 240 - 10, 100, 120});
    EXPECT_NEAR(last.y, area.max().y - 10 - 3 * 120 - 20, 0.01f);
    // The width passed in includes the padding: 340 - 20 = 320, exactly 3 * 100 + 2 * 10. Seven
    // cells in three columns need three rows.
    EXPECT_EQ(grid.gridShape(340, 7), IVec2(3, 3));
    grid.constraint = GridLayout::Constraint::FixedColumns;
    grid.constraintCount = 2;
    // Two fixed columns turn seven cells into four rows, the last one half full, with three gaps
    // between them: 530 in all.
    EXPECT_NEAR(preferredSizeOf(g).y, 10 + 4 * 120 + 3 * 10 + 10, 0.01f);
}
