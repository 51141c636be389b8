/*
 * Runs the foundation on a headless engine and checks its life from creation to quit. CreateHost
 * performs the native start through the Java bridge and BuildAndRun completes the start, after
 * which pauses, resumes and the engine's end turn into ordered events. An EventRecorder collects
 * those events, and the bridge's call log shows which Java methods were reached. Time comes from a
 * manual clock, so the length of an absence is exact. Further cases cover the dummy variant, the
 * advertising identifier and the link to the storage layer.
 */
#include "framework/core/OstraFoundation.hpp"

#include "FrameworkFixture.hpp"
#include "framework/core/OstraFoundation_Android.hpp"
#include "framework/core/OstraFoundation_Dummy.hpp"
#include "framework/core/profile/WindowsStandaloneAppProfile.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/ticks.hpp"
#include "platform/native/JavaBridge.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Ostra::testing {
namespace {

using Strings = std::vector<std::string>;

// Keeps the recorder as a member so that a test can still read the events raised while its engine
// is being destroyed.
class OstraFoundationTest : public FrameworkFixture {
protected:
    // A started host without plug-ins: the foundation is completely ready and launched.
    OstraFoundation& Launch() {
        OstraFoundation& foundation = OstraFoundation::Instance();
        // Has to be attached before the host runs. The Take after the start then discards the
        // launch events, so each test sees only what it causes itself.
        recorder = std::make_unique<EventRecorder>(foundation);
        OstraFoundation::CreateHost().BuildAndRun();
        recorder->Take();
        return foundation;
    }

    // Turns the bridge's recorded calls into text, with arguments included, so that tests can
    // compare both their content and their order.
    std::vector<std::string> CallLog() const {
        std::vector<std::string> calls;
        for (const platform::JavaCall& call : platform::JavaBridge::Instance().CallLog()) {
            calls.push_back(call.ToString());
        }
        return calls;
    }

    std::unique_ptr<EventRecorder> recorder;
};

TEST_F(OstraFoundationTest, AReturnStartsANewSeanceOnlyAfterMoreThanFiveMinutes) {
    // The limit is exclusive: exactly five minutes away still resumes the old seance, and one
    // second more starts a new one. Each round ends resumed, so the next can begin with a pause.
    const struct {
        const char* name;
        std::int64_t away;
        Strings events;
    } cases[] = {
        {"at once", 0, {"EarlyResume", "Resume", "SeanceResume"}},
        {"exactly five minutes", 5 * platform::Ticks::PerMinute, {"EarlyResume", "Resume", "SeanceResume"}},
        {"five minutes and a second", 5 * platform::Ticks::PerMinute + platform::Ticks::PerSecond,
         {"EarlyResume", "Resume", "SeanceStart"}},
    };
    Launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ApplicationPause(true);
        // The seance is paused before the Pause event, and LatePause closes the sequence.
        EXPECT_EQ(recorder->Take(), (Strings{"SeancePause", "Pause", "LatePause"}));
        clock.Advance(c.away);
        engine->ApplicationPause(false);
        EXPECT_EQ(recorder->Take(), c.events);
    }
}

TEST_F(OstraFoundationTest, RepeatedPausesAndResumesRaiseNothing) {
    OstraFoundation& foundation = Launch();
    // The launch leaves the foundation resumed, so this resume changes nothing and raises nothing.
    engine->ApplicationPause(false);
    EXPECT_TRUE(recorder->Take().empty());
    engine->ApplicationPause(true);
    recorder->Take();
    engine->ApplicationPause(true);
    EXPECT_TRUE(recorder->Take().empty());
    EXPECT_TRUE(foundation.Paused());
}

