/*
 * Pins down the synchronisation routine on a fake platform that writes its calls to a journal. A
 * round checks the sign-in, loads achievements and then leaderboards, picks the objects with
 * unsent values, submits them, and gives its callbacks one result. The tests script failures
 * through the fake's fields and compare the journal, clearing it first where earlier calls would
 * get in the way. Autosync is off, so a round starts only when a test asks for one.
 */
#include "GameCenterFixture.hpp"
#include "platform/engine/destroy.hpp"

#include <gtest/gtest.h>

namespace gamecenter_test {
namespace {

using Strings = std::vector<std::string>;

class SyncRoutineTest : public GameCenterFixture {
protected:
    SyncRoutineTest() : platform(UsePlatform()) { GameCenter::SetEnableAutosync(false); }

    // Runs one synchronisation to its end and answers its results.
    std::vector<Codes> Synchronize() {
        // The recorder writes into this local, so the round has to end before the function
        // returns.
        std::vector<Codes> results;
        GameCenter::Synchronize(Recorder(results));
        EXPECT_TRUE(StepUntil([&] { return !GameCenter::SyncInProgress(); }));
        return results;
    }

    // Members are built in declaration order, so these three exist before UsePlatform runs for the
    // reference below.
    std::shared_ptr<GcAchievement> a = std::make_shared<GcAchievement>("a", 0, 10, std::nullopt);
    std::shared_ptr<GcAchievement> b = std::make_shared<GcAchievement>("b", 0, 10, std::nullopt);
    std::shared_ptr<GcLeaderboard> turns = std::make_shared<GcLeaderboard>("turns");
    FakeMobile& platform;
};

TEST_F(SyncRoutineTest, NothingRegisteredMeansNoPlatformCallAndOk) {
    StartModule();
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Ok});
    EXPECT_EQ(platform.journal, (Strings{"Start", "IsConnected"}));
}

TEST_F(SyncRoutineTest, LoadsOnceThenSubmitsOnlyWhatTheServiceLacks) {
    platform.serviceAchievements = {{"a", 1000}};
    StartModule({a, b}, {turns});
    b->SetValue(DataSource::Init, 0, true);
    int before = 0;
    std::vector<Codes> after;
    GameCenter::BeforeSync().Add([&](GameCenter*, const GameCenterEventArgs&) { ++before; });
    GameCenter::AfterSync().Add([&](GameCenter*, const GameCenterEventArgs& args) { after.push_back(args.ResultCode); });
    b->SetValue(4);
    turns->SetScore(12);
    platform.journal.clear();

    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Ok});
    // The achievement a is loaded but not submitted: the service's 1000 already stands for 10 of
    // 10, so nothing is left to send.
    EXPECT_EQ(platform.journal, (Strings{"IsConnected", "LoadAchievements(a,b)", "LoadLeaderboards(turns)",
                                         "SubmitAchievements(b)", "SubmitLeaderboards(turns)"}));
    EXPECT_EQ(a->Value(), 10) << "the completion the service holds came back";
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, std::vector<Codes>{Codes::Ok});

    // Everything synchronised: no platform call at all.
    platform.journal.clear();
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Ok});
    EXPECT_EQ(platform.journal, Strings{"IsConnected"});
}

TEST_F(SyncRoutineTest, AFailedLoadSubmitsNothingForItsKindAndIsTriedAgain) {
    StartModule({a}, {turns});
    a->SetValue(3);
    turns->SetScore(5);
    // One code serves one batch call, here the achievement load; the calls after it succeed, yet
    // the round as a whole still fails.
    platform.nextCodes = {Codes::Failed};
    platform.journal.clear();
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Failed});
    EXPECT_EQ(platform.journal, (Strings{"IsConnected", "LoadAchievements(a)", "LoadLeaderboards(turns)",
                                         "SubmitLeaderboards(turns)"}));
    platform.journal.clear();
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Ok});
    // The leaderboard went through in the first round, so only the achievement is loaded and sent
    // now.
    EXPECT_EQ(platform.journal, (Strings{"IsConnected", "LoadAchievements(a)", "SubmitAchievements(a)"}));
}

