#include "services/ads/Appodeal.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "platform/io/Log.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "services/ads/AppodealListener.hpp"
#include "services/ads/AppodealPlugin.hpp"
#include "tests/framework/core/FrameworkFixture.hpp"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostra::Ads::Testing {
namespace {

using platform::sdk::AdMediationSdk;
using Code = AppodealResultCodes;
using Type = AppodealAdType;
using namespace std::chrono_literals;

// A started foundation, a fresh ad stand-in with short times and a manual real clock.
class AppodealTest : public Ostra::testing::FrameworkFixture {
protected:
    AppodealTest() {
        // Static state left by an earlier test would otherwise count as a started module, and the
        // recorded SDK calls would mix; both resets come before the foundation runs.
        Appodeal::ResetForTests();
        AdMediationSdk::Reset();
        Sdk().CachingDelay = 1ms;
        Sdk().InterstitialTime = 5ms;
        Sdk().RewardedVideoTime = 5ms;
        engine->Time().SetRealClock([this] { return realSeconds; });
        OstraFoundation::CreateHost().BuildAndRun();
    }
    ~AppodealTest() override {
        AdMediationSdk::Reset();
        Appodeal::ResetForTests();
    }

    static AdMediationSdk& Sdk() { return AdMediationSdk::Instance(); }

    // Starts with the given types and waits until their ads are cached.
    void StartWith(bool interstitial, bool rewarded, bool banner) {
        AppodealExtension settings;
        settings.EnableInterstitial = interstitial;
        settings.EnableRewardedVideo = rewarded;
        settings.EnableBanner = banner;
        Appodeal::Run(settings);
        Sdk().WaitUntilIdle();
    }
    // Lets the stand-in's reports arrive, then hands them over.
    void Settle() {
        Sdk().WaitUntilIdle();
        Step();
    }

    // Keeps results as text, so one comparison covers ad type, code, watched and clicked together.
    // The delegate holds a pointer to this object, which must therefore stay alive and in place
    // until the last report has been handed over.
    struct Recorded {
        std::vector<std::string> results;
        AppodealDelegate Callback() {
            return [this](AppodealAdType types, const AppodealResult& result) {
                EXPECT_EQ(types, result.AdTypes());
                results.push_back(result.ToString());
            };
        }
    };

    double realSeconds = 0.0;
    platform::LogCapture log;
};

// Builds the expected text through the same ToString as the recorded one, so the tests don't
// depend on its wording.
std::string Text(Type types, Code code, bool watched = false, bool clicked = false) {
    AppodealResult result(types, code);
    result.SetWatched(watched);
    result.SetClicked(clicked);
    return result.ToString();
}

TEST_F(AppodealTest, EarlyOutcomesArriveInsideTheCall) {
    Recorded recorded;
    // Nothing has been started yet, hence Disabled rather than a complaint about the ad type.
    Appodeal::ShowAd(Type::Interstitial, recorded.Callback());
    EXPECT_EQ(recorded.results, std::vector<std::string>{Text(Type::Interstitial, Code::Disabled)});

    StartWith(false, true, true);
    struct Case {
        Type request;
        std::string expected;
        const char* warning;
    };
    // ShowAd drops the banner from a request. Interstitial | Banner is thus reported as
    // Interstitial alone, yet as NotLoaded and not AdTypeDisabled, since the banner type is
    // enabled here. Banner alone leaves None, which is an empty request.
    const Case cases[] = {
        {Type::Interstitial, Text(Type::Interstitial, Code::AdTypeDisabled), nullptr},
        {Type::Interstitial | Type::Banner, Text(Type::Interstitial, Code::NotLoaded),
         "DO NOT use ShowAd() method to show banner. Call ShowBanner instead"},
        {Type::Banner, Text(Type::None, Code::EmptyRequest),
         "Failed to perform ShowAd() method. The value of adTypes argument should not be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        recorded.results.clear();
        // Clearing the log in each round ties a warning to the request of that round.
        log.Clear();
        Appodeal::ShowAd(c.request, recorded.Callback());
        EXPECT_EQ(recorded.results, std::vector<std::string>{c.expected});
        if (c.warning) {
            EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.warning));
        }
    }
}

