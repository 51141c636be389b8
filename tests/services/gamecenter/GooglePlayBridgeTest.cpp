/*
 * Tests the Google Play platform against a fake Java class, with the test playing the plug-in's
 * side. A batch call returns a request number, and a later call on the kept listener carries that
 * number in its JSON. The bridge hands the reply to the main thread, where the next frame matches
 * it, merges the scores and calls the callback. The fake class has to be registered before the
 * module starts, and a frame has to be stepped after each listener call before its effect can be
 * seen.
 */
#include "services/gamecenter/GameCenter_GooglePlay.hpp"

#include "GameCenterFixture.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaProxy.hpp"
#include "services/gamecenter/GameCenterListener.hpp"

#include <gtest/gtest.h>

namespace gamecenter_test {
namespace {

// The plug-in's class as a recording fake: every batch call answers the next request number
// (or a chosen one), and the listener is kept so the test can answer as the plug-in would.
class GooglePlayBridgeTest : public GameCenterFixture {
protected:
    // The members declared further down are already initialized when this body runs, so their
    // objects can be passed to StartModule.
    GooglePlayBridgeTest() {
        using Arguments = std::vector<platform::JavaValue>;
        platform::JavaClassDefinition plugin(GameCenter_GooglePlay::NATIVE_CLASS);
        // Shared by the four batch methods, so their requests draw from one sequence. Raising or
        // resetting nextNumber decides what the next request gets.
        auto number = [this](const Arguments&) { return platform::JavaValue(nextNumber++); };
        plugin.Method("setListener", [this](const Arguments& arguments) {
                  listener = arguments.at(0).AsProxy();
                  return platform::JavaValue();
              })
            .Method("start", [](const Arguments&) { return platform::JavaValue(); })
            .Method("isConnected", [](const Arguments&) { return platform::JavaValue(true); })
            .Method("showAchievements", [](const Arguments&) { return platform::JavaValue(std::int32_t{0}); })
            .Method("showLeaderboards", [](const Arguments&) { return platform::JavaValue(std::int32_t{0}); })
            .Method("loadAchievements", number)
            .Method("submitAchievements", number)
            .Method("loadLeaderboards", number)
            .Method("submitLeaderboards", number);
        // Must come before StartModule: without the class on the bridge, the platform's start
        // fails and the module stays not started.
        platform::JavaBridge::Instance().RegisterClass(std::move(plugin));
        // An automatic synchronization would make requests of its own and use up numbers the tests
        // count on.
        GameCenter::SetEnableAutosync(false);
        StartModule({achievement}, {leaderboard});
        // Non-owning. The tests use it to call the batch methods directly, past the facade's
        // synchronization.
        bridge = dynamic_cast<GameCenter_GooglePlay*>(&GameCenter::Instance());
    }

    // A request made through the bridge, answered into `results`.
    std::int32_t Request() {
        // Read before the call, because the fake raises the counter while answering it.
        const std::int32_t number = nextNumber;
        bridge->SubmitAchievementsImpl({achievement}, Recorder(results));
        return number;
    }

    // The plug-in's reply, on its own call, then the main thread's next frame.
    void Reply(const char* method, const std::string& json) {
        // The first argument is just 0 here: the request is found by the rId inside the JSON. The
        // call itself only hands the reply over, so the step is needed for it to be handled.
        listener->Invoke(method, {platform::JavaValue(std::int32_t{0}), platform::JavaValue(json)});
        Step();
    }

