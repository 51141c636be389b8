/*
 * Feeds script text to the parser and checks the commands and errors it returns, without an engine
 * to run them. Both carry the line they came from, counted from 1 with comments and blank lines
 * included. A bad line adds an error and no command, and parsing goes on with the next, so one
 * pass reports them all. The command kinds share one struct whose fields are filled as the kind
 * needs, which is why the tests read different fields by index.
 */
#include "app/script_parser.hpp"

#include "app/GameClock.hpp"
#include "app/object_path.hpp"
#include "platform/io/ticks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ScriptParserTest, ReadsEveryCommand) {
    const ParsedScript script = ParseScript(
        "# a comment\n"
        "\n"
        "frames 3\n"
        "wait 0.5\n"
        "tap 10 -20.5\n"
        "tap-object SceneRoot/Menu/Play\n"
        "press 1 2\n"
        "move 3 4\n"
        "release\n"
        "release 5 6\n"
        "back\n"
        "screenshot menu.png\n"
        "expect-text SceneRoot/Title \"He said \\\"yes\\\" \\\\ twice\"\n"
        "expect-active SceneRoot/Title\n"
        "seed 18446744073709551615\n"
        "wheel 7 8 -2.5\n"
        "  quit  \r\n");
    ASSERT_THAT(script.errors, ::testing::IsEmpty());
    ASSERT_EQ(script.commands.size(), 15u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, ScriptCommandKind::Frames);
    EXPECT_EQ(c[0].frames, 3);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_FLOAT_EQ(c[1].seconds, 0.5f);
    EXPECT_EQ(c[2].point, platform::Vector2(10, -20.5f));
    EXPECT_EQ(c[3].path, "SceneRoot/Menu/Play");
    EXPECT_EQ(c[6].kind, ScriptCommandKind::Release);
    // A release without numbers leaves the point unset, so it can be told from a release at 0, 0.
    EXPECT_FALSE(c[6].point.has_value());
    EXPECT_EQ(c[7].point, platform::Vector2(5, 6));
    EXPECT_EQ(c[9].path, "menu.png");
    // In the script text the escapes are \" and \\; the parsed text holds the bare quote and a
    // single backslash.
    EXPECT_EQ(c[10].text, "He said \"yes\" \\ twice");
    // This is the largest unsigned 64-bit value, so a seed read through a signed or floating type
    // would not come back whole.
    EXPECT_EQ(c[12].seed, 18446744073709551615u);
    EXPECT_EQ(c[13].kind, ScriptCommandKind::Wheel);
    EXPECT_EQ(c[13].point, platform::Vector2(7, 8));
    EXPECT_EQ(c[13].number, -2.5);
    // The blanks around the word and the carriage return before the newline are dropped, so a
    // script saved with Windows line ends parses too.
    EXPECT_EQ(c[14].kind, ScriptCommandKind::Quit);
    EXPECT_EQ(c[14].line, 17);
}

