/*
 * Keeps a list of placed objects, rebuilds them in the scene from an XML file at start, and writes
 * the list back on quit or on request. Reading comes first: writeFile refuses until load has run.
 * A record and its scene object are tied by name, since both append and load name the object after
 * the record's ItemID. Adding and removing change only the list in memory; the file follows at the
 * next write.
 */
#include "game/core/world/prefab_data_manager.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/storage/files.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "game/city/carrying/paper_box.hpp"
#include "game/city/carrying/product_holder.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/world/prefab_save_data.hpp"

// These strings are the names used in the saved file, so changing one cuts the field off from
// files already written.
void PrefabDataManager::Item::fields(engine::Fields& f) {
    f.field("PrefabID", PrefabID);
    f.field("ItemID", ItemID);
    f.field("position", position);
    f.field("rotation", rotation);
    f.field("_itemName", _itemName);
    f.field("_item_Quantity", _item_Quantity);
    f.field("_item_type", _item_type);
    f.field("isShopItem", isShopItem);
}

// An empty result means there is no usable file, and the callers check for it. An empty name, an
// absolute one or one with a ".." part, such as "../a.xml", gives that result.
std::string PrefabDataManager::path() const {
    const std::filesystem::path name(dataFileName);
    if (name.empty() || name.is_absolute()) return {};
    for (const auto& part : name)
        if (part == "..") return {};
    // The folder is looked up directly while dataDirPath is empty, as it can be before onStart.
    const std::string dir = dataDirPath.empty() ? engine::storage::dataFolder().string() : dataDirPath;
    return (std::filesystem::path(dir) / name).string();
}

void PrefabDataManager::onStart() {
    dataDirPath = engine::storage::dataFolder().string();
    Instance = engine::Ref<PrefabDataManager>(this);
    load();
}

void PrefabDataManager::onQuit() { writeFile(); }

