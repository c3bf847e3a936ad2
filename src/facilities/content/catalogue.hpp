#pragma once
/// The content catalogue: what can be downloaded, under which key, and how to know the bytes
/// are the right ones.
///
///     {"version": 1, "entries": [
///       {"key": "BackgroundImage", "id": "a41c0d6e", "name": "BackgroundImage",
///        "kind": "picture", "file": "background.png", "size": 48213, "sha256": "9f2c..."}]}
///
/// Every object is data: a PNG picture, a post-processing preset, or a JSON document. Nothing
/// in a catalogue is ever run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/records.hpp"

namespace facilities::content {

enum class ContentKind { Picture, PostProcessing, Document };

struct CatalogueEntry {
    /// What callers load it by.
    std::string key;
    /// A stable reference to it, for a content reference set in a scene.
    std::string id;
    /// The name of the object it gives.
    std::string name;
    /// "picture", "post-processing" or "document".
    std::string kind;
    /// Its file beside the catalogue, and in the cache: a plain name, never a path.
    std::string file;
    std::int64_t size = 0;
    /// Lower-case hex SHA-256 of the file.
    std::string sha256;

    void fields(engine::Fields& f) {
        f.field("key", key);
        f.field("id", id);
        f.field("name", name);
        f.field("kind", kind);
        f.field("file", file);
        f.field("size", size);
        f.field("sha256", sha256);
    }
};

struct Catalogue {
    int version = 1;
    std::vector<CatalogueEntry> entries;

    void fields(engine::Fields& f) {
        f.field("version", version);
        f.field("entries", entries, "entry");
    }
    const CatalogueEntry* byKey(std::string_view key) const;
    const CatalogueEntry* byId(std::string_view id) const;
};

/// Reads and checks a catalogue. Nothing, with the reason, when the text is not one, or any
/// entry has a file name that is not plain, an unknown kind, a size outside 1..maxFileBytes or
/// a checksum that is not 64 hex digits. One bad entry refuses the whole catalogue: it came
/// from a server that cannot be trusted.
std::optional<Catalogue> readCatalogue(std::string_view text, std::int64_t maxFileBytes, std::string* error);

/// The kind named in an entry.
std::optional<ContentKind> kindFromName(std::string_view name);
/// A name that stays in the folder it is joined to: letters, digits, '.', '_' and '-', not
/// starting with a dot, at most 100 characters.
bool isPlainFileName(std::string_view name);
/// Lower-case hex SHA-256 of the bytes.
std::string sha256Hex(std::string_view bytes);

}  // namespace facilities::content
