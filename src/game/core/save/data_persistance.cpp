#include "game/core/save/data_persistance.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/storage/files.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "game/core/start_order.hpp"
#include "game/core/world/prefab_data_manager.hpp"

DataPersistance::DataPersistance() { order = startorder::kSaveManager; }

void DataPersistance::onCreate() {
    if (instance && instance.get() != this)
        engine::logError(" Found more than one Data Persistance Manager In The Scene");
    instance = engine::Ref<DataPersistance>(this);
}

void DataPersistance::onStart() {
    dataHandler = std::make_unique<FileDataHandler>(engine::storage::dataFolder().string(), fileName,
                                                    useEncryption, encryptionCodeWord);
    FindAllDataPersistanceObjects();
    LoadGame();
}

void DataPersistance::onQuit() { SaveGame(); }

FileDataHandler& DataPersistance::handler() {
    // Saves asked for before the start (a participant's own start cannot, but a test may) still
    // need somewhere to go.
    if (!dataHandler)
        dataHandler = std::make_unique<FileDataHandler>(engine::storage::dataFolder().string(), fileName,
                                                        useEncryption, encryptionCodeWord);
    return *dataHandler;
}

void DataPersistance::FindAllDataPersistanceObjects() {
    dataPersistancesObjects.clear();
    for (iDataPersistance* p : gameObject().scene().findObjectsOfType<iDataPersistance>())
        dataPersistancesObjects.emplace_back(p);
}

void DataPersistance::LoadGame() {
    gameData = handler().Load();
    if (!gameData) {
        if (inNewGame_) {
            // The file just written cannot be read back: play on from the fresh record rather
            // than start new game after new game.
            return;
        }
        engine::logInfo(" NO DATA WAS FOUND. VANTOR LOADED NEW GAME");
        SaveGame();
        if (!gameData) return;
    }
    for (auto& p : dataPersistancesObjects)
        if (auto* participant = p.get()) participant->LoadData(*gameData);
}

bool DataPersistance::SaveGame() {
    if (!gameData) {
        engine::logWarning(" No data was found. A new Game needs to be started before data can be saved");
        NewGame();
    }
    if (!gameData) return false;
    for (auto& p : dataPersistancesObjects)
        if (auto* participant = p.get()) participant->SaveData(*gameData);
    const bool written = handler().Save(*gameData);
    // The other two stores go with every save: written at different moments, they could
    // disagree after an abrupt end (goods sold but still on the shelf, a purchase without its
    // price). Each is written only once read, so nothing unseen is overwritten.
    if (auto* slots = facilities::inventory::InventorySaveSystem::current(); slots && slots->loaded())
        slots->save();
    if (auto* store = PrefabDataManager::Instance.get(); store && store->loaded()) store->writeFile();
    return written;
}

void DataPersistance::NewGame() {
    gameData = GameData{};
    engine::logInfo("New Game");
    inNewGame_ = true;
    const bool written = SaveGame();
    const GameData filled = *gameData;
    if (written) LoadGame();
    inNewGame_ = false;
    // With no file to read back, the participants keep their values, and the record holds what
    // they just wrote into it.
    if (!gameData) gameData = filled;
}

void DataPersistance::Checkpoint() {
    if (SaveGame()) LoadGame();
}

void DataPersistance::DeleteData() { handler().DeleteFile(); }