void PrefabDataManager::load() {
    // Set before any return, so a first run that finds no file can still write one later.
    loaded_ = true;
    const std::string file = path();
    if (file.empty() || !engine::storage::exists(file)) return;
    std::string error;
    // Parsed into a local, so a failure halfway leaves itemDB as it was.
    ItemDB db;
    bool ok = false;
    if (auto text = engine::storage::readFile(file, &error)) {
        try {
            engine::fromXml(*text, "ItemDB", db);
            ok = true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!ok) {
        // The unreadable file is put aside because the next write goes to the same path.
        const auto aside = engine::storage::keepAside(file);
        engine::logError("could not read the placed objects ({}): {}; kept the file as {}", file, error,
                         aside ? aside->string() : std::string("(could not move it)"));
        return;
    }
    itemDB = std::move(db);
    engine::logInfo("Loaded building system");

    PrefabSaveDATA* registry = PrefabSaveDATA::Instance.get();
    // The records are already in itemDB at this point, so the next write keeps them even though no
    // object was built.
    if (!registry) {
        engine::logError("no object-template registry in the scene: {} placed objects wait for one",
                         itemDB.items.size());
        return;
    }
    auto& scene = gameObject().scene();
    auto finite = [](const Vector& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    for (auto it = itemDB.items.begin(); it != itemDB.items.end();) {
        const Item& record = *it;
        // The record leaves the list here, and so also the file at the next write. One NaN or
        // infinite component is enough.
        if (!finite(record.position) || !finite(record.rotation)) {
            engine::logWarning(
                "placed object {} stands nowhere (its position or rotation is not a number); dropped",
                record.ItemID);
            // erase returns the following record, so this path must not step the iterator again.
            it = itemDB.items.erase(it);
            continue;
        }
        // A template this build lacks hides only its own object; the record stays for a build
        // that has it.
        const engine::Template* t = registry->RequestPrefab(record.PrefabID);
        if (!t) {
            ++it;
            continue;
        }
        engine::GameObject& obj =
            scene.instantiate(*t, engine::Vec3(record.position.x, record.position.y, record.position.z),
                              engine::euler(record.rotation.x, record.rotation.y, record.rotation.z));
        obj.name = record.ItemID;
        // Only a shop item whose holder has products of type Product is given back to the shop.
        if (auto* holder = obj.get<ProductHolder>(); holder && record.isShopItem && holder->products &&
                                                     holder->products->ProductType == ProductTypes::Product)
            if (auto* shop = shopSimulator.get()) shop->AddProducts(*holder);
        // The box's name, quantity and type come from the record, where the AddItem with a name
        // and quantity put them; a missing name becomes an empty string.
        if (record._item_type && *record._item_type == "Paperbox")
            if (auto* box = obj.get<PaperBox>()) {
                box->ItemName = record._itemName.value_or("");
                box->quantity = record._item_Quantity;
                box->type = *record._item_type;
            }
        ++it;
    }
}

std::string PrefabDataManager::newItemId(std::string_view prefabID) const {
    // The count alone can repeat an id still in the list once records have been removed.
    auto taken = [&](const std::string& id) {
        return std::any_of(itemDB.items.begin(), itemDB.items.end(),
                           [&](const Item& i) { return i.ItemID == id; });
    };
    // Starts at the count and moves up until the id is free: with Box0, Box1 and Box2, removing
    // Box0 leaves a count of 2, Box2 is taken, and the new id is Box3.
    std::size_t n = itemDB.items.size();
    std::string id = std::string(prefabID) + std::to_string(n);
    while (taken(id)) id = std::string(prefabID) + std::to_string(++n);
    return id;
}

// Does the part both AddItem forms share. The returned reference points into the list, so fill in
// the rest before the list changes again.
PrefabDataManager::Item& PrefabDataManager::append(engine::GameObject& obj, std::string_view prefabID) {
    Item item;
    item.PrefabID = std::string(prefabID);
    item.ItemID = newItemId(prefabID);
    obj.name = item.ItemID;
    // The pose is read once, here; moving the object afterwards does not update the record.
    const engine::Vec3 p = obj.transform().position();
    const engine::Vec3 r = obj.transform().eulerAngles();
    item.position = {p.x, p.y, p.z};
    item.rotation = {r.x, r.y, r.z};
    itemDB.items.push_back(std::move(item));
    return itemDB.items.back();
}

void PrefabDataManager::AddItem(engine::GameObject& obj, std::string_view prefabID,
                                std::string_view _itemname, int quantity, std::string_view itemtype) {
    Item& item = append(obj, prefabID);
    item._itemName = std::string(_itemname);
    item._item_type = std::string(itemtype);
    item._item_Quantity = quantity;
    item.isShopItem = false;
}

void PrefabDataManager::AddItem(engine::GameObject& obj, std::string_view prefabID, bool _isShopItem) {
    Item& item = append(obj, prefabID);
    // No name, quantity or type is set in this form; load uses those only for a paper box.
    item.isShopItem = _isShopItem;
}

// Drops the record alone and leaves the scene object to the caller. An unknown id is logged and
// changes nothing.
void PrefabDataManager::RemoveItem(std::string_view itemID) {
    engine::logInfo("{}", itemID);
    auto& items = itemDB.items;
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.ItemID == itemID; });
    if (it != items.end()) items.erase(it);
}

bool PrefabDataManager::writeFile() {
    if (!loaded_) {
        // Writing before the file was read would replace the player's objects with nothing.
        engine::logWarning("placed objects not written: the file has not been read yet");
        return false;
    }
    const std::string file = path();
    // Preset for an empty path; a failed write or an exception replaces it before the log line
    // below.
    std::string error = "the file name leaves the data folder";
    if (!file.empty()) {
        try {
            // Success returns here, so reaching the log line means that the write failed, threw or
            // had no path.
            if (engine::storage::writeFileAtomic(file, engine::toXml("ItemDB", itemDB), &error)) return true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    engine::logError("could not write the placed objects ({}): {}", file.empty() ? dataFileName : file,
                     error);
    return false;
}

void PrefabDataManager::SavePrefab() {
    // With game data present the save goes through SaveGame; only without it are the objects and
    // the inventory slots written separately here.
    if (auto* saves = DataPersistance::instance.get(); saves && saves->gameData) {
        saves->SaveGame();
        return;
    }
    writeFile();
    // Slots that have not been loaded are not saved, the same rule that loaded_ enforces for the
    // placed objects.
    if (auto* slots = facilities::inventory::InventorySaveSystem::current(); slots && slots->loaded())
        slots->save();
}

// Removes the file only. The list in memory stays, so a later writeFile creates the file again.
void PrefabDataManager::DeleteFile() {
    const std::string file = path();
    if (file.empty() || !engine::storage::exists(file)) {
        engine::logInfo("File not found.");
        return;
    }
    std::string error;
    if (!engine::storage::removeFile(file, &error))
        engine::logError("could not delete the placed objects ({}): {}", file, error);
}