TEST(ScriptParserTest, ReportsEveryBadLineWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each entry has to give exactly one error, in this order, since the loop below matches errors
    // to cases by index. Near misses are listed on purpose: "wait inf" is refused as no number,
    // while 3.4e38 is a number and fails on the limit. A bad command inside a repeat gives that
    // command's own message, once and not once per repetition.
    const Case cases[] = {
        {"tapp 1 2", "unknown command 'tapp'"},
        {"frames", "'frames' takes a whole number of frames"},
        {"frames -1", "'frames' takes a whole number of frames"},
        {"frames 2.5", "'frames' takes a whole number of frames"},
        {"wait soon", "'wait' takes a number of seconds"},
        {"wait inf", "'wait' takes a number of seconds"},
        {"wait 86400.5", "'wait' takes at most 86400 seconds, a day of game time"},
        {"wait 3.4e38", "'wait' takes at most 86400 seconds, a day of game time"},
        {"tap 1", "'tap' takes two numbers, X and Y in world units"},
        {"move 1 y", "'move' takes two numbers, X and Y in world units"},
        {"release 1", "'release' takes nothing, or X and Y in world units"},
        {"back now", "'back' takes no arguments"},
        {"wheel 1 2", "'wheel' takes X and Y in world units and a number of notches other than 0"},
        {"wheel 1 2 0", "'wheel' takes X and Y in world units and a number of notches other than 0"},
        {"screenshot shot.jpg", "'screenshot' takes a file name ending in .png"},
        {"golden map", "'golden' takes a file name ending in .png"},
        {"expect-text Title", "'expect-text' takes an object path and a quoted text"},
        {"expect-text Title \"open", "a quoted text is not closed"},
        {"expect-active", "'expect-active' takes one object path"},
        {"seed -4", "'seed' takes a whole number"},
        {"seed-deal", "'seed-deal' takes a whole number"},
        {"tap-object Menu/Play[one]", "'Menu/Play[one]' is no object path: names between slashes, each with an index [N] or none"},
        {"expect-absent", "'expect-absent' takes one object path"},
        {"expect-inactive A B", "'expect-inactive' takes one object path"},
        {"expect-hand-over", "'expect-hand-over' takes one object path"},
        {"print-tree A deep", "'print-tree' takes an object path (or *) and a depth of 0 or more"},
        {"print-tree A -1", "'print-tree' takes an object path (or *) and a depth of 0 or more"},
        {"window-size 640", "'window-size' takes W and H in whole pixels"},
        {"expect-screen 640 wide", "'expect-screen' takes W and H in whole pixels"},
        {"expect-screen-area 0 0 640", "'expect-screen-area' takes X, Y, W and H in whole pixels"},
        {"expect-screen-area 0 -1 640 1136", "'expect-screen-area' takes X, Y, W and H in whole pixels"},
        {"repeat 3", "'repeat' takes a number of times, 1 to 10000, and a command other than repeat"},
        {"repeat 0 back", "'repeat' takes a number of times, 1 to 10000, and a command other than repeat"},
        {"repeat 10001 back", "'repeat' takes a number of times, 1 to 10000, and a command other than repeat"},
        {"repeat twice back", "'repeat' takes a number of times, 1 to 10000, and a command other than repeat"},
        {"repeat 2 repeat 2 back", "'repeat' takes a number of times, 1 to 10000, and a command other than repeat"},
        {"repeat 2 tap 1", "'tap' takes two numbers, X and Y in world units"},
        {"repeat 2 tapp 1 2", "unknown command 'tapp'"},
    };
    std::string text = "frames 1\n";
    for (const Case& c : cases) {
        text += std::string(c.line) + "\n";
    }
    const ParsedScript script = ParseScript(text);
    // An assertion that stops the test, as the loop indexes the errors by case.
    ASSERT_EQ(script.errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(script.errors[i].line, static_cast<int>(i) + 2) << cases[i].line;
        EXPECT_EQ(script.errors[i].message, cases[i].message) << cases[i].line;
    }
    // Just the good first line became a command.
    EXPECT_EQ(script.commands.size(), 1u);
}

TEST(ScriptParserTest, QuotedTextsTakeLineBreaksAndTabsAndPathsTakeIndices) {
    const ParsedScript script = ParseScript(
        "expect-text \"Dialog/Cost Line[1]\" \"Cost:\\n250\\tstars \\q\"\n"
        "print-tree *\n"
        "print-tree Root/Row[2] 6\n"
        "expect-absent A[0]/B[12]\n");
    ASSERT_THAT(script.errors, ::testing::IsEmpty());
    ASSERT_EQ(script.commands.size(), 4u);
    // Quotes let a path hold a space; they are not part of the parsed path.
    EXPECT_EQ(script.commands[0].path, "Dialog/Cost Line[1]");
    EXPECT_EQ(script.commands[0].text, "Cost:\n250\tstars \\q") << "an unknown escape stays as it is";
    // The depth of print-tree travels in the frames field. Without a number it is the default
    // depth.
    EXPECT_EQ(script.commands[1].frames, kPrintTreeDepth);
    EXPECT_EQ(script.commands[2].frames, 6);
    // The runner's paths use this same form: a segment's index is the number in its brackets, and
    // a segment without brackets has none, which differs from index 0.
    const auto segments = SplitObjectPath("A[0]/B[12]/C");
    ASSERT_TRUE(segments.has_value());
    EXPECT_EQ((*segments)[1].name, "B");
    EXPECT_EQ((*segments)[1].index, 12);
    EXPECT_FALSE((*segments)[2].index.has_value());
    // Refused are an index that is no number, is negative or is empty, and a name that is empty in
    // the middle, before a bracket or at the end.
    for (const char* bad : {"A[x]", "A[-1]", "A//B", "[2]", "A/", "A[]"}) {
        EXPECT_FALSE(SplitObjectPath(bad).has_value()) << bad;
    }
}

