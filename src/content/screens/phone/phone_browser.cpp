// The phone's browser: its toolbar, its loading page and the town's three web sites, all built
// in: the encyclopedia, a site of cat videos and one of cooking videos.
#include <string>

#include "content/screens/phone/phone_art.hpp"
#include "content/screens/phone/phone_kit.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/theme.hpp"
#include "game/interface/phone/browser.hpp"

namespace content::screens::phone {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

/// Empties the address bar as the player taps into it, ready for a new address.
class AddressBar : public engine::Component {
public:
    // Filled in by buildBrowser just after the component is added; onFrame does nothing while it
    // resolves to null.
    engine::Ref<ui::InputField> field;

private:
    // Compares this frame's focus with the last frame's, so the text is cleared once, on the frame
    // the field gains focus. Clearing on every focused frame would wipe each letter as the player
    // typed it.
    void onFrame() override {
        auto* f = field.get();
        if (!f) return;
        const bool focused = f->isFocused();
        if (focused && !wasFocused_) f->setText("");
        // Stored on every frame, focused or not, so that leaving the field makes the next tap
        // count as a new one.
        wasFocused_ = focused;
    }
    // Focus as of the previous frame; false at first, so the very first tap also clears the bar.
    bool wasFocused_ = false;
};

// fn is moved into the button's click event and runs long after the caller has returned, so it
// should capture Refs or values, never references to a builder's locals.
template <class F>
void onTap(ui::Button& b, F fn) {
    b.onClick.subscribe(std::move(fn), &b);
}

/// A page: a scroll list on the page's colour, filling the page area.
GameObject& page(GameObject& area, std::string name, Color background) {
    GameObject& o = element(area, std::move(name));
    ui::rectOf(o).stretch();
    paint(o, background, 0);
    // The three sites fill the same area, so each starts hidden; otherwise they would cover one
    // another and the loading page.
    o.setActive(false);
    return o;
}

// Returns the list's content object rather than the list, because rows must be added there to be
// stacked and scrolled. The 300 by 300 size is only a start: the stretch below ties the list to
// the page's edges.
GameObject& scroller(GameObject& page, float spacing) {
    auto& list = ui::theme::scrollList(page, "Scroll", {300, 300}, spacing);
    ui::rectOf(list.gameObject()).stretch(0, 0, 0, 0);
    // Relies on scrollList having put a VerticalLayout on its content object.
    auto* col = list.content->gameObject().get<ui::VerticalLayout>();
    col->padding = {12, 12, 12, 16};
    return list.content->gameObject();
}

// The row's height is the caller's number and is not worked out from the words, so a longer text
// needs a larger height passed in with it. The width of -1 leaves the width to the column.
ui::Label& paragraph(GameObject& list, std::string name, std::string words, float size, Color colour,
                     float height, bool bold = false) {
    auto& l = text(list, std::move(name), std::move(words), size, colour, ui::HAlign::Left, bold);
    // text() centres its words vertically; aligning them to the top keeps the first line in place
    // however much of the given height is left over.
    l.style.vAlign = ui::VAlign::Top;
    l.gameObject().add<ui::LayoutElement>().preferredSize = {-1, height};
    return l;
}

void picture(GameObject& list, std::string name, engine::ui::SpritePtr sprite, float height) {
    GameObject& o = element(list, std::move(name));
    o.add<ui::LayoutElement>().preferredSize = {-1, height};
    auto& img = o.add<ui::ImageView>();
    img.sprite = std::move(sprite);
    img.cornerRadius = 10;
    // Keeps the picture from catching the pointer, so a drag that starts on it can reach the
    // scroll list.
    img.raycastTarget = false;
}

/// A site's masthead: its name in its colour and a line under it.
void masthead(GameObject& list, const char* name, const char* line, std::uint32_t tint,
              std::string_view icon) {
    GameObject& bar = element(list, "Masthead");
    bar.add<ui::LayoutElement>().preferredSize = {-1, 54};
    paint(bar, Color::hex(tint), 12).raycastTarget = false;
    auto& mark = glyph(bar, "Icon", icon, 28, Color(1, 1, 1, 1));
    ui::rectOf(mark.gameObject()).place({0, 0.5f}, {30, 30}, {12, 0});
    auto& title = text(bar, "Name", name, 20, Color(1, 1, 1, 1), ui::HAlign::Left, true);
    // stretch takes left, bottom, right, top. In the 54-high bar the name gets 54 - 22 - 4 = 28
    // and the line under it 54 - 4 - 30 = 20. Both start at 50, clear of the icon, which ends at
    // 12 + 30 = 42.
    ui::rectOf(title.gameObject()).stretch(50, 22, 8, 4);
    auto& sub = text(bar, "Line", line, 11, Color(1, 1, 1, 0.85f));
    ui::rectOf(sub.gameObject()).stretch(50, 4, 8, 30);
}

// title and meta are borrowed pointers, read only while videoSite runs, where paragraph copies
// them into strings.
struct Video {
    phone_art::Thumb thumb;
    const char* title;
    const char* meta;
};

/// A video site: its masthead, then each video's picture, title and views.
void videoSite(GameObject& list, const char* name, const char* line, std::uint32_t tint,
               std::string_view icon, std::initializer_list<Video> videos, Color ink, Color muted) {
    masthead(list, name, line, tint, icon);
    int n = 0;
    // Each video adds three rows, 154 + 22 + 22 = 198 high together, with the list's own spacing
    // between them.
    for (const Video& v : videos) {
        // n goes up inside this call, so the first video makes "Video 1", and the two rows after
        // it reuse the number as "Title 1" and "Views 1".
        picture(list, "Video " + std::to_string(++n), phone_art::thumbnail(v.thumb), 154);
        auto& title = paragraph(list, "Title " + std::to_string(n), v.title, 15, ink, 22, true);
        // The 22-high row has room for one line only, so a long title shrinks from 15 to as little
        // as 11 instead of wrapping.
        title.style.wrap = false;
        title.style.bestFit = true;
        title.style.minSize = 11;
        paragraph(list, "Views " + std::to_string(n), v.meta, 12, muted, 22);
    }
}

// The column stacks rows in the order they are added, so the order of calls here is the order on
// the page.
void encyclopedia(GameObject& page) {
    GameObject& list = scroller(page, 8);
    const Color ink = Color::hex(colour::kInk), muted = Color::hex(colour::kInkMuted);
    masthead(list, "Khanpedia", "The free encyclopedia of the town", 0x5b6474, "language");
    paragraph(list, "Title", "Khanpura", 26, ink, 34, true);
    paragraph(list, "Kind", "Riverside town, famous for tea", 13, muted, 20);
    picture(list, "Picture", phone_art::townPicture(), 188);
    paragraph(list, "Lead",
              "Khanpura is a riverside town known for its ghats, its painted rickshaws and tea that is never "
              "quite finished. The market square fills at dawn with fruit carts and stays busy long after "
              "the lamps come on.",
              14, ink, 132);
    paragraph(list, "History Heading", "History", 18, ink, 26, true);
    paragraph(list, "History",
              "The town grew around a ferry landing. Its first shop sold rope and its second sold tea, and "
              "the two owners have argued about which came first ever since.",
              14, ink, 112);
    paragraph(list, "Travel Heading", "Getting around", 18, ink, 26, true);
    paragraph(list, "Travel",
              "Rickshaws wait at the stops marked on the map. Fares are paid in cash, and every driver will "
              "tell you about his cousin's shop on the way.",
              14, ink, 112);
    // A plain label with no click handler: to visit these sites the player types the address in
    // the bar.
    paragraph(list, "See Also",
              "See also: cattube.example, the cats of the town, and dishflix.example, its "
              "kitchens.",
              13, muted, 60);
}

}  // namespace