TEST_F(SyncRoutineTest, EveryOutcomeOtherThanOkFailsTheSynchronizationAndTheNextRunsNormally) {
    StartModule({a});
    // Uses up the one load, so that the code scripted in the loop meets the submission.
    Synchronize();
    for (const Codes code : {Codes::Busy, Codes::NotAuthenticatedException, Codes::UnknownException}) {
        SCOPED_TRACE(ResultCodeName(code));
        a->SetValue(a->Value() + 1);
        platform.nextCodes = {code};
        EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Failed});
        EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Ok});
    }
}

TEST_F(SyncRoutineTest, WithLoadOnceOffEverySynchronizationLoadsAgain) {
    GameCenter::SetLoadAchievementsOnce(false);
    StartModule({a});
    Synchronize();
    platform.journal.clear();
    Synchronize();
    EXPECT_EQ(platform.journal, (Strings{"IsConnected", "LoadAchievements(a)"}));
}

TEST_F(SyncRoutineTest, WithoutASignedInPlayerItWaitsInStepsOfFiveSecondsUntilOne) {
    StartModule({a});
    platform.signedIn = false;
    std::vector<Codes> results;
    GameCenter::Synchronize(Recorder(results));
    // A 6-second frame passes one 5-second wait, so three frames add three checks to the first: 1
    // + 3 = 4.
    StepUntil([] { return false; }, 3, 6.0f);
    EXPECT_TRUE(GameCenter::SyncInProgress());
    // Once at the start, then once per five seconds.
    EXPECT_EQ(std::count(platform.journal.begin(), platform.journal.end(), "IsConnected"), 4);
    // Joins the waiting round instead of starting another; both callbacks then get its result.
    GameCenter::Synchronize(Recorder(results));
    platform.signedIn = true;
    ASSERT_TRUE(StepUntil([] { return !GameCenter::SyncInProgress(); }, 10, 6.0f));
    EXPECT_EQ(results, (std::vector<Codes>{Codes::Ok, Codes::Ok}));
}

TEST_F(SyncRoutineTest, AThrowingStepEndsTheSynchronizationFailedAndReleasesItsCallbacks) {
    platform::LogCapture log;
    StartModule({a});
    platform.throwOnAuthentication = true;
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Failed});
    EXPECT_FALSE(GameCenter::SyncInProgress());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "sign-in check failed"));
    platform.throwOnAuthentication = false;
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Ok});
}

TEST_F(SyncRoutineTest, AThrowingBatchCallEndsOnlyItsDataRoutine) {
    platform::LogCapture log;
    StartModule({a}, {turns});
    // Applies to one call only, so the second round succeeds without a reset.
    platform.throwNext = true;
    platform.journal.clear();
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Failed});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "LoadAchievements failed"));
    // The guarded load ended there: leaderboards were not loaded in that round either.
    EXPECT_EQ(platform.journal, (Strings{"IsConnected", "LoadAchievements(a)"}));
    EXPECT_EQ(Synchronize(), std::vector<Codes>{Codes::Ok});
}

TEST_F(SyncRoutineTest, ThePendingSelectionTakesOneFramePerObject) {
    std::vector<std::shared_ptr<GcAchievement>> many;
    for (int i = 0; i < 30; ++i) {
        many.push_back(std::make_shared<GcAchievement>("a" + std::to_string(i), 0, 10, std::nullopt));
    }
    StartModule(many);
    // Gets the load out of the way, so the next round consists of the selection alone.
    Synchronize();
    GameCenter::Synchronize();
    int frames = 0;
    // The cap of 100 frames keeps a round that never ends from hanging the test.
    while (GameCenter::SyncInProgress() && frames < 100) {
        Step();
        ++frames;
    }
    // 30 objects take 30 frames; up to two more are allowed for the round's start and end.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
}

TEST_F(SyncRoutineTest, AnInstanceGoingAwayEndsTheWaitingCallbacksFailed) {
    StartModule({a});
    // Keeps the round waiting, so it is still open when the platform's object is destroyed.
    platform.signedIn = false;
    std::vector<Codes> results;
    GameCenter::Synchronize(Recorder(results));
    platform::Destroy(&platform.Object());
    Step();
    // From here the checks use only the results and the static module, since the platform's object
    // is gone.
    EXPECT_EQ(results, std::vector<Codes>{Codes::Failed});
    EXPECT_FALSE(GameCenter::SyncInProgress());
}

}  // namespace
}  // namespace gamecenter_test
