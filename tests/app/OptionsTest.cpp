/*
 * Runs the command line parser on argument lists without a program name and checks the options or
 * the error it returns. A result carries both, so the tests of good lines assert an empty error
 * before they read the options. An empty list gives the defaults that the given values are
 * compared with.
 */
#include "app/Options.hpp"

#include "app/GameClock.hpp"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(OptionsTest, ParsesEveryOption) {
    auto result = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--frames", "3", "--assets", "/opt/a"});
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_EQ(result.options.assetDir, "/opt/a");
    // An asset folder that was not given shows as an empty string.
    EXPECT_TRUE(ParseOptions({}).options.assetDir.empty());
    EXPECT_EQ(result.options.frames, 3);
    EXPECT_FALSE(result.options.help);
}

TEST(OptionsTest, ParsesTheScreenshotAndTheFrameSize) {
    auto result = ParseOptions({"--screenshot", "out.png", "--size", "180x320"});
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.options.screenshot, "out.png");
    EXPECT_EQ(result.options.width, 180);
    EXPECT_EQ(result.options.height, 320);
    EXPECT_TRUE(result.options.sized) << "a window opens at the size given";
    const auto defaults = ParseOptions({});
    EXPECT_EQ(defaults.options.width, 640);
    EXPECT_EQ(defaults.options.height, 1136);
    // The flag tells a size that was asked for from the default 640x1136, which width and height
    // alone cannot.
    EXPECT_FALSE(defaults.options.sized);
    EXPECT_EQ(ParseOptions({"--check-layout", "allow.txt"}).options.checkLayout, "allow.txt");
    EXPECT_TRUE(defaults.options.screenshot.empty());
}

TEST(OptionsTest, ParsesTheScriptFile) {
    EXPECT_EQ(ParseOptions({"--headless", "--script", "run.txt"}).options.script, "run.txt");
    EXPECT_TRUE(ParseOptions({}).options.script.empty());
    EXPECT_NE(ParseOptions({"--script"}).error.find("needs a value"), std::string::npos);
}

TEST(OptionsTest, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // The sizes fail for different reasons: no separator, a width of zero, a height out of range,
    // and no digits at all.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-1"}, "whole number"},
        {{"--data-dir"}, "needs a value"},
        {{"--assets"}, "needs a value"},
        {{"--fly"}, "unknown option"},
        {{"--screenshot"}, "needs a value"},
        {{"--size", "100"}, "WIDTHxHEIGHT"},
        {{"--size", "0x100"}, "WIDTHxHEIGHT"},
        {{"--size", "100x99999"}, "WIDTHxHEIGHT"},
        {{"--size", "axb"}, "WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        auto result = ParseOptions(c.args);
        // Only a telling part of the message is looked for, so its wording may change around that
        // part.
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
}

TEST(OptionsTest, ParsesTheLocalTimeAHeadlessClockStartsAt) {
    const auto result = ParseOptions({"--headless", "--now", "2021-03-11 03:59:30"});
    ASSERT_TRUE(result.error.empty()) << result.error;
    // The date and time arrive as one argument with a space inside, and must mean what the game
    // clock's own parser makes of the same text.
    EXPECT_EQ(result.options.now, app::GameClock::ParseLocal("2021-03-11 03:59:30"));
    EXPECT_FALSE(ParseOptions({}).options.now.has_value()) << "the default start";
    EXPECT_EQ(ParseOptions({"--now", "2021-03-11"}).error,
              "--now takes a local time as \"YYYY-MM-DD HH:MM:SS\", not '2021-03-11'");
    EXPECT_NE(ParseOptions({"--now"}).error.find("needs a value"), std::string::npos);
}