// Builds the widgets and hands Browser the ones it works with: the address field, the loading page
// and the list of sites. The callbacks go back to Browser through a Ref copied into each lambda,
// so none of them leans on a local of this function. The result is the hidden screen, not the body
// that everything is added to.
GameObject& buildBrowser(GameObject& area, Browser& browser) {
    GameObject& body = appScreen(area, "Browser Screen", "Browser", colour::kBrowser, "public");
    engine::Ref<Browser> b(&browser);

    // The toolbar: home, the address bar and go.
    GameObject& toolbar = element(body, "Toolbar");
    // Both anchors sit on the top edge, so the offsets make a strip 50 high. Pages leaves the same
    // 50 free at its top; change the two together.
    ui::rectOf(toolbar).setAnchors({0, 1}, {1, 1}).setPivot({0.5f, 1}).setOffsets({0, -50}, {0, 0});
    paint(toolbar, Color::hex(0x1a1e27), 0).raycastTarget = false;
    auto& home = flatButton(toolbar, "Browser Home Button", "", Color::hex(0x2a303b), {38, 36}, "home");
    ui::rectOf(home.gameObject()).place({0, 0.5f}, {38, 36}, {8, 0});
    onTap(home, [b] { b->onHome(); });
    auto& address = ui::theme::inputField(toolbar, "Address Bar", "Type an address",
                                          ui::ContentType::Standard, {216, 36});
    ui::rectOf(address.gameObject()).place({0, 0.5f}, {216, 36}, {52, 0});
    address.characterLimit = 64;
    for (auto* l : {address.textLabel.get(), address.placeholder.get()}) l->style.size = 14;
    // The field is shared: AddressBar empties it on focus, and Browser reaches the same text
    // through url_text.
    auto& bar = body.add<AddressBar>();
    bar.field = engine::Ref<ui::InputField>(&address);
    browser.url_text = engine::Ref<ui::InputField>(&address);
    // The submitted text is ignored, as Browser already holds the field. Enter and the Go button
    // therefore take the same path through onEnter.
    address.onSubmit.subscribe([b](const std::string&) { b->onEnter(); }, &address);
    auto& go = flatButton(toolbar, "Go Button", "", Color::hex(colour::kBrowser), {44, 36}, "arrow_forward");
    ui::rectOf(go.gameObject()).place({1, 0.5f}, {44, 36}, {-8, 0});
    onTap(go, [b] { b->onEnter(); });

    // Under the toolbar: the loading page, and the three sites over it once one has loaded.
    GameObject& pages = element(body, "Pages");
    ui::rectOf(pages).stretch(0, 0, 0, 50);
    // Added before the sites and left active, so it lies beneath them and shows whenever no site
    // is switched on.
    GameObject& loading = element(pages, "Loading Page");
    ui::rectOf(loading).stretch();
    paint(loading, Color::hex(colour::kPage), 0);
    glyph(loading, "Spinner", "refresh", 54, Color::hex(colour::kBrowser));
    auto& wait =
        text(loading, "Loading", "Loading...", 16, Color::hex(colour::kInkMuted), ui::HAlign::Center);
    ui::rectOf(wait.gameObject()).stretch(10, 0, 10, 0);
    // Replaces the offsets set by the stretch: the bottom edge drops by 90 and the top by 40, so
    // the centred words land (90 + 40) / 2 = 65 below the middle, clear of the spinner.
    ui::rectOf(wait.gameObject()).setOffsets({10, -90}, {-10, -40});
    browser._loadingP = loading.ref();

    GameObject& wiki = page(pages, "Khanpedia Page", Color::hex(colour::kPage));
    encyclopedia(wiki);
    GameObject& cats = page(pages, "CatTube Page", Color::hex(0x181818));
    // This page is nearly black, so its titles are white and its view counts light grey; the
    // cooking site passes dark ink for its cream page.
    videoSite(
        scroller(cats, 4), "CatTube", "Cats of Khanpura, all day", 0xd62828, "play_arrow",
        {{phone_art::Thumb::CatOnRickshaw, "Ginger naps on a rickshaw seat for six hours",
          "1.2M views - 2 days ago"},
         {phone_art::Thumb::KittenAndTea, "Kitten vs. the tea stall: who wins?", "860K views - 1 week ago"},
         {phone_art::Thumb::RoofCats, "The rooftop choir, live at sunset", "2.4M views - 3 weeks ago"},
         {phone_art::Thumb::SleepyCat, "Ten hours of a cat asleep on a rice sack",
          "5.1M views - 1 year ago"}},
        Color(1, 1, 1, 1), Color::hex(0xaab1bf));
    GameObject& food = page(pages, "DishFlix Page", Color::hex(0xfff4e6));
    videoSite(
        scroller(food, 4), "DishFlix", "The town's kitchens, one plate at a time", 0xf77f00, "restaurant",
        {{phone_art::Thumb::Fuchka, "Fuchka Friday: the crunchiest in town", "430K views - 4 days ago"},
         {phone_art::Thumb::Biryani, "Grandma's biryani, the whole afternoon", "1.9M views - 1 month ago"},
         {phone_art::Thumb::Mishti, "Sweets at dawn with the sweet makers", "310K views - 2 weeks ago"},
         {phone_art::Thumb::Jhalmuri, "Jhalmuri in ninety seconds", "720K views - 5 days ago"}},
        Color::hex(colour::kInk), Color::hex(colour::kInkMuted));
    // Position is what tells the sites apart in this list: 0 is the encyclopedia, 1 the cat
    // videos, 2 the cooking videos. Keep the order in step with what Browser expects.
    browser.websitepages = {wiki.ref(), cats.ref(), food.ref()};
    return screenOf(body);
}

}  // namespace content::screens::phone