TEST(ScriptParserTest, RepeatStandsForThatManyLinesOfItsCommand) {
    const ParsedScript script = ParseScript(
        "frames 1\n"
        "repeat 3 tap-object \"Board/Art Work\"\n"
        "repeat 1 wait 0.5\n"
        "repeat 10000 back\n"
        "quit\n");
    ASSERT_THAT(script.errors, ::testing::IsEmpty());
    // A repeat is unrolled while parsing, so the list holds 10006 commands: frames at 0, the taps
    // at 1 to 3, the wait at 4, back at 5 to 10004 and quit at 10005.
    ASSERT_EQ(script.commands.size(), 1u + 3u + 1u + 10000u + 1u);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(script.commands[i].kind, ScriptCommandKind::TapObject);
        EXPECT_EQ(script.commands[i].path, "Board/Art Work");
        EXPECT_EQ(script.commands[i].line, 2) << "a failure names the repeat's own line";
    }
    EXPECT_FLOAT_EQ(script.commands[4].seconds, 0.5f);
    EXPECT_EQ(script.commands[5].kind, ScriptCommandKind::Back);
    EXPECT_EQ(script.commands[10004].kind, ScriptCommandKind::Back);
    EXPECT_EQ(script.commands[10004].line, 4);
    EXPECT_EQ(script.commands.back().kind, ScriptCommandKind::Quit);
    EXPECT_EQ(script.commands.back().line, 5);
}

TEST(ScriptParserTest, ReadsTheClocksMovesOnAndTo) {
    const ParsedScript script = ParseScript("clock +3600\nclock \"2021-03-11 04:00:00\"\n");
    ASSERT_THAT(script.errors, ::testing::IsEmpty());
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, ScriptCommandKind::Clock);
    // A step forward is kept in ticks, so 3600 seconds are multiplied by the ticks in a second. A
    // step and a target time use separate fields, and the one not given stays empty.
    EXPECT_EQ(script.commands[0].clockBy, 3600 * platform::Ticks::PerSecond);
    EXPECT_FALSE(script.commands[0].clockTo.has_value());
    EXPECT_EQ(script.commands[1].clockTo, GameClock::ParseLocal("2021-03-11 04:00:00"));
    // Formatting the parsed time gives the same text back, so nothing is lost or shifted on the
    // way.
    EXPECT_EQ(GameClock::FormatLocal(*script.commands[1].clockTo), "2021-03-11 04:00:00");

    // The plus sign is required, and only plain digits may follow it. The limit is a leap year,
    // 366 * 86400 = 31622400 seconds, and 31622401 is one too many. Of the quoted times, one names
    // a day February lacks, one an hour past 23, and one a month with a single digit.
    for (const char* line : {"clock", "clock 3600", "clock +-5", "clock +1e3", "clock +31622401",
                             "clock \"2021-02-30 04:00:00\"", "clock \"2021-03-11 24:00:00\"",
                             "clock \"2021-3-11 04:00:00\"", "clock tomorrow", "clock +1 +2"}) {
        const ParsedScript bad = ParseScript(line);
        ASSERT_EQ(bad.errors.size(), 1u) << line;
        EXPECT_EQ(bad.errors[0].message,
                  "'clock' takes +SECONDS (at most a year) or a quoted local time \"YYYY-MM-DD HH:MM:SS\"")
            << line;
    }
}

}  // namespace
}  // namespace app
