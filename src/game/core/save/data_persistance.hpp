#pragma once
/// The save manager: collects the scene's save participants once, reads the save file into them
/// at start, and writes their values back when asked and when the application quits.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/save/file_data_handler.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/save/i_data_persistance.hpp"

class DataPersistance : public engine::Component {
public:
    DataPersistance();

    /// The save file's name inside the persistent data folder.
    std::string fileName = "savegame.json";
    /// Whether the file text is scrambled.
    bool useEncryption = false;
    /// The scrambler's key word.
    std::string encryptionCodeWord = std::string(FileDataHandler::kDefaultCodeWord);

    /// The current record; none until the first load.
    std::optional<GameData> gameData;
    /// The participants, fixed at start.
    std::vector<engine::Ref<iDataPersistance>> dataPersistancesObjects;
    std::unique_ptr<FileDataHandler> dataHandler;

    /// The scene's save manager; the last one created.
    static inline engine::Ref<DataPersistance> instance;

    /// Fills the record from every participant and writes the file, then the inventory's slot and
    /// the placed-object file (once those have been read), so all three stores agree. False when
    /// the save file could not be written.
    bool SaveGame();
    /// Reads the file and hands the record to every participant; starts a new game when there is
    /// no readable file.
    void LoadGame();
    /// A fresh record, saved and loaded back.
    void NewGame();
    /// Deletes the save file; the record in memory is kept.
    void DeleteData();
    /// Bound to an interface button.
    void save() { SaveGame(); }
    /// Save, then load back, so every participant takes the stored values again. When the save
    /// cannot be written the load is skipped: reading the older file would take the player back.
    void Checkpoint();

private:
    void onCreate() override;
    void onStart() override;
    void onQuit() override;
    /// Every component on an active object that implements the participant interface.
    void FindAllDataPersistanceObjects();
    FileDataHandler& handler();
    bool inNewGame_ = false;
};
