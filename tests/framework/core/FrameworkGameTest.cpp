/*
 * Exercises the application object FrameworkGame together with the helpers around it. The object
 * comes from a core asset on first use, passes pause, resume and quit to a delegate and to its own
 * events, hosts manager singletons and steps the installed tweens each frame. The fixture
 * registers a core asset that writes into a shared journal, and Take reads and empties that
 * journal between steps. The later cases cover links, money text, eases, parsing and the shared
 * random generator, mostly without an engine.
 */
#include "framework/core/AppDelegateBase.hpp"
#include "framework/core/FrameworkGame.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/Helper.hpp"
#include "framework/core/IFrameworkTweens.hpp"
#include "framework/core/LoadingSplash.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Camera.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostra {

enum class Suit { Hearts, Spades, Clubs };

// GetEnumValues returns the values listed here in this order, so a new Suit has to be added to
// this array as well.
template <>
struct EnumValuesOf<Suit> {
    static constexpr std::array values{Suit::Hearts, Suit::Spades, Suit::Clubs};
};

namespace testing {
namespace {

class RecordingDelegate : public AppDelegateBase {
public:
    // Shares ownership of the journal with the fixture, so entries from the delegate and from the
    // game's events land in one list and their relative order can be checked.
    explicit RecordingDelegate(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}
    void OnLaunch() override { _calls->push_back("delegate.Launch"); }
    void OnResume() override { _calls->push_back("delegate.Resume"); }
    void OnPause() override { _calls->push_back("delegate.Pause"); }
    void OnQuit() override { _calls->push_back("delegate.Quit"); }

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

class Manager : public platform::Component {};

// Stands in for the tween library: it counts steps and notes the direction and object name of each
// bounce, without animating anything.
class CountingTweens : public IFrameworkTweens {
public:
    int steps = 0;
    std::vector<std::string> bounces;
    void Step() override { ++steps; }
    void BounceInner(platform::Transform& transform) override { bounces.push_back("inner " + transform.Object().Name()); }
    void BounceOuter(platform::Transform& transform) override { bounces.push_back("outer " + transform.Object().Name()); }
};

class FrameworkGameTest : public ToolkitFixture {
protected:
    FrameworkGameTest() { engine->Screen().SetSize(640, 1136); }

    // The core asset of the program with a recording delegate in front of the application object.
    void RegisterRecordingCore() {
        // The init capture copies the shared pointer, so the registered builder holds the journal
        // itself and does not depend on the fixture object.
        engine->Resources().RegisterSceneAsset(FrameworkGame::CoreAssetPath, [calls = calls](platform::SceneObject& object) {
            object.AddComponent<RecordingDelegate>(calls);
            auto& camera = platform::SceneObject::Create("WorldCamera", &object).AddComponent<platform::Camera>();
            // Half of the 1136 pixel screen height, which makes one world unit equal one pixel.
            camera.SetOrthographicSize(568.0f);
            object.AddComponent<FrameworkGame>(FrameworkGame::Setup{&camera, nullptr, nullptr});
        });
    }

    // Tests call this after Instance, when the launch and the first resume are already over, so
    // only later events reach these handlers.
    void Watch(FrameworkGame& game) {
        game.Launch.Add([calls = calls] { calls->push_back("Launch"); });
        game.Resume.Add([calls = calls] { calls->push_back("Resume"); });
        game.Pause.Add([calls = calls] { calls->push_back("Pause"); });
        game.Quit.Add([calls = calls] { calls->push_back("Quit"); });
    }

    // Empties the journal as it reads it, so each expectation covers just what happened since the
    // previous call.
    std::vector<std::string> Take() { return std::exchange(*calls, {}); }

