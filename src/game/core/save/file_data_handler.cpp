/*
 * Converts the save record to JSON text and back, optionally scrambled, and keeps it in one file
 * under the data folder. Load, Save and DeleteFile each start from path(), and an empty result
 * there ends the call with a logged error. Save goes from record to JSON to scrambled text to
 * disk; Load takes the same route backwards and finishes with repair(). The XOR works on 16-bit
 * units, so toUnits and fromUnits stand on either side of it. The conversions throw on bad input,
 * and Load and Save turn that into a log line and an empty or false result.
 */
#include "game/core/save/file_data_handler.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/scene/log.hpp"
#include "engine/storage/files.hpp"
#include "engine/storage/records.hpp"

namespace fs = std::filesystem;

namespace {

// Text as 16-bit units. Scrambling can turn a unit into half of a surrogate pair with no
// partner, which UTF-8 proper cannot hold, so such units travel in the three-byte form that
// UTF-8 would give them (as Windows file names do); pairs become the usual four bytes.
std::u16string toUnits(std::string_view s) {
    std::u16string out;
    // The byte count is an upper bound: one to three bytes give one unit, and four bytes give two.
    out.reserve(s.size());
    std::size_t i = 0;
    // Gives the low six bits of the k-th byte after the lead byte. The bounds test comes first, so
    // a sequence cut off at the end of the text throws instead of reading past it.
    auto cont = [&](std::size_t k) -> unsigned {
        if (i + k >= s.size()) throw std::runtime_error("the text ends inside a character");
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) throw std::runtime_error("the text is not UTF-8");
        return c & 0x3F;
    };
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = ((c & 0x1Fu) << 6) | cont(1);
            len = 2;
            // A value that would fit a shorter form is refused, here and in the longer forms
            // below. Bytes C1 81, for example, would give (1 << 6) | 1 = 0x41, which has to be
            // written as the single byte 41.
            if (cp < 0x80) throw std::runtime_error("the text is not UTF-8");
        } else if ((c & 0xF0) == 0xE0) {
            cp = ((c & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
            len = 3;
            // Values 0xD800 to 0xDFFF are let through, which strict UTF-8 forbids: fromUnits
            // writes unpaired halves in this form, and refusing them would make some scrambled
            // files unreadable.
            if (cp < 0x800) throw std::runtime_error("the text is not UTF-8");
        } else if ((c & 0xF8) == 0xF0) {
            cp = ((c & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) throw std::runtime_error("the text is not UTF-8");
        } else {
            throw std::runtime_error("the text is not UTF-8");
        }
        // Beyond 16 bits the value is split into ten high and ten low bits. 0x1F600 less 0x10000
        // is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// Appends cp in the shortest form that holds it, the form toUnits insists on. 0xE9, for example,
// becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9. Surrogate halves are not refused, which
// fromUnits relies on.
void putCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string fromUnits(const std::u16string& u) {
    std::string out;
    out.reserve(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        // Only a high half directly followed by a low half is joined; a high half at the end, or a
        // low half alone, goes to the branch below. Two scrambled units may form a pair by chance,
        // which loses nothing, since toUnits splits the four bytes into the same two units.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
            putCodePoint(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(u[i + 1]) - 0xDC00));
            ++i;
        } else {
            putCodePoint(out, c);
        }
    }
    return out;
}

}  // namespace

FileDataHandler::FileDataHandler(std::string dir, std::string name, bool encrypt, std::string codeWord)
    : dataDirPath(std::move(dir)),
      dataFileName(std::move(name)),
      useEncryption(encrypt),
      encryptionCodeWord(std::move(codeWord)) {}

std::string FileDataHandler::path() const {
    const fs::path name(dataFileName);
    // An absolute name has to be refused before the join below, because the path operator / drops
    // the folder on its left when the right side is absolute.
    if (name.empty() || name.is_absolute()) return {};
    for (const auto& part : name)
        if (part == "..") return {};
    return (fs::path(dataDirPath) / name).string();
}