TEST_F(AppodealTest, NotLoadedRaisesAdClosedOnlyWithACallback) {
    Sdk().NextFault = AdMediationSdk::Fault::FailsToLoad;
    AppodealExtension settings;
    // Without automatic caching, the explicit Load below is the one that meets the prepared fault,
    // and no later load makes the interstitial available.
    settings.EnableInterstitialAutoCache = false;
    Appodeal::Run(settings);
    Appodeal::Load(Type::Interstitial);
    Sdk().WaitUntilIdle();
    int closed = 0;
    const auto token = Appodeal::AdClosed.Add([&](AppodealAdType, const AppodealResult&) { ++closed; });
    // Without a callback the failed request stays silent; the same request with one raises
    // AdClosed once and also gets its result.
    Appodeal::ShowAd(Type::Interstitial, nullptr);
    EXPECT_EQ(closed, 0);
    Recorded recorded;
    Appodeal::ShowAd(Type::Interstitial, recorded.Callback());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(recorded.results, std::vector<std::string>{Text(Type::Interstitial, Code::NotLoaded)});
    // The handler refers to a local counter while the event is static, so it has to go before the
    // test returns.
    Appodeal::AdClosed.Remove(token);
}

TEST_F(AppodealTest, AShownInterstitialIsOkWatchedAndClickedAndASecondRequestIsBusy) {
    StartWith(true, false, false);
    ASSERT_TRUE(Appodeal::IsLoaded(Type::Interstitial));
    Recorded first;
    Recorded second;
    Sdk().ClickNext = true;
    // Longer than the fixture's 5 ms, so the first ad is still showing when the second request
    // arrives.
    Sdk().InterstitialTime = 50ms;
    Appodeal::ShowAd(Type::Interstitial, first.Callback());
    Appodeal::ShowAd(Type::Interstitial, second.Callback());
    EXPECT_EQ(second.results, std::vector<std::string>{Text(Type::Interstitial, Code::Busy)});
    // The first result needs a step to arrive, whereas the Busy answer came inside the call.
    EXPECT_TRUE(first.results.empty());
    Settle();
    EXPECT_EQ(first.results, std::vector<std::string>{Text(Type::Interstitial, Code::Ok, true, true)});
}

TEST_F(AppodealTest, ARewardedVideoIsWatchedWhenItFinished) {
    StartWith(false, true, false);
    struct Case {
        AdMediationSdk::Fault fault;
        bool watched;
    };
    for (const Case& c : {Case{AdMediationSdk::Fault::None, true}, Case{AdMediationSdk::Fault::ClosedBeforeFinished, false}}) {
        SCOPED_TRACE(c.watched);
        // After the first round the next video has to be cached again before it can be shown.
        Sdk().WaitUntilIdle();
        ASSERT_TRUE(Appodeal::IsLoaded(Type::RewardedVideo));
        Recorded recorded;
        Sdk().NextFault = c.fault;
        Appodeal::ShowAd(Type::RewardedVideo, recorded.Callback());
        // Every report has arrived before the hand-over: a finished report after the close
        // must not turn the closed impression into a watched one.
        Settle();
        EXPECT_EQ(recorded.results, std::vector<std::string>{Text(Type::RewardedVideo, Code::Ok, c.watched)});
    }
    // A close that carries the finished flag is watched whatever order the reports take.
    Sdk().WaitUntilIdle();
    Recorded flagged;
    Sdk().NextFault = AdMediationSdk::Fault::NeverCloses;
    Appodeal::ShowAd(Type::RewardedVideo, flagged.Callback());
    AppodealListener().onRewardedVideoClosed(true);
    Step();
    EXPECT_EQ(flagged.results, std::vector<std::string>{Text(Type::RewardedVideo, Code::Ok, true)});
}

