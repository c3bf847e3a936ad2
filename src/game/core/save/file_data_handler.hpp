#pragma once
/// Turns the save record into text and back, optionally scrambled, and keeps it in one file.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/save/game_data.hpp"

class FileDataHandler {
public:
    /// The key word a build uses unless the scene gives another.
    static constexpr std::string_view kDefaultCodeWord = "tealeaf";

    FileDataHandler() = default;
    FileDataHandler(std::string dataDirPath, std::string dataFileName, bool useEncryption,
                    std::string encryptionCodeWord = std::string(kDefaultCodeWord));

    std::string dataDirPath;
    std::string dataFileName;
    bool useEncryption = false;
    /// The scrambler's key word; files stay readable only while it is unchanged.
    std::string encryptionCodeWord = std::string(kDefaultCodeWord);

    /// The record in the file, or none when there is no file or it cannot be read. A file that
    /// cannot be read is logged and moved aside, so nothing later overwrites it.
    std::optional<GameData> Load();
    /// Writes the record, replacing the whole file. False, logged, when it cannot.
    bool Save(GameData& data);
    void DeleteFile();
    /// Scrambles (or unscrambles: the same operation) text taken as 16-bit units, each XOR the
    /// key word's unit at the same position modulo its length. UTF-8 in, UTF-8 out; the result
    /// has as many 16-bit units as the input. Throws on text that is not UTF-8.
    std::string EncryptDecrypt(std::string_view text) const;

    /// The file's full path (empty when the name would leave the folder).
    std::string path() const;
};
