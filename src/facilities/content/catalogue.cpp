/*
 * Parses a catalogue of downloadable files, refuses it whole at its first bad entry, and computes
 * the checksums that file contents are compared with. Code that holds a catalogue from
 * readCatalogue can join its file names to a folder and look up its kinds without repeating those
 * tests.
 */
#include "facilities/content/catalogue.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

namespace facilities::content {

// Scans in order, so the first of two entries with the same key wins. The pointer leads into
// entries and is good only while that vector lives unchanged.
const CatalogueEntry* Catalogue::byKey(std::string_view key) const {
    for (auto& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

const CatalogueEntry* Catalogue::byId(std::string_view id) const {
    for (auto& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

std::optional<ContentKind> kindFromName(std::string_view name) {
    if (name == "picture") return ContentKind::Picture;
    if (name == "post-processing") return ContentKind::PostProcessing;
    if (name == "document") return ContentKind::Document;
    return std::nullopt;
}

bool isPlainFileName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the character test below rules out
    // slashes, so "../a.png" fails twice over.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

std::optional<Catalogue> readCatalogue(std::string_view text, std::int64_t maxFileBytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Catalogue> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    Catalogue c;
    try {
        engine::fromJson(text, c);
    } catch (const std::exception& e) {
        return fail(fmt::format("the catalogue is unreadable: {}", e.what()));
    }
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        const auto& e = c.entries[i];
        const std::string which = fmt::format("entry {} ('{}')", i + 1, e.key);
        if (e.key.empty()) return fail(which + " has no key");
        if (!isPlainFileName(e.file))
            return fail(fmt::format("{} names the file '{}', which is not a plain name", which, e.file));
        if (!kindFromName(e.kind)) return fail(fmt::format("{} has the unknown kind '{}'", which, e.kind));
        if (e.size <= 0 || e.size > maxFileBytes)
            return fail(fmt::format("{} has the size {}, outside 1..{}", which, e.size, maxFileBytes));
        const bool hex =
            e.sha256.size() == 64 && std::all_of(e.sha256.begin(), e.sha256.end(), [](unsigned char ch) {
                // Upper-case digits are refused because the checksum is later compared as text
                // with sha256Hex, which writes lower case.
                return std::isdigit(ch) || (ch >= 'a' && ch <= 'f');
            });
        if (!hex) return fail(which + " has no proper SHA-256");
    }
    return c;
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string out;
    out.reserve(length * 2);
    // Two digits a byte, padded with zero: a byte of 10 becomes 0a, and the 32-byte digest 64
    // characters.
    for (unsigned int i = 0; i < length; ++i) out += fmt::format("{:02x}", digest[i]);
    return out;
}

}  // namespace facilities::content
