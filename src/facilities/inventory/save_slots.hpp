#pragma once
/// Save slots: every inventory and purse of the scene, by id, in one file per slot in the
/// persistent data folder. Files are replaced whole; one that cannot be read is moved aside
/// before anything overwrites it.
#include <filesystem>
#include <string>

#include "engine/scene/component.hpp"

namespace facilities::inventory {

/// The file that holds a slot.
std::filesystem::path slotPath(int slot);
/// Deletes a slot's file. True when it existed and was deleted; a failure is logged.
bool deleteSlot(int slot);

/// Reads its slot into the scene's inventories and purses at its start, and writes them back
/// when asked and when the application quits. One per scene.
class InventorySaveSystem : public engine::Component {
public:
    InventorySaveSystem();

    /// The slot this scene plays from.
    int slot = 0;

    /// Writes every inventory and purse of the scene (active or not) into the slot. False, with
    /// a logged error, when the file cannot be written.
    bool save();
    /// Reads the slot into the scene's inventories and purses. A missing file leaves them as
    /// they are; an unreadable one is kept aside, logged, and leaves them as they are.
    void load();
    /// True once the slot has been read (or found missing or unreadable): from then on saving
    /// cannot overwrite anything not yet seen.
    bool loaded() const { return loaded_; }

    /// The scene's save system, if there is one.
    static InventorySaveSystem* current();

private:
    void onCreate() override;
    void onStart() override;
    void onQuit() override;
    void onDestroy() override;
    bool loaded_ = false;
};

}  // namespace facilities::inventory
