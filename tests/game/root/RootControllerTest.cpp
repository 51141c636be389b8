/*
 * Checks how SceneController comes into being, lives and shuts down as the single persistent root
 * object, and what it offers to the rest of the game. The first Instance() call finds a controller
 * in the scene or builds one from the registered asset, then starts its delegate and makes the
 * dialog pool. Engine pause, resume and quit reports pass through the controller to the delegate,
 * whose calls land in a log that the tests compare in order. Other tests cover cached components,
 * touch switches, walks over root objects, screenshots and web requests. Controller state is
 * static, so the fixtures reset it before and after each test.
 */
#include "game/root/SceneController.hpp"

#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/WebRequest.hpp"
#include "platform/gestures/MobileInput.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "tests/game/root/RecordingDelegate.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace Alpha::test {
namespace {

using platform::SceneObject;
using Log = std::vector<std::string>;

// Supplies a root asset whose delegate logs into calls and a pool factory that counts into
// poolsMade, so a test can tell how often a controller was really initialised. Loading the
// "Carrier" scene instantiates the same asset, which is how a second root object gets into play.
class RootControllerTest : public platform::test::EngineTest {
protected:
    RootControllerTest() {
        SceneController::Reset();
        RegisterRecordingRootCamera(engine, calls, poolsMade);
        engine.Scenes().RegisterScene("Carrier", [this](SceneObject&) {
            engine.Resources().Load<platform::SceneAsset>(SceneController::RootCameraAsset)->Instantiate();
        });
    }
    ~RootControllerTest() override { SceneController::Reset(); }

    // Counts the controllers that exist in the engine, whichever one Instance() returns, so a
    // leftover duplicate shows up.
    std::size_t Controllers() { return engine.Scenes().FindObjectsOfType<SceneController>().size(); }

    Log calls;
    int poolsMade = 0;
};

TEST_F(RootControllerTest, TheFirstUseCreatesTheRootObjectOnceAndInitialisesIt) {
    engine.Scenes().CreateScene("Empty");
    SceneController* controller = SceneController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(SceneController::Instance(), controller);
    EXPECT_EQ(controller->Object().Name(), "RootCamera");
    EXPECT_TRUE(controller->Object().IsPersistent());
    // Checked after several Instance() calls, so it also proves that later calls do not initialise
    // again.
    EXPECT_EQ(calls, (Log{"Init", "BecomeActive"}));
    EXPECT_EQ(poolsMade, 1);
    EXPECT_NE(controller->DialogsPool, nullptr);
    EXPECT_EQ(Controllers(), 1u);
}

TEST_F(RootControllerTest, ARootObjectCarriedByTheFirstSceneIsTakenAndALaterOneDestroysItself) {
    engine.Scenes().LoadScene("Carrier");
    SceneController* first = SceneController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Controllers(), 1u) << "the scene's own root object, no second one from the asset";

    // Brings in a second complete root object, delegate included. It must give way to the first
    // without starting its delegate or making a pool, which is why calls and poolsMade stay as
    // they were.
    engine.Scenes().LoadScene("Carrier", platform::LoadSceneMode::Additive);
    // The duplicate's destruction takes effect with the frame, so the count is taken after it.
    Frames(1);
    EXPECT_EQ(SceneController::Instance(), first);
    EXPECT_EQ(Controllers(), 1u);
    EXPECT_EQ(calls, (Log{"Init", "BecomeActive"}));
    EXPECT_EQ(poolsMade, 1);

    // A single load replaces the scene's objects, but the persistent first root survives and the
    // newly carried one removes itself again.
    engine.Scenes().LoadScene("Carrier");
    Frames(1);
    EXPECT_EQ(SceneController::Instance(), first) << "kept across a single load";
    EXPECT_EQ(Controllers(), 1u);
}

TEST_F(RootControllerTest, WithoutAFactoryNoPoolIsMade) {
    // Clears the factory set by the fixture. It has to happen before the first Instance() call,
    // because the pool is made during initialisation.
    SceneController::SetDialogsPoolFactory(nullptr);
    engine.Scenes().CreateScene("Empty");
    EXPECT_EQ(SceneController::Instance()->DialogsPool, nullptr);
}

// Registers no root asset, so a controller exists here only if a test adds one by hand.
class BareEngineTest : public platform::test::EngineTest {
protected:
    BareEngineTest() { SceneController::Reset(); }
    ~BareEngineTest() override { SceneController::Reset(); }
};

