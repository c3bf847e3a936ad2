/*
 * Runs playtest::parse on inline scripts: a good one is checked command by command, and each bad
 * one must yield no commands and an error with the expected line and wording.
 */
#include <gtest/gtest.h>

#include "playtest/lib/script.hpp"

using namespace playtest;

TEST(Script, ParsesQuotesCommentsAndWithin) {
    ParseError err;
    auto cmds = parse(
        "# options: --scene city\n"
        "wait 1.5\n"
        "\n"
        "tap \"Play Button\"   # the big one\n"
        "expect \"Is completed\" within 10\n"
        "drag \"Look Pad\" 200 -40 0.5\n"
        "walk-to Victim 1\n"
        "follow Constable Pedestrian 5 within 90\n",
        &err);
    // Eight lines give six commands, as the comment and the blank line yield none; stopping here
    // on a mismatch keeps the indexing below in range.
    ASSERT_EQ(cmds.size(), 6u) << err.message;
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].args[0], "Play Button");
    EXPECT_EQ(cmds[2].args[0], "Is completed");
    EXPECT_FLOAT_EQ(cmds[2].within.value(), 10.0f);
    EXPECT_EQ(cmds[3].args.size(), 4u);
    EXPECT_EQ(cmds[4].args.size(), 2u);
    // The trailing "within 90" goes to its own field, leaving Constable, Pedestrian and 5.
    EXPECT_EQ(cmds[5].args.size(), 3u);
    EXPECT_FLOAT_EQ(cmds[5].within.value(), 90.0f);
}

TEST(Script, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* mention;
    } cases[] = {
        {"wait 1\nfly 3\n", 2, "unknown command"},
        {"wait\n", 1, "usage: wait"},
        {"wait soon\n", 1, "not a number"},
        {"tap \"unterminated\n", 1, "quote"},
        {"\n\nexpect x within\n", 3, "usage"},
        {"hold Button nan\n", 1, "not a number"},
        {"walk-to Victim close\n", 1, "not a number"},
        {"follow Constable Pedestrian\n", 1, "usage: follow"},
    };
    for (const auto& c : cases) {
        ParseError err;
        // In the first case a valid wait precedes the error, and its command must be dropped too.
        EXPECT_TRUE(parse(c.text, &err).empty()) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_NE(err.message.find(c.mention), std::string::npos) << err.message;
    }
}
