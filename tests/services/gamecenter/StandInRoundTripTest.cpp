#include "GameCenterFixture.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/sdk/GameServicesStandIn.hpp"
#include "platform/sdk/ServicesView.hpp"
#include "services/gamecenter/GameCenterPluginExtension.hpp"
#include "services/gamecenter/GameCenter_GooglePlay.hpp"
#include "services/gamecenter/game/Achievements.hpp"
#include "services/gamecenter/game/game_achievements.hpp"

#include <gtest/gtest.h>

namespace gamecenter_test {
namespace {

using platform::sdk::GameServicesStandIn;
using Fault = GameServicesStandIn::Fault;

// The module on the desktop's stand-in service, whose replies come from its own thread and
// reach the module through the main-thread queue the foundation drains every frame.
class StandInRoundTripTest : public GameCenterFixture {
protected:
    StandInRoundTripTest() { InstallStandIn(); }

    void InstallStandIn() {
        standIn = GameServicesStandIn::Install(platform::JavaBridge::Instance());
        standIn->SetLatency(std::chrono::milliseconds(2));
    }

    // The game's start-up: its achievements and leaderboard from the profile, then the host
    // with the plug-in.
    void StartGame() {
        const auto leaderboards = Alpha::RegisterGameAchievements();
        auto builder = Ostra::OstraFoundation::CreateHost();
        GameCenterPluginExtension::AddGameCenter(builder, &GameCenter::Achievements(), leaderboards.get());
        builder.BuildAndRun();
        // An ASSERT inside a helper leaves only the helper, so a test that calls StartGame carries
        // on after a failure here.
        ASSERT_TRUE(GameCenter::Started());
    }

    // A new run on the same data folder: a fresh profile, engine, bridge and module.
    void NewRun() {
        GameCenter::ResetStatics();
        Alpha::AchievementProgress::SetRegistry(nullptr);
        Alpha::Player::SetRealPlayer(nullptr);
        standIn.reset();
        engine.reset();
        ResetSingletons();
        platform::EngineOptions options;
        // The same folder and file system carry the saved state over, and the fixture's clock is
        // handed on below.
        options.dataDir = DataDir;
        options.fileSystem = &fileSystem;
        engine = std::make_unique<platform::Engine>(options);
        engine->Time().SetUtcClock(clock);
        RegisterProfile(profile);
        Ostra::OstraFoundation::CreateHost().BuildAndRun();
        // Comes last because it binds to the bridge instance current at the call, and the old one
        // went with the reset above.
        InstallStandIn();
    }

    // Steps frames of `seconds`, letting the stand-in's replies in between, until the
    // predicate holds.
    template <class Predicate>
    bool Run(Predicate predicate, int frames = 200, float seconds = FrameSeconds) {
        // The wait runs in real time while frames are simulated; without it the frame budget could
        // run out before the other thread has answered.
        return StepUntil(
            [&] {
                standIn->WaitForReplies();
                return predicate();
            },
            frames, seconds);
    }

    // Tells only that no synchronisation is running, not how the last one ended; it is also true
    // when none was started.
    bool Synchronized() {
        return Run([] { return !GameCenter::SyncInProgress(); });
    }

