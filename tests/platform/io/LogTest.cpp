/*
 * Checks where log entries go and how their text is cleaned. A LogCapture collects entries from
 * its construction until its destruction, then the previous capture takes over again. Damaged or
 * binary bytes must come out as visible escapes, and long quoted input must be cut.
 */
#include "platform/io/Log.hpp"

#include "platform/io/Version.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/log_text.hpp"
#include "platform/io/utf8.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

TEST(LogTest, CaptureSeesEveryLevelAndRestoresThePreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("Scene Manager: loading");
        Log::Warning("low memory");
        Log::Error("Error! Player.Load failed");
        Log::Exception(std::runtime_error("boom"));
        EXPECT_EQ(inner.Entries().size(), 4u);
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "Player.Load"));
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "Player.Load"));
        EXPECT_TRUE(inner.Contains(LogLevel::Exception, "boom"));
        EXPECT_EQ(inner.Count(LogLevel::Warning), 1u);
    }
    // Had the inner capture passed its entries on, the outer one would now hold more than this
    // one.
    Log::Info("after");
    ASSERT_EQ(outer.Entries().size(), 1u);
    EXPECT_EQ(outer.Entries()[0].message, "after");
}

TEST(LogTextTest, QuotedBytesAreEscapedAndShortened) {
    using platform::EscapedForLog;
    // In the fourth row C3 announces a second byte but "(" is not a continuation, so only C3 is
    // escaped and "(" stays.
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"1.4.4", "1.4.4"},
        {"caf\xC3\xA9 \xD0\x96", "caf\xC3\xA9 \xD0\x96"},  // well-formed UTF-8 stays
        {std::string("a\0b", 3), "a\\x00b"},
        {"\xFF\xC3(", "\\xFF\\xC3("},
        {"it's a\\b\n\t", "it\\'s a\\\\b\\n\\t"},
        {"\x1B[2J", "\\x1B[2J"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapedForLog(c.bytes), c.shown);
    }
    EXPECT_EQ(EscapedForLog(std::string(100, 'x'), 8), "xxxxxxxx... (100 bytes)");
    // A cut never splits a letter into bytes that look damaged.
    EXPECT_EQ(EscapedForLog("ab\xD0\x96\xD0\x96", 3), "ab... (6 bytes)");
}

TEST(LogTextTest, EveryLoggedLineIsWellFormedAndAVersionErrorQuotesItsTextShort) {
    LogCapture log;
    Log::Error("binary \x01\xFE\xFF tail\nnext line\ttab");
    ASSERT_EQ(log.Entries().size(), 1u);
    // Newline and tab survive in a whole message, although EscapedForLog escapes them in quoted
    // text.
    EXPECT_EQ(log.Entries()[0].message, "binary \\x01\\xFE\\xFF tail\nnext line\ttab");

    // Escaped in full, these 5001 bytes would take about 20000 characters, so the size limit below
    // proves the cut.
    const std::string damaged = std::string(5000, '\xC8') + "\x02";
    try {
        platform::Version::Parse(damaged);
        ADD_FAILURE() << "parsed";
    } catch (const platform::FormatError& error) {
        Log::Exception(error);
    }
    const std::string& message = log.Entries().back().message;
    EXPECT_TRUE(platform::IsValidUtf8(message));
    EXPECT_LT(message.size(), 400u);
    EXPECT_NE(message.find("(5001 bytes)"), std::string::npos);
}
