#include <string>
#include <vector>

#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* child(GameObject& root, std::string_view name) {
    Transform* t = root.transform().findDeep(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

TEST_F(UiTest, DropdownOpensChoosesAndCloses) {
    GameObject& c = canvas();
    auto& fog = theme::dropdown(c, "Fog", {"On", "Off"});
    std::vector<int> changes;
    fog.onValueChanged.subscribe([&](int v) { changes.push_back(v); });
    ui->refresh();
    EXPECT_EQ(fog.captionText->text, "On");

    tap(fog.gameObject());
    ASSERT_TRUE(fog.expanded());
    GameObject* off = child(*fog.list(), "Item 1: Off");
    ASSERT_NE(off, nullptr);
    // The open list is on top of everything and lists its options as controls.
    auto controls = ui->tappableControls();
    const auto named = [&](const std::string& text) {
        return std::find_if(controls.begin(), controls.end(), [&](auto& t) { return t.text == text; });
    };
    ASSERT_NE(named("Off"), controls.end());
    EXPECT_TRUE(named("Off")->reachable);
    // Turned to portrait while open, the list stays against its control.
    ui->setScreenSize({720, 1280});
    ui->refresh();
    EXPECT_NEAR(rectOf(*fog.list()).screenRect().max().y, screenRect(fog.gameObject()).y - 4, 0.5f);
    ui->setScreenSize({1280, 720});

    tap(*off);
    EXPECT_EQ(fog.value(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_FALSE(fog.expanded());
    ui->refresh();
    EXPECT_EQ(fog.captionText->text, "Off");
    rt.frame(0.016f);  // the list is gone for good at the end of the frame
    EXPECT_EQ(scene->findIncludingInactive("Dropdown List"), nullptr);

    // A tap outside closes the list and changes nothing; choosing the same option says nothing.
    tap(fog.gameObject());
    ASSERT_TRUE(fog.expanded());
    tap(Vec2{20, 20});
    EXPECT_FALSE(fog.expanded());
    tap(fog.gameObject());
    tap(*child(*fog.list(), "Item 1: Off"));
    EXPECT_EQ(changes, std::vector<int>{1});

    // Setting the value from code, with and without telling the listeners.
    fog.setValueWithoutNotify(0);
    EXPECT_EQ(changes, std::vector<int>{1});
    fog.setValue(1);
    fog.setValue(7);  // clamped to the last option, which it already is
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
}

TEST_F(UiTest, DropdownListScrollsWhenLong) {
    GameObject& c = canvas();
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("Station " + std::to_string(i));
    auto& d = theme::dropdown(c, "Radio", names, 10);
    rectOf(d.gameObject()).place({0.5f, 1}, {300, 60}, {0, -80});
    tap(d.gameObject());
    ASSERT_TRUE(d.expanded());
    GameObject* chosen = child(*d.list(), "Item 10: Station 10");
    ASSERT_NE(chosen, nullptr);
    ui->refresh();
    // It opens scrolled to the chosen option, which is visible and reachable.
    const Rect listRect = rectOf(*d.list()).screenRect();
    const Vec2 at = rectOf(*chosen).screenRect().center();
    EXPECT_TRUE(listRect.contains(at));
    EXPECT_EQ(ui->raycast(at), chosen);
    // Items scrolled out of the list are clipped away from hits.
    GameObject* first = child(*d.list(), "Item 0: Station 0");
    EXPECT_FALSE(listRect.contains(rectOf(*first).screenRect().center()));
    tap(*chosen);
    EXPECT_EQ(d.value(), 10);
}

TEST_F(UiTest, InputFieldTakesTypingWhileFocused) {
    GameObject& c = canvas();
    auto& name = theme::inputField(c, "Shop Name", "Name your shop");
    name.characterLimit = 12;
    std::vector<std::string> values, ended, submitted;
    name.onValueChanged.subscribe([&](const std::string& s) { values.push_back(s); });
    name.onEndEdit.subscribe([&](const std::string& s) { ended.push_back(s); });
    name.onSubmit.subscribe([&](const std::string& s) { submitted.push_back(s); });

    ui->textInput("ignored");  // nothing is focused
    EXPECT_EQ(name.text(), "");
    EXPECT_FALSE(ui->wantsTextInput());
    tap(name.gameObject());
    EXPECT_TRUE(name.isFocused());
    EXPECT_TRUE(ui->wantsTextInput());
    ui->textInput("Rahim");
    ui->textInput(" <b>Store</b>");  // the limit cuts it
    EXPECT_EQ(name.text(), "Rahim <b>Sto");
    ui->editKey(EditKey::Backspace);
    ui->editKey(EditKey::Home);
    ui->textInput("\u09B0");  // Bengali ra, at the start
    EXPECT_EQ(name.text(), "\u09B0Rahim <b>St");
    EXPECT_EQ(name.caretPosition(), 1);
    ui->refresh();
    // Typed tags show as typed, not as bold.
    EXPECT_EQ(name.textLabel->plainText(), "\u09B0Rahim <b>St");
    EXPECT_FALSE(name.placeholder->enabled());
    EXPECT_EQ(values.size(), 4u);

    ui->editKey(EditKey::Enter);
    EXPECT_FALSE(name.isFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"\u09B0Rahim <b>St"});
    EXPECT_EQ(ended, submitted);
    ui->textInput("x");
    EXPECT_EQ(name.text(), "\u09B0Rahim <b>St");

    // Tapping elsewhere also ends editing.
    tap(name.gameObject());
    ui->editKey(EditKey::End);
    ui->textInput("!");
    tap(Vec2{10, 10});
    EXPECT_FALSE(name.isFocused());
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.back(), name.text());
}

TEST_F(UiTest, InputFieldContentTypesFilterCharacters) {
    GameObject& c = canvas();
    auto& f = theme::inputField(c, "Field", "");
    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {ContentType::Integer, "-12a-3.5", "-1235"},
        {ContentType::Decimal, "-3.1.4x", "-3.14"},
        {ContentType::Pin, "01 5-9", "0159"},
        {ContentType::Alphanumeric, "Rick shaw_2!", "Rickshaw2"},
        {ContentType::Standard, "Tea \u099A\u09BE\t", "Tea \u099A\u09BE"},
    };
    for (const Case& k : cases) {
        f.contentType = k.type;
        f.setTextWithoutNotify("");
        f.activate();
        ui->textInput(k.typed);
        EXPECT_EQ(f.text(), k.kept) << k.typed;
        f.deactivate();
    }
    // The dialer's number: digits only, shown as typed; a password shows dots.
    f.contentType = ContentType::Password;
    f.setText("abc");
    ui->refresh();
    EXPECT_EQ(f.textLabel->plainText(), "\u2022\u2022\u2022");
    // Text set from code passes the same filter.
    f.contentType = ContentType::Integer;
    f.setText("015x99");
    EXPECT_EQ(f.text(), "01599");
}

