/*
 * Tests frame time smoothing, its scaled variant, Unix timestamp conversion and a date that is
 * stored as text. The smoothing cases drive the manager through engine steps or direct Sample
 * calls and read the result through static functions, so they depend on the singleton being reset
 * around each case. Creating the manager already takes the first sample, which is why the frame
 * and sample loops start at 2. The date cases need neither the engine nor the singleton.
 */
#include "framework/core/BaseTimeManager.hpp"
#include "framework/core/DateTimeExtension.hpp"
#include "framework/core/ModifiableTimeManager.hpp"
#include "framework/core/UDateTime.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/ticks.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"

#include <gtest/gtest.h>

namespace Ostra::testing {
namespace {

using TimeUtils::BaseTimeManager;

// The base constructor has built the engine before the singleton is reset here, and this
// destructor runs before the base one drops the engine, so the manager goes first.
class TimeUtilsTest : public ToolkitFixture {
protected:
    TimeUtilsTest() { BaseTimeManager::ResetSingleton(); }
    ~TimeUtilsTest() override { BaseTimeManager::ResetSingleton(); }
};

// The window is as long as the target frame rate, 30 samples. An average exists once sample 31 has
// pushed out the zero of sample 1: 29 samples of 0.02 and one of 0.04 make 0.62 / 30, about
// 0.0207. The next step drops a 0.02 and gives 0.64 / 30.
TEST_F(TimeUtilsTest, ThirtyFrameWindowAveragesFromTheThirtyFirstSample) {
    engine->Time().SetTargetFrameRate(30);
    BaseTimeManager* manager = BaseTimeManager::Instance();  // sample 1, of a frame time of 0
    ASSERT_NE(manager, nullptr);
    for (int frame = 2; frame <= 30; ++frame) {
        engine->Step(0.02f);
    }
    EXPECT_FALSE(manager->AverageFrameTime().has_value());
    EXPECT_FLOAT_EQ(BaseTimeManager::DeltaTime(), 0.02f) << "the raw frame time until the window is full";

    engine->Step(0.04f);  // sample 31 replaces sample 1
    ASSERT_TRUE(manager->AverageFrameTime().has_value());
    EXPECT_NEAR(BaseTimeManager::DeltaTime(), (29 * 0.02f + 0.04f) / 30.0f, 1e-6f);
    engine->Step(0.04f);
    EXPECT_NEAR(BaseTimeManager::DeltaTime(), (28 * 0.02f + 2 * 0.04f) / 30.0f, 1e-6f) << "a moving window";
}

TEST_F(TimeUtilsTest, WithoutATargetFrameRateTheWindowHoldsSixtySamples) {
    ASSERT_EQ(engine->Time().TargetFrameRate(), -1);
    BaseTimeManager* manager = BaseTimeManager::Instance();
    // Sampling directly needs no engine frames. The instance holds sample 1, the loop adds 59, and
    // the extra call below is the 61st, which makes the average available.
    for (int sample = 2; sample <= 60; ++sample) {
        manager->Sample();
    }
    EXPECT_FALSE(manager->AverageFrameTime().has_value());
    manager->Sample();
    EXPECT_TRUE(manager->AverageFrameTime().has_value());
    EXPECT_FLOAT_EQ(BaseTimeManager::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeUtilsTest, ModifiableManagerScalesTheSmoothedTimes) {
    engine->Time().SetTargetFrameRate(2);
    // The manager has to exist before the steps. With a window of two, the second step replaces
    // the zero taken at creation, leaving 0.1 and 0.1.
    BaseTimeManager::Instance();
    engine->Step(0.1f);
    engine->Step(0.1f);
    TimeUtils::ModifiableTimeManager slow;
    slow.TimeModifier = 0.5f;
    EXPECT_FLOAT_EQ(slow.GetDeltaTime(), 0.05f) << "the average of 0.1 and 0.1, halved";
    EXPECT_FLOAT_EQ(slow.GetFixedDeltaTime(), 0.01f);
}

TEST_F(TimeUtilsTest, DeltaTimeAfterQuitIsTheEnginesFrameTime) {
    // Destroying the manager's object counts as quitting: Instance then returns null instead of
    // making a new manager, and DeltaTime falls back to the raw frame time.
    platform::DestroyImmediate(&BaseTimeManager::Instance()->Object());
    engine->Step(0.3f);
    EXPECT_EQ(BaseTimeManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(BaseTimeManager::DeltaTime(), 0.3f);
}

TEST(DateTimeExtensionTest, UnixTimestampsDropFractionsAndStartAtTheEpoch) {
    using TimeUtils::DateTimeExtension;
    const platform::DateTime epoch = DateTimeExtension::UnixEpoch();
    EXPECT_EQ(epoch.Kind(), platform::DateTimeKind::Utc);
    EXPECT_EQ(epoch.Fields().year, 1970);

    // This is 1.9 seconds after the epoch. Multiplying by 19 before dividing by 10 keeps the
    // integer arithmetic exact; the expected 1 shows truncation, as rounding would give 2.
    const platform::DateTime oneNine = epoch.AddTicks(19 * platform::Ticks::PerSecond / 10);
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(oneNine), 1u);
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(oneNine.ToLocalTime()), 1u) << "a local date is taken in UTC";
    // The timestamp is unsigned, so a date before the epoch is clamped to 0 rather than wrapping
    // to a huge number.
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(epoch.AddDays(-1)), 0u);
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(epoch.AddDays(1)), 86400u);