// The key word is decoded by the same rules as the text, so a key that is not UTF-8 throws as
// well. XOR undoes itself: unit 0x41 against key unit 0x20 gives 0x61, and 0x61 against 0x20 gives
// 0x41 again. With a key of three units, the unit at index 4 uses key index 1.
std::string FileDataHandler::EncryptDecrypt(std::string_view text) const {
    std::u16string key = toUnits(encryptionCodeWord);
    // An empty key word would scramble nothing and divide by zero; the built-in word stands in.
    if (key.empty()) key = toUnits(kDefaultCodeWord);
    std::u16string units = toUnits(text);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(units[i] ^ key[i % key.size()]);
    return fromUnits(units);
}

std::optional<GameData> FileDataHandler::Load() {
    const std::string fullPath = path();
    if (fullPath.empty()) {
        engine::logError(
            "Error occured when trying to load data to file: {}\nthe file name leaves the data folder",
            dataFileName);
        return std::nullopt;
    }
    // Having no file yet is a normal state, so it gives no record and logs nothing.
    if (!engine::storage::exists(fullPath)) return std::nullopt;
    std::string error;
    try {
        auto text = engine::storage::readFile(fullPath, &error);
        // A failed read is thrown so that it shares the logging and moving aside below with text
        // that cannot be decoded or parsed.
        if (!text) throw std::runtime_error(error);
        // Nothing in the file tells whether it was scrambled, so useEncryption must be the same
        // here as when the file was written.
        std::string json = useEncryption ? EncryptDecrypt(*text) : std::move(*text);
        GameData data;
        engine::fromJson(json, data);
        // Repairs happen before the record leaves this method, so participants receive the
        // corrected values. The file itself is not rewritten here.
        for (const auto& fix : data.repair()) engine::logWarning("save file {}: {}", fullPath, fix);
        return data;
    } catch (const std::exception& e) {
        // The message is copied out because the exception ends with this block, while the logging
        // comes after it.
        error = e.what();
    }
    engine::logError("Error occured when trying to load data to file: {}\n{}", fullPath, error);
    // Whatever is in there may be a player's only copy of their game: move it aside before the
    // new game that follows writes over it.
    if (auto aside = engine::storage::keepAside(fullPath))
        engine::logWarning("kept the unreadable save file as {}", aside->string());
    return std::nullopt;
}

// The only true result comes from a completed write; a refused name, a throw and a failed write
// all fall through to the shared log line at the end.
bool FileDataHandler::Save(GameData& data) {
    const std::string fullPath = path();
    std::string error;
    if (fullPath.empty()) {
        error = "the file name leaves the data folder";
    } else {
        try {
            // The whole text is built in memory before the file is touched, so a throw while
            // converting or scrambling leaves the previous save as it was.
            std::string text = engine::toJson(data);
            if (useEncryption) text = EncryptDecrypt(text);
            if (engine::storage::writeFileAtomic(fullPath, text, &error)) return true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    engine::logError("Error occured when trying to save data to file: {}\n{}",
                     fullPath.empty() ? dataFileName : fullPath, error);
    return false;
}

// Callers get no result: a file that is already absent is logged as information, and only a
// refused name or a failed removal as an error.
void FileDataHandler::DeleteFile() {
    const std::string fullPath = path();
    if (fullPath.empty()) {
        engine::logError(
            "Error occurred when trying to delete file: {}\nthe file name leaves the data folder",
            dataFileName);
        return;
    }
    if (!engine::storage::exists(fullPath)) {
        engine::logInfo("File does not exist: {}", fullPath);
        return;
    }
    std::string error;
    if (engine::storage::removeFile(fullPath, &error))
        engine::logInfo("File deleted: {}", fullPath);
    else
        engine::logError("Error occurred when trying to delete file: {}\n{}", fullPath, error);
}
