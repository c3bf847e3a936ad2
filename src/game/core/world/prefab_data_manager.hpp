#pragma once
/// The placed-object store: boxes, goods on display and furniture that the player put in the
/// city, kept as an XML list in the persistent data folder and re-created at start.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/storage/records.hpp"

class ShopSimulator;
class BuildingManager;

class PrefabDataManager : public engine::Component {
public:
    struct Vector {
        float x = 0, y = 0, z = 0;
        void fields(engine::Fields& f) {
            f.field("x", x);
            f.field("y", y);
            f.field("z", z);
        }
    };
    /// One placed object, fields in file order.
    struct Item {
        /// The registry id of its template.
        std::string PrefabID;
        /// The record's key, and the object's name in the scene.
        std::string ItemID;
        Vector position;
        /// World Euler angles in degrees, each in [0, 360).
        Vector rotation;
        /// For boxes: the goods inside.
        std::optional<std::string> _itemName;
        int _item_Quantity = 0;
        /// "Paperbox" for boxes.
        std::optional<std::string> _item_type;
        bool isShopItem = false;
        void fields(engine::Fields& f);
    };
    struct ItemDB {
        std::vector<Item> items;
        void fields(engine::Fields& f) { f.field("items", items, "Item"); }
    };

    /// The scene's store, set at its start.
    static inline engine::Ref<PrefabDataManager> Instance;

    /// The own shop, which receives re-created shop goods.
    engine::Ref<ShopSimulator> shopSimulator;
    ItemDB itemDB;
    /// The persistent data folder, set at start.
    std::string dataDirPath;
    /// The file's name inside that folder.
    std::string dataFileName = "placed_objects.xml";
    /// Placement mode, reached through the store by the boxes.
    engine::Ref<BuildingManager> buildingManager;

    /// Records a box: its goods, how many, and its type.
    void AddItem(engine::GameObject& obj, std::string_view prefabID, std::string_view _itemname, int quantity,
                 std::string_view itemtype);
    /// Records a placed object, as shop stock or not.
    void AddItem(engine::GameObject& obj, std::string_view prefabID, bool _isShopItem);
    /// Removes the first record with that id (logged first); nothing when there is none.
    void RemoveItem(std::string_view itemID);
    /// Writes the list. With a save manager in the scene this is a full save, so the save file
    /// and the inventory's slot agree with the placed objects.
    void SavePrefab();
    /// Deletes the file if it exists, else logs "File not found.".
    void DeleteFile();

    /// Writes this store's file alone. False, logged, when it cannot.
    bool writeFile();
    /// True once the file has been read (or found missing or unreadable).
    bool loaded() const { return loaded_; }
    std::string path() const;

private:
    void onStart() override;
    void onQuit() override;
    void load();
    /// PrefabID followed by the record count, or by the next number not already in the list.
    std::string newItemId(std::string_view prefabID) const;
    Item& append(engine::GameObject& obj, std::string_view prefabID);
    bool loaded_ = false;
};
