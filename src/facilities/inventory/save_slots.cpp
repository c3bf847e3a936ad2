/*
 * Carries the item stacks and currency amounts of one scene to and from a JSON file per slot.
 * Saving gathers the live components into plain records, turns those into text and writes it in
 * one atomic step. Loading parses the file into the same records and then matches them to the
 * scene's components by id. Loading happens at the component's start and marks the slot as seen,
 * which the save at quit depends on. A file-wide reference holds the save system created last.
 */
#include "facilities/inventory/save_slots.hpp"

#include <fmt/format.h>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/storage/files.hpp"
#include "engine/storage/records.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/inventory.hpp"

namespace facilities::inventory {

namespace {

// One name and amount, used for items and currencies alike. The strings given to field() name the
// values in the file, so renaming one changes the file format.
struct SlotEntry {
    std::string name;
    int amount = 0;
    void fields(engine::Fields& f) {
        f.field("name", name);
        f.field("amount", amount);
    }
};
struct SlotInventory {
    std::string id;
    std::vector<SlotEntry> items;
    void fields(engine::Fields& f) {
        f.field("id", id);
        f.field("items", items);
    }
};
struct SlotPurse {
    std::string id;
    std::vector<SlotEntry> currencies;
    void fields(engine::Fields& f) {
        f.field("id", id);
        f.field("currencies", currencies);
    }
};
struct SlotRecord {
    int version = 1;
    std::vector<SlotInventory> inventories;
    std::vector<SlotPurse> purses;
    void fields(engine::Fields& f) {
        f.field("version", version);
        f.field("inventories", inventories);
        f.field("purses", purses);
    }
};

engine::Ref<InventorySaveSystem> instance;

/// The inventories or purses of one scene, oldest first.
template <class T>
std::vector<T*> inScene(const engine::Scene& scene) {
    std::vector<T*> out;
    // existing() spans all scenes, so the address of the owning scene picks out the components
    // wanted here.
    for (T* c : T::existing())
        if (&c->gameObject().scene() == &scene) out.push_back(c);
    return out;
}

}  // namespace

std::filesystem::path slotPath(int slot) {
    return engine::storage::inDataFolder(fmt::format("inventory_slot_{}.json", slot));
}

bool deleteSlot(int slot) {
    const auto path = slotPath(slot);
    // A missing file gives false without a log entry; a failed removal gives false with one.
    if (!engine::storage::exists(path)) return false;
    std::string error;
    if (!engine::storage::removeFile(path, &error)) {
        engine::logError("could not delete inventory slot {} ({}): {}", slot, path.string(), error);
        return false;
    }
    return true;
}

InventorySaveSystem::InventorySaveSystem() {
    // Read before the scene's other starts, so that everything sees the saved amounts.
    order = -1000;
}

InventorySaveSystem* InventorySaveSystem::current() { return instance.get(); }

void InventorySaveSystem::onCreate() {
    if (instance && instance.get() != this)
        engine::logWarning("a second inventory save system in the scene; the later one is used");
    instance = engine::Ref<InventorySaveSystem>(this);
}

void InventorySaveSystem::onDestroy() {
    // Only the current system clears the reference, so when a replaced one goes the newer stays
    // reachable.
    if (instance.get() == this) instance.reset();
}

void InventorySaveSystem::onStart() { load(); }

void InventorySaveSystem::onQuit() {
    // Before the slot has been looked at, the scene holds only its starting amounts, and writing
    // those would replace the saved ones. save() makes no such check itself, so other callers can
    // ask loaded() first.
    if (loaded_) save();
}

bool InventorySaveSystem::save() {
    SlotRecord record;
    auto& scene = gameObject().scene();
    for (Inventory* inv : inScene<Inventory>(scene)) {
        SlotInventory entry{inv->id, {}};
        for (const auto& s : inv->stacks()) {
            // Stacks of one item are kept as one entry; the inventory splits them again on load.
            auto it = std::find_if(entry.items.begin(), entry.items.end(),
                                   [&](const SlotEntry& e) { return e.name == s.item->name; });
            // The sum is taken in long long and capped at the int maximum, so joining stacks
            // cannot overflow. Stacks of 60 and 40 become one entry of 100.
            if (it == entry.items.end())
                entry.items.push_back({s.item->name, s.amount});
            else
                it->amount = static_cast<int>(std::min<long long>(
                    static_cast<long long>(it->amount) + s.amount, std::numeric_limits<int>::max()));
        }
        record.inventories.push_back(std::move(entry));
    }
    for (CurrencyOwner* purse : inScene<CurrencyOwner>(scene)) {
        SlotPurse entry{purse->id, {}};
        for (const auto& [name, value] : purse->amounts()) entry.currencies.push_back({name, value});
        record.purses.push_back(std::move(entry));
    }
    const auto path = slotPath(slot);
    std::string error;
    std::string text;
    try {
        text = engine::toJson(record);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // A conversion that threw leaves text empty, so it is reported here with its message and the
    // file on disk is not touched.
    if (text.empty() || !engine::storage::writeFileAtomic(path, text, &error)) {
        engine::logError("could not write inventory slot {} ({}): {}", slot, path.string(), error);
        return false;
    }
    return true;
}

void InventorySaveSystem::load() {
    // Set before the file is looked at, so a missing or unreadable slot also counts as seen and
    // the save at quit may write a new file.
    loaded_ = true;
    const auto path = slotPath(slot);
    if (!engine::storage::exists(path)) return;
    std::string error;
    // Parsing fills this local record first, so a failure halfway through changes nothing in the
    // scene.
    SlotRecord record;
    bool ok = false;
    if (auto text = engine::storage::readFile(path, &error)) {
        try {
            engine::fromJson(*text, record);
            ok = true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!ok) {
        // The bad file is moved away at once because loaded_ is already true and a later save
        // writes to this same path.
        const auto aside = engine::storage::keepAside(path);
        engine::logError("could not read inventory slot {} ({}): {}; kept it as {}", slot, path.string(),
                         error, aside ? aside->string() : std::string("(could not move it)"));
        return;
    }
    auto& scene = gameObject().scene();
    for (Inventory* inv : inScene<Inventory>(scene)) {
        auto it = std::find_if(record.inventories.begin(), record.inventories.end(),
                               [&](const SlotInventory& e) { return e.id == inv->id; });
        // An inventory whose id is not in the file keeps what it holds. One that is found is
        // emptied first, so its saved items replace its contents rather than add to them.
        if (it == record.inventories.end()) continue;
        inv->clear();
        for (const auto& e : it->items) {
            if (e.amount <= 0) continue;
            if (!catalogue().find(e.name)) {
                engine::logWarning("inventory slot {}: no item named '{}'; dropped", slot, e.name);
                continue;
            }
            inv->add(e.name, e.amount);
        }
    }
    for (CurrencyOwner* purse : inScene<CurrencyOwner>(scene)) {
        auto it = std::find_if(record.purses.begin(), record.purses.end(),
                               [&](const SlotPurse& e) { return e.id == purse->id; });
        if (it == record.purses.end()) continue;
        // Purses are not cleared: a currency listed in the file is set to its saved amount, and
        // one not listed is left alone.
        for (const auto& e : it->currencies) purse->set(e.name, e.amount);
    }
}

}  // namespace facilities::inventory