// A missing asset is an error in the log and a null result, not an exception, so callers have to
// check for null.
TEST_F(BareEngineTest, AMissingRootAssetIsLoggedAndGivesNone) {
    platform::LogCapture log;
    EXPECT_EQ(SceneController::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'Prefabs/RootCamera' is missing"));
}

TEST_F(BareEngineTest, WithoutADelegatePauseResumeAndQuitAreIgnored) {
    auto& controller = SceneObject::Create("RootCamera").AddComponent<SceneController>();
    engine.ApplicationPause(true);
    engine.ApplicationPause(false);
    engine.Quit();
    // The quitting state is set by the controller itself and does not depend on a delegate being
    // there.
    EXPECT_TRUE(SceneController::IsShuttingDown());
    EXPECT_EQ(controller.TouchEnabled(), false) << "no input sources: nothing to report";
}

// The delegate's calls for a series of application reports, starting active.
struct LifeCase {
    const char* name;
    // Reports sent in this order, true for pause and false for resume.
    std::vector<bool> pauses;
    bool quit;
    // What the delegate should log after start-up, without the "Init" and "BecomeActive" of its
    // creation.
    Log calls;
    // Compared only in cases that do not quit, since the delegate's object is gone after a quit.
    bool activeAfter;
};

class LifeCycleTest : public RootControllerTest, public ::testing::WithParamInterface<LifeCase> {};

// A report that does not change the state must not reach the delegate: two pauses give one
// "ResignActive". Quitting while active resigns first and then quits. After a pause the resign has
// already happened, so the quit adds only "Quit" and both quit cases end with the same log.
TEST_P(LifeCycleTest, PauseAndResumeToggleAndQuitResignsFirst) {
    const LifeCase& c = GetParam();
    engine.Scenes().CreateScene("Empty");
    SceneController* controller = SceneController::Instance();
    auto* appDelegate = controller->Object().GetComponent<AppDelegateBase>();
    // Drops the start-up calls so that the log holds only what the reports cause.
    calls.clear();
    for (bool paused : c.pauses) {
        engine.ApplicationPause(paused);
    }
    if (c.quit) {
        engine.Quit();
        EXPECT_TRUE(SceneController::IsShuttingDown());
    } else {
        EXPECT_EQ(appDelegate->IsActive(), c.activeAfter);
    }
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, LifeCycleTest,
    ::testing::Values(LifeCase{"PauseThenResume", {true, false}, false, {"ResignActive", "BecomeActive"}, true},
                      LifeCase{"ResumeWhileActive", {false}, false, {}, true},
                      LifeCase{"PauseTwice", {true, true}, false, {"ResignActive"}, false},
                      LifeCase{"QuitWhileActive", {}, true, {"ResignActive", "Quit"}, false},
                      LifeCase{"QuitInTheBackground", {true}, true, {"ResignActive", "Quit"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootControllerTest, AfterQuitNoControllerIsMadeAndCachesLookNothingUp) {
    engine.Scenes().CreateScene("Empty");
    SceneController* controller = SceneController::Instance();
    EXPECT_NE(controller->camera(), nullptr);
    // The optional separates a hook that never ran from one that ran and was given null.
    std::optional<platform::TouchManager*> lookedUpAtQuit;
    // Sits on the controller's own object so that the lookup happens during the quit, while the
    // controller can still be used.
    controller->Object().AddComponent<platform::test::Recorder>(hooks, "probe").On(
        "Quit", [&](auto&) { lookedUpAtQuit = controller->TouchManager(); });
    engine.Quit();
    ASSERT_TRUE(lookedUpAtQuit.has_value());
    EXPECT_EQ(*lookedUpAtQuit, nullptr) << "never looked up before the quit";
    EXPECT_EQ(SceneController::Instance(), nullptr) << "every object is gone and none is made";
    EXPECT_EQ(Controllers(), 0u);
}

TEST_F(RootControllerTest, TheCachesAndTheCameraMetricsReadTheRootObject) {
    engine.Scenes().CreateScene("Empty");
    SceneController& controller = *SceneController::Instance();
    platform::SpriteCamera* sprite = controller.SpriteCamera();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(controller.camera(), sprite) << "one component is both cameras";
    EXPECT_NE(controller.TouchManager(), nullptr);
    EXPECT_EQ(controller.PixelsPerMeter(), 1.0f);
    EXPECT_EQ(controller.CameraResolution(), platform::Vector2(640, 1136));
    // A screen of the same size as the camera resolution shows exactly that area, so the view size
    // is 640 x 1136 and its centre is half of it.
    engine.Screen().SetSize(640, 1136);
    EXPECT_EQ(controller.CameraViewSize(), platform::Vector2(640, 1136));
    EXPECT_EQ(controller.CameraViewCenter(), platform::Vector2(320, 568));
}

// Reading is an "or" over mouse and touch screen, while writing sets both. After
// SetTouchEnabled(false) and then true, both are on, even if one had been off before.
TEST_F(RootControllerTest, TouchEnabledReadsEitherSourceAndSwitchesBoth) {
    engine.Scenes().CreateScene("Empty");
    SceneController& controller = *SceneController::Instance();
    platform::MobileInput& mobile = *controller.MobileInput();
    platform::MouseInput& mouse = *controller.MouseInput();
    mobile.SetEnabled(false);
    EXPECT_TRUE(controller.TouchEnabled()) << "the mouse alone";
    mouse.SetEnabled(false);
    EXPECT_FALSE(controller.TouchEnabled());
    mobile.SetEnabled(true);
    EXPECT_TRUE(controller.TouchEnabled()) << "the touch screen alone";

    controller.SetTouchEnabled(false);
    EXPECT_FALSE(mobile.Enabled());
    EXPECT_FALSE(mouse.Enabled());
    EXPECT_TRUE(controller.TouchManager()->Enabled()) << "the manager is left alone";
    controller.SetTouchEnabled(true);
    EXPECT_TRUE(mobile.Enabled() && mouse.Enabled());
}

// Takes the "Init" message and counts it.
class InitReceiver : public platform::Component {
public:
    int received = 0;

protected:
    // Returning false reports the message as not handled, which lets the test send "Other" and see
    // that an unhandled broadcast stays silent.
    bool ReceiveMessage(std::string_view name, const std::any&) override {
        if (name != "Init") {
            return false;
        }
        ++received;
        return true;
    }
};

TEST_F(RootControllerTest, WalksOverRootObjectsSkipTheRootHiddenChildExcludedAndPluginObjects) {
    engine.Scenes().CreateScene("Empty");
    SceneController& controller = *SceneController::Instance();
    SceneObject& a = SceneObject::Create("A");
    SceneObject& child = SceneObject::Create("Child", &a);
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetHiddenInHierarchy(true);
    SceneObject& excluded = SceneObject::Create("Excluded");
    SceneObject& plugin = SceneObject::Create("SocialNetworkSdk");
    plugin.MarkPersistent();
    // Persistent like the plugin object and different from it only in name, so being persistent is
    // not by itself a reason to be skipped.
    SceneObject& kept = SceneObject::Create("Kept");
    kept.MarkPersistent();

    std::vector<std::string> visited;
    SceneObject* const exclusions[] = {&excluded};
    controller.ForEachRootObject(exclusions, [&visited](SceneObject& object) { visited.push_back(object.Name()); });
    // Child is missing because it is not a root object; it is reached through A by whatever works
    // on the visited objects.
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "Kept"}));

    auto& onChild = child.AddComponent<InitReceiver>();
    auto& onHidden = hidden.AddComponent<InitReceiver>();
    platform::LogCapture log;
    controller.BroadcastMessageInScene("Init");
    controller.BroadcastMessageInScene("Other");
    EXPECT_EQ(onChild.received, 1) << "descendants of visited objects get it";
    EXPECT_EQ(onHidden.received, 0);
    EXPECT_TRUE(log.Entries().empty()) << "no receiver is no error";

    // Uses the same exclusions as the walk, so A and Kept go. The frame that follows lets the
    // destruction take effect before the objects are listed again.
    controller.DestroyAllObjects(exclusions);
    Frames(1);
    std::vector<std::string> left;
    controller.ForEachRootObject({}, [&left](SceneObject& object) { left.push_back(object.Name()); });
    EXPECT_EQ(left, (std::vector<std::string>{"Excluded"}));
    // The walk never reports these two, so they are looked up by name to show that they survived.
    EXPECT_NE(engine.Scenes().FindObject("RootCamera"), nullptr);
    EXPECT_NE(engine.Scenes().FindObject("SocialNetworkSdk"), nullptr);
}

TEST_F(RootControllerTest, AScreenshotWithoutCallbackOrOfALocalRectangleTakesNothing) {
    engine.Scenes().CreateScene("Empty");
    SceneController& controller = *SceneController::Instance();
    platform::LogCapture log;
    controller.TakeScreenshot(ViewType::Screen, {0, 0, 10, 10}, nullptr);
    int taken = 0;
    controller.TakeScreenshot(ViewType::Local, {0, 0, 10, 10}, [&taken](auto) { ++taken; });
    // A value without an enumerator is refused as well, and the log shows its number in place of a
    // name.
    controller.TakeScreenshot(static_cast<ViewType>(7), {0, 0, 10, 10}, [&taken](auto) { ++taken; });
    // Gives a capture that was wrongly started time to reach its callback before the count is
    // checked.
    Frames(2);
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Localis not supported"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "7is not supported"));
}

// Answers every URL at once with its own name.
class EchoBackend final : public platform::WebBackend {
public:
    platform::WebResponse Get(const std::string& url, std::stop_token) override { return {"echo " + url, {}}; }
};

TEST_F(RootControllerTest, AnHttpRequestHandsOverTheFinishedRequest) {
    // Static: it outlives the engine, whose routines hold the request and its thread even
    // when the test fails before the hand-over.
    static EchoBackend backend;
    platform::WebBackend::SetCurrent(&backend);
    engine.Scenes().CreateScene("Empty");
    SceneController& controller = *SceneController::Instance();
    std::shared_ptr<platform::WebRequest> finished;
    controller.HttpRequest("u", [&finished](auto request) { finished = std::move(request); });
    controller.HttpRequest("ignored", nullptr);
    // The fetch runs on another thread, which an optimised build can outrun by any number of
    // frames: the wait is bounded in time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The hand-over arrives while frames run, on this thread, so the loop steps the engine instead
    // of sleeping and can read finished without a lock.
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
    }
    // Done before the assertion, because a failing ASSERT leaves the test at once and the backend
    // would stay installed for later tests.
    platform::WebBackend::SetCurrent(nullptr);
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE(finished->isDone());
    EXPECT_EQ(finished->Text(), "echo u");
}

}  // namespace
}  // namespace Alpha::test
