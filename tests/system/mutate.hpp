#pragma once
// Seeded damage to a saved file, of the kinds a full disk, a crash, a hand edit or a bad copy
// leave behind.
#include <cctype>
#include <string>

#include "engine/math/random.hpp"

namespace mutate {

enum class Kind { Truncate, FlipBytes, Splice, WrongType, HugeNumber, DeepNesting, kCount };

inline const char* name(Kind k) {
    static const char* names[] = {"truncate",   "flip bytes",  "splice",
                                  "wrong type", "huge number", "deep nesting"};
    return names[static_cast<int>(k)];
}

/// Where a number starts in the text (a digit not inside a longer run), or npos.
inline std::size_t someNumber(const std::string& s, engine::Random& r) {
    std::size_t found = std::string::npos;
    int seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i])) &&
            (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
            // Reservoir sampling: each number equally likely.
            if (r.intRange(0, seen++) == 0) found = i;
        }
    return found;
}

inline std::size_t numberEnd(const std::string& s, std::size_t at) {
    while (at < s.size() &&
           (std::isdigit(static_cast<unsigned char>(s[at])) || s[at] == '.' || s[at] == '-' || s[at] == 'e'))
        ++at;
    return at;
}

/// One damaged copy of good. xml picks wrapping and type damage that fits the file's kind.
inline std::string apply(Kind kind, const std::string& good, engine::Random& r, bool xml) {
    std::string s = good;
    const int n = static_cast<int>(s.size());
    switch (kind) {
        case Kind::Truncate:
            s.resize(static_cast<std::size_t>(r.intRange(0, n - 1)));
            break;
        case Kind::FlipBytes:
            for (int i = r.intRange(1, 6); i > 0; --i)
                s[static_cast<std::size_t>(r.intRange(0, n - 1))] ^= static_cast<char>(1 << r.intRange(0, 7));
            break;
        case Kind::Splice: {
            // A stretch of the file copied over another place, as a torn write leaves it.
            const int from = r.intRange(0, n - 1), len = r.intRange(1, std::max(1, n / 3));
            const int to = r.intRange(0, n - 1);
            s = good.substr(0, static_cast<std::size_t>(to)) +
                good.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(len)) +
                good.substr(static_cast<std::size_t>(std::min(n, to + r.intRange(0, len))));
            break;
        }
        case Kind::WrongType: {
            const std::size_t at = someNumber(s, r);
            if (at == std::string::npos) break;
            static const char* json[] = {"\"lots\"", "[1, 2]", "{\"a\": 1}", "null", "true", "-"};
            static const char* text[] = {"lots", "<x>1</x>", "", "true", "NaN", "0x1F"};
            const char* with = xml ? text[r.intRange(0, 5)] : json[r.intRange(0, 5)];
            s.replace(at, numberEnd(s, at) - at, with);
            break;
        }
        case Kind::HugeNumber: {
            const std::size_t at = someNumber(s, r);
            if (at == std::string::npos) break;
            static const char* huge[] = {"99999999999999999999", "1e400", "-2147483649",
                                         "2147483648",           "1e38",  "-1e309",
                                         "18446744073709551616"};
            s.replace(at, numberEnd(s, at) - at, huge[r.intRange(0, 6)]);
            break;
        }
        case Kind::DeepNesting: {
            const int depth = r.intRange(1000, 60000);
            const std::string open = xml ? "<a>" : "[", close = xml ? "</a>" : "]";
            std::string deep;
            for (int i = 0; i < depth; ++i) deep += open;
            for (int i = 0; i < depth; ++i) deep += close;
            // Either the whole file or a value inside it.
            const std::size_t at = someNumber(s, r);
            if (at == std::string::npos || r.chance(0.5f))
                s = deep;
            else
                s.replace(at, numberEnd(s, at) - at, deep);
            break;
        }
        case Kind::kCount:
            break;
    }
    return s;
}

}  // namespace mutate