    // Shared ownership matters at the end of a test: this member is destroyed before the base
    // fixture and its engine, while handlers still hold the list.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

TEST_F(FrameworkGameTest, FirstUseLoadsTheCoreAssetWhichLaunchesAndResumes) {
    RegisterRecordingCore();
    // Has to be asked before Instance: with no application object yet the state counts as paused,
    // and the first resume clears it.
    EXPECT_TRUE(FrameworkGame::IsApplicationPaused());
    FrameworkGame* game = FrameworkGame::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->Object().IsPersistent());
    EXPECT_EQ(Take(), (std::vector<std::string>{"delegate.Launch", "delegate.Resume"}));
    EXPECT_FALSE(FrameworkGame::IsApplicationPaused());
    EXPECT_EQ(FrameworkGame::Instance(), game);
    // The visible world area, centred on the origin. Half the height is 568 and half the width is
    // 568 * 640 / 1136 = 320, so the rectangle starts at (-320, -568) and measures 640 by 1136.
    const platform::Rect coords = game->ScreenCoords();
    EXPECT_FLOAT_EQ(coords.x, -320.0f);
    EXPECT_FLOAT_EQ(coords.y, -568.0f);
    EXPECT_FLOAT_EQ(coords.width, 640.0f);
    EXPECT_FLOAT_EQ(coords.height, 1136.0f);
    EXPECT_TRUE(game->ActiveTouch());
    game->SetActiveTouch(false);
    EXPECT_FALSE(game->ActiveTouch());
}

TEST_F(FrameworkGameTest, PauseResumeAndQuitEachRaiseTheirEventOnce) {
    RegisterRecordingCore();
    FrameworkGame& game = *FrameworkGame::Instance();
    // Drops the delegate's launch and resume entries, which were written while the asset loaded.
    Take();
    Watch(game);
    engine->ApplicationPause(true);
    // The repeated call finds the state unchanged and must add nothing to the journal. In each
    // pair the delegate is told before the event is raised.
    engine->ApplicationPause(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"delegate.Pause", "Pause"}));
    EXPECT_TRUE(FrameworkGame::IsApplicationPaused());
    engine->ApplicationPause(false);
    engine->ApplicationPause(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"delegate.Resume", "Resume"}));

    engine->Quit();
    // The quit pauses first; the destruction that follows finds the application paused.
    EXPECT_EQ(Take(), (std::vector<std::string>{"delegate.Pause", "Pause", "delegate.Quit", "Quit"}));
    EXPECT_TRUE(FrameworkGame::IsShuttingDown());
    // After the quit both lookups give null instead of loading the core asset again, so code that
    // runs during shutdown has to expect a null result.
    EXPECT_EQ(FrameworkGame::InitSingleton<Manager>(), nullptr);
    EXPECT_EQ(FrameworkGame::Instance(), nullptr);
}

TEST_F(FrameworkGameTest, ASecondApplicationObjectRemovesItself) {
    RegisterRecordingCore();
    FrameworkGame& game = *FrameworkGame::Instance();
    Watch(game);
    Take();
    engine->Scenes().RegisterScene("Level", [](platform::SceneObject& root) {
        // Added without a Setup while the first application object is alive, which makes this one
        // the surplus copy.
        platform::SceneObject::Create("Copy", &root).AddComponent<FrameworkGame>();
    });
    engine->Scenes().LoadScene("Level");
    platform::SceneObject* copy = engine->Scenes().GetSceneByName("Level")->GetRootObjects().front()->FindChild("Copy");
    ASSERT_NE(copy, nullptr);
    // The copy is switched off at once, but its object stays in the scene until the next frame.
    // The weak handle is taken now because the raw pointer is of no use after that frame.
    EXPECT_FALSE(copy->ActiveSelf());
    platform::WeakHandle<platform::SceneObject> handle(copy);
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(FrameworkGame::Instance(), &game);
    // Removing the copy must leave the first object's cameras and handlers as they were, and the
    // pause below must be reported once, not once per object.
    EXPECT_NE(game.WorldCamera(), nullptr);
    engine->ApplicationPause(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"delegate.Pause", "Pause"})) << "the first one's events still run";
    EXPECT_TRUE(Take().empty());
}

TEST_F(FrameworkGameTest, InitSingletonAddsManagersToTheCoreObject) {
    FrameworkGame::RegisterCoreAsset(engine->Resources());
    // Called before any Instance on purpose: asking for a manager is enough to load the core
    // asset, and the manager becomes a component of the same object.
    Manager* manager = FrameworkGame::InitSingleton<Manager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->Object(), &FrameworkGame::Instance()->Object());
    EXPECT_EQ(FrameworkGame::InitSingleton<Manager>(), manager);

    FrameworkGame& game = *FrameworkGame::Instance();
    ASSERT_NE(game.WorldCamera(), nullptr);
    ASSERT_NE(game.DialogCamera(), nullptr);
    EXPECT_GT(game.DialogCamera()->Depth(), game.WorldCamera()->Depth());
}

