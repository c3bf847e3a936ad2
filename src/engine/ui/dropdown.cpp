/*
 * Shows the chosen option in a caption and, on a click, builds the option rows as new elements
 * under the outermost canvas. A choice, whether from code or from a row's button, goes through
 * set, which clamps it, refreshes the caption and can notify. list_ and blocker_ refer to the open
 * list and to the click-catching layer beneath it, and a set list_ is what counts as expanded.
 * Both live outside the control's own subtree, so hide has to take them down when the control is
 * disabled or destroyed.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine::ui {

// With three options, 7 becomes 2 and -1 becomes 0; with no options the value is 0. The comparison
// comes after the clamp, so asking for 7 while 2 is chosen neither refreshes nor notifies. The
// caption is updated before the event, so listeners see the new state.
void Dropdown::set(int v, bool notify) {
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Dropdown::setValue(int v) { set(v, true); }
void Dropdown::setValueWithoutNotify(int v) { set(v, false); }

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    // With value_ at 0, the first option added to an empty list becomes the chosen one, so the
    // caption has to follow.
    updateVisuals();
}

void Dropdown::updateVisuals() {
    Selectable::updateVisuals();
    // options is public and can shrink behind value_; an index past the end counts as no option
    // and blanks the caption.
    const Option* o =
        value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
    if (Label* l = captionText.get()) l->text = o ? o->text : std::string();
    if (ImageView* i = captionImage.get()) {
        i->sprite = o ? o->image : nullptr;
        // An ImageView without a sprite paints a plain rectangle, so the caption picture is
        // switched off when the option has none.
        if (i->enabled() != static_cast<bool>(i->sprite)) i->setEnabled(static_cast<bool>(i->sprite));
    }
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!isInteractable()) return;
    if (expanded())
        hide();
    else
        show();
}

// Keeps the last canvas met on the way up, so nested canvases give the outermost one.
Canvas* Dropdown::rootCanvas() const {
    Canvas* canvas = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().get<Canvas>()) canvas = c;
    return canvas;
}

void Dropdown::placeList() {
    GameObject* list = list_.get();
    Canvas* canvas = rootCanvas();
    const auto* self = get<RectTransform>();
    if (!list || !canvas || !self) return;
    const auto* rootRt = canvas->gameObject().get<RectTransform>();
    const Rect rootRect = rootRt ? rootRt->localRect() : Rect{0, 0, canvas->size().x, canvas->size().y};
    // Where the drop-down sits in the canvas, measured from the canvas's bottom-left.
    const Rect at = boundsOf(self->toCanvas(), self->localRect());
    const Vec2 atMin{at.x - rootRect.x, at.y - rootRect.y};
    RectTransform& lr = rectOf(*list);
    const float height = lr.sizeDelta.y;
    // Opens upwards only if the list doesn't fit below and does fit above. In a canvas 720 high, a
    // control with its bottom at 300 and height 60 has no room below for a 324 list, but 300 + 60
    // + 324 = 684 fits above.
    const bool below = atMin.y - height >= 0 || atMin.y + at.h + height > rootRect.h;
    // The pivot is the edge facing the control, so the list grows away from it.
    lr.setAnchors({0, 0}, {0, 0}).setPivot({0, below ? 1.0f : 0.0f});
    lr.sizeDelta.x = at.w;
    lr.setAnchoredPosition({atMin.x, below ? atMin.y - 4 : atMin.y + at.h + 4});
}

void Dropdown::driveLayout(RectTransform&) { placeList(); }

void Dropdown::show() {
    if (expanded() || options.empty()) return;
    // The list opens on the root canvas, last among its children, so it draws over everything.
    Canvas* canvas = rootCanvas();
    if (!canvas || !get<RectTransform>()) return;
    GameObject& root = canvas->gameObject();

    // Made before the list, so it lies under the list but over the rest of the canvas.
    GameObject& blocker = makeElement(root, "Blocker");
    rectOf(blocker).stretch();
    auto& shade = blocker.add<ImageView>();
    shade.color = Color(0, 0, 0, 0);
    blocker.add<Button>().onClick.subscribe([this] { hide(); }, this);
    blocker_ = blocker.ref();

    const ListStyle& s = listStyle;
    const int n = static_cast<int>(options.size());
    const int visible = std::min(n, std::max(1, s.maxVisibleItems));
    // Ten options with the default style show 6 rows: 6 * 52 + 2 * 6 = 324.
    const float height = static_cast<float>(visible) * s.itemHeight + 2 * s.padding;
    GameObject& list = makeElement(root, "Dropdown List");
    rectOf(list).setSize({0, height});
    list_ = list.ref();
    // Needs list_ and the height set just above, since it reads both.
    placeList();
    auto& card = list.add<ImageView>();
    card.color = s.background;
    card.cornerRadius = s.cornerRadius;
    card.shadowColor = Color(0, 0, 0, 0.45f);

    GameObject& viewport = makeElement(list, "Viewport");
    rectOf(viewport).stretch(s.padding, s.padding, s.padding, s.padding);
    viewport.add<RectMask>();
    auto& hit = viewport.add<ImageView>();
    hit.color = Color(0, 0, 0, 0);
    GameObject& content = makeElement(viewport, "Content");
    // Hung from the viewport's top, so a positive y moves the rows up. With 10 options, 6 visible
    // and option 8 chosen, the opening offset is min(8, 4) * 52 = 208, which shows rows 4 to 9.
    rectOf(content)
        .setAnchors({0, 1}, {1, 1})
        .setPivot({0.5f, 1})
        .setSize({0, static_cast<float>(n) * s.itemHeight});
    auto& column = content.add<VerticalLayout>();
    column.controlChildHeight = true;
    column.controlChildWidth = true;
    column.forceExpandWidth = true;
    auto& scroller = list.add<ScrollView>();
    scroller.content = Ref<RectTransform>(&rectOf(content));
    scroller.viewport = Ref<RectTransform>(&rectOf(viewport));
    scroller.movement = ScrollView::Movement::Clamped;

    for (int i = 0; i < n; ++i) {
        const Option& o = options[static_cast<std::size_t>(i)];
        GameObject& item = makeElement(content, "Item " + std::to_string(i) + ": " + o.text);
        item.add<LayoutElement>().preferredSize = {-1, s.itemHeight};
        auto& bg = item.add<ImageView>();
        bg.color = i == value_ ? s.selected : s.item;
        bg.cornerRadius = s.cornerRadius * 0.6f;
        auto& b = item.add<Button>();
        b.tints.highlighted = Color(1, 1, 1, 1);
        b.onClick.subscribe(
            [this, i] {
                setValue(i);
                hide();
            },
            this);
        GameObject& text = makeElement(item, "Text");
        rectOf(text).stretch(16, 0, 16, 0);
        auto& l = text.add<Label>();
        l.text = o.text;
        l.color = s.text;
        l.style.size = s.fontSize;
        l.style.vAlign = VAlign::Middle;
        l.style.wrap = false;
        l.style.bestFit = true;
        l.style.minSize = s.fontSize * 0.6f;
    }
    // Open on the chosen option when the list scrolls.
    if (n > visible)
        rectOf(content).setAnchoredPosition(
            {0, std::min(static_cast<float>(value_), static_cast<float>(n - visible)) * s.itemHeight});
}

// Resetting both references makes expanded() false at once, so show can build a new list in the
// same frame. Calling it on a closed list does nothing.
void Dropdown::hide() {
    // Hidden at once so the next tap falls through; destroyed at the end of the frame.
    for (Ref<GameObject>* r : {&list_, &blocker_}) {
        if (GameObject* o = r->get()) {
            o->setActive(false);
            o->scene().destroy(*o);
        }
        r->reset();
    }
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

void Dropdown::onDestroy() { hide(); }

}  // namespace engine::ui
