// Draws every control, in English and Bengali, into an offscreen picture. Set KHANPURA_UI_PICTURES
// to a folder to keep the pictures.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/text/icons.hpp"
#include "support/gl_context.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// A dusk street behind the interface, so its translucency shows.
TexturePtr streetBackdrop() {
    // A small picture is enough, as the backdrop element stretches it over the whole screen.
    const int w = 320, h = 180;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // t runs from 0 in the top row towards 1 at the bottom, so the sky is orange at the
            // top and loses red and green on the way down.
            const float t = static_cast<float>(y) / h;
            Color sky{0.98f - 0.5f * t, 0.62f - 0.3f * t, 0.38f + 0.1f * t, 1};
            // A row of house fronts of different heights and plasters.
            const int house = x / 40;
            // The product modulo 4 shuffles the heights: houses 0 to 3 give 0, 3, 2, 1, so their
            // roofs start at 0.35, 0.71, 0.59 and 0.47 of the height, and the pattern then
            // repeats.
            const float top = 0.35f + 0.12f * static_cast<float>((house * 7) % 4);
            if (t > top) {
                const Color plaster[4] = {{0.80f, 0.56f, 0.30f, 1},
                                          {0.78f, 0.50f, 0.52f, 1},
                                          {0.52f, 0.72f, 0.62f, 1},
                                          {0.50f, 0.64f, 0.80f, 1}};
                // Walls darken towards the ground: the factor is about 0.91 at t = 0.35 and nears
                // 0.75 at the bottom.
                sky = plaster[house % 4] * (0.75f + 0.25f * (1 - t));
                // Lit windows are 9 by 9 pixels, one column per 40-pixel house and one row every
                // 24 pixels.
                if ((x % 40) > 8 && (x % 40) < 18 && (y % 24) > 8 && (y % 24) < 18)
                    sky = {0.98f, 0.85f, 0.5f, 1};
            }
            img.set(x, y, sky);
        }
    return std::make_shared<Texture>(std::move(img), TextureFilter::Linear, TextureWrap::Clamp);
}

GameObject& section(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at,
                    const char* title) {
    GameObject& card = theme::card(parent, name, size);
    // The offset counts from the anchor with y upwards, so cards anchored to the top edge pass a
    // negative y to hang below it.
    rectOf(card).place(anchor, size, at);
    auto& col = card.add<VerticalLayout>();
    col.padding = Padding::all(22);
    col.spacing = 14;
    // The column sets its children's widths, so the rows added to a section need to state just a
    // height.
    col.controlChildWidth = col.forceExpandWidth = true;
    // The test looks this child up by the name "Title" to count its white pixels.
    auto& t = theme::label(card, "Title", title, theme::current().titleFontSize);
    t.style.bold = true;
    t.gameObject().add<LayoutElement>().preferredSize = {-1, 40};
    return card;
}

// The -1 gives no figure for the width, which is left to the layout around the element.
void fixedHeight(GameObject& o, float h) { o.add<LayoutElement>().preferredSize = {-1, h}; }

