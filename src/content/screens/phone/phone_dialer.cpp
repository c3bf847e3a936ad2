// The phone's call app: a keypad under the number being typed, the contact list, and the screen
// shown while a number rings.
#include <string>

#include "content/screens/phone/phone_kit.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/theme.hpp"
#include "game/interface/phone/phone_call.hpp"

namespace content::screens::phone {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// The callback outlives the function that subscribes it, so the lambdas below capture Refs and
// strings by value.
template <class F>
void onTap(ui::Button& b, F fn) {
    b.onClick.subscribe(std::move(fn), &b);
}

/// A keypad key: its digit large, its letters small beneath.
ui::Button& key(GameObject& grid, char digit, const char* letters, engine::Ref<PhoneCall> dialer) {
    GameObject& o = element(grid, std::string("Key ") + digit);
    auto& face = paint(o, Color::hex(0x232935), 24);
    face.outlineWidth = 1;
    face.outlineColor = Color(1, 1, 1, 0.08f);
    auto& b = o.add<ui::Button>();
    b.tintChildren = true;
    // Above 1 so that a press brightens the key; its face is so dark that a darker tint would
    // hardly show.
    b.tints.pressed = Color(2.2f, 2.2f, 2.2f, 1);
    auto& d = text(o, "Digit", std::string(1, digit), 26, Color(1, 1, 1, 1), ui::HAlign::Center, true);
    // Leaving 12 free at the bottom lifts the digit's centre by 6, making room for the letters,
    // which take the strip from 4 to 18 above the key's lower edge.
    ui::rectOf(d.gameObject()).stretch(0, 12, 0, 0);
    auto& l = text(o, "Letters", letters, 10, Color::hex(0xaab1bf), ui::HAlign::Center, true);
    ui::rectOf(l.gameObject()).setAnchors({0, 0}, {1, 0}).setPivot({0.5f, 0}).setOffsets({0, 4}, {0, 18});
    // Type takes a string, so the digit becomes one of length 1; the lambda keeps its own copy.
    const std::string typed(1, digit);
    onTap(b, [dialer, typed] { dialer->Type(typed); });
    return b;
}

/// One row of the contact list: an initial in a circle, the name and the number.
void contactRow(GameObject& list, const Contact& c) {
    // The row gets no Button here, so it shows a number to read and type rather than one to tap
    // and dial.
    GameObject& row = element(list, c.Name + " Contact");
    row.add<ui::LayoutElement>().preferredSize = {-1, 52};
    paint(row, Color::hex(0x1f2430), 12).raycastTarget = true;
    GameObject& avatar = element(row, "Avatar");
    ui::rectOf(avatar).place({0, 0.5f}, {36, 36}, {10, 0});
    const std::uint32_t tints[] = {0x2fb65a, 0x3b82f6, 0xf5a623, 0x8b5cf6, 0xe0457b, 0x14b8a6};
    // The colour follows from the name's length, so a contact keeps it wherever it stands in the
    // list: "Ma" has 2 letters and takes entry 2, "Uncle (tea stall)" has 17 and takes 17 % 6 = 5.
    // Names of equal length share a colour. The 6 must match the size of tints.
    paint(avatar, Color::hex(tints[c.Name.size() % 6]), 18).raycastTarget = false;
    // Takes the first byte, which is a whole letter for names starting in ASCII. An empty name
    // gives an empty initial, since substr accepts position 0 there.
    text(avatar, "Initial", c.Name.substr(0, 1), 18, Color(1, 1, 1, 1), ui::HAlign::Center, true);
    auto& name = text(row, "Name", c.Name, 15, Color(1, 1, 1, 1), ui::HAlign::Left, true);
    ui::rectOf(name.gameObject()).stretch(56, 24, 8, 4);
    name.style.wrap = false;
    auto& number = text(row, "Number", c.Number, 13, Color::hex(0xaab1bf));
    ui::rectOf(number.gameObject()).stretch(56, 4, 8, 26);
}

}  // namespace

