/*
 * Checks how AdsTracking asks the platform for consent, using an advertising identifier provider
 * that the tests script. Replies come from separate threads, so a test first joins them and then
 * steps the engine, which is when an answer reaches the callback. Answers pile up in one vector,
 * which shows both the value and how often the callback ran. Time moves only when a test changes
 * realSeconds.
 */
#include "services/ads/AdsTracking.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "tests/framework/core/FrameworkFixture.hpp"

#include <optional>
#include <thread>
#include <vector>

namespace Toolbox::Ads::Testing {
namespace {

using Callback = platform::Application::AdvertisingIdCallback;

// The loading screen's component that the query runs its wait on.
class LoadingScreen final : public platform::Component {};

class AdsTrackingTest : public Ostra::testing::FrameworkFixture {
protected:
    AdsTrackingTest() {
        engine->Time().SetRealClock([this] { return realSeconds; });
        Ostra::OstraFoundation::CreateHost().BuildAndRun();
        target = &platform::SceneObject::Create("Loading").AddComponent<LoadingScreen>();
    }
    ~AdsTrackingTest() override {
        // A joinable std::thread ends the process when destroyed, so threads that a test left
        // running are joined here; those JoinAndStep joined are already cleared.
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    // Replies (tracking flag, error text) from a thread of their own, one after the other.
    void ReplyOffThread(std::vector<std::pair<bool, std::string>> replies) {
        engine->Application().SetAdvertisingIdentifierProvider([this, replies](Callback callback) {
            // The thread copies the callback and the replies, so it depends on nothing that the
            // provider call leaves behind.
            threads.emplace_back([callback, replies] {
                for (const auto& [enabled, error] : replies) {
                    callback(enabled ? "id-1" : "", enabled, error);
                }
            });
            return true;
        });
    }
    void Ask() {
        AdsTracking::GetConsentOption(*target, [this](bool consented) { answers.push_back(consented); });
    }
    void JoinAndStep() {
        for (std::thread& thread : threads) {
            thread.join();
        }
        // Clearing keeps the destructor from joining the same threads twice, which would throw.
        threads.clear();
        Step(2);
    }

    double realSeconds = 0.0;
    platform::Component* target = nullptr;
    std::vector<std::thread> threads;
    std::vector<bool> answers;
};

TEST_F(AdsTrackingTest, ADesktopRefusalAnswersFalseInsideTheCall) {
    Ask();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdsTrackingTest, TheFirstReplyCountsByItsFlagAndArrivesOnTheMainThreadLater) {
    struct Case {
        std::vector<std::pair<bool, std::string>> replies;
        bool expected;
    };
    const std::vector<Case> cases = {
        {{{true, ""}}, true},
        {{{false, ""}}, false},
        {{{true, "lookup failed"}}, true},
        {{{false, ""}, {true, ""}}, false},
    };
    for (const Case& c : cases) {
        answers.clear();
        ReplyOffThread(c.replies);
        Ask();
        // Holds even if the reply thread has already finished, because no frame has run since the
        // call.
        EXPECT_TRUE(answers.empty());
        JoinAndStep();
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        realSeconds += 20.0;
        Step();
        EXPECT_EQ(answers.size(), 1u) << "the time-out answers nothing more";
    }
}

TEST_F(AdsTrackingTest, NoReplyAnswersFalseAfterTenSeconds) {
    engine->Application().SetAdvertisingIdentifierProvider([](Callback) { return true; });
    Ask();
    // The limit is inclusive: 9.9 seconds still waits, exactly 10.0 answers.
    realSeconds = 9.9;
    Step();
    EXPECT_TRUE(answers.empty());
    realSeconds = 10.0;
    Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdsTrackingTest, NothingReachesADestroyedTarget) {
    ReplyOffThread({{true, ""}});
    Ask();
    // The target goes while the query is pending, so neither the reply nor the later time-out may
    // call back.
    platform::DestroyImmediate(&target->Object());
    JoinAndStep();
    realSeconds = 20.0;
    Step();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace Toolbox::Ads::Testing
