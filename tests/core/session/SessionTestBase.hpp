#pragma once

#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Alpha::Testing {

// A fresh profile, bus, analytics counters and no current session for every test.
class SessionTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        Player::SetRealPlayer(std::make_unique<Player>());
        Events::ResetInstance();
        GameSessionCache::ResetInstance();
        GameSession::SetCurrent(nullptr);
    }
    void TearDown() override {
        GameSession::SetCurrent(nullptr);
        GameSessionCache::ResetInstance();
        Events::ResetInstance();
        Player::SetRealPlayer(nullptr);
    }

    static std::vector<std::uint8_t> Write(GameSession& session) {
        std::vector<std::uint8_t> bytes;
        platform::BinaryWriter writer(bytes);
        session.Serialize(writer);
        return bytes;
    }
    // A new session read from the bytes, which must be used up exactly.
    static std::unique_ptr<GameSession> Read(const std::vector<std::uint8_t>& bytes) {
        auto session = std::make_unique<GameSession>();
        platform::BinaryReader reader(bytes);
        session->Deserialize(reader);
        EXPECT_EQ(reader.Remaining(), 0u);
        return session;
    }
};

// Byte vectors compared with the first differing offset in the message.
inline ::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& actual,
                                            const std::vector<std::uint8_t>& expected) {
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at offset " << (a - actual.begin());
}

}  // namespace Alpha::Testing
