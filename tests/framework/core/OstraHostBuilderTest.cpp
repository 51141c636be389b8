/*
 * Runs the host builder over fake plug-ins and reads the order of their calls from a journal. A
 * run configures the plug-ins in the order they were added, then runs them one after another, and
 * the end of that chain raises Launch and the resume events. The foundation is one shared
 * instance, so handlers and recorders have to be attached before BuildAndRun, which can raise
 * Launch before it returns. Other cases cover a deferred start, plug-ins that throw, refused
 * registrations and conditional Include steps.
 */
#include "framework/core/OstraHostBuilder.hpp"

#include "FakePlugin.hpp"
#include "FrameworkFixture.hpp"
#include "framework/core/AppProfileOstraHostBuilderExtension.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "framework/core/scheduler_extensions.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

namespace Ostra::testing {
namespace {

using Strings = std::vector<std::string>;

class OstraHostBuilderTest : public FrameworkFixture {
protected:
    // Makes a new object at each call, all of them writing to the fixture's one journal, so two
    // calls with the same name give two distinct plug-ins.
    std::shared_ptr<FakePlugin> Plugin(const std::string& name, FakePlugin::Start start = FakePlugin::Start::AtOnce) {
        return std::make_shared<FakePlugin>(name, journal, start);
    }

    std::shared_ptr<Strings> journal = std::make_shared<Strings>();
};

TEST_F(OstraHostBuilderTest, ThreePluginsStartInOrderAndTheLaunchComesBeforeBuildAndRunReturns) {
    OstraHostBuilder builder = OstraFoundation::CreateHost();
    EventRecorder events(OstraFoundation::Instance());
    builder.AddPlugin(Plugin("A")).AddPlugin(Plugin("B")).AddPlugin(Plugin("C"));
    // Writes to the plug-ins' own journal, so that one comparison shows Launch coming after C.Run
    // and not just that both happened.
    OstraFoundation::Instance().Launch.Add([this] { journal->push_back("Launch"); });

    builder.BuildAndRun();

    EXPECT_EQ(*journal, (Strings{"A.Configure", "B.Configure", "C.Configure", "A.Run", "B.Run", "C.Run", "Launch"}));
    EXPECT_EQ(events.Take(), (Strings{"Launch", "EarlyResume", "Resume", "SeanceStart"}));
    EXPECT_TRUE(OstraFoundation::Instance().Started());
    EXPECT_TRUE(OstraFoundation::Instance().CompletelyReady());
}

TEST_F(OstraHostBuilderTest, AnEmptyHostLaunchesAtOnce) {
    EventRecorder events(OstraFoundation::Instance());
    OstraFoundation::CreateHost().BuildAndRun();
    EXPECT_EQ(events.Take(), (Strings{"Launch", "EarlyResume", "Resume", "SeanceStart"}));
}

TEST_F(OstraHostBuilderTest, APluginDeferringRunNextToASchedulerTaskHoldsTheLaunchAndPausesRaiseNothing) {
    OstraFoundation& foundation = OstraFoundation::Instance();
    EventRecorder events(foundation);
    const auto deferring = Plugin("B", FakePlugin::Start::Keep);
    OstraFoundation::CreateHost().AddPlugin(Plugin("A")).AddPlugin(deferring).AddPlugin(Plugin("C")).BuildAndRun();
    // The capture copies kept when the lambda is made, so this line has to follow the BuildAndRun
    // that runs B. The task is still waiting after the first three steps and has run after four
    // more.
    AddActionDelayedTask(foundation.Scheduler(), [context = deferring->kept] { context->RunNext(); }, 0.1f);

    EXPECT_TRUE(foundation.Started());
    EXPECT_FALSE(foundation.CompletelyReady());
    // Started is already true, but the launch is held, so this pause and resume raise nothing now
    // and are not made up for after the launch either.
    engine->ApplicationPause(true);
    engine->ApplicationPause(false);
    Step(3);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(journal->back(), "B.Run");

    Step(4);
    EXPECT_EQ(journal->back(), "C.Run");
    EXPECT_EQ(events.Take(), (Strings{"Launch", "EarlyResume", "Resume", "SeanceStart"}));
    engine->ApplicationPause(true);
    EXPECT_EQ(events.Take(), (Strings{"SeancePause", "Pause", "LatePause"}));
}

TEST_F(OstraHostBuilderTest, FailingPluginsAreLoggedAndTheOthersStillStart) {
    // A plug-in that throws in Configure is left out of the run, hence no B.Run in the first row.
    // One that throws in Run has already been journaled, and C still follows it.
    const struct {
        FakePlugin::Start start;
        Strings journal;
        const char* logged;
    } cases[] = {
        {FakePlugin::Start::ThrowInConfigure,
         {"A.Configure", "B.Configure", "C.Configure", "A.Run", "C.Run"},
         "B cannot configure"},
        {FakePlugin::Start::ThrowInRun, {"A.Configure", "B.Configure", "C.Configure", "A.Run", "B.Run", "C.Run"}, "B cannot start"},
        // It already asked for the next plug-in: the chain must not skip C.
        {FakePlugin::Start::ThrowAfterRunNext,
         {"A.Configure", "B.Configure", "C.Configure", "A.Run", "B.Run", "C.Run"},
         "B failed after starting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        journal->clear();
        platform::LogCapture log;
        OstraFoundation& foundation = OstraFoundation::Instance();
        int launches = 0;
        const auto token = foundation.Launch.Add([&] { ++launches; });
        // The foundation launches once per run; each case needs a host of its own over it,
        // so the chain's end is read from the launch count of this host alone.
        OstraFoundation::CreateHost().AddPlugin(Plugin("A")).AddPlugin(Plugin("B", c.start)).AddPlugin(Plugin("C")).BuildAndRun();
        EXPECT_EQ(*journal, c.journal);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, c.logged));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Plugin 'B'"));
        EXPECT_EQ(launches, 1);
        // The handler refers to launches, a local of this loop pass. Left in place, it would be
        // called by the next case's launch after that variable is gone.
        foundation.Launch.Remove(token);
    }
}

TEST_F(OstraHostBuilderTest, AddPluginRefusesNullAndTheSameObjectTwice) {
    OstraHostBuilder builder = OstraFoundation::CreateHost();
    try {
        builder.AddPlugin(nullptr);
        FAIL() << "no error";
    } catch (const platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "plugin");
    }
    const auto plugin = Plugin("Ads");
    builder.AddPlugin(plugin);
    try {
        builder.AddPlugin(plugin);
        FAIL() << "no error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Plugin 'Ads' is already registered");
    }
    // Registration compares objects, not names: a second plug-in called Ads is accepted. The count
    // of 2 also shows that the refused null and the refused repeat left nothing in the list.
    builder.AddPlugin(Plugin("Ads"));
    EXPECT_EQ(builder.Plugins().size(), 2u);
}

