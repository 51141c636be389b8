#include "platform/sdk/GameServicesStandIn.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaClass.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/sdk/ReplyThread.hpp"
#include "platform/sdk/ServiceStore.hpp"
#include "platform/sdk/ServicesView.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::JavaValue;
using platform::sdk::GameServicesStandIn;
using Fault = GameServicesStandIn::Fault;

// The plug-in's listener as a recorder of "method(request, text)" lines and of the threads
// it was called on.
class RecordingListener final : public platform::JavaProxy {
public:
    RecordingListener() : platform::JavaProxy(GameServicesStandIn::LISTENER_INTERFACE) {
        for (const char* method : {"onLoadAchievementsResult", "onSubmitAchievementsResult", "onLoadLeaderboardsResult",
                                   "onSubmitLeaderboardsResult", "onClosedAchievementsView", "onClosedLeaderboardsView"}) {
            // `method` points to a string literal, so the copied pointer stays good after the loop
            // has ended.
            Implement(method, 2, [this, method](const std::vector<JavaValue>& arguments) {
                std::lock_guard lock(mutex);
                // The second argument is kept and the request number left out. ToString puts a
                // string in quotes but not a number, hence `onLoadAchievementsResult "{...}"`
                // beside `onClosedAchievementsView 0`.
                calls.push_back(std::string(method) + " " + arguments.at(1).ToString());
                threads.push_back(std::this_thread::get_id());
                return JavaValue();
            });
        }
    }

    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }

    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
};

class GameServicesStandInTest : public ::testing::Test {
protected:
    GameServicesStandInTest() {
        // The bridge is one instance for the whole process, so it is emptied before and after each
        // test and nothing installed by one test answers the next.
        platform::JavaBridge::Reset();
        platform::EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        engine = std::make_unique<platform::Engine>(options);
        standIn = GameServicesStandIn::Install(platform::JavaBridge::Instance());
        standIn->SetLatency(std::chrono::milliseconds(0));
        plugin.CallStatic("setListener", listener);
        plugin.CallStatic("start");
    }

    ~GameServicesStandInTest() override {
        standIn.reset();
        platform::JavaBridge::Reset();
        engine.reset();
    }

    // The reply of one call, once the stand-in's thread has sent it.
    std::string Reply(const std::string& method, std::vector<JavaValue> arguments = {}) {
        // The count before the call tells a new reply from an old one: if it has not grown after
        // the wait, no reply came and the result is "(none)".
        const std::size_t before = listener->Calls().size();
        platform::JavaBridge::Instance().CallStatic(GameServicesStandIn::NATIVE_CLASS, method, std::move(arguments));
        standIn->WaitForReplies();
        const auto calls = listener->Calls();
        return calls.size() > before ? calls.back() : std::string("(none)");
    }

    platform::MemoryFileSystem files;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<GameServicesStandIn> standIn;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    platform::JavaClass plugin{GameServicesStandIn::NATIVE_CLASS};
};

TEST_F(GameServicesStandInTest, SubmitsKeepTheBestScoreInTheServicesOwnFileAndLoadsReportIt) {
    const auto ids = [](std::vector<std::string> v) { return JavaValue(JavaValue::StringArray(std::move(v))); };
    // The set-up's setListener and start take no request number, so this first submit is number 1.
    EXPECT_EQ(Reply("submitAchievements", {ids({"a", "b"}), JavaValue(JavaValue::IntArray{400, 1000})}),
              R"(onSubmitAchievementsResult "{"data":[{"oId":"a","oVal":400},{"oId":"b","oVal":1000}],"rId":1,"rc":0}")");
    // This is request 2. Its 300 is below the 400 already stored, so 400 stays, and the load after
    // it is request 3.
    Reply("submitAchievements", {ids({"a"}), JavaValue(JavaValue::IntArray{300})});
    EXPECT_EQ(standIn->Store().AchievementScore("a"), 400);
    EXPECT_EQ(Reply("loadAchievements"),
              R"(onLoadAchievementsResult "{"data":[{"oId":"a","oVal":400},{"oId":"b","oVal":1000}],"rId":3,"rc":0}")");
    // 5000000000 does not fit in 32 bits, so the score must stay a 64-bit number through the
    // bridge, the JSON and the file.
    EXPECT_EQ(Reply("submitLeaderboards", {ids({"turns"}), JavaValue(JavaValue::LongArray{5000000000})}),
              R"(onSubmitLeaderboardsResult "{"data":[{"oId":"turns","oVal":5000000000}],"rId":4,"rc":0}")");
    EXPECT_TRUE(files.Exists("/data/gameservices_standin.json"));
    EXPECT_FALSE(files.Exists("/data/player"));

    // A new service over the same folder knows the scores.
    standIn = GameServicesStandIn::Install(platform::JavaBridge::Instance());
    // These scores can only have come from the file, as the new service has been sent no submits.
    EXPECT_EQ(standIn->Store().LeaderboardScore("turns"), 5000000000);
    EXPECT_EQ(standIn->Store().AchievementScore("b"), 1000);
}

