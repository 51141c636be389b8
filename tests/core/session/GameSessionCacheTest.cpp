/*
 * Fixes the byte layout in which a game's counters for questions, buildings, upgrades and consul
 * use are saved, and checks that reading and resetting leave nothing of the earlier state behind.
 * Events are logged into a cache, Block() writes it out, and the bytes are compared with a
 * hand-built block or read into another cache.
 */
#include "core/session/GameSessionCache.hpp"

#include "core/buildings/Bank.hpp"
#include "core/buildings/Jail.hpp"
#include "core/world/Faction.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "tests/core/session/SessionBytes.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::Testing {
namespace {

std::vector<std::uint8_t> Block(const GameSessionCache& cache) {
    std::vector<std::uint8_t> bytes;
    platform::BinaryWriter writer(bytes);
    cache.SerializeGameSessionCache(writer);
    return bytes;
}

// Three one-byte flags, each saying that a part is absent, and a four-byte consul count make 3 + 4
// = 7 bytes.
TEST(GameSessionCacheTest, EmptyGameIsSevenZeroBytes) {
    GameSessionCache cache;
    EXPECT_EQ(Block(cache), std::vector<std::uint8_t>(7, 0));
}

TEST(GameSessionCacheTest, CountsInFirstCountedOrderWithTheFirstBuildings) {
    GameSessionCache cache;
    const Faction people(2, "People");
    const Faction police(0, "Police");
    const Jail jail;
    const Bank bank;
    cache.LogQuestionEvent(&people, false);
    cache.LogQuestionEvent(&police, true);
    cache.LogQuestionEvent(&people, true);
    cache.LogQuestionEvent(nullptr, true);
    cache.LogBuildingEvent(&bank);
    cache.LogBuildingEvent(&jail);
    cache.LogBuildingEvent(&bank);
    cache.LogBuildingUpgradeEvent(&jail);
    cache.LogConsulUse();

    // People were logged once each way and Police once with true, stored as 1 and 0, so the true
    // count comes first. The event without a faction leaves no trace. Bank was logged before Jail,
    // so it is both the first name and the first entry, while the upgrades start with Jail.
    const auto expected = Bytes()
                              .Bool(true)
                              .I32(2)
                              .Str("People")
                              .I32(1)
                              .I32(1)
                              .Str("Police")
                              .I32(1)
                              .I32(0)
                              .Bool(true)
                              .Str("Bank")
                              .I32(2)
                              .Str("Bank")
                              .I32(2)
                              .Str("Jail")
                              .I32(1)
                              .Bool(true)
                              .Str("Jail")
                              .I32(1)
                              .Str("Jail")
                              .I32(1)
                              .I32(1)
                              .data;
    EXPECT_EQ(Block(cache), expected);

    GameSessionCache read;
    // Leaves a count of 1 in the cache before the read: the 1 in the block must replace it, as
    // adding would give 2.
    read.LogConsulUse();
    platform::BinaryReader reader(expected);
    read.DeserializeGameSessionCache(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(Block(read), expected);
    EXPECT_EQ(read.FirstBuildingName(), "Bank");
}

// The first building's name is kept until a reset; if the reset left it in place, Jail would still
// be reported after Bank is logged.
TEST(GameSessionCacheTest, ResetStartsAFreshFirstBuilding) {
    GameSessionCache cache;
    const Jail jail;
    const Bank bank;
    cache.LogBuildingEvent(&jail);
    cache.LogConsulUse();
    cache.ResetGameSessionCache();
    EXPECT_EQ(Block(cache), std::vector<std::uint8_t>(7, 0));
    cache.LogBuildingEvent(&bank);
    EXPECT_EQ(cache.FirstBuildingName(), "Bank");
}

TEST(GameSessionCacheTest, ReadingClearsWhatTheBlockDoesNotHold) {
    GameSessionCache cache;
    const Faction police(0, "Police");
    const Jail jail;
    cache.LogQuestionEvent(&police, true);
    cache.LogBuildingUpgradeEvent(&jail);
    const std::vector<std::uint8_t> empty(7, 0);
    platform::BinaryReader reader(empty);
    cache.DeserializeGameSessionCache(reader);
    // A part whose flag is off must leave the optional without a value, not with an empty list in
    // it.
    EXPECT_FALSE(cache.QuestionEvents().has_value());
    EXPECT_FALSE(cache.UpgradesCounter().has_value());
    EXPECT_EQ(cache.FirstUpgradeName(), "");
}

}  // namespace
}  // namespace Alpha::Testing
