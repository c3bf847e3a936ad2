/*
 * Turns script text into checked commands. A single table gives each command's argument kinds, and
 * both the checks and the usage messages are built from it, so a new command needs a row there
 * before it parses. The parser cuts the text into lines, splits each into words, looks up the
 * first word and tests the rest against its row. Parsing stops at the first bad line and yields no
 * commands at all, so a script is accepted whole or not at all.
 */
#include "playtest/lib/script.hpp"

#include <charconv>
#include <cmath>
#include <map>

namespace playtest {

namespace {

enum class Arg { Text, Number };

// Arguments are matched by position, the required ones first and then the optional ones. A
// trailing "within S" is counted in neither list.
struct Shape {
    std::vector<Arg> required;
    std::vector<Arg> optional;
    bool allowsWithin = false;
};

const std::map<std::string, Shape, std::less<>>& shapes() {
    using A = Arg;
    // Built once, on the first call. Later calls return the same map, which lets parse() compare
    // an iterator from one call with end() from another.
    static const std::map<std::string, Shape, std::less<>> table = {
        {"wait", {{A::Number}, {}}},
        {"key", {{A::Text}, {A::Number}}},
        {"down", {{A::Text}, {}}},
        {"up", {{A::Text}, {}}},
        {"type", {{A::Text}, {}}},
        {"tap", {{A::Text}, {}}},
        {"hold", {{A::Text, A::Number}, {}}},
        {"drag", {{A::Text, A::Number, A::Number, A::Number}, {}}},
        {"dismiss", {{}, {}}},
        {"walk-to", {{A::Text}, {A::Number}}},
        {"drive-to", {{A::Text}, {}}},
        {"pull-in", {{A::Number, A::Number, A::Number}, {}}},
        {"look-at", {{A::Text}, {}}},
        {"monkey", {{A::Number}, {}}},
        {"background", {{}, {}}},
        {"foreground", {{}, {}}},
        {"relaunch", {{}, {}}},
        {"crash", {{}, {}}},
        {"expect", {{A::Text}, {}, true}},
        {"expect-no", {{A::Text}, {}, true}},
        {"expect-shown", {{A::Text}, {}, true}},
        {"expect-hidden", {{A::Text}, {}, true}},
        {"expect-control", {{A::Text}, {}, true}},
        {"expect-no-control", {{A::Text}, {}, true}},
        {"expect-log", {{A::Text}, {}, true}},
        {"expect-sound", {{A::Text}, {}, true}},
        {"expect-near", {{A::Text, A::Text, A::Number}, {}, true}},
        {"expect-far", {{A::Text, A::Text, A::Number}, {}, true}},
        {"allow-error", {{A::Text}, {}}},
        {"screen", {{}, {}}},
        {"tree", {{}, {A::Text}}},
        {"where", {{A::Text}, {}}},
        {"stats", {{}, {}}},
        {"shot", {{A::Text}, {}}},
        {"warp", {{A::Text}, {}}},
        {"name", {{A::Text, A::Text}, {}}},
        {"resize", {{A::Number, A::Number}, {}}},
        {"touch-only", {{}, {}}},
        {"follow", {{A::Text, A::Text, A::Number}, {}, true}},
    };
    return table;
}

// For "key" this gives " TEXT [N]"; the leading space lets it follow the command's name directly.
std::string describe(const Shape& s) {
    std::string out;
    for (Arg a : s.required) out += a == Arg::Number ? " N" : " TEXT";
    for (Arg a : s.optional) out += a == Arg::Number ? " [N]" : " [TEXT]";
    if (s.allowsWithin) out += " [within S]";
    return out;
}

}  // namespace

std::optional<float> number(std::string_view s) {
    float v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole word must be used up, so "3s" is refused. from_chars also reads "inf" and "nan",
    // which the last test turns away.
    if (ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::vector<std::string>> splitLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Lines are cut at '\n' alone, so the '\r' of a Windows line ending has to count as a
        // space here.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a word would begin: a#b stays one word, and a '#' inside quotes is
        // text.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                // A backslash before any other character is kept as it stands.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // An empty pair of quotes still gives a word, an empty one, which counts as an argument.
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<Command> parse(std::string_view text, ParseError* error) {
    std::vector<Command> out;
    int lineNo = 0;
    std::size_t pos = 0;
    // With <= an empty text, or the end after a last newline, is still read as one empty line; the
    // checks on end then leave the loop.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        auto fail = [&](std::string msg) {
            // The error is written only on failure. An empty script also returns no commands, so a
            // caller tells the two apart by the error.
            if (error) *error = {lineNo, std::move(msg)};
            return std::vector<Command>{};
        };
        auto words = splitLine(line);
        if (!words) return fail("unterminated quote");
        if (words->empty()) {
            if (end == text.size()) break;
            continue;
        }
        Command cmd;
        cmd.line = lineNo;
        cmd.name = (*words)[0];
        cmd.args.assign(words->begin() + 1, words->end());
        auto it = shapes().find(cmd.name);
        if (it == shapes().end()) return fail("unknown command '" + cmd.name + "'");
        const Shape& shape = it->second;
        // Taken off before arguments are counted: "expect Door within 5" has three, and leaves
        // "Door" with within = 5.
        if (shape.allowsWithin && cmd.args.size() >= 2 && cmd.args[cmd.args.size() - 2] == "within") {
            auto w = number(cmd.args.back());
            if (!w || *w < 0) return fail("'within' needs a number of seconds");
            cmd.within = *w;
            cmd.args.resize(cmd.args.size() - 2);
        }
        const std::size_t lo = shape.required.size(), hi = lo + shape.optional.size();
        if (cmd.args.size() < lo || cmd.args.size() > hi) return fail("usage: " + cmd.name + describe(shape));
        for (std::size_t i = 0; i < cmd.args.size(); ++i) {
            const Arg kind = i < lo ? shape.required[i] : shape.optional[i - lo];
            // Numbers are only tested here and stay text in args.
            if (kind == Arg::Number && !number(cmd.args[i]))
                return fail("'" + cmd.args[i] + "' is not a number (usage: " + cmd.name + describe(shape) +
                            ")");
        }
        out.push_back(std::move(cmd));
        if (end == text.size()) break;
    }
    return out;
}

}  // namespace playtest