TEST_F(UiTest, InputFieldTapPlacesTheCaret) {
    GameObject& c = canvas();
    auto& f = theme::inputField(c, "Address", "", ContentType::Standard, {600, 64});
    f.setText("https://khanpura.bd");
    ui->refresh();
    auto& label = *f.textLabel;
    const auto& layout = label.layout();
    const Rect lr = rectOf(label.gameObject()).screenRect();
    // Tap just right of the eighth character's caret.
    const float x = lr.x + layout.caret(8).x + 1;
    tap(Vec2{x, lr.center().y});
    EXPECT_TRUE(f.isFocused());
    EXPECT_EQ(f.caretPosition(), 8);
    ui->editKey(EditKey::Delete);
    EXPECT_EQ(f.text(), "https://hanpura.bd");
    ui->editKey(EditKey::Left);
    ui->editKey(EditKey::Backspace);
    EXPECT_EQ(f.text(), "https:/hanpura.bd");
    // The caret is drawn while focused and follows the text.
    ui->refresh();
    GameObject* caret = label.gameObject().child("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(rectOf(*caret).shown());
}

TEST_F(UiTest, TogglesFlipAndGroupsKeepOneOn) {
    GameObject& c = canvas();
    auto& group = c.add<ToggleGroup>();
    auto& day = theme::toggle(c, "Day", "Day", true);
    auto& night = theme::toggle(c, "Night", "Night");
    rectOf(night.gameObject()).place({0.5f, 0.5f}, {360, 56}, {0, -100});
    day.setGroup(&group);
    night.setGroup(&group);
    std::vector<std::string> seen;
    day.onValueChanged.subscribe([&](bool on) { seen.push_back(on ? "day on" : "day off"); });
    night.onValueChanged.subscribe([&](bool on) { seen.push_back(on ? "night on" : "night off"); });

    tap(night.gameObject());
    EXPECT_TRUE(night.isOn());
    EXPECT_FALSE(day.isOn());
    EXPECT_EQ(seen, (std::vector<std::string>{"day off", "night on"}));
    tap(night.gameObject());  // the last one on stays on
    EXPECT_TRUE(night.isOn());
    group.allowSwitchOff = true;
    tap(night.gameObject());
    EXPECT_FALSE(night.isOn());

    // A switch shows its state: the knob slides across and the track takes the accent.
    auto& alone = theme::toggle(c, "Bloom", "Bloom");
    rectOf(alone.gameObject()).place({0.5f, 0.5f}, {360, 56}, {0, 150});
    ui->refresh();
    const float offX = alone.knob->screenRect().x;
    tap(alone.gameObject());
    ui->refresh();
    EXPECT_GT(alone.knob->screenRect().x, offX + 20);
    EXPECT_EQ(alone.track->color, theme::current().accent);
}

TEST_F(UiTest, SliderValuesClampRoundAndNotify) {
    GameObject& c = canvas();
    auto& s = theme::slider(c, "Sensitivity", 1, 10, 5);
    std::vector<float> seen;
    s.onValueChanged.subscribe([&](float v) { seen.push_back(v); });
    s.wholeNumbers = true;
    s.setValue(7.4f);
    s.setValue(99);
    s.setValue(-5);
    s.setValueWithoutNotify(3);
    s.setValue(3);
    EXPECT_EQ(seen, (std::vector<float>{7, 10, 1}));
    // A tap on the track jumps there; the fill reaches the handle.
    const Rect r = screenRect(s.gameObject());
    tap(Vec2{r.x + r.w * 0.75f, r.center().y});
    EXPECT_GT(s.value(), 7);
    ui->refresh();
    const Rect fill = s.fillRect->screenRect(), handle = s.handleRect->screenRect();
    EXPECT_NEAR(fill.max().x, handle.center().x, 0.5f);
    // As a display bar it ignores the finger.
    s.interactable = false;
    const float before = s.value();
    tap(Vec2{r.x + 5, r.center().y});
    EXPECT_EQ(s.value(), before);
}

TEST_F(UiTest, LongTextSlidesToKeepTheCaretInSight) {
    GameObject& c = canvas();
    auto& f = theme::inputField(c, "Address", "", ContentType::Standard, {300, 64});
    tap(f.gameObject());
    ui->textInput("https://khanpura.bd/market/wholesale/prices/today");
    for (int i = 0; i < 3; ++i) ui->refresh();  // the caret follows the layout of the frame before
    GameObject* caret = f.textLabel->gameObject().child("Caret");
    ASSERT_NE(caret, nullptr);
    const Rect area = screenRect(*f.gameObject().child("Text Area"));
    EXPECT_TRUE(area.contains(rectOf(*caret).screenRect().center()));
    // Back at the start, the text slides home again.
    ui->editKey(EditKey::Home);
    for (int i = 0; i < 3; ++i) ui->refresh();
    EXPECT_TRUE(area.contains(rectOf(*caret).screenRect().center()));
    EXPECT_NEAR(f.textLabel->get<RectTransform>()->anchoredPosition().x, 0, 0.01f);
}