    const platform::DateTime back = DateTimeExtension::FromUnixTimestamp(0);
    EXPECT_EQ(back.Kind(), platform::DateTimeKind::Local);
    EXPECT_EQ(back, epoch.ToLocalTime());
    EXPECT_EQ(DateTimeExtension::FromUnixTimestamp(86400).ToUniversalTime(), epoch.AddDays(1));
    EXPECT_THROW(DateTimeExtension::FromUnixTimestamp(UINT64_MAX), platform::ArgumentOutOfRangeError);
}

TEST(UDateTimeTest, StoresTheGeneralFormAndReadsUnparsableTextAsTheMinimum) {
    const platform::DateTime when = platform::DateTime::FromFields({2024, 3, 7, 14, 5, 9}, platform::DateTimeKind::Local);
    TimeUtils::UDateTime stored = when;
    stored.OnBeforeSerialize();
    EXPECT_EQ(stored._dateTime, "03/07/2024 14:05:09");

    TimeUtils::UDateTime loaded;
    // Only the text is carried over, so the date must be rebuilt from it alone.
    loaded._dateTime = stored._dateTime;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(static_cast<platform::DateTime>(loaded), when);

    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    // Dates are read month first, surrounding blanks are ignored and a date without a time means
    // midnight. Trailing text spoils the whole value rather than being skipped.
    const Case cases[] = {
        {"2024-03-07 14:05:09", when.Ticks()},
        {"2024-03-07T14:05:09", when.Ticks()},
        {" 3/7/2024 2:05:09 PM ", when.Ticks()},
        {"03/07/2024", when.Date().Ticks()},
        {"not a date", 0},
        {"13/40/2024", 0},
        {"", 0},
        {"03/07/2024 14:05:09 junk", 0},
    };
    for (const Case& c : cases) {
        // The same object is reused on purpose: the unparsable texts follow valid ones, so 0 ticks
        // proves that a failed parse overwrites the earlier date. The kind stays Local even then.
        loaded._dateTime = c.text;
        loaded.OnAfterDeserialize();
        EXPECT_EQ(loaded.dateTime.Ticks(), c.ticks) << '"' << c.text << '"';
        EXPECT_EQ(loaded.dateTime.Kind(), platform::DateTimeKind::Local);
    }
}

}  // namespace
}  // namespace Ostra::testing