TEST_F(OstraFoundationTest, QuitOrdersAndQuitIsRaisedOncePerRun) {
    // A quit from the foreground first completes the seance and goes through the pause events.
    // After an earlier pause only Quit is left to raise. Destroying the engine without a quit
    // gives the same events as quitting from the foreground.
    const struct {
        const char* name;
        bool pausedFirst;
        bool engineQuits;
        Strings events;
    } cases[] = {
        {"engine quit from the foreground", false, true, {"SeanceComplete", "Pause", "LatePause", "Quit"}},
        {"engine quit while paused", true, true, {"Quit"}},
        {"engine gone without a quit", false, false, {"SeanceComplete", "Pause", "LatePause", "Quit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round uses the fixture's engine. Every round destroys its engine at the end,
        // so later ones build a new one on the same file system and clock and register the profile
        // again, as resources belong to the engine.
        if (!engine) {
            platform::EngineOptions options;
            options.dataDir = DataDir;
            options.fileSystem = &fileSystem;
            engine = std::make_unique<platform::Engine>(options);
            engine->Time().SetUtcClock(clock);
            RegisterProfile(profile);
        }
        Launch();
        Step();
        if (c.pausedFirst) {
            engine->ApplicationPause(true);
            recorder->Take();
        }
        if (c.engineQuits) {
            engine->Quit();
        }
        // Destroys the engine after a quit too: the teardown must not raise Quit a second time.
        engine.reset();
        EXPECT_EQ(recorder->Take(), c.events);
    }
}

TEST_F(OstraFoundationTest, AThrowingPauseHandlerStillLetsLatePauseCome) {
    OstraFoundation& foundation = Launch();
    // Added after the recorder's handler, so Pause is already noted when this one throws. The
    // exception is logged and LatePause is still raised.
    foundation.Pause.Add([] { throw std::runtime_error("pause handler broke"); });
    platform::LogCapture log;
    engine->ApplicationPause(true);
    EXPECT_EQ(recorder->Take(), (Strings{"SeancePause", "Pause", "LatePause"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "pause handler broke"));
}

TEST_F(OstraFoundationTest, TheFoundationIsCreatedOncePersistentOrFoundInAScene) {
    OstraFoundation& created = OstraFoundation::Instance();
    EXPECT_EQ(&OstraFoundation::Instance(), &created);
    EXPECT_EQ(created.Object().Name(), FoundationBase::UNIQUE_NAME);
    EXPECT_TRUE(created.Object().IsPersistent());
    engine.reset();
    // The base lookup only reports an existing foundation and gives null once the engine is gone,
    // while OstraFoundation::Instance creates one on demand.
    EXPECT_EQ(FoundationBase::Instance(), nullptr);

    platform::EngineOptions options;
    options.fileSystem = &fileSystem;
    options.dataDir = DataDir;
    engine = std::make_unique<platform::Engine>(options);
    engine->Scenes().RegisterScene("Start", [](platform::SceneObject& root) {
        // A foundation placed in a scene is adopted as it stands: it keeps its object's name and
        // is not made persistent, unlike one created on demand.
        platform::SceneObject::Create("Framework", &root).AddComponent<OstraFoundation_Android>();
    });
    engine->Scenes().LoadScene("Start");
    OstraFoundation& found = OstraFoundation::Instance();
    EXPECT_EQ(found.Object().Name(), "Framework");
    EXPECT_FALSE(found.Object().IsPersistent());
}

TEST_F(OstraFoundationTest, AFoundationOfAnotherVariantIsAnInvalidCast) {
    // Makes the dummy the current foundation. Asking for OstraFoundation then finds an object of
    // another type and throws instead of creating a second foundation.
    FoundationBase::GetFoundationInstance<OstraFoundation_Dummy>();
    EXPECT_THROW(OstraFoundation::Instance(), platform::InvalidCastError);
}

TEST_F(OstraFoundationTest, ExtensionComponentsLiveOnNamedChildren) {
    OstraFoundation& foundation = OstraFoundation::Instance();
    auto& ads = foundation.GetExtensionComponentInstance<OstraFoundation_Dummy>("AdsHost");
    EXPECT_EQ(ads.Object().Name(), "AdsHost");
    EXPECT_EQ(ads.Object().Parent(), &foundation.Object());
    // The name matters only when the component is created. A component of this type already
    // exists, so it is returned although another name is asked for.
    EXPECT_EQ(&foundation.GetExtensionComponentInstance<OstraFoundation_Dummy>("Other"), &ads);
}

TEST_F(OstraFoundationTest, StartGuards) {
    // Caught by hand because the exact message is checked too, which EXPECT_THROW cannot do.
    try {
        OstraFoundation::AssertStarted();
        FAIL() << "no error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Operation failed due Foundation is not started yet");
    }
    try {
        OstraFoundation::AssertNativeStarted();
        FAIL() << "no error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Operation failed due Foundation native plugin is not started yet");
    }
    // Held in a variable to look at the state between the two stages: creating the builder
    // finishes the native start, and only BuildAndRun makes AssertStarted pass.
    OstraHostBuilder builder = OstraFoundation::CreateHost();
    EXPECT_NO_THROW(OstraFoundation::AssertNativeStarted());
    EXPECT_THROW(OstraFoundation::AssertStarted(), platform::InvalidOperationError);
    builder.BuildAndRun();
    EXPECT_NO_THROW(OstraFoundation::AssertStarted());
}

TEST_F(OstraFoundationTest, ANonAndroidProfileFailsTheNativeStartBeforeAnyJavaCallAndTheNextBuilderRetries) {
    RegisterProfile(std::make_shared<WindowsStandaloneAppProfile>());
    platform::LogCapture log;
    // The failed native start is logged and not thrown, so the caller gets a builder either way
    // and has to look at NativeStarted. The empty call log shows that the profile is cast before
    // Java is touched.
    OstraFoundation::CreateHost();
    EXPECT_FALSE(OstraFoundation::Instance().NativeStarted());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "Cannot cast from source type to destination type."));
    EXPECT_TRUE(CallLog().empty());

    RegisterProfile(profile);
    OstraFoundation::CreateHost();
    EXPECT_TRUE(OstraFoundation::Instance().NativeStarted());
    // The authority is the profile's BundleId, org.example.game, followed by
    // .ostra.sharedfilesprovider, and it is set before start is called.
    EXPECT_EQ(CallLog(), (Strings{
                             "org.ostra.foundation.Foundation.setSharedFileProviderAuthorities("
                             "\"org.example.game.ostra.sharedfilesprovider\")",
                             "org.ostra.foundation.Foundation.start()",
                         }));
    // Once the native start has succeeded, another builder does not repeat it, so the log stays at
    // two calls.
    OstraFoundation::CreateHost();
    EXPECT_EQ(CallLog().size(), 2u);
}