    std::shared_ptr<GameServicesStandIn> standIn;
};

TEST_F(StandInRoundTripTest, ALocalCompletionReachesTheServiceAndComesBackInANewRun) {
    StartGame();
    Step();
    ASSERT_TRUE(Synchronized()) << "the first frame's synchronisation";
    const std::string militaristic = *Alpha::Achievements::GetAchievementId(Alpha::Achievements::Militaristic);
    // Twenty single steps bring the value to 20, which the service holds as 1000, the score of a
    // completed achievement.
    for (int region = 0; region < 20; ++region) {
        Alpha::AchievementProgress::IncreaseBy(Alpha::Achievements::Militaristic, 1);
    }
    EXPECT_TRUE(GameCenter::SyncInProgress());
    Step(20);
    EXPECT_EQ(standIn->Store().AchievementScore(militaristic), 0) << "not before half a second";
    ASSERT_TRUE(Synchronized());
    EXPECT_EQ(standIn->Store().AchievementScore(militaristic), 1000);
    EXPECT_TRUE(GameCenter::Achievements().At(militaristic)->Synchronized());

    NewRun();
    auto& tree = Alpha::Player::RealPlayer().DataRoot();
    // -1 is the fallback for a missing entry, so the 20 seen further down can only have come from
    // the service.
    EXPECT_EQ(tree.GetInt32("Achievement.Militaristic", -1), -1) << "a fresh profile";
    StartGame();
    Step();
    ASSERT_TRUE(Synchronized());
    EXPECT_EQ(tree.GetInt32("Achievement.Militaristic", -1), 20);
    EXPECT_TRUE(GameCenter::Achievements().At(militaristic)->Gained());
}

TEST_F(StandInRoundTripTest, EveryScriptedFaultEndsItsSynchronizationAndTheNextRunsNormally) {
    GameCenter::SetEnableAutosync(false);
    // Loading again each time gives the scripted fault a request to hit; with an unchanged
    // achievement, a module that loads once would make no further call.
    GameCenter::SetLoadAchievementsOnce(false);
    StartModule({std::make_shared<GcAchievement>("a", 0, 10, std::nullopt)});
    const struct {
        const char* name;
        GameServicesStandIn::ScriptedFault fault;
    } cases[] = {
        {"failed", {Fault::NativeCode, 1}},
        {"busy", {Fault::NativeCode, 2}},
        {"not connected", {Fault::NativeCode, -100}},
        {"internal exception", {Fault::NativeCode, -101}},
        {"malformed", {Fault::MalformedJson}},
        {"without rId", {Fault::MissingRequestId}},
        {"without rc", {Fault::MissingResultCode}},
        {"unknown rId", {Fault::UnknownRequestId}},
        {"answered rId", {Fault::AnsweredRequestId}},
        {"lost", {Fault::LostReply}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standIn->ScriptFault(c.fault);
        std::vector<Codes> first;
        std::vector<Codes> waiting;
        GameCenter::Synchronize(Recorder(first));
        // Called while the first is still running, so it joins that synchronisation and both
        // callbacks get its one result.
        GameCenter::Synchronize(Recorder(waiting));
        // 80 frames of one second give the module 80 simulated seconds to give up on a reply that
        // never arrives or matches no request.
        ASSERT_TRUE(Run([] { return !GameCenter::SyncInProgress(); }, 80, 1.0f));
        EXPECT_EQ(first, std::vector<Codes>{Codes::Failed});
        EXPECT_EQ(waiting, std::vector<Codes>{Codes::Failed});
        std::vector<Codes> next;
        GameCenter::Synchronize(Recorder(next));
        ASSERT_TRUE(Synchronized());
        EXPECT_EQ(next, std::vector<Codes>{Codes::Ok});
        // A faulty reply must not leave its request registered.
        EXPECT_EQ(dynamic_cast<GameCenter_GooglePlay&>(GameCenter::Instance()).OutstandingRequests(), 0u);
    }
}

TEST_F(StandInRoundTripTest, ADuplicateNumberAndASignedOutPlayerStillEndEveryCallbackOnce) {
    GameCenter::SetEnableAutosync(false);
    const auto achievement = std::make_shared<GcAchievement>("a", 0, 10, std::nullopt);
    StartModule({achievement});
    std::vector<Codes> results;
    GameCenter::Synchronize(Recorder(results));
    ASSERT_TRUE(Synchronized());

    // The submission reuses the load's (answered) number: nothing clashes.
    standIn->ScriptFault({Fault::DuplicateRequestNumber});
    achievement->SetValue(3);
    GameCenter::Synchronize(Recorder(results));
    ASSERT_TRUE(Synchronized());

    standIn->SetSignedIn(false);
    achievement->SetValue(4);
    GameCenter::Synchronize(Recorder(results));
    // The predicate never holds, so this just lets 5 times 6 = 30 simulated seconds pass.
    Run([] { return false; }, 5, 6.0f);
    EXPECT_TRUE(GameCenter::SyncInProgress()) << "waits for a sign-in";
    standIn->SetSignedIn(true);
    ASSERT_TRUE(Run([] { return !GameCenter::SyncInProgress(); }, 10, 6.0f));
    EXPECT_EQ(results, (std::vector<Codes>{Codes::Ok, Codes::Ok, Codes::Ok}));
    // The score is the value's share of the maximum in thousandths: 4 of 10 gives 400.
    EXPECT_EQ(standIn->Store().AchievementScore("a"), 400);
}

TEST_F(StandInRoundTripTest, TheViewsCloseWithTheMappedCode) {
    StartModule();
    for (const auto& [native, code] : {std::pair{0, Codes::Ok}, std::pair{-100, Codes::NotAuthenticatedException}}) {
        standIn->SetViewCloseCode(native);
        std::vector<Codes> results;
        GameCenter::ShowAchievements(Recorder(results));
        auto* view = engine->Scenes().FindObjectOfType<platform::sdk::ServicesView>();
        ASSERT_NE(view, nullptr);
        view->Close();
        ASSERT_TRUE(Run([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<Codes>{code});
    }
}

}  // namespace
}  // namespace gamecenter_test