TEST_F(GameServicesStandInTest, RepliesComeFromTheStandInsThreadAfterTheCallReturns) {
    // The delay keeps the reply from being due at once, so the call has to return its number
    // without waiting for it.
    standIn->SetLatency(std::chrono::milliseconds(20));
    const JavaValue number = plugin.CallStatic("loadAchievements");
    EXPECT_EQ(number.AsInt(), 1);
    standIn->WaitForReplies();
    // The lists are read directly here, not through Calls, so the test takes the lock itself.
    std::lock_guard lock(listener->mutex);
    ASSERT_EQ(listener->threads.size(), 1u);
    EXPECT_NE(listener->threads[0], std::this_thread::get_id());
}

TEST_F(GameServicesStandInTest, ScriptedFaultsShapeTheNextReplies) {
    const struct {
        GameServicesStandIn::ScriptedFault fault;
        std::string reply;
    } cases[] = {
        {{Fault::NativeCode, 1}, R"("{"rId":1,"rc":1}")"},
        {{Fault::NativeCode, 2}, R"("{"rId":2,"rc":2}")"},
        {{Fault::NativeCode, -100}, R"("{"rId":3,"rc":-100}")"},
        {{Fault::NativeCode, -101}, R"("{"rId":4,"rc":-101}")"},
        {{Fault::MalformedJson}, R"("{"rId": 5, "rc": 0, "data": [{"oId" ]]")"},
        {{Fault::MissingRequestId}, R"("{"data":[],"rc":0}")"},
        {{Fault::MissingResultCode}, R"("{"data":[],"rId":7}")"},
        {{Fault::UnknownRequestId}, R"("{"data":[],"rId":1008,"rc":0}")"},
        {{Fault::AnsweredRequestId}, R"("{"data":[],"rId":8,"rc":0}")"},
        {{Fault::LostReply}, "(none)"},
        {{Fault::DuplicateRequestNumber}, R"("{"data":[],"rId":10,"rc":0}")"},
    };
    // Each row is one request, so its place in the table is its number: the sixth reply lacks its
    // number, the eighth is sent as 1008, the ninth repeats 8 and the tenth is lost. The eleventh
    // is given 10 again.
    for (const auto& c : cases) {
        standIn->ScriptFault(c.fault);
        const std::string reply = Reply("loadAchievements");
        // The method's name ends at the first space; the malformed text has spaces of its own,
        // which stay in the part compared.
        EXPECT_EQ(reply == "(none)" ? reply : reply.substr(reply.find(' ') + 1), c.reply);
    }
    EXPECT_EQ(standIn->LastRequestNumber(), 10) << "the duplicate took the number before it";
}

TEST_F(GameServicesStandInTest, NotSignedInRequestsAreRefusedAndChangeNothing) {
    standIn->SetSignedIn(false);
    EXPECT_FALSE(plugin.CallStatic("isConnected").AsBool());
    // A refused request still uses up a number and gets a reply, with the code -100 and no "data".
    EXPECT_EQ(Reply("submitAchievements", {JavaValue(JavaValue::StringArray{"a"}), JavaValue(JavaValue::IntArray{5})}),
              R"(onSubmitAchievementsResult "{"rId":1,"rc":-100}")");
    EXPECT_FALSE(standIn->Store().AchievementScore("a").has_value());
    EXPECT_EQ(platform::JavaClass(GameServicesStandIn::NATIVE_LOG_CLASS).CallStatic("getLevel").AsInt(), 2);
}

TEST_F(GameServicesStandInTest, ADamagedServiceFileIsSetAsideAndTheServiceStartsEmpty) {
    const std::string bad = "{not json";
    files.WriteAll("/data/gameservices_standin.json", std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()));
    // The capture must be in place before the query below, since it is the query that reads the
    // file and logs the warning.
    platform::LogCapture log;
    EXPECT_FALSE(standIn->Store().AchievementScore("a").has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "cannot be read"));
    EXPECT_TRUE(files.Exists("/data/gameservices_standin.json.damaged"));
}

