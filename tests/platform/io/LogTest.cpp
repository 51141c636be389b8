#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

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
    Log::Info("after");
    ASSERT_EQ(outer.Entries().size(), 1u);
    EXPECT_EQ(outer.Entries()[0].message, "after");
}