TEST_F(OstraHostBuilderTest, IncludeAsksTheConditionEvenWithoutAnAction) {
    OstraHostBuilder builder = OstraFoundation::CreateHost();
    int conditions = 0;
    int actions = 0;
    const IOstraHostBuilder::Action action = [&](IOstraHostBuilder&) { ++actions; };
    const auto answer = [&](bool value) {
        return [&conditions, value](IOstraHostBuilder&) {
            ++conditions;
            return value;
        };
    };
    builder.Include(action);
    builder.Include(IOstraHostBuilder::Action());
    EXPECT_EQ(actions, 1);
    // The condition is asked although there is nothing to run, so a condition with side effects
    // still has them.
    builder.Include(answer(true), IOstraHostBuilder::Action());
    EXPECT_EQ(conditions, 1);
    builder.Include(answer(false), action);
    builder.Include(answer(true), action);
    // An empty condition does not count as true: the action is skipped. The sums are three
    // conditions asked (true, false, true) and two actions, one without a condition and one after
    // the last true.
    builder.Include(IOstraHostBuilder::Condition(), action);
    EXPECT_EQ(conditions, 3);
    EXPECT_EQ(actions, 2);
}

TEST_F(OstraHostBuilderTest, ProfileStepsAskTheLoadedProfile) {
    OstraHostBuilder builder = OstraFoundation::CreateHost();
    profile->SetName("Regime");
    int actions = 0;
    const IOstraHostBuilder::Action action = [&](IOstraHostBuilder&) { ++actions; };
    using Extension = AppProfileOstraHostBuilderExtension;

    // Expected not to run, as IsFree is set to true just below. The three actions counted at the
    // end come from the second IsFree step, the matching name and the matching identifier.
    Extension::IncludeWithAppProfile(builder, [](AppProfile& asked) { return asked.IsFree; }, action);
    profile->IsFree = true;
    Extension::IncludeWithAppProfile(builder, [](AppProfile& asked) { return asked.IsFree; }, action);
    Extension::IncludeWithAppProfileName(builder, "Regime", action);
    Extension::IncludeWithAppProfileName(builder, "Other", action);
    Extension::IncludeWithAppProfileId(builder, profile->Identifier(), action);
    EXPECT_EQ(actions, 3);

    // Without a condition nothing is asked: not even a missing profile raises.
    engine->Resources().Register<Application::AppProfile>(Application::AppProfile::ASSET_PATH, nullptr);
    // Drops the profile loaded earlier; otherwise a step that did ask would still find it and the
    // null asset registered above would prove nothing.
    Application::AppProfile::ResetInstance();
    EXPECT_NO_THROW(Extension::IncludeWithAppProfile(builder, Extension::ProfileCondition(), action));
    EXPECT_EQ(actions, 3);
}

}  // namespace
}  // namespace Ostra::testing
