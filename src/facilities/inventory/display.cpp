/*
 * Draws an inventory as a list of rows and a currency as a label, both kept current by the changed
 * events of what they show. The panel makes a row from the template for each stack and has it
 * filled with that stack's index. A tap on a row's button goes through ItemUser::use, and if the
 * action alters the inventory, its changed event rebuilds the open panel. Handlers hold a Ref to
 * their component and check it before use.
 */
#include "facilities/inventory/display.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/inventory.hpp"

namespace facilities::inventory {

void InventoryRowView::fill(Inventory& inventory, ItemUser* user, std::size_t stackIndex) {
    inventory_ = engine::Ref<Inventory>(inventory);
    user_ = engine::Ref<ItemUser>(user);
    stack_ = stackIndex;
    const auto& s = inventory.stacks().at(stackIndex);
    if (auto* l = nameLabel.get()) l->text = s.item->name;
    if (auto* l = amountLabel.get()) l->text = fmt::format("x{}", s.amount);
    if (auto* i = icon.get()) i->sprite = s.item->icon ? engine::ui::Sprite::whole(s.item->icon) : nullptr;
    // The label and button follow the first action available to this user for one unit of the
    // item. Without a user nothing is offered, so the button is disabled and its label empty.
    ItemActionPtr offered;
    if (user) {
        ItemInfo info = inventory.hand(stackIndex);
        for (const auto& a : s.item->actions)
            if (a && a->isAvailable(info, *user)) {
                offered = a;
                break;
            }
    }
    if (auto* l = useLabel.get()) l->text = offered ? offered->label : "";
    if (auto* b = useButton.get()) {
        b->interactable = offered != nullptr;
        // A row filled again drops its earlier handler first, otherwise one tap would run two
        // actions.
        if (subscription_) b->onClick.unsubscribe(subscription_);
        engine::Ref<InventoryRowView> self(this);
        subscription_ = b->onClick.subscribe(
            [self] {
                auto* row = self.get();
                if (!row || !row->inventory_ || !row->user_) return;
                Inventory& inv = *row->inventory_;
                // The stacks may have shrunk since the row was filled, so the index is checked
                // again, and the action is chosen afresh from what is available at the tap.
                if (row->stack_ >= inv.stacks().size()) return;
                ItemInfo info = inv.hand(row->stack_);
                const auto& actions = info.item->actions;
                for (std::size_t i = 0; i < actions.size(); ++i)
                    if (actions[i] && actions[i]->isAvailable(info, *row->user_)) {
                        row->user_->use(inv, row->stack_, i);
                        // One tap runs one action, even if running it makes a later one available.
                        return;
                    }
            },
            this);
    }
}

engine::GameObject& InventoryDisplay::panelObject() { return panel ? *panel : gameObject(); }

bool InventoryDisplay::isOpen() const {
    const engine::GameObject& p = panel ? *panel : gameObject();
    return p.activeInHierarchy();
}

// The subscription is renewed only when a different inventory has been assigned, so reopening
// doesn't stack up handlers. It outlasts smartClose: changes while hidden are skipped by the
// isOpen check, and the rebuild at the end of the next opening catches up.
void InventoryDisplay::smartOpen() {
    panelObject().setActive(true);
    if (watched_.get() != inventory.get()) {
        if (auto* old = watched_.get(); old && subscription_) old->changed.unsubscribe(subscription_);
        subscription_ = 0;
        watched_ = inventory;
        engine::Ref<InventoryDisplay> self(this);
        if (auto* inv = inventory.get())
            subscription_ = inv->changed.subscribe(
                [self] {
                    if (auto* d = self.get(); d && d->isOpen()) d->rebuild();
                },
                this);
    }
    rebuild();
}

void InventoryDisplay::smartClose() { panelObject().setActive(false); }

void InventoryDisplay::onDestroy() {
    if (auto* old = watched_.get(); old && subscription_) old->changed.unsubscribe(subscription_);
}

void InventoryDisplay::rebuild() {
    rows_ = 0;
    auto* list = content.get();
    if (!list) return;
    auto& scene = gameObject().scene();
    for (engine::Transform* child : list->transform().children()) scene.destroy(child->gameObject());
    Inventory* inv = inventory.get();
    const std::size_t n = inv ? inv->stacks().size() : 0;
    // A missing inventory counts as empty here, so the note shows for it too, even when there is
    // no template to build rows from.
    if (auto* note = emptyNote.get()) note->setActive(n == 0);
    if (!inv || !rowTemplate) return;
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject& row = scene.instantiateUnder(*rowTemplate, list->transform());
        if (auto* view = row.get<InventoryRowView>()) view->fill(*inv, user.get(), i);
        ++rows_;
    }
}

// Follows the owner assigned by the time the component starts. The handler ignores other
// currencies and reads the amount again through refresh, which shows 0 when there is no owner.
void CurrencyDisplay::onStart() {
    engine::Ref<CurrencyDisplay> self(this);
    if (auto* o = owner.get())
        subscription_ = o->changed.subscribe(
            [self](const std::string& name, int) {
                if (auto* d = self.get(); d && name == d->currency) d->refresh();
            },
            this);
    refresh();
}

void CurrencyDisplay::refresh() {
    if (auto* l = label.get()) l->text = fmt::format("{}", owner ? owner->amount(currency) : 0);
}

}  // namespace facilities::inventory