// Builds the gallery: a HUD bar, a mission card, a settings card, a contact list and the odds.
void buildGallery(engine::Scene& scene) {
    const auto& th = theme::current();
    GameObject& c = theme::canvas(scene, "Gallery");
    // Made before the other children of the canvas so that it is drawn behind them.
    GameObject& backdrop = makeElement(c, "Backdrop");
    rectOf(backdrop).stretch();
    auto& bd = backdrop.add<ImageView>();
    bd.sprite = Sprite::whole(streetBackdrop());
    // The backdrop fills the screen, so as a raycast target it would be hit wherever no control
    // lies.
    bd.raycastTarget = false;

    // The top bar: both purses, the level, the phone and the menu.
    GameObject& top = makeElement(c, "Top Bar");
    // The anchors span the full width, so the -40 is relative to it: with the pivot in the middle
    // the bar ends 20 units short of either side.
    rectOf(top).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setSize({-40, 72});
    rectOf(top).setAnchoredPosition({0, -16});
    auto& topRow = top.add<HorizontalLayout>();
    topRow.spacing = 14;
    topRow.childAlignment = Alignment::MiddleLeft;
    topRow.controlChildHeight = true;
    auto chip = [&](const char* name, const char* iconName, const std::string& text, Color tint,
                    float width) {
        GameObject& o = theme::card(top, name, {width, 60});
        o.add<LayoutElement>().preferredSize = {width, 60};
        // A radius of 30 is half the height of 60, which rounds the ends into half circles.
        o.get<ImageView>()->cornerRadius = 30;
        auto& r = o.add<HorizontalLayout>();
        r.padding = {16, 18, 0, 0};
        r.spacing = 10;
        r.childAlignment = Alignment::MiddleLeft;
        r.controlChildHeight = true;
        theme::icon(o, "Icon", iconName, 32, tint);
        auto& l = theme::label(o, "Value", text, 26);
        // Without wrapping, a text too wide for its chip stays on one line and does not break
        // inside the 60 units of height.
        l.style.wrap = false;
        return &o;
    };
    chip("Wallet", "wallet", "<color=muted>Wallet</color>  <b>2,450</b>", th.accent, 250);
    chip("Cash", "attach_money", "<color=muted>Cash</color>  <b><color=gain>+1,200</color></b>", th.gain,
         250);
    GameObject* level = chip("Level", "star", "<b>Level 3</b>", th.accent, 230);
    auto& xp = theme::bar(*level, "Experience", 0.62f, th.accent, {60, 10});
    // theme::bar returns the inner filled part. The row arranges the bar around it, so the layout
    // size has to go on the parent.
    xp.gameObject().transform().parent()->gameObject().add<LayoutElement>().preferredSize = {60, 10};
    GameObject& gap = makeElement(top, "Gap");
    // The gap takes the width left over in the row, which pushes the two icon buttons to the right
    // end.
    gap.add<LayoutElement>().flexibleSize = {1, -1};
    for (auto [name, ic] : {std::pair{"Phone Button", "phone"}, std::pair{"Menu Button", "menu"}}) {
        auto& b = theme::iconButton(top, name, ic, 64);
        b.gameObject().add<LayoutElement>().preferredSize = {64, 64};
    }

    // A mission card with English and Bengali text and every kind of button.
    GameObject& mission = section(c, "Mission", {0, 1}, {410, 470}, {30, -110}, "Deliver a passenger");
    auto& body =
        theme::label(mission, "Body",
                     "Take the passenger from <b>Stop Khanpura</b> to the market. "
                     "<color=marigold>Fare: 120</color>\n"
                     "\u09AF\u09BE\u09A4\u09CD\u09B0\u09C0\u0995\u09C7 \u09AC\u09BE\u099C\u09BE\u09B0\u09C7 "
                     "\u09AA\u09CC\u0981\u099B\u09C7 \u09A6\u09BF\u09A8\u0964 \u09AD\u09BE\u09A1\u09BC\u09BE "
                     "\u09E7\u09E8\u09E6 \u099F\u09BE\u0995\u09BE",
                     22);
    // Top alignment keeps the text right under the title, however much of the 150 units it fills.
    body.style.vAlign = VAlign::Top;
    body.style.lineSpacing = 1.05f;
    body.gameObject().add<LayoutElement>().preferredSize = {-1, 150};
    auto buttonRow = [&](const char* name) {
        GameObject& r = makeElement(mission, name);
        fixedHeight(r, 60);
        auto& h = r.add<HorizontalLayout>();
        h.spacing = 12;
        // Expanding both ways lets the buttons fill the row, so they need no sizes of their own.
        h.controlChildWidth = h.forceExpandWidth = h.controlChildHeight = h.forceExpandHeight = true;
        return &r;
    };
    GameObject* r1 = buttonRow("Answer");
    theme::button(*r1, "Accept", "Accept", theme::ButtonKind::Primary, "check");
    theme::button(*r1, "Refuse", "Refuse", theme::ButtonKind::Refusal, "close");
    GameObject* r2 = buttonRow("More");
    theme::button(*r2, "Collect", "\u09E7\u09E8\u09E6 \u099F\u09BE\u0995\u09BE", theme::ButtonKind::Gain,
                  "attach_money");
    auto& locked = theme::button(*r2, "Locked", "Locked", theme::ButtonKind::Secondary, "lock");
    // The test compares this button's brightness with that of Collect beside it, so the two names
    // and states belong together.
    locked.interactable = false;
    // The row is not called "Pressed" itself, because the test finds the button by that name and
    // holds it down.
    GameObject* r3 = buttonRow("Pressed Row");
    theme::button(*r3, "Pressed", "Pressed", theme::ButtonKind::Secondary, "touch_app");
    theme::button(*r3, "Later", "Later", theme::ButtonKind::Plain);

    // Settings: switches, a check box, a slider, drop-downs and text fields.
    GameObject& settings = section(c, "Settings", {0.5f, 1}, {400, 540}, {20, -110}, "Settings");
    // With the pivot in the middle of its top edge, the card hangs from a point 20 units right of
    // the screen's centre and 110 below the top.
    rectOf(settings).pivot = {0.5f, 1};
    // A braced list is evaluated from left to right, so the three controls are created, and
    // therefore stacked, in the order written.
    for (GameObject* o :
         {&theme::toggle(settings, "Bloom", "Bloom", true).gameObject(),
          &theme::toggle(settings, "Fog", "\u0995\u09C1\u09DF\u09BE\u09B6\u09BE (Fog)", false).gameObject(),
          &theme::checkbox(settings, "Vibrate", "Vibrate on hits", true).gameObject()})
        fixedHeight(*o, 44);
    auto& sense = theme::slider(settings, "Sensitivity", 0, 1, 0.62f);
    fixedHeight(sense.gameObject(), 40);
    auto& shop = theme::inputField(settings, "Shop Name", "Name your shop");
    // One field holds Bengali and Latin letters together, and the Dial field below is given no
    // text, so a filled and an unfilled field are both drawn.
    shop.setText("\u09B0\u09B9\u09BF\u09AE \u09B8\u09CD\u099F\u09CB\u09B0 Rahim Store");
    fixedHeight(shop.gameObject(), 56);
    auto& dial = theme::inputField(settings, "Dial", "Dial a number", ContentType::Integer);
    fixedHeight(dial.gameObject(), 56);
    auto& graphics =
        theme::dropdown(settings, "Graphics", {"Low", "Medium", "High", "Ultra", "Fantastic"}, 2);
    fixedHeight(graphics.gameObject(), 56);
    auto& language = theme::dropdown(settings, "Language", {"English", "\u09AC\u09BE\u0982\u09B2\u09BE"}, 1);
    fixedHeight(language.gameObject(), 56);

    // A contact list, scrolled part way so its clipping shows.
    GameObject& contacts = section(c, "Contacts", {1, 1}, {360, 400}, {-24, -110}, "Contacts");
    rectOf(contacts).pivot = {1, 1};
    // The list is as wide as the card inside its padding: 360 - 2 x 22 = 316.
    auto& list = theme::scrollList(contacts, "List", {316, 300}, 8);
    fixedHeight(list.gameObject(), 300);
    const char* names[] = {"Uncle",          "\u09AE\u09BE (Mother)",
                           "Rickshaw Stand", "Police 999",
                           "Hardware Shop",  "\u0996\u09BE\u09AC\u09BE\u09B0 \u0997\u09BE\u09DC\u09BF",
                           "Garbage Man",    "Hospital"};
    for (const char* n : names) {
        // The text serves as both object name and label, so the names in the list should differ if
        // one is to be found by name.
        auto& b = theme::button(list.content->gameObject(), n, n, theme::ButtonKind::Secondary, "person");
        // The button's own layout places its icon and label; aligning it left makes the entries
        // read as a list.
        b.get<HorizontalLayout>()->childAlignment = Alignment::MiddleLeft;
        fixedHeight(b.gameObject(), 54);
    }
    // The eight buttons of 54 units need at least 432, more than the 300 shown. Moving the content
    // up by 30 cuts through the first button, and the bottom edge cuts off the later ones.
    rectOf(list.content->gameObject()).setAnchoredPosition({0, 30});

    // Odds and ends along the bottom right: a cooldown dial, two bars, a refusal toast, a sliced card.
    GameObject& dial2 = makeElement(c, "Cooldown");
    rectOf(dial2).place({1, 0}, {96, 96}, {-40, 40});
    auto& ring = dial2.add<ImageView>();
    ring.color = th.card;
    // Half of the 96-unit side, so the square becomes a disc.
    ring.cornerRadius = 48;
    GameObject& sweep = makeElement(dial2, "Sweep");
    // An inset of 6 on each side leaves 84 units, and the radius of 42 below is half of that
    // again; change the inset and the radius has to follow.
    rectOf(sweep).stretch(6, 6, 6, 6);
    auto& sw = sweep.add<ImageView>();
    sw.color = th.accent.withAlpha(0.85f);
    sw.type = ImageType::Filled;
    sw.fillMethod = FillMethod::Radial;
    // The radial fill covers 0.65 of a full turn, so the sweep's open edge is visible.
    sw.fillAmount = 0.65f;
    sw.cornerRadius = 42;
    // Added after the sweep so that the icon is drawn over it.
    theme::icon(dial2, "Icon", "local_cafe", 40, th.text);

    GameObject& vitals = theme::card(c, "Vitals", {300, 110});
    // The cooldown dial reaches 40 + 96 = 136 units in from the right edge, so starting at 160
    // leaves a gap of 24.
    rectOf(vitals).place({1, 0}, {300, 110}, {-160, 30});
    auto& vcol = vitals.add<VerticalLayout>();
    vcol.padding = Padding::all(16);
    vcol.spacing = 10;
    vcol.controlChildWidth = vcol.forceExpandWidth = true;
    for (auto [label, amount, col] : {std::tuple{"<icon=favorite> Health", 0.8f, th.gain},
                                      std::tuple{"<icon=restaurant> Hunger", 0.35f, th.accent}}) {
        GameObject& line = makeElement(vitals, label);
        fixedHeight(line, 30);
        auto& l = theme::label(line, "Label", label, 18);
        // The inset of 170 keeps the label clear of the 160-unit bar at the right end, with 10
        // units between them.
        rectOf(l.gameObject()).stretch(0, 0, 170, 0);
        auto& b = theme::bar(line, "Bar", amount, col, {160, 14});
        // As with the experience bar, the element to place is the parent of the part that
        // theme::bar returns.
        rectOf(b.gameObject().transform().parent()->gameObject()).place({1, 0.5f}, {160, 14});
    }

    GameObject& toast = theme::card(c, "Toast", {430, 64});
    rectOf(toast).place({0, 0}, {430, 64}, {30, 30});
    auto& tr = toast.add<HorizontalLayout>();
    tr.padding = {18, 18, 0, 0};
    tr.spacing = 12;
    tr.childAlignment = Alignment::MiddleLeft;
    tr.controlChildHeight = tr.forceExpandHeight = true;
    theme::icon(toast, "Icon", "error", 32, th.refusal);
    auto& tl = theme::label(toast, "Text",
                            "Not enough money \u2014 \u099F\u09BE\u0995\u09BE \u09A8\u09C7\u0987", 22);
    tl.style.wrap = false;

    GameObject& sliced = makeElement(c, "Sliced Card");
    // The vitals card ends at 30 + 110 = 140 units from the bottom, so this one stands 12 above
    // it.
    rectOf(sliced).place({1, 0}, {240, 50}, {-30, 152});
    auto& si = sliced.add<ImageView>();
    si.sprite = theme::roundedSprite(24);
    // Slicing keeps the sprite's corners at their own size and stretches the parts between them,
    // so a small sprite fills 240 x 50 without distorted corners.
    si.type = ImageType::Sliced;
    si.color = th.accent.withAlpha(0.9f);
    auto& sl = theme::label(sliced, "Text", "<b>9-slice</b>", 24, HAlign::Center);
    sl.color = th.onAccent;
}

}  // namespace

