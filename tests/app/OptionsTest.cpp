#include "app/Options.hpp"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(OptionsTest, ParsesEveryOption) {
    auto result = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--frames", "3"});
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_EQ(result.options.frames, 3);
    EXPECT_FALSE(result.options.help);
}

TEST(OptionsTest, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-1"}, "whole number"},
        {{"--data-dir"}, "needs a value"},
        {{"--fly"}, "unknown option"},
    };
    for (const auto& c : cases) {
        auto result = ParseOptions(c.args);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
}