TEST_F(FrameworkGameTest, InitSingletonPrefersOneInTheScenes) {
    FrameworkGame::RegisterCoreAsset(engine->Resources());
    auto& placed = platform::SceneObject::Create("Placed").AddComponent<Manager>();
    // A manager already placed in a scene wins over adding one to the core object, so it is
    // returned as it is, on its own object.
    EXPECT_EQ(FrameworkGame::InitSingleton<Manager>(), &placed);
}

TEST_F(FrameworkGameTest, MissingCoreAssetFailsAndRegistersNothing) {
    // The failed load must leave no trace behind: once the asset is registered, the same call
    // succeeds.
    EXPECT_THROW(FrameworkGame::Instance(), std::runtime_error);
    FrameworkGame::RegisterCoreAsset(engine->Resources());
    EXPECT_NE(FrameworkGame::Instance(), nullptr);
}

TEST_F(FrameworkGameTest, TheSplashShowsAtCreationAndGoesAfterItsDelay) {
    FrameworkGame::RegisterCoreAsset(engine->Resources());
    LoadingSplash* splash = FrameworkGame::Instance()->LoadingSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->Object().ActiveSelf());
    // Follows the splash through its delayed removal. One frame here lasts 0.25 s, so after the
    // first the splash has used half of its 0.5 s, and after two more, at 0.75 s, it is gone.
    platform::WeakHandle<LoadingSplash> handle(splash);
    splash->Destroy();
    Frames(1);
    EXPECT_TRUE(handle) << "0.25 s of its 0.5 s";
    Frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(FrameworkGameTest, EveryFrameStepsTheInstalledTweensOnce) {
    FrameworkGame::RegisterCoreAsset(engine->Resources());
    // Creates the application object first, since it is what steps the tweens on each frame.
    FrameworkGame::Instance();
    CountingTweens tweens;
    FrameworkGame::SetTweens(&tweens);
    Frames(3);
    EXPECT_EQ(tweens.steps, 3);

    platform::SceneObject& button = platform::SceneObject::Create("Button");
    FrameworkHelp::BounceInner(button.transform());
    FrameworkHelp::BounceOuter(button.transform());
    EXPECT_EQ(tweens.bounces, (std::vector<std::string>{"inner Button", "outer Button"}));

    // The tweens are a local object installed by pointer, so they have to be taken out before the
    // test ends. With none installed a bounce logs an error and returns.
    FrameworkGame::SetTweens(nullptr);
    platform::LogCapture log;
    FrameworkHelp::BounceInner(button.transform());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the tween library is not installed"));
}