    // Ten steps make each one worth 100 points, so value 4 is submitted as 400.
    std::shared_ptr<GcAchievement> achievement = std::make_shared<GcAchievement>("ach", 0, 10, std::nullopt);
    std::shared_ptr<GcLeaderboard> leaderboard = std::make_shared<GcLeaderboard>("board");
    platform::JavaValue::Proxy listener;
    // The repeated-number test relies on this start value, and the unmatched reply with rId 99
    // relies on the numbers staying well below that.
    std::int32_t nextNumber = 7;
    GameCenter_GooglePlay* bridge = nullptr;
    std::vector<Codes> results;
};

// Codes outside the known set, such as 42, fall back to UnknownException, the same result as for
// -101.
TEST_F(GooglePlayBridgeTest, NativeCodesMapToTheModulesCodes) {
    const struct {
        std::int32_t native;
        Codes code;
    } cases[] = {{0, Codes::Ok},          {1, Codes::Failed}, {2, Codes::Busy}, {-100, Codes::NotAuthenticatedException},
                 {-101, Codes::UnknownException}, {42, Codes::UnknownException}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameCenter_GooglePlay::GetResultCode(c.native), c.code) << c.native;
    }
}

TEST_F(GooglePlayBridgeTest, BatchCallsPassIdentifiersAndLocalScoresInOrder) {
    achievement->SetValue(4);
    leaderboard->SetScore(5000000000);
    // Drops the calls made while starting, so that the log holds just the four below.
    platform::JavaBridge::Instance().ClearCallLog();
    bridge->SubmitAchievementsImpl({achievement}, {});
    bridge->SubmitLeaderboardsImpl({leaderboard}, {});
    bridge->LoadLeaderboardsImpl({leaderboard}, {});
    bridge->LoadAchievementsImpl({achievement}, {});
    std::vector<std::string> calls;
    for (const auto& call : platform::JavaBridge::Instance().CallLog()) {
        calls.push_back(call.ToString());
    }
    const std::string prefix = std::string(GameCenter_GooglePlay::NATIVE_CLASS) + ".";
    // Achievement scores go out as 32-bit numbers and leaderboard scores as 64-bit ones, shown by
    // the L. Loading achievements passes no identifiers, while loading leaderboards does.
    EXPECT_EQ(calls, (std::vector<std::string>{prefix + "submitAchievements([\"ach\"], [400])",
                                               prefix + "submitLeaderboards([\"board\"], [5000000000L])",
                                               prefix + "loadLeaderboards([\"board\"])", prefix + "loadAchievements()"}));
    // An empty callback does not exempt a request from tracking. None of the four has been
    // answered, so all are still outstanding.
    EXPECT_EQ(bridge->OutstandingRequests(), 4u);
}

TEST_F(GooglePlayBridgeTest, RepliesAreMatchedByTheirNumberAndMergedOnlyWhenOk) {
    // The rows separate three outcomes. A matching number with code 0 merges the data; a matching
    // number with another code, or with none, reports the result and ignores the data; a reply
    // without a usable number reaches no callback. In the "without oVal" row the missing score
    // reads as 0, so the remote score moves from -1 to 0, and the entries with a missing or empty
    // oId are skipped.
    const struct {
        const char* name;
        std::string reply;  // {id} is the request number
        std::vector<Codes> results;
        std::int32_t remoteScore;
        std::int32_t value;
    } cases[] = {
        {"ok with a completion", R"({"rId": {id}, "rc": 0, "data": [{"oId": "ach", "oVal": 1000}]})", {Codes::Ok}, 1000, 10},
        {"not connected", R"({"rId": {id}, "rc": -100, "data": [{"oId": "ach", "oVal": 1000}]})",
         {Codes::NotAuthenticatedException}, -1, 0},
        {"without rc", R"({"rId": {id}, "data": [{"oId": "ach", "oVal": 1000}]})", {Codes::Failed}, -1, 0},
        {"internal exception", R"({"rId": {id}, "rc": -101})", {Codes::UnknownException}, -1, 0},
        {"without oVal", R"({"rId": {id}, "rc": 0, "data": [{"oId": "ach"}, {"oVal": 5}, {"oId": "", "oVal": 6}]})",
         {Codes::Ok}, 0, 0},
        {"unknown object", R"({"rId": {id}, "rc": 0, "data": [{"oId": "nobody", "oVal": 600}]})", {Codes::Ok}, -1, 0},
        {"without rId", R"({"rc": 0, "data": [{"oId": "ach", "oVal": 1000}]})", {}, -1, 0},
        {"negative rId", R"({"rId": -1, "rc": 0})", {}, -1, 0},
        {"another rId", R"({"rId": 99, "rc": 0})", {}, -1, 0},
        {"empty", "", {}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scores only rise, so without this the completion of the first row would carry over into
        // the later ones.
        achievement->Reset();
        results.clear();
        int changes = 0;
        // The handler refers to the loop's own counter, so it has to be removed before the pass
        // ends.
        const auto token = GameCenter::AchievementChanged().Add([&](GcAchievement&, DataSource source) {
            EXPECT_EQ(source, DataSource::Remote);
            ++changes;
        });
        const std::int32_t number = Request();
        std::string reply = c.reply;
        // Rows without the placeholder are sent as written, and so never match the request just
        // made.
        if (const auto at = reply.find("{id}"); at != std::string::npos) {
            reply.replace(at, 4, std::to_string(number));
        }
        Reply("onSubmitAchievementsResult", reply);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(achievement->RemoteScore(), c.remoteScore);
        EXPECT_EQ(achievement->Value(), c.value);
        // Only the completing row raises the value. A remote score going from -1 to 0 leaves the
        // value at 0 and raises no event.
        EXPECT_EQ(changes, c.value > 0 ? 1 : 0);
        EXPECT_FALSE(GameCenter::SyncInProgress()) << "a remote completion requests nothing";
        GameCenter::AchievementChanged().Remove(token);
        // An answered number is answered once.
        results.clear();
        // The number is no longer outstanding after its first answer, so the same reply finds no
        // callback. For the rows that matched nothing, repeating the reply changes nothing either.
        Reply("onSubmitAchievementsResult", reply);
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(GooglePlayBridgeTest, LeaderboardRepliesMergeSixtyFourBitScores) {
    const std::int32_t number = nextNumber;
    bridge->LoadLeaderboardsImpl({leaderboard}, Recorder(results));
    Reply("onLoadLeaderboardsResult",
          R"({"rId": )" + std::to_string(number) + R"(, "rc": 0, "data": [{"oId": "board", "oVal": 5000000000}]})");
    EXPECT_EQ(results, std::vector<Codes>{Codes::Ok});
    // The score does not fit in 32 bits, so it checks the JSON reading and the merge at full
    // width.
    EXPECT_EQ(leaderboard->Score(), 5000000000);
}

TEST_F(GooglePlayBridgeTest, AMalformedReplyIsLoggedOnTheMainThreadAndItsRequestTimesOut) {
    platform::LogCapture log;
    const std::int32_t number = Request();
    // The parse error must not travel back into the plug-in's call. It appears in the log only
    // after the next frame.
    EXPECT_NO_THROW(listener->Invoke("onSubmitAchievementsResult",
                                     {platform::JavaValue(number), platform::JavaValue("{\"rId\": [}")}));
    Step();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Game services: handling a reply of the plug-in failed"));
    EXPECT_TRUE(results.empty());
    // Steps whole seconds, 70 at most, to get past the bridge's timeout. The broken reply did not
    // end the request although its number came as the first argument, so the timeout has to do it
    // and also clear the entry.
    StepUntil([&] { return !results.empty(); }, 70, 1.0f);
    EXPECT_EQ(results, std::vector<Codes>{Codes::UnknownException});
    EXPECT_EQ(bridge->OutstandingRequests(), 0u);
}

TEST_F(GooglePlayBridgeTest, ARepeatedRequestNumberEndsTheEarlierRequestAtOnce) {
    platform::LogCapture log;
    Request();
    // The first request took 7 and moved the counter to 8. Setting it back makes the fake hand out
    // 7 a second time.
    nextNumber = 7;
    std::vector<Codes> second;
    bridge->SubmitAchievementsImpl({achievement}, Recorder(second));
    // Checked before any step: the earlier callback is ended during the second call, so it is not
    // left without an answer when its number is taken over.
    EXPECT_EQ(results, std::vector<Codes>{Codes::UnknownException});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "request number 7 is already outstanding"));
    Reply("onSubmitAchievementsResult", R"({"rId": 7, "rc": 0})");
    EXPECT_EQ(second, std::vector<Codes>{Codes::Ok});
    // The reply to 7 went to the newer request alone, and the earlier callback was not called
    // again.
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(GooglePlayBridgeTest, AViewOpenWithACallbackMakesASecondOneBusyUntilItCloses) {
    std::vector<Codes> first;
    std::vector<Codes> second;
    GameCenter::ShowAchievements(Recorder(first));
    GameCenter::ShowLeaderboards(Recorder(second));
    EXPECT_EQ(second, std::vector<Codes>{Codes::Busy});
    // Called directly instead of through Reply, because a close carries a plain code and not JSON,
    // and because the state before the next frame is checked too. The 2 maps to Busy as it does
    // for batch replies.
    listener->Invoke("onClosedAchievementsView", {platform::JavaValue(std::int32_t{0}), platform::JavaValue(std::int32_t{2})});
    EXPECT_TRUE(first.empty()) << "handed to the main thread";
    Step();
    EXPECT_EQ(first, std::vector<Codes>{Codes::Busy});
    // The first view's callback has been called, so this one opens, and its result comes only with
    // its own close.
    GameCenter::ShowLeaderboards(Recorder(second));
    listener->Invoke("onClosedLeaderboardsView", {platform::JavaValue(std::int32_t{0}), platform::JavaValue(std::int32_t{0})});
    Step();
    EXPECT_EQ(second, (std::vector<Codes>{Codes::Busy, Codes::Ok}));
    // Without a callback the next view is not blocked, and a stray close does nothing.
    GameCenter::ShowAchievements({});
    GameCenter::ShowLeaderboards(Recorder(second));
    // Still two results: a refusal would have added Busy at once.
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(GooglePlayBridgeTest, ResetAllDataOnlyLogsOnAndroid) {
    platform::LogCapture log;
    GameCenter::ResetAllData();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "ResetAllData method is not implemented for Android"));
}

}  // namespace
}  // namespace gamecenter_test
