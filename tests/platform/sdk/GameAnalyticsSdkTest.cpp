/*
 * Checks how design events reach the analytics file, over an in-memory file system and a clock
 * that stands still. An event is written while the SDK's scene object exists, so a test calls
 * StartSdk before the events it wants kept and reads them back through FileText or
 * ReadAnalyticsEvents. With the time fixed, whole lines can be compared as text, and events with
 * names of equal length take equal space, which the rotation test counts on.
 */
#include "platform/sdk/GameAnalyticsSdk.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/ticks.hpp"
#include "platform/sdk/game_analytics_asset.hpp"
#include "tests/platform/sdk/analytics_file.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace platform::sdk::testing {
namespace {

class GameAnalyticsSdkTest : public ::testing::Test {
protected:
    static constexpr const char* DataDir = "/data/regime";

    GameAnalyticsSdkTest() {
        EngineOptions options;
        options.dataDir = DataDir;
        options.fileSystem = &files;
        engine = std::make_unique<Engine>(options);
        Ticks::CalendarFields fields;
        fields.year = 2026;
        fields.month = 12;
        fields.day = 18;
        // Small numbers make the padding show: these fields must come out as 09:05:07.042.
        fields.hour = 9;
        fields.minute = 5;
        fields.second = 7;
        fields.millisecond = 42;
        clock.Set(Ticks::FromFields(fields));
        engine->Time().SetUtcClock(clock);
        RegisterGameAnalyticsAsset(engine->Resources());
    }

    SceneObject& StartSdk() { return engine->Resources().Load<SceneAsset>(GameAnalyticsAsset)->Instantiate(); }

    std::string FileText() {
        const auto bytes = files.ReadAll(JoinPath(DataDir, GameAnalyticsSdk::FileName));
        return {bytes.begin(), bytes.end()};
    }

    MemoryFileSystem files;
    ManualClock clock;
    // Declared last, so it is destroyed first, while the file system it points to still stands.
    std::unique_ptr<Engine> engine;
};

TEST_F(GameAnalyticsSdkTest, EachEventIsOneJsonLineWithItsValueAndUtcTime) {
    StartSdk();
    GameAnalyticsSdk::NewDesignEvent("ConsulDialog:Result:Used");
    GameAnalyticsSdk::NewDesignEvent("GameResult:TurnsCount", 12.0f);
    // The quotes and the line break must be escaped, or this one event would spread over two lines
    // of the file.
    GameAnalyticsSdk::NewDesignEvent("Odd \"name\"\n", 0.5f);
    // An event sent without a value has no "value" key at all, and 12.0f is written as 12, with no
    // fraction.
    EXPECT_EQ(FileText(),
              "{\"name\":\"ConsulDialog:Result:Used\",\"time\":\"2026-12-18T09:05:07.042Z\"}\n"
              "{\"name\":\"GameResult:TurnsCount\",\"value\":12,\"time\":\"2026-12-18T09:05:07.042Z\"}\n"
              "{\"name\":\"Odd \\\"name\\\"\\n\",\"value\":0.5,\"time\":\"2026-12-18T09:05:07.042Z\"}\n");
}

TEST_F(GameAnalyticsSdkTest, EventsWithoutTheSdkObjectAreDroppedAndEarlierRunsKept) {
    GameAnalyticsSdk::NewDesignEvent("Before");
    EXPECT_FALSE(GameAnalyticsSdk::Initialized());
    EXPECT_FALSE(files.Exists(JoinPath(DataDir, GameAnalyticsSdk::FileName)));

    SceneObject& first = StartSdk();
    EXPECT_EQ(first.Name(), "GameAnalytics");
    GameAnalyticsSdk::NewDesignEvent("First");
    // No engine step follows, so the object has to be gone at once for the next check to hold.
    DestroyImmediate(&first);
    EXPECT_FALSE(GameAnalyticsSdk::Initialized());
    GameAnalyticsSdk::NewDesignEvent("Between");

    StartSdk();
    GameAnalyticsSdk::NewDesignEvent("Second", 3.0f);
    // "Before" and "Between" are missing, so such events are not held back for a later start;
    // "First" survives the second start.
    EXPECT_EQ(ReadAnalyticsEvents(files, DataDir), (std::vector<std::string>{"First", "Second=3"}));
}

TEST_F(GameAnalyticsSdkTest, AFailedAppendNeverRaisesAndTheNextEventIsWritten) {
    StartSdk();
    // The failure is used up by the first append; "Kept" then goes through without the SDK being
    // started again.
    files.FailOn(FileOp::Append);
    EXPECT_NO_THROW(GameAnalyticsSdk::NewDesignEvent("Unwritten"));
    GameAnalyticsSdk::NewDesignEvent("Kept");
    EXPECT_EQ(ReadAnalyticsEvents(files, DataDir), (std::vector<std::string>{"Kept"}));
}

// The earlier file is neither read nor rewritten: each event appends its line,
// and past the size limit the file moves to the previous one's name.
TEST_F(GameAnalyticsSdkTest, EventsAreAppendedOneByOneAndTheFileRotatesPastItsLimit) {
    const std::string path = JoinPath(DataDir, GameAnalyticsSdk::FileName);
    const std::string previous = JoinPath(DataDir, GameAnalyticsSdk::PreviousFileName);
    const std::string earlier = "{\"name\":\"Old\",\"time\":\"2026-12-17T09:05:07.042Z\"}\n";
    files.WriteAll(path, std::span(reinterpret_cast<const std::uint8_t*>(earlier.data()), earlier.size()));
    StartSdk();
    // Counted after the start, so the comparison covers the two events alone. It is made before
    // the test's own helpers read the file and raise the count.
    const int reads = files.Calls(FileOp::ReadAll);
    GameAnalyticsSdk::NewDesignEvent("One");
    GameAnalyticsSdk::NewDesignEvent("Two");
    EXPECT_EQ(files.Calls(FileOp::ReadAll), reads);
    EXPECT_EQ(files.Calls(FileOp::WriteAll), 1) << "only the fixture's";
    EXPECT_EQ(files.Calls(FileOp::Append), 2);
    EXPECT_EQ(ReadAnalyticsEvents(files, DataDir), (std::vector<std::string>{"Old", "One", "Two"}));

    // The three names have three letters each and the stamps one length, so the division is exact:
    // 49 bytes a line, its line break included.
    const std::size_t line = FileText().size() / 3;
    // Together with the three lines already there this is five more than one file can hold, so the
    // file has to move.
    const std::size_t events = GameAnalyticsSdk::MaxFileSize / line + 2;
    for (std::size_t n = 0; n < events; ++n) {
        GameAnalyticsSdk::NewDesignEvent("One");
    }
    EXPECT_LE(files.Size(path), GameAnalyticsSdk::MaxFileSize);
    EXPECT_LE(files.Size(previous), GameAnalyticsSdk::MaxFileSize);
    // A remainder would mean that a line was cut in two by the move.
    EXPECT_EQ(files.Size(path) % line, 0u);
    EXPECT_EQ(files.Size(previous) % line, 0u);
    EXPECT_EQ((files.Size(path) + files.Size(previous)) / line, events + 3) << "no event is lost in the move";
    // The oldest line must now open the previous file, which shows that the file was moved with
    // its contents in order.
    const auto first = files.ReadAll(previous);
    EXPECT_EQ(std::string(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(earlier.size())), earlier);
}

}  // namespace
}  // namespace platform::sdk::testing