TEST_F(UiTest, GalleryDrawsEveryControl) {
    // Wide enough for the widest size below, 2340, and tall enough for the tallest, 1280, so one
    // framebuffer serves all three.
    OffscreenGl gl(2340, 1280);
    // A machine without such a context skips the test and does not fail it.
    if (!gl.ok()) GTEST_SKIP() << "no offscreen GLES 3 context: " << gl.error();
    buildGallery(*scene);
    auto* pressed = scene->find("Pressed");
    ASSERT_NE(pressed, nullptr);
    // The button is held from here to the pointerUp after the loop, so it is down in all three
    // pictures. Both calls must use the same pointer id, 5.
    ui->pointerDown(5, centre(*pressed));
    auto* shop = scene->find("Shop Name")->get<InputField>();
    // The active field and the open drop-down are set up before the loop as well, so each size
    // draws them in that state.
    shop->activate();
    auto* language = scene->find("Language")->get<Dropdown>();
    language->show();
    const char* dir = std::getenv("KHANPURA_UI_PICTURES");

    for (IVec2 size : {IVec2{1280, 720}, IVec2{2340, 1080}, IVec2{720, 1280}}) {
        // Puts the screen size into the message of any check that fails inside the loop.
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        glViewport(0, 0, size.x, size.y);
        gl.clear(0, 0, 0);
        ui->draw(size);
        Image full = gl.read();
        // The framebuffer is larger than the screen drawn: keep the bottom-left part.
        Image shot(size.x, size.y);
        // Image rows run from the top, while the viewport sits at the bottom of the framebuffer.
        // For 1280 x 720, row 0 of the shot is row 1280 - 720 = 560 of the full picture; each
        // pixel has 4 values.
        for (int y = 0; y < size.y; ++y)
            std::copy_n(
                full.pixels.begin() + static_cast<long>(((full.height - size.y + y) * full.width) * 4),
                size.x * 4, shot.pixels.begin() + static_cast<long>(y * size.x * 4));
        if (dir)
            shot.savePng(std::string(dir) + "/gallery_" + std::to_string(size.x) + "x" +
                         std::to_string(size.y) + ".png");

        // The other sizes are drawn, and saved if a folder is set, but the colour checks below run
        // for 1280 x 720 alone.
        if (size.x != 1280) continue;
        // The accept button is marigold, the locked one dimmer, the mission card darker than the sky.
        auto sample = [&](const char* name) {
            // Samples 8 pixels in from the left edge at mid-height, to meet the button's fill and
            // not its label. Screen rectangles measure y from the bottom and image rows from the
            // top, hence size.y - 1 - y: y = 100 is row 619.
            const Rect r = rectOf(*scene->find(name)).screenRect();
            return shot.at(static_cast<int>(r.x + 8), size.y - 1 - static_cast<int>(r.center().y));
        };
        // The backdrop's picture came through: dusk sky between the top chips, not blank.
        const Color sky = shot.at(900, 40);
        // Row 40 of 720 is t = 0.056 in the backdrop, which gives red 0.95 and blue 0.39. If the
        // backdrop were missing, the black clear colour would fail the red check.
        EXPECT_GT(sky.r, 0.8f);
        EXPECT_LT(sky.b, 0.6f);
        const Color accept = sample("Accept");
        EXPECT_GT(accept.r, 0.85f);
        EXPECT_GT(accept.r, accept.g);
        EXPECT_GT(accept.g, accept.b + 0.3f);
        const Color lockedC = sample("Locked"), collect = sample("Collect");
        EXPECT_LT(lockedC.r + lockedC.g + lockedC.b, collect.r + collect.g + collect.b);
        const Rect card = rectOf(*scene->find("Mission")).screenRect();
        // Both points lie in the same row, 30 pixels above the card's lower edge, so they have the
        // same height of the backdrop behind them and the difference comes from the card.
        const Color inside =
            shot.at(static_cast<int>(card.x + 30), size.y - 1 - static_cast<int>(card.y + 30));
        const Color outside =
            shot.at(static_cast<int>(card.x - 15), size.y - 1 - static_cast<int>(card.y + 30));
        EXPECT_LT(inside.r + inside.g + inside.b, outside.r + outside.g + outside.b);
        // Text was drawn: the title has white pixels.
        const Rect title = rectOf(*scene->find("Mission")->child("Title")).screenRect();
        int white = 0;
        for (int y = static_cast<int>(title.y); y < static_cast<int>(title.max().y); ++y)
            for (int x = static_cast<int>(title.x); x < static_cast<int>(title.max().x); ++x) {
                const Color p = shot.at(x, size.y - 1 - y);
                // Each true condition adds 1. Asking for all three channels keeps yellowish pixels
                // out: the lit windows have a blue of just 0.5.
                white += p.r > 0.9f && p.g > 0.9f && p.b > 0.9f;
            }
        EXPECT_GT(white, 300);
    }
    ui->pointerUp(5, centre(*pressed));
}