TEST_F(FrameworkGameTest, LinksOpenTheProtocolLinkOrTheWebLink) {
    std::vector<std::string> opened;
    engine->Application().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    // With both links empty there is nothing to open, so the result is false and the opener is not
    // called.
    EXPECT_FALSE(Helper::OpenProtocolUrl("", ""));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Helper::OpenProtocolUrl("", "https://example.org"));
    EXPECT_TRUE(Helper::OpenProtocolUrl("regime://menu", "https://example.org"));
    // Given a protocol link and a web link, this call opens the web link, whereas OpenProtocolUrl
    // above prefers the protocol link and falls back to the web link when the first is empty.
    EXPECT_TRUE(Helper::ostraFoundation_tryOpenUrl("regime://menu", "https://example.org/web"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org", "regime://menu", "https://example.org/web"}));
    EXPECT_FALSE(Helper::GetProtocolUrl("https://example.org").has_value());
}

TEST(FrameworkHelpTest, MoneyTextGroupsDigitsAndShortensMillions) {
    struct Case {
        std::int32_t money;
        const char* text;
    };
    // Dots separate groups of three digits. From 10000000 up the last six digits give way to KK,
    // so 2147483647 becomes 2147 millions, written 2.147KK. Negative amounts are never shortened
    // here: -12345678 keeps all its digits.
    const Case cases[] = {
        {0, "0"},          {999, "999"},           {1234567, "1.234.567"}, {9999999, "9.999.999"},
        {10000000, "10KK"}, {25000000, "25KK"},     {-5000, "-5.000"},      {-12345678, "-12.345.678"},
        {2147483647, "2.147KK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameworkHelp::FormatMoney(c.money), c.text) << c.money;
    }
}

TEST(FrameworkHelpTest, EasesClampTheirProgress) {
    struct Case {
        float (*ease)(float, float, float);
        float t;
        float expected;
    };
    // Progress outside 0 to 1 is clamped, so 2 gives the end value and -1 the start. At 0.5
    // LerpOut gives 10 * sin(45°) = 7.071 and LerpIn gives 10 * (1 - cos(45°)) = 2.929. At 0.25
    // LerpInOut matches t²(3 - 2t) = 0.15625 and LerpInOutSmooth matches t³(6t² - 15t + 10) =
    // 0.103515625, each times 10.
    const Case cases[] = {
        {FrameworkHelp::LerpOut, 2.0f, 10.0f},       {FrameworkHelp::LerpOut, -1.0f, 0.0f},
        {FrameworkHelp::LerpOut, 0.5f, 7.0710678f},  {FrameworkHelp::LerpIn, 1.0f, 10.0f},
        {FrameworkHelp::LerpIn, 0.5f, 2.9289322f},   {FrameworkHelp::LerpInOut, 0.5f, 5.0f},
        {FrameworkHelp::LerpInOut, 0.25f, 1.5625f},  {FrameworkHelp::LerpInOutSmooth, 0.5f, 5.0f},
        {FrameworkHelp::LerpInOutSmooth, 0.25f, 1.03515625f}, {FrameworkHelp::LerpInOutSmooth, 3.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // The tolerance is about two steps of a float near 10, enough for rounding in the
        // trigonometric eases.
        EXPECT_NEAR(c.ease(0.0f, 10.0f, c.t), c.expected, 2e-6f) << c.t;
    }
    EXPECT_FLOAT_EQ(FrameworkHelp::LerpInOut(0.0f, 1.0f, 0.5f), 0.5f);
}

TEST(FrameworkHelpTest, VersionsNumbersEnumsAndTheSharedGenerator) {
    EXPECT_EQ(FrameworkHelp::ToVersion("1.4.4"), platform::Version(1, 4, 4));
    EXPECT_LT(FrameworkHelp::ToVersion("1.3"), FrameworkHelp::ToVersion("1.4.4"));
    EXPECT_THROW(FrameworkHelp::ToVersion("1.x"), platform::FormatError);
    // A comma is accepted as the decimal separator. The next check shows that ParseInt returns its
    // second argument when the text is no number, whereas ToVersion throws on bad text.
    EXPECT_FLOAT_EQ(FrameworkHelp::ParseFloat("2,5"), 2.5f);
    EXPECT_EQ(FrameworkHelp::ParseInt("x", 4), 4);
    EXPECT_EQ(FrameworkHelp::GetEnumValues<Suit>(), (std::vector<Suit>{Suit::Hearts, Suit::Spades, Suit::Clubs}));
    EXPECT_EQ(FrameworkHelp::TouchAreaMinSize, platform::Vector2(90.0f, 90.0f));

    platform::RandomGenerator& first = FrameworkHelp::Random();
    EXPECT_EQ(&FrameworkHelp::Random(), &first) << "one shared generator";
    // Hands ownership of a new generator over, so the reference taken above must not be used from
    // here on. Equal seeds give equal sequences, which the comparison below relies on.
    FrameworkHelp::SetRandom(std::make_unique<platform::RandomGenerator>(3));
    platform::RandomGenerator seeded(3);
    EXPECT_EQ(FrameworkHelp::Random().Next(1000), seeded.Next(1000));
    // Takes the seeded generator out again, so its fixed sequence does not carry over into other
    // tests of the same process.
    FrameworkHelp::SetRandom(nullptr);
}

}  // namespace
}  // namespace testing
}  // namespace Ostra