TEST_F(OstraFoundationTest, NativeQueriesGoThroughJavaAtEveryUse) {
    OstraFoundation& foundation = OstraFoundation::Instance();
    platform::JavaBridge::Instance().ClearCallLog();
    EXPECT_EQ(foundation.InternalStoragePath(), DataDir);
    // Asked twice on purpose: two entries in the call log show that the path is not cached.
    EXPECT_EQ(foundation.InternalStoragePath(), DataDir);
    EXPECT_EQ(CallLog(), (Strings{"org.ostra.foundation.Foundation.getInternalStoragePath()",
                                  "org.ostra.foundation.Foundation.getInternalStoragePath()"}));
    EXPECT_EQ(foundation.ExternalStoragePath(), std::string(DataDir) + "/external");
    foundation.SetLogLevel(LogLevel::Debug);
    EXPECT_EQ(foundation.LogLevel(), LogLevel::Debug);
    OstraFoundation::CreateHost();
    // Clears the calls made by the native start, leaving only the settings call to compare.
    platform::JavaBridge::Instance().ClearCallLog();
    foundation.ShowApplicationSettings();
    EXPECT_EQ(CallLog(), (Strings{"org.ostra.foundation.Foundation.openApplicationSettings()"}));
}

TEST_F(OstraFoundationTest, TheDummyVariantAnswersWithoutJava) {
    auto& dummy = FoundationBase::GetFoundationInstance<OstraFoundation_Dummy>();
    // The dummy refuses the path until its first stage has run, even though no Java is involved.
    EXPECT_THROW(dummy.InternalStoragePath(), platform::InvalidOperationError);
    dummy.RunStage1();
    EXPECT_TRUE(dummy.NativeStarted());
    EXPECT_EQ(dummy.InternalStoragePath(), DataDir);
    EXPECT_EQ(dummy.LogLevel(), LogLevel::Disabled);
    std::vector<NativePermissionStatus> answers;
    dummy.RequestPermission(NativePermission::Camera, [&](NativePermissionStatus status) { answers.push_back(status); });
    // The answer arrives before RequestPermission returns, as no frame is stepped in between.
    EXPECT_EQ(answers, (std::vector<NativePermissionStatus>{NativePermissionStatus::Granted}));
    EXPECT_TRUE(platform::JavaBridge::Instance().CallLog().empty());
}

TEST_F(OstraFoundationTest, TheAdvertisingIdentifierIsAskedAtTheStartAndAnEmptyAnswerIgnored) {
    std::vector<std::string> answers{"", "ad-123"};
    int requests = 0;
    engine->Application().SetAdvertisingIdentifierProvider([&](platform::Application::AdvertisingIdCallback callback) {
        // Answers at once, with the next entry at each request: an empty identifier first, then
        // ad-123. There are only two entries, so a third request would read past the end.
        callback(answers[static_cast<std::size_t>(requests++)], true, "");
        return true;
    });
    OstraFoundation& foundation = OstraFoundation::Instance();
    OstraFoundation::CreateHost().BuildAndRun();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "");
    foundation.UpdateAdvertisingIdentifier(false);
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "ad-123");
    // A known identifier is not asked for again, so the count stays at two. The empty first answer
    // was not kept, which is why the update before this one did ask.
    foundation.UpdateAdvertisingIdentifier(false);
    EXPECT_EQ(requests, 2);
}

TEST_F(OstraFoundationTest, TheFoundationServesTheStorageLayersWhileItLives) {
    int saves = 0;
    // Registered before any foundation exists, and still called once at its late pause. The
    // counter is a local, so the engine is destroyed inside the test while it is still alive.
    IO::StorageEnvironment::AddLatePauseHandler([&] { ++saves; });
    OstraFoundation& foundation = Launch();
    EXPECT_EQ(IO::StorageEnvironment::Foundation(), static_cast<IO::IStorageFoundation*>(&foundation));
    EXPECT_EQ(IO::StorageEnvironment::InternalStoragePath(), DataDir);
    engine->ApplicationPause(true);
    EXPECT_EQ(saves, 1);
    engine.reset();
    // The foundation withdraws itself from the storage environment as it is destroyed, so no
    // pointer to it stays behind.
    EXPECT_EQ(IO::StorageEnvironment::Foundation(), nullptr);
}

}  // namespace
}  // namespace Ostra::testing
