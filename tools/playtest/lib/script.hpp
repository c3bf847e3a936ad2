#pragma once
// A playtest script: one command a line, '#' starts a comment, quotes hold spaces.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    /// The text after "within", when a check allows time.
    std::optional<float> within;
};

struct ParseError {
    int line = 0;
    std::string message;
};

/// Splits one line into words; quotes ("...") keep spaces and may hold \" and \\.
/// Returns nothing on an unterminated quote.
std::optional<std::vector<std::string>> splitLine(std::string_view line);

/// Parses and checks a whole script: every command known, with the right number and kind of
/// arguments. On failure, the first bad line and why.
std::vector<Command> parse(std::string_view text, ParseError* error);

/// Parses a number of seconds, metres or pixels; nothing when it is not a finite number.
std::optional<float> number(std::string_view s);

}  // namespace playtest