TEST_F(GameServicesStandInTest, TheViewListsTheScoresAndATapOrTheBackKeyClosesIt) {
    Reply("submitAchievements", {JavaValue(JavaValue::StringArray{"a"}), JavaValue(JavaValue::IntArray{500})});
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "close");
        // The two rounds use different codes, so the second cannot pass on the reply left by the
        // first.
        standIn->SetViewCloseCode(byKey ? 0 : 1);
        plugin.CallStatic("showAchievements");
        auto* view = engine->Scenes().FindObjectOfType<platform::sdk::ServicesView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Lines(), std::vector<std::string>{"a: 500"});
        if (byKey) {
            // The key is held over a whole step so that the view can see it during a frame.
            platform::Keyboard::Instance().PressKey(platform::KeyCode::Escape);
            engine->Step(1.0f / 60.0f);
            platform::Keyboard::Instance().ReleaseKey(platform::KeyCode::Escape);
        } else {
            view->Close();
        }
        // The view's object is looked for after one more frame, and the listener after the wait,
        // as its reply comes from the other thread.
        engine->Step(1.0f / 60.0f);
        standIn->WaitForReplies();
        EXPECT_EQ(engine->Scenes().FindObjectOfType<platform::sdk::ServicesView>(), nullptr);
        EXPECT_EQ(listener->Calls().back(), byKey ? "onClosedAchievementsView 0" : "onClosedAchievementsView 1");
    }
    // The keyboard is shared by the whole process, so no key state may be left for later tests.
    platform::Keyboard::Instance().Reset();
}

TEST(ReplyThread, RunsWorkInOrderOfDueTimeAndDropsWhatIsNotDueWhenItGoes) {
    std::vector<int> order;
    // Both stand outside the block so that they outlive the thread whose work uses them.
    std::mutex mutex;
    {
        platform::sdk::ReplyThread thread;
        const auto record = [&](int n) {
            return [&, n] {
                std::lock_guard lock(mutex);
                order.push_back(n);
            };
        };
        // Sent first but due after 1, which has no delay. 3 has the same delay as 2 and is sent
        // later, so it runs last.
        thread.Send(record(2), std::chrono::milliseconds(30));
        thread.Send(record(1), std::chrono::milliseconds(0));
        thread.Send(record(3), std::chrono::milliseconds(30));
        thread.WaitUntilIdle();
        // Sent after the wait, as waiting for it would take the hour. The block's end drops it
        // instead.
        thread.Send(record(4), std::chrono::hours(1));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// In game time the delays count the engine's steps and the work runs on the main thread at
// the start of the frame it falls due in, in order of due time, then of sending.
TEST(ReplyThread, InGameTimeRunsWorkOnTheMainThreadAtTheFrameItFallsDue) {
    platform::MemoryFileSystem files;
    platform::EngineOptions options;
    options.fileSystem = &files;
    platform::Engine engine(options);
    engine.Time().SetFixedStep(0.1f);
    // Set before the reply thread is made, and taken back at the end, because the setting is
    // static and the engine is local to this test.
    platform::sdk::ReplyThread::SetGameTime(&engine);
    std::vector<std::string> order;
    {
        platform::sdk::ReplyThread thread;
        const std::thread::id main = std::this_thread::get_id();
        // Each name ends in the frame it is due in.
        const auto record = [&](std::string name) {
            // No lock is needed here: in game time the work runs on the main thread, inside Step.
            return [&, name] {
                EXPECT_EQ(engine.Time().FrameCount(), name.back() - '0') << name;
                EXPECT_EQ(std::this_thread::get_id(), main) << name;
                order.push_back(name);
            };
        };
        // With steps of 0.1 s, 250 ms is passed at the third frame (0.3 s), while no delay at all
        // still means the first frame, not the moment of sending.
        thread.Send(record("b3"), std::chrono::milliseconds(250));
        thread.Send(record("a1"), std::chrono::milliseconds(0));
        thread.Send(record("c3"), std::chrono::milliseconds(250));
        // In game time this must return with work still pending, since the steps that would run it
        // are taken by this same thread.
        thread.WaitUntilIdle();
        EXPECT_TRUE(order.empty()) << "nothing runs between frames";
        for (int frame = 0; frame < 3; ++frame) {
            engine.Step();
        }
        EXPECT_EQ(order, (std::vector<std::string>{"a1", "b3", "c3"}));
        thread.Send(record("d9"), std::chrono::hours(1));
    }
    // One more frame after the thread has gone, to show that the engine no longer runs anything it
    // left behind.
    engine.Step();
    platform::sdk::ReplyThread::SetGameTime(nullptr);
    EXPECT_EQ(order.size(), 3u) << "what was not due when the thread went is dropped";
}

}  // namespace