TEST_F(UiTest, WorldCanvasStandsInTheSceneFacingTheCamera) {
    // The picture has the 4:3 shape that the projection below is given; the two must match or the
    // board is drawn stretched.
    OffscreenGl gl(400, 300);
    if (!gl.ok()) GTEST_SKIP() << "no offscreen GLES 3 context: " << gl.error();
    // A signboard 2 m wide, 5 m ahead at eye height: one canvas unit is a centimetre.
    GameObject& board = scene->create("Tea Stall Sign");
    rectOf(board).setSize({200, 60});
    board.add<Canvas>().mode = CanvasMode::World;
    board.transform().setPosition({0, 1.5f, 5});
    // At this scale 200 x 60 units become 2 m x 0.6 m.
    board.transform().setLocalScale(Vec3(0.01f));
    theme::card(board, "Card", {200, 60});
    rectOf(*board.child("Card")).stretch();
    // A pure red strip, 0.2 m wide, at the left end alone: its place in the picture shows whether
    // the board is drawn mirrored.
    box(board, "Left Mark", {0, 0.5f}, {20, 60}).get<ImageView>()->color = Color(1, 0, 0, 1);
    auto& text = theme::label(board, "Name", "Tea \u099A\u09BE", 30, HAlign::Center);
    text.style.bold = true;

    // The view is left-handed, with +z ahead and +x to the right, and the camera looks straight at
    // the board's centre.
    const Mat4 view = glm::lookAtLH(Vec3(0, 1.5f, 0), Vec3(0, 1.5f, 5), Vec3(0, 1, 0));
    // NO stands for a depth range of -1 to 1, the one OpenGL clips to. At 5 m a 40 degree view is
    // about 3.64 m high, so 300 pixels give some 82 per metre and the board is about 165 x 49
    // pixels.
    const Mat4 proj = glm::perspectiveLH_NO(glm::radians(40.0f), 400.0f / 300.0f, 0.1f, 100.0f);
    const Mat4 vp = proj * view;
    // A clear colour that passes neither the red nor the white test below, so the empty part of
    // the picture adds nothing to the counts.
    gl.clear(0.2f, 0.3f, 0.4f);
    // The span refers to the local vp, which has to live until draw returns.
    ui->draw({400, 300}, std::span<const Mat4>(&vp, 1));
    const Image shot = gl.read();
    if (const char* dir = std::getenv("KHANPURA_UI_PICTURES"))
        shot.savePng(std::string(dir) + "/world_canvas.png");

    // The board covers the middle of the picture, its red edge on the left (not mirrored).
    int red = 0, redLeft = 0, white = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // Rows are not flipped here, because the counts depend on x alone.
            const Color p = shot.at(x, y);
            if (p.r > 0.8f && p.g < 0.2f && p.b < 0.2f) {
                ++red;
                redLeft += x < 200;
            }
            white += p.r > 0.9f && p.g > 0.9f && p.b > 0.9f;
        }
    EXPECT_GT(red, 100);
    // No red pixel may lie in the right half; a mirrored board would put the strip there.
    EXPECT_EQ(redLeft, red);
    EXPECT_GT(white, 100);
    EXPECT_LT(white, 700) << "glyphs, not blocks";
    // Nothing of it is hit from the screen: world boards are for reading.
    EXPECT_EQ(ui->raycast({200, 150}), nullptr);
}
