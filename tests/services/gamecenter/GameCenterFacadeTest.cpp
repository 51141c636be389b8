/*
 * Drives the static facade from the outside: a test picks a platform instance, starts the module
 * with its own achievements and leaderboards, then steps engine frames and checks what was called
 * and reported. The recording fake journals its calls and can hold answers back, which lets a test
 * look at a synchronization while it is still running. Other tests use the dummy, or the default
 * platform with no Java class registered, to cover the unsupported and failing paths. Module state
 * is class-wide, so the fixture resets it around each test, and a platform has to be chosen before
 * the module is started.
 */
#include "services/gamecenter/GameCenter.hpp"

#include "GameCenterFixture.hpp"
#include "services/gamecenter/GameCenterPluginExtension.hpp"
#include "services/gamecenter/GameCenter_Dummy.hpp"
#include "services/gamecenter/GameCenter_GooglePlay.hpp"

#include <gtest/gtest.h>

namespace gamecenter_test {
namespace {

class GameCenterFacadeTest : public GameCenterFixture {
protected:
    // The range starts at 0, so maxValue is also the number of steps to completion. Tests pass 1
    // or 2 when they want to complete the achievement with one or two SetValue calls.
    std::shared_ptr<GcAchievement> Achievement(const std::string& identifier, std::int32_t maxValue = 10) {
        return std::make_shared<GcAchievement>(identifier, 0, maxValue, std::nullopt);
    }
};

// Nothing here calls StartModule, and the fixture has just reset the statics, so the facade is in
// its state before Run. The period accessors work in that state, while the service calls throw.
TEST_F(GameCenterFacadeTest, StartedChecksAndTheAutosyncPeriodFloor) {
    try {
        GameCenter::Synchronize();
        FAIL() << "no error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "It's not permitted to call this method before SDK has been started");
    }
    EXPECT_THROW(GameCenter::ShowAchievements({}), platform::InvalidOperationError);
    EXPECT_THROW(GameCenter::ResetAllData(), platform::InvalidOperationError);
    // With these arguments the check answers through its return value; it does not throw as the
    // calls above do.
    EXPECT_FALSE(GameCenter::AssertStarted(true, false));
    // 5 lies under the floor and is stored as 10, while 600 is above it and is kept as given.
    GameCenter::SetAutosyncPeriod(5.0f);
    EXPECT_FLOAT_EQ(GameCenter::AutosyncPeriod(), 10.0f);
    GameCenter::SetAutosyncPeriod(600.0f);
    EXPECT_FLOAT_EQ(GameCenter::AutosyncPeriod(), 600.0f);
    EXPECT_EQ((GameCenterEventArgs{Codes::Busy, {}}).ToString(), "GameCenterEventArgs: ResultCode = Busy, Message = ");
}

// No UsePlatform call is made, so this checks the instance that the facade creates by itself.
TEST_F(GameCenterFacadeTest, ThePlatformInstanceIsTheGooglePlayVariantOnAChildOfTheFoundation) {
    GameCenter& instance = GameCenter::Instance();
    EXPECT_NE(dynamic_cast<GameCenter_GooglePlay*>(&instance), nullptr);
    EXPECT_EQ(instance.Object().Name(), "OstraGameCenter");
    EXPECT_EQ(instance.Object().Parent(), &Ostra::OstraFoundation::Instance().Object());
}

// Autosync is left on here, unlike in most of the tests below, because the synchronization on the
// first frame is what is being checked.
TEST_F(GameCenterFacadeTest, RunStartsOnceWithTheSettingsAndTheFirstFrameSynchronizes) {
    FakeMobile& platform = UsePlatform();
    StartModule({Achievement("a")});
    EXPECT_TRUE(GameCenter::Started());
    EXPECT_TRUE(GameCenter::Achievements().ReadOnly);
    GameCenterSettings other;
    other.Achievements->Add(Achievement("b"));
    GameCenter::Run(other);
    EXPECT_EQ(GameCenter::Achievements()[0]->Identifier, "a") << "a second Run changes nothing";

    // Drops what starting wrote to the journal, so that the comparison below covers the one frame
    // alone. The module has no leaderboards, hence no LoadLeaderboards entry.
    platform.journal.clear();
    Step();
    EXPECT_EQ(platform.journal, (std::vector<std::string>{"IsConnected", "LoadAchievements(a)"}));
}

TEST_F(GameCenterFacadeTest, AFailingPlatformStartIsLoggedAndTheModuleStaysNotStarted) {
    platform::LogCapture log;
    // The Google Play variant without its Java class on the bridge.
    const auto achievement = Achievement("a", 1);
    // Run swallows the platform's exception. The caller sees the failure only through Started()
    // and the single log entry.
    StartModule({achievement});
    EXPECT_FALSE(GameCenter::Started());
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u);
    // A local completion now only counts here: no error reaches the caller.
    achievement->SetValue(1);
    EXPECT_TRUE(achievement->Gained());
    // On a started module this completion would have requested a synchronization.
    EXPECT_FALSE(GameCenter::SyncInProgress());
}

// The second call arrives while the first is running and asks for a delay of 3, yet it starts no
// run of its own. Both callbacks are served by one run, as the single LoadAchievements entry
// shows.
TEST_F(GameCenterFacadeTest, CallbacksWaitingForARunningSynchronizationAreCalledOnceInOrder) {
    FakeMobile& platform = UsePlatform();
    platform.holdAnswers = true;
    // With autosync on, an extra run could add its own load to the journal and spoil the count at
    // the end.
    GameCenter::SetEnableAutosync(false);
    StartModule({Achievement("a")});
    std::vector<std::string> calls;
    GameCenter::Synchronize([&](GameCenter*, const GameCenterEventArgs& args) {
        calls.push_back("first " + ResultCodeName(args.ResultCode));
    });
    GameCenter::Synchronize(3.0f, [&](GameCenter*, const GameCenterEventArgs& args) {
        calls.push_back("second " + ResultCodeName(args.ResultCode));
    });
    EXPECT_TRUE(GameCenter::SyncInProgress());
    // Gives the run frames in which to reach the platform, so that the load's answer is already
    // held when it is released.
    Step(3);
    platform.ReleaseHeld();
    // The predicate releases on each pass because a run may make further batch calls after the
    // load, and their answers are held as well.
    ASSERT_TRUE(StepUntil([&] {
        platform.ReleaseHeld();
        return !GameCenter::SyncInProgress();
    }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first Ok", "second Ok"}));
    EXPECT_EQ(std::count(platform.journal.begin(), platform.journal.end(), "LoadAchievements(a)"), 1);
}

TEST_F(GameCenterFacadeTest, OnlyALocalCompletionRequestsASynchronizationHalfASecondLater) {
    FakeMobile& platform = UsePlatform();
    GameCenter::SetEnableAutosync(false);
    // With a maximum of 2, the first step gives a score of 500 and only the second completes it,
    // so the test can tell a mere change from a completion.
    const auto local = Achievement("local", 2);
    const auto remote = Achievement("remote", 2);
    const auto leaderboard = std::make_shared<GcLeaderboard>("turns");
    StartModule({local, remote}, {leaderboard});
    std::vector<std::string> changes;
    GameCenter::AchievementChanged().Add([&](GcAchievement& achievement, DataSource source) {
        changes.push_back(achievement.Identifier + (source == DataSource::Local ? " local" : " remote"));
    });

    // None of the next three changes may request a synchronization: a completion reported by the
    // service, a leaderboard score, and a local step that falls short of the maximum.
    remote->SetScore(DataSource::Remote, 1000, true);
    leaderboard->SetScore(40);
    local->SetValue(1);
    EXPECT_FALSE(GameCenter::SyncInProgress());
    local->SetValue(2);
    EXPECT_TRUE(GameCenter::SyncInProgress());
    EXPECT_EQ(changes, (std::vector<std::string>{"remote remote", "local local", "local local"}));
    platform.journal.clear();
    // These 29 frames have to add up to less than half a second. A different frame length needs a
    // different count.
    Step(29);
    EXPECT_TRUE(platform.journal.empty()) << "waits its half second";
    ASSERT_TRUE(StepUntil([] { return !GameCenter::SyncInProgress(); }));
    // The fake held nothing for this identifier, so the 1000 can only have come from a submit.
    EXPECT_EQ(platform.serviceAchievements["local"], 1000);
}

TEST_F(GameCenterFacadeTest, ResetAllDataDuringASynchronizationResetsAtOnceAndAgainAtItsEnd) {
    FakeMobile& platform = UsePlatform();
    // Held answers keep the run open, so the reset and the later change both fall inside it.
    platform.holdAnswers = true;
    GameCenter::SetEnableAutosync(false);
    const auto achievement = Achievement("a");
    StartModule({achievement});
    GameCenter::Synchronize();
    achievement->SetValue(4);
    GameCenter::ResetAllData();
    EXPECT_EQ(achievement->Value(), 0);
    // Progress made between the two resets. Without the second reset at the end of the run, the
    // value would stay 3 and the final check would fail.
    achievement->SetValue(3);
    ASSERT_TRUE(StepUntil([&] {
        platform.ReleaseHeld();
        return !GameCenter::SyncInProgress();
    }));
    EXPECT_EQ(achievement->Value(), 0);
    EXPECT_EQ(std::count(platform.journal.begin(), platform.journal.end(), "ResetAllData"), 2);
}

TEST_F(GameCenterFacadeTest, TheDummyEndsEverySynchronizationAtOnceWithNotSupportedAndNoSyncEvents) {
    UsePlatform<GameCenter_Dummy>();
    GameCenter::SetEnableAutosync(false);
    StartModule({Achievement("a")});
    int events = 0;
    GameCenter::BeforeSync().Add([&](GameCenter*, const GameCenterEventArgs&) { ++events; });
    GameCenter::AfterSync().Add([&](GameCenter*, const GameCenterEventArgs&) { ++events; });
    std::vector<Codes> results;
    // The results are compared before any frame is stepped, so the callback has to run inside the
    // call itself.
    GameCenter::Synchronize(Recorder(results));
    EXPECT_EQ(results, std::vector<Codes>{Codes::NotSupported});
    EXPECT_FALSE(GameCenter::SyncInProgress()) << "no handle is left behind";
    GameCenter::ShowLeaderboards(Recorder(results));
    EXPECT_EQ(results.back(), Codes::NotSupported);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(GameCenter::Supported());
    EXPECT_EQ(GameCenter::LogLevel(), Ostra::LogLevel::Debug);
}

TEST_F(GameCenterFacadeTest, ThePluginStartsTheModuleAndTheChainGoesOnEvenWhenThePlatformFails) {
    GameCenter::ResetStatics();
    platform::LogCapture log;
    const auto achievement = Achievement("a");
    // Filled before the host runs, since starting makes the collection read-only. The same
    // collection is then handed to the plug-in extension as its achievements argument.
    GameCenter::Achievements().Add(achievement);
    auto builder = Ostra::OstraFoundation::CreateHost();
    GameCenterPluginExtension::AddGameCenter(builder, &GameCenter::Achievements(), nullptr);
    bool nextRan = false;
    // Stands behind the module's plug-in in the chain. Its Run is reached only if that plug-in
    // passes control on, and it calls RunNext itself to keep the chain going. The flag pointer
    // refers to a local of the test, which outlives BuildAndRun.
    struct Next : Ostra::IOstraPlugin {
        bool* ran;
        explicit Next(bool* flag) : ran(flag) {}
        std::string Name() const override { return "Next"; }
        void Configure() override {}
        void Run(std::shared_ptr<Ostra::IHostRunningContext> context) override {
            *ran = true;
            context->RunNext();
        }
    };
    builder.AddPlugin(std::make_shared<Next>(&nextRan));
    builder.BuildAndRun();
    EXPECT_TRUE(nextRan);
    EXPECT_FALSE(GameCenter::Started()) << "no plug-in class on the bridge";
    EXPECT_EQ(GameCenter::Achievements().Find("a"), achievement) << "the record's collection holds the same objects";
    // The collection is locked even though the platform failed to start.
    EXPECT_TRUE(GameCenter::Achievements().ReadOnly);
}

}  // namespace
}  // namespace gamecenter_test
