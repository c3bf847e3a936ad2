// build/playtest [--scene NAME] [--data DIR] [--seed N] [--size WxH] [--out DIR] SCRIPT
// Plays a script against the game with no display. Exit 0: every line held; 1: a line failed;
// 2: bad usage or a malformed script.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "playtest/lib/player.hpp"
#include "playtest/lib/script.hpp"
#include "yards/yards.hpp"

namespace {
// Returns the exit status for bad usage, so a caller can print the reason and leave main in one
// statement.
int usage(const char* why) {
    std::fprintf(
        stderr,
        "%s\nusage: playtest [--scene NAME] [--data DIR] [--seed N] [--size WxH] [--out DIR] SCRIPT\n"
        "SCRIPT is a file, or - for standard input.\n",
        why);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    playtest::Options options;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i onto the option's value, so the loop's own ++i then steps past it. Gives null
        // when the option is the last argument. With "--seed 7 a.txt", i goes from 1 to 2 here and
        // the loop goes on at 3.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--scene") {
            const char* v = value();
            if (!v) return usage("--scene needs a name");
            options.scene = v;
        } else if (a == "--data") {
            const char* v = value();
            if (!v) return usage("--data needs a folder");
            options.data = v;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return usage("--seed needs a number");
            // stoull throws both for text that is no number and for one too large, and either ends
            // as bad usage.
            try {
                options.seed = std::stoull(v);
            } catch (...) {
                return usage("--seed needs a number");
            }
        } else if (a == "--size") {
            const char* v = value();
            int w = 0, h = 0;
            // The null test must come first, since sscanf needs a string. "640x480" fills both
            // numbers; "640" fills one and is refused.
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
                return usage("--size needs WxH");
            options.size = {w, h};
        } else if (a == "--out") {
            const char* v = value();
            if (!v) return usage("--out needs a folder");
            options.out = v;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            // A lone "-" gets past this test and becomes the script path, meaning standard input.
            return usage(("unknown option " + a).c_str());
        } else if (scriptPath.empty()) {
            scriptPath = a;
        } else {
            return usage("only one script");
        }
    }
    if (scriptPath.empty()) return usage("no script");

    std::string text;
    if (scriptPath == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
    } else {
        std::ifstream in(scriptPath, std::ios::binary);
        if (!in) return usage(("cannot read " + scriptPath).c_str());
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    playtest::ParseError err;
    const auto script = playtest::parse(text, &err);
    // An empty script counts as malformed only when the parser also set a line number; otherwise
    // it still goes to the player.
    if (script.empty() && err.line > 0) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), err.line, err.message.c_str());
        return 2;
    }
    playtest::Player player(options, [](engine::Runtime& rt) { yards::registerAll(rt); });
    // The result becomes the exit status unchanged, so its values must keep the meanings listed at
    // the top.
    return player.run(script);
}