// Lays out two pages under a pair of tabs, with the calling screen over both, and hands PhoneCall
// the labels and screens it works with. dialer.contacts must be filled before this is called.
GameObject& buildDialer(GameObject& area, PhoneCall& dialer) {
    GameObject& body = appScreen(area, "Call Screen", "Phone", colour::kCall, "call");
    engine::Ref<PhoneCall> d(&dialer);

    // Two tabs: the keypad and the contacts.
    GameObject& keypadPage = element(body, "Keypad Page");
    ui::rectOf(keypadPage).stretch(0, 0, 0, 44);
    GameObject& contactsPage = element(body, "Contacts Page");
    ui::rectOf(contactsPage).stretch(0, 0, 0, 44);
    // The open tab takes the app's green; the other stays dark.
    constexpr std::uint32_t kOpen = colour::kCall, kShut = 0x1a1e27;
    auto& keypadTab = flatButton(body, "Keypad Tab", "Keypad", Color::hex(kOpen), {150, 32}, {}, 15);
    // The tabs are 150 wide with centres 156 apart, which leaves a gap of 6. They end 8 + 32 = 40
    // below the top, just above the pages, which start at 44.
    ui::rectOf(keypadTab.gameObject()).place({0.5f, 1}, {150, 32}, {-78, -8});
    auto& contactsTab = flatButton(body, "Contacts Tab", "Contacts", Color::hex(kShut), {150, 32}, {}, 15);
    ui::rectOf(contactsTab.gameObject()).place({0.5f, 1}, {150, 32}, {78, -8});
    engine::Ref<GameObject> keys = keypadPage.ref(), people = contactsPage.ref();
    engine::Ref<ui::ImageView> kt(keypadTab.gameObject().get<ui::ImageView>()),
        ct(contactsTab.gameObject().get<ui::ImageView>());
    // Sets both pages and both tab colours on every call, so exactly one page is open afterwards
    // and tapping the open tab again changes nothing. kOpen and kShut are compile-time constants
    // and need no capture.
    auto pick = [keys, people, kt, ct](bool keypad) {
        keys->setActive(keypad);
        people->setActive(!keypad);
        kt->color = Color::hex(keypad ? kOpen : kShut);
        ct->color = Color::hex(keypad ? kShut : kOpen);
    };
    onTap(keypadTab, [pick] { pick(true); });
    onTap(contactsTab, [pick] { pick(false); });

    // The keypad: the number being typed, and the twelve keys.
    GameObject& display = element(keypadPage, "Number Display");
    ui::rectOf(display).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setOffsets({12, -54}, {-12, -4});
    auto& typed = text(display, "Typed Number", "015", 30, Color(1, 1, 1, 1), ui::HAlign::Center, true);
    typed.style.wrap = false;
    typed.style.bestFit = true;
    dialer.typedNumberShow_TMP = engine::Ref<ui::Label>(&typed);
    GameObject& gridObj = element(keypadPage, "Keypad");
    ui::rectOf(gridObj).stretch(18, 8, 18, 62);
    auto& grid = gridObj.add<ui::GridLayout>();
    grid.cellSize = {86, 60};
    grid.spacing = {8, 8};
    grid.constraint = ui::GridLayout::Constraint::FixedColumns;
    grid.constraintCount = 3;
    grid.childAlignment = ui::Alignment::UpperCenter;
    // Indexed by the digit itself: '7' - '0' = 7 gives "PQRS". Entry 0 keeps the index and the
    // digit equal; the 0 key is given its "+" directly.
    static constexpr const char* kLetters[] = {"",    "",    "ABC",  "DEF", "GHI",
                                               "JKL", "MNO", "PQRS", "TUV", "WXYZ"};
    for (char c = '1'; c <= '9'; ++c) key(gridObj, c, kLetters[c - '0'], d);
    // The grid fills in the order children are added, three to a row, so after 1 to 9 the last row
    // must be made as clear, 0, call.
    auto& clear = flatButton(gridObj, "Clear Button", "", Color::hex(0x3a2a30), {86, 60}, "close");
    onTap(clear, [d] { d->BackSpace(); });
    key(gridObj, '0', "+", d);
    auto& call = flatButton(gridObj, "Call Button", "", Color::hex(colour::kCall), {86, 60}, "call");
    // Half the 60-high cell, for fully round ends; flatButton stops at 14 by itself.
    if (auto* face = call.gameObject().get<ui::ImageView>()) face->cornerRadius = 30;
    onTap(call, [d] { d->Call(); });
    dialer.dialScreen = keypadPage.ref();

    // The contacts, the hidden codes among them.
    auto& list = ui::theme::scrollList(contactsPage, "Contact List", {290, 300}, 6);
    ui::rectOf(list.gameObject()).stretch(12, 8, 12, 4);
    // Rows are made once, from the contacts present now; one added to dialer.contacts later gets
    // no row from this loop.
    for (const Contact& c : dialer.contacts) contactRow(list.content->gameObject(), c);
    // Agrees with the colours the tabs were created with, keypad open and contacts shut, so pick
    // need not run at the start.
    contactsPage.setActive(false);

    // While a number rings: who, which number and how it goes, over everything else.
    GameObject& calling = element(body, "Calling Screen");
    ui::rectOf(calling).stretch();
    paint(calling, Color::hex(0x10261a), 0);
    GameObject& ring = element(calling, "Avatar Ring");
    ui::rectOf(ring).place({0.5f, 1}, {132, 132}, {0, -36});
    paint(ring, Color::hex(colour::kCall, 0.3f), 66).raycastTarget = false;
    GameObject& avatar = element(ring, "Avatar");
    // Both shapes are circles because each radius is half the side: 132 / 2 = 66 for the ring, and
    // (132 - 14 - 14) / 2 = 52 for the avatar inside it.
    ui::rectOf(avatar).stretch(14, 14, 14, 14);
    paint(avatar, Color::hex(colour::kCall), 52).raycastTarget = false;
    glyph(avatar, "Person", "person", 60, Color(1, 1, 1, 1));
    auto& who = text(calling, "Contact Name", "Unknown", 26, Color(1, 1, 1, 1), ui::HAlign::Center, true);
    // The ring ends 36 + 132 = 168 below the top; the name takes 184 to 222, the number 224 to 252
    // and the status 256 to 282, so the three lines do not overlap.
    ui::rectOf(who.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({8, -222}, {-8, -184});
    dialer.contactName_TMP = engine::Ref<ui::Label>(&who);
    auto& number = text(calling, "Calling Number", "+88015", 18, Color::hex(0xcfe8d6), ui::HAlign::Center);
    ui::rectOf(number.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({8, -252}, {-8, -224});
    dialer.callingNumber_TMP = engine::Ref<ui::Label>(&number);
    auto& status = text(calling, "Call Status", "....", 16, Color::hex(0x8fd19e), ui::HAlign::Center, true);
    ui::rectOf(status.gameObject())
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setOffsets({8, -282}, {-8, -256});
    dialer.callingStatus_TMP = engine::Ref<ui::Label>(&status);
    calling.setActive(false);
    dialer.callingScreen = calling.ref();
    return screenOf(body);
}

}  // namespace content::screens::phone
