// The stand-in game service's record on a disk that fails or holds damage.

#include "platform/sdk/ServiceStore.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/sdk/ServiceRecord.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::FileOp;
using platform::sdk::ServiceRecord;
using platform::sdk::ServiceStore;

constexpr const char* kPath = "/data/gameservices_standin.json";
constexpr const char* kOldPath = "/data/gameservices_standin.json.old";

// ServiceStore is built without arguments, so the tests steer it through the Engine, whose options
// name the in-memory file system. The engine is handed the address of `files`, so `files` is
// declared first: members are destroyed in reverse order, and it has to outlive the engine.
class ServiceStoreTest : public ::testing::Test {
protected:
    ServiceStoreTest() {
        platform::EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        engine = std::make_unique<platform::Engine>(options);
    }

    void Write(const std::string& path, const std::string& text) {
        files.WriteAll(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

    platform::MemoryFileSystem files;
    std::unique_ptr<platform::Engine> engine;
    platform::LogCapture log;
};

// A failure at any step of a save leaves a record that a new start reads with the best
// score before the save or after it, never an empty service.
TEST_F(ServiceStoreTest, ASaveBrokenAtEachStepKeepsTheEarlierOrTheNewBest) {
    for (const FileOp op : {FileOp::Exists, FileOp::WriteAll, FileOp::FlushFile, FileOp::Delete, FileOp::Replace,
                            FileOp::FlushDirectory}) {
        // Two rounds for each of the six operations, 12 in all, as a single save may call the same
        // operation more than once.
        for (int nth = 1; nth <= 2; ++nth) {
            SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + " call " + std::to_string(nth));
            // Each round starts on an empty disk; otherwise a 30 saved by the round before could
            // pass for this round's result.
            for (const std::string& file : files.Files()) {
                files.Delete(file);
            }
            {
                ServiceStore store;
                store.SubmitLeaderboard("turns", 10);
                store.SubmitLeaderboard("turns", 20);
                // Armed only once 20 has been submitted, so that the save of 30 is the one to meet
                // the failure, and cleared again before the restart reads the files.
                files.FailOn(op, nth);
                store.SubmitLeaderboard("turns", 30);
                files.ClearFailures();
            }
            ServiceStore restarted;
            const auto best = restarted.LeaderboardScore("turns");
            // Has to stop the test when there is no score, because the next line dereferences the
            // optional. A best of 10 fails there as well: losing two saves is not accepted.
            ASSERT_TRUE(best.has_value());
            EXPECT_TRUE(*best == 20 || *best == 30) << *best;
        }
    }
}

TEST_F(ServiceStoreTest, ADamagedRecordFallsBackToTheOldCopy) {
    {
        ServiceStore store;
        store.SubmitLeaderboard("turns", 10);
        store.SubmitAchievement("a", 5);
    }
    const std::string good = R"({"achievements":{"a":5},"leaderboards":{"turns":10}})";
    // Several of these are well-formed JSON, such as the 2.5, the quoted "5" and the two arrays.
    // They must be refused for what they hold, in the same way as text that is cut short or empty.
    const std::vector<std::string> damaged = {
        std::string(R"({"achievements":{"a":5},"leaderboards":{"tu)"),  // cut mid-object
        R"({"achievements":{"a":1e300},"leaderboards":{}})",              // a float past the range
        R"({"achievements":{"a":2.5}})",
        R"({"achievements":{"a":9223372036854775808}})",  // 2^63
        R"({"achievements":{"a":"5"}})",
        R"({"achievements":[5]})",
        R"([1,2])",
        "",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Both files are written again in each round, since the round before ended with a save of
        // its own.
        Write(kPath, text);
        Write(kOldPath, good);
        log.Clear();
        ServiceStore store;
        // The score is an optional, and one without a value is unequal to 10, so a service that
        // started empty fails here.
        EXPECT_EQ(store.LeaderboardScore("turns"), 10);
        EXPECT_EQ(store.AchievementScore("a"), 5);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "cannot be read"));
        EXPECT_TRUE(files.Exists(std::string(kPath) + ".damaged"));

        // The next save keeps the old copy it was read from.
        store.SubmitLeaderboard("turns", 11);
        // The 11 comes from the new save and the 5 from the old copy, so a save has to write the
        // whole record and not just the score that changed.
        ServiceStore restarted;
        EXPECT_EQ(restarted.LeaderboardScore("turns"), 11);
        EXPECT_EQ(restarted.AchievementScore("a"), 5);
    }
}

TEST_F(ServiceStoreTest, ScoresAtTheEdgesOfTheRangeReadBack) {
    // The least and greatest 64-bit values. Reading them by way of a double would round
    // 9223372036854775807 up to 2^63, which no longer fits.
    const std::string text =
        R"({"achievements":{"low":-9223372036854775808,"high":9223372036854775807},"leaderboards":{"zero":0}})";
    const ServiceRecord record =
        ServiceRecord::Parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(record.achievements.at("low"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(record.achievements.at("high"), std::numeric_limits<std::int64_t>::max());
    const std::string again = record.Text();
    // Compares the parsed scores rather than the two texts, so the spacing and order of the
    // written form stay free to change.
    EXPECT_EQ(ServiceRecord::Parse(std::span(reinterpret_cast<const std::uint8_t*>(again.data()), again.size()))
                  .achievements,
              record.achievements);
}

TEST_F(ServiceStoreTest, WithBothCopiesDamagedTheServiceStartsEmpty) {
    Write(kPath, "{");
    Write(kOldPath, "{");
    ServiceStore store;
    EXPECT_TRUE(store.Lines().empty());
    // Starting from damage must not block later saves: this score has to reach the disk and be
    // found by the next store.
    store.SubmitAchievement("a", 1);
    ServiceStore restarted;
    EXPECT_EQ(restarted.AchievementScore("a"), 1);
}

}  // namespace