TEST_F(AppodealTest, AnImpressionNeverReportedClosedEndsAfterNinetySeconds) {
    StartWith(true, false, false);
    Recorded recorded;
    Sdk().NextFault = AdMediationSdk::Fault::NeverCloses;
    Appodeal::ShowAd(Type::Interstitial, recorded.Callback());
    Settle();
    // The limit is inclusive: at 89 seconds the impression is still open, at 90 it ends as
    // FailedToLoad, neither watched nor clicked.
    realSeconds = 89.0;
    Step();
    EXPECT_TRUE(recorded.results.empty());
    realSeconds = 90.0;
    Step();
    EXPECT_EQ(recorded.results, std::vector<std::string>{Text(Type::Interstitial, Code::FailedToLoad)});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "never reported closed"));
    // The module takes the next request.
    Sdk().WaitUntilIdle();
    Recorded next;
    Appodeal::ShowAd(Type::Interstitial, next.Callback());
    Settle();
    EXPECT_EQ(next.results, std::vector<std::string>{Text(Type::Interstitial, Code::Ok, true)});
}

TEST_F(AppodealTest, BannerEvents) {
    StartWith(false, false, true);
    std::vector<std::string> events;
    const auto shown = Appodeal::BannerShown.Add([&] {
        events.push_back("shown");
        // The throw must not stop the other events: "changed" is still expected after it, and the
        // message ends up in the log.
        throw std::runtime_error("handler failed");
    });
    const auto changed = Appodeal::BannerContentChanged.Add([&] { events.push_back("changed"); });
    const auto closed = Appodeal::BannerClosed.Add([&] { events.push_back("closed"); });

    // No banner is showing yet, so hiding one raises no BannerClosed.
    Appodeal::HideBanner();
    EXPECT_TRUE(events.empty());

    Appodeal::ShowBanner(AppodealBannerAnchor::Top);
    // The stand-in reports its own showing from its thread: let it land inside this frame.
    Sdk().WaitUntilIdle();
    AppodealListener listener;
    listener.onBannerShown();
    listener.onBannerShown();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "changed"}));
    EXPECT_TRUE(log.Contains("handler failed"));
    // A frame without a new report raises nothing, so the merged reports were used up by the step
    // before.
    Step();
    EXPECT_EQ(events.size(), 2u);
    // The banner is already up, so a further report counts as new content only.
    listener.onBannerShown();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "changed", "changed"}));
    Appodeal::HideBanner();
    // Closing is raised inside HideBanner; no step is needed.
    EXPECT_EQ(events.back(), "closed");

    Appodeal::BannerShown.Remove(shown);
    Appodeal::BannerContentChanged.Remove(changed);
    Appodeal::BannerClosed.Remove(closed);
}

TEST_F(AppodealTest, StartDisablesTrimmedNetworksOnceAndRefusesBySettings) {
    // Before the start the second argument decides between a plain false and an exception.
    EXPECT_FALSE(Appodeal::AssertStarted(true, false));
    EXPECT_THROW(Appodeal::AssertStarted(true, true), platform::InvalidOperationError);
    AppodealExtension settings;
    // Entries are split at commas, trimmed, and dropped when blank, so this text yields just admob
    // and facebook.
    settings.DisableNetworks = " admob,   , facebook ";
    Appodeal::Run(settings);
    // The second start must change nothing: one initialize call and no repeated disableNetwork
    // calls are expected below.
    Appodeal::Run(settings);
    std::vector<std::string> networks;
    int initialised = 0;
    for (const std::string& call : Sdk().Calls) {
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        if (call.rfind("disableNetwork(", 0) == 0) {
            networks.push_back(call);
        }
        // The comparison adds 1 for a match and 0 otherwise.
        initialised += call.rfind("initialize(", 0) == 0;
    }
    EXPECT_EQ(networks, (std::vector<std::string>{"disableNetwork(admob)", "disableNetwork(facebook)"}));
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(Appodeal::AssertStarted(true, true));

    // Both have to be reset, or the next Run would be taken for a repeated start and the old calls
    // would still be listed.
    AdMediationSdk::Reset();
    Appodeal::ResetForTests();
    settings.DisableNetworks = "  ,  ";
    Appodeal::Run(settings);
    for (const std::string& call : Sdk().Calls) {
        EXPECT_EQ(call.rfind("disableNetwork(", 0), std::string::npos);
    }
}

}  // namespace
}  // namespace Ostra::Ads::Testing
