/*
 * Runs small scripts through the parser and the runner, then checks the returned code, the printed
 * message and what changed in the scene. Most cases go through the fixture's Run, which parses the
 * text, builds services that write into the fixture's own lists and maps, and hands the commands
 * to a new ScriptRunner. Cases that need one runner to remember something between runs, or
 * services of their own, build the runner themselves. A script that passes gives 0 and a failed
 * command 1, while a script file that cannot be read or parsed gives 2. The output stream gathers
 * the text of successive runs, so cases clear it before looking for a new message.
 */
#include "app/ScriptRunner.hpp"

#include "core/random.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"
#include "ui/controls/KButton.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KProgressBar.hpp"
#include "tests/platform/gestures/GestureTestSupport.hpp"
#include "tests/support/ScratchPath.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace app {
namespace {

using namespace platform;
using ::testing::HasSubstr;

// A scene of one button at world (100, 100) whose tap counts, and a label that shows the
// count, read through a text service of the test's own.
class ScriptRunnerTest : public test::TouchTest {
protected:
    ScriptRunnerTest() {
        SceneObject& panel = SceneObject::Create("Panel");
        SceneObject& button = SceneObject::Create("Button", &panel);
        button.transform().SetPosition({100, 100, 0});
        button.AddComponent<BoxCollider2D>().SetSize({80, 80});
        // The handler writes the count into the same map the text service reads, so an expect-text
        // right after a tap sees the new number.
        button.AddComponent<TapGesture>().StateChanged.Add([this](const GestureStateChange& change) {
            if (change.State == GestureState::Recognized) {
                texts["Panel/Label"] = std::to_string(++taps);
            }
        });
        SceneObject::Create("Label", &panel);
        // Hidden gets no entry in texts, which makes it serve two cases: an inactive object, and
        // one that exists but shows no text.
        SceneObject::Create("Hidden", &panel).SetActive(false);
        texts["Panel/Label"] = "0";
        // The line break and the quotes make this text need escapes both in a script and in a
        // printed message.
        texts["Panel/Tall"] = "Yes\nCost: \"250\"";
        SceneObject::Create("Tall", &panel);
    }

    // Every call makes a new runner, so what a runner remembers between checks, such as the sounds
    // already looked at, is lost from one call to the next. The maps, lists and output stream
    // belong to the fixture and carry over.
    int Run(const std::string& text) {
        const ParsedScript script = ParseScript(text);
        EXPECT_THAT(script.errors, ::testing::IsEmpty());
        ScriptServices services;
        services.textOf = [this](SceneObject& object) -> std::optional<std::string> {
            // The object's address is tried first because siblings of one name share a path, and
            // the map of paths could hold just one text for all of them.
            if (const auto own = objectTexts.find(&object); own != objectTexts.end()) {
                return own->second;
            }
            // The key holds at most two names, the parent's and the object's own, so a Label under
            // Panel is "Panel/Label" however deep Panel itself lies.
            const std::string path =
                object.Parent() ? object.Parent()->Name() + "/" + object.Name() : object.Name();
            const auto found = texts.find(path);
            // An empty optional says the object shows no text at all, which the runner reports
            // differently from a text that does not match.
            return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        services.screenshot = [this](const std::string& path) {
            shots.push_back(path);
            return std::string();
        };
        // The prefix keeps the two kinds of picture apart in one list, which also records the
        // order they were asked for.
        services.textlessScreenshot = [this](const std::string& path) {
            shots.push_back("textless " + path);
            return std::string();
        };
        services.seed = [this](std::uint64_t seed) { seeds.push_back(seed); };
        services.seedDeal = [this](std::uint64_t seed) { dealSeeds.push_back(seed); };
        // The service stays unset unless a case gives an answer, because the runner treats a
        // missing sight check as a run that draws no frames.
        if (sight) {
            services.sight = [this](SceneObject& object) { return sight(object); };
        }
        return ScriptRunner(engine, services, out).Run(script.commands);
    }

    // The printed part is looked for as a substring, so a case may give the whole message with its
    // line number or just the end that matters.
    struct Failure {
        const char* script;
        const char* printed;
    };
    // Each script fails, printing its message.
    void ExpectEachFails(std::initializer_list<Failure> failures) {
        for (const Failure& failure : failures) {
            // Clearing first keeps a message left by the script before from satisfying this one's
            // check.
            out.str("");
            EXPECT_EQ(Run(failure.script), 1) << failure.script;
            EXPECT_THAT(out.str(), HasSubstr(failure.printed));
        }
    }

    // Raised by the button's handler alone, so a count still at 0 proves that no tap command got
    // through.
    int taps = 0;
    // Keyed by "Parent/Name", the form the text service builds.
    std::map<std::string, std::string> texts;
    // Texts for objects whose path is shared with a sibling. The keys are plain addresses and own
    // nothing.
    std::map<const SceneObject*, std::string> objectTexts;
    std::function<Sight(SceneObject&)> sight;
    std::vector<std::string> shots;
    std::vector<std::uint64_t> seeds;
    std::vector<std::uint64_t> dealSeeds;
    std::ostringstream out;
};

// The label reaches 3 by three routes: a tap at a point, a tap on a named object, and a press,
// move and release inside the button. The line after quit would fail if it were read, so a result
// of 0 also shows that quit ends the run as a pass.
TEST_F(ScriptRunnerTest, TapsCheckTextsAndStopsAtQuit) {
    EXPECT_EQ(Run("frames 2\n"
                  "tap 100 100\n"
                  "expect-text Panel/Label \"1\"\n"
                  "tap-object Panel/Button\n"
                  "press 90 90\nmove 95 95\nrelease\n"
                  "expect-text Panel/Label \"3\"\n"
                  "seed 42\n"
                  "seed-deal 9\n"
                  "screenshot done.png\n"
                  "golden done.png\n"
                  "expect-active Panel/Button\n"
                  "expect-text Panel/Tall \"Yes\\nCost: \\\"250\\\"\"\n"
                  "quit\n"
                  "expect-text Panel/Label \"never read\"\n"),
              0)
        << out.str();
    EXPECT_EQ(taps, 3);
    // The golden command asks for the textless picture, the screenshot command for the ordinary
    // one, each with the path from the script.
    EXPECT_THAT(shots, ::testing::ElementsAre("done.png", "textless done.png"));
    EXPECT_THAT(seeds, ::testing::ElementsAre(42u));
    EXPECT_THAT(dealSeeds, ::testing::ElementsAre(9u));
    // In order: 2 for the frames command, 2 for the tap, 2 for the tap on the object, and one each
    // for press, move and release. The checks, seeds and pictures add no frame, which makes 9.
    EXPECT_EQ(engine.Time().FrameCount(), 2 + 2 + 2 + 3);
}

TEST_F(ScriptRunnerTest, TapsGoThroughTheSameSwitchAsAPlayersTouches) {
    // With the mouse source off the tap command itself still passes; it just has no effect, so the
    // label keeps its "0".
    mouse.SetEnabled(false);
    EXPECT_EQ(Run("tap 100 100\nexpect-text Panel/Label \"0\"\n"), 0) << out.str();
    mouse.SetEnabled(true);
    // The button is 80 wide around (100, 100), so (300, 300) lies far outside it.
    EXPECT_EQ(Run("tap 300 300\nexpect-text Panel/Label \"0\"\n"), 0) << "a miss taps nothing";
}

TEST_F(ScriptRunnerTest, AFailedExpectationSaysWhatWasFoundAndStops) {
    ExpectEachFails({
        {"frames 1\nexpect-text Panel/Label \"5\"\ntap 100 100",
         "line 2: expect-text Panel/Label: expected \"5\", found \"0\""},
        {"expect-text Panel/Missing \"5\"",
         "line 1: expect-text Panel/Missing: expected \"5\", found no such object"},
        {"expect-text Panel/Hidden \"5\"", "found an object that shows no text"},
        {"expect-text Panel/Tall \"1\"", "expected \"1\", found \"Yes\\nCost: \\\"250\\\"\""},
        {"expect-active Panel/Hidden",
         "line 1: expect-active Panel/Hidden: expected an active object, found it inactive"},
        {"expect-active Nowhere", "found no such object"},
        {"tap-object Panel/Hidden", "tap-object Panel/Hidden: the object is inactive"},
    });
    // The first script has a tap right after its failing check; had it run, the count would be 1.
    EXPECT_EQ(taps, 0) << "nothing runs after a failure";
}

// Errors, exceptions and missing assets fail the strict check; other warnings and news do
// not, and everything still reaches the log.
TEST_F(ScriptRunnerTest, ACleanLogRefusesErrorsAndMissingAssetsOnly) {
    const LogCapture capture;
    Log::Info("started");
    EXPECT_EQ(Run("expect-clean-log\n"), 0) << "what came before the run is not the run's";
    // The check stands twice, with a frame between, so a pass also shows that one check leaves the
    // next able to pass.
    const ParsedScript script = ParseScript("expect-clean-log\nframes 1\nexpect-clean-log\n");
    // The runner is built before anything below is logged and is kept for both runs, so these
    // entries fall within what it watches.
    ScriptRunner runner(engine, {}, out);
    Log::Warning("a slow frame");
    Log::Info("saved");
    EXPECT_EQ(runner.Run(script.commands), 0) << out.str();
    // A missing asset is printed as a warning, yet it counts as a fault where the slow frame did
    // not. With the error after it that makes the 2 faults reported.
    Log::MissingAsset("no text for the key \"Menu.Play\"");
    Log::Error("cannot open the save");
    EXPECT_EQ(runner.Run(script.commands), 1);
    EXPECT_THAT(out.str(), HasSubstr("line 1: expect-clean-log: expected nothing wrong, found 2 faults logged"));
    EXPECT_THAT(out.str(), HasSubstr("warning: Missing asset: no text for the key \"Menu.Play\""));
    EXPECT_THAT(out.str(), HasSubstr("error: cannot open the save"));
    // The runner's watching must not swallow entries: the capture set up at the start still
    // receives the error.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot open the save"));
}

TEST_F(ScriptRunnerTest, PrintTreeListsTheNamesBelowAnObject) {
    EXPECT_EQ(Run("print-tree Panel\n"), 0);
    // Each level is indented by two spaces, and an inactive child is listed and marked, not left
    // out. No index is printed, as these names are unique among their siblings.
    EXPECT_THAT(out.str(), HasSubstr("Panel\n  Button\n  Label\n  Hidden (inactive)\n"));
    out.str("");
    EXPECT_EQ(Run("print-tree Panel/Nowhere\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("print-tree Panel/Nowhere: no such object"));
}

// Siblings that share a name are told apart by an index; a path's root may be indexed too
// (every scene's root shares one name).
TEST_F(ScriptRunnerTest, IndexedPathsReachEverySiblingOfAName) {
    SceneObject& row = SceneObject::Create("Row");
    for (const char* text : {"first", "second", "third"}) {
        // All three tiles have the path "Row/Tile", so their texts have to be stored by address.
        objectTexts[&SceneObject::Create("Tile", &row)] = text;
    }
    // A second root of the same name, inactive and without children, gives the script a Row[1] to
    // find and a Row[1]/Tile that does not exist.
    SceneObject::Create("Row").SetActive(false);
    // Indexes start at 0, and a name without one means the first sibling, so Tile and Tile[0] both
    // read "first". With three tiles, Tile[3] is one past the end and counts as absent.
    EXPECT_EQ(Run("expect-text Row/Tile \"first\"\n"
                  "expect-text Row/Tile[0] \"first\"\n"
                  "expect-text Row/Tile[2] \"third\"\n"
                  "expect-text Row[0]/Tile[1] \"second\"\n"
                  "expect-inactive Row[1]\n"
                  "expect-absent Row/Tile[3]\n"
                  "expect-absent Row[1]/Tile\n"
                  "expect-absent Panel/Hidden/Anything\n"),
              0)
        << out.str();
    out.str("");
    // The number after the path limits the depth: 1 prints the object and its children. Here the
    // indexes are shown, because the names repeat.
    EXPECT_EQ(Run("print-tree Row 1\n"), 0);
    EXPECT_THAT(out.str(), HasSubstr("Row[0]\n  Tile[0]\n  Tile[1]\n  Tile[2]\n"));
    out.str("");
    EXPECT_EQ(Run("print-tree Panel 0\n"), 0);
    // The whole output is compared, since a substring check would also accept a tree with children
    // below Panel.
    EXPECT_EQ(out.str(), "Panel\n") << "depth 0 is the object alone";
}

TEST_F(ScriptRunnerTest, NegativeChecksSayWhatTheyFound) {
    // Inactive and absent are kept strictly apart. An object that does not exist fails
    // expect-inactive, and an inactive one fails expect-absent because it is still in the scene.
    ExpectEachFails({
        {"expect-inactive Panel/Button",
         "line 1: expect-inactive Panel/Button: expected an inactive object, found it active"},
        {"expect-inactive Panel/Nowhere",
         "line 1: expect-inactive Panel/Nowhere: expected an inactive object, found no such object"},
        {"expect-absent Panel/Hidden", "line 1: expect-absent Panel/Hidden: expected no such object, found one"},
        {"expect-absent Panel/Label[0]", "expected no such object, found one"},
    });
}

// The hand points inside the rectangle of what the object draws, a 60 x 60 square.
TEST_F(ScriptRunnerTest, TheHandCheckComparesWhereItPointsWithTheObjectsRectangle) {
    SceneObject& target = SceneObject::Create("Target", &root);
    target.transform().SetPosition({200, 200, 0});
    auto mesh = std::make_shared<Mesh>();
    // The corners run from the object's origin to (60, 60), so at position (200, 200) the
    // rectangle reaches (260, 260), the bounds named in the message below.
    mesh->SetVertices({{0, 0, 0}, {0, 60, 0}, {60, 60, 0}, {60, 0, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    target.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    target.AddComponent<MeshRenderer>();
    EXPECT_EQ(Run("expect-hand-over Root/Target\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("line 1: expect-hand-over Root/Target: expected the tutorial's hand over it, "
                                     "found no hand shown"));
    // Setting the scale to one after ShowHand keeps the tested point from depending on the size
    // the hand has when it is first shown.
    const auto show = [](Vector3 at) {
        Alpha::TutorialHand::ShowHand(at, 0, false);
        Alpha::TutorialHand::Instance()->transform().SetLocalScale({1, 1, 1});
    };
    // Both coordinates lie between 200 and 260, so this point is inside.
    show({230, 250, 0});
    out.str("");
    EXPECT_EQ(Run("expect-hand-over Root/Target\n"), 0) << out.str();
    // Only y has changed, and 300 is beyond 260, so one coordinate outside is enough to fail.
    show({230, 300, 0});
    EXPECT_EQ(Run("expect-hand-over Root/Target\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("found it pointing at (230, 300), outside (200, 200) to (260, 260)"));
    out.str("");
    // Label has no mesh, so there is no rectangle to compare the hand with, and that is reported
    // instead of a miss.
    EXPECT_EQ(Run("expect-hand-over Panel/Label\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("found an object that draws nothing on the screen"));
    // The glide starts at (0, 0), outside the target, and ends at (240, 210), inside it. The check
    // passes without waiting for the hand to arrive.
    Alpha::TutorialHand::ShowHand({0, 0, 0}, {240, 210, 0}, 0, false);
    out.str("");
    EXPECT_EQ(Run("expect-hand-over Root/Target\n"), 0) << "a glide's end counts: " << out.str();
    Alpha::TutorialHand::SetCovered(true);
    EXPECT_EQ(Run("expect-hand-over Root/Target\n"), 1) << "a covered hand is not shown";
}

// The answers of the program's sight check, read back as passes and failures.
TEST_F(ScriptRunnerTest, VisibleAndHiddenFollowTheSightCheck) {
    // The sight function is not set yet, so this run has no sight service and cannot confirm that
    // even an active button is visible.
    EXPECT_EQ(Run("expect-visible Panel/Button\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("line 1: expect-visible Panel/Button: expected it drawn on the screen, found no "
                                     "picture to look at: this run draws no frames"));
    std::map<std::string, Sight> sights = {{"Button", Sight::Shown},
                                           {"Label", Sight::NotDrawn},
                                           {"Hidden", Sight::Inactive},
                                           {"Panel", Sight::UnderDialog}};
    // The map is looked up by name with at(), which throws for a name not listed, so an object
    // added to these scripts needs an entry. Panel/Nowhere needs none, as there is no object to
    // ask about.
    sight = [&sights](SceneObject& object) { return sights.at(object.Name()); };
    out.str("");
    // Every answer but Shown passes as hidden, and so does an object that does not exist, unlike
    // with expect-inactive.
    EXPECT_EQ(Run("expect-visible Panel/Button\n"
                  "expect-hidden Panel/Label\n"
                  "expect-hidden Panel/Hidden\n"
                  "expect-hidden Panel\n"
                  "expect-hidden Panel/Nowhere\n"),
              0)
        << out.str();
    // The same answers read the other way: each reason for not being seen has its own wording, so
    // a failed script tells a covered object from an inactive one.
    ExpectEachFails({
        {"expect-hidden Panel/Button",
         "line 1: expect-hidden Panel/Button: expected it not drawn on the screen, found it drawn"},
        {"expect-visible Panel/Label", "found no pixel of it on the screen (outside it, transparent or covered)"},
        {"expect-visible Panel/Hidden", "found it inactive"},
        {"expect-visible Panel", "found it under an open dialog's layer"},
        {"expect-visible Panel/Nowhere", "found no such object"},
    });
}

TEST_F(ScriptRunnerTest, ControlStatesAreReadAsTheToolkitKeepsThem) {
    SceneObject& controls = SceneObject::Create("Controls");
    auto& button = SceneObject::Create("Ok", &controls).AddComponent<Alpha::KButton>();
    // The sprite check compares the sprite's name, here the one handed to Load.
    SceneObject::Create("Star", &controls).AddComponent<Alpha::KSprite>().Load("Atlases/NoSuchAtlas", "Star");
    SceneObject& barObject = SceneObject::Create("Bar", &controls);
    barObject.AddComponent<Alpha::KProgressBar>().SetValue(0.25f);
    auto& counter = SceneObject::Create("Coins", &controls).AddComponent<Alpha::KCounterText>();
    counter.SetValue(250);
    EXPECT_EQ(Run("expect-enabled Controls/Ok\n"
                  "expect-sprite Controls/Star Star\n"
                  "expect-value Controls/Bar 0.25\n"
                  "expect-value Controls/Coins 250\n"),
              0)
        << out.str();
    button.SetState(Alpha::KButton::States::Disabled());
    // This starts a count from 250 down to 50; it takes game time, so the number shown and the
    // number aimed at differ for a while.
    counter.ChangeValue(50);
    // The one frame here lasts 0.25 s and moves the counter halfway, from 250 to 150.
    EXPECT_EQ(Run("expect-disabled Controls/Ok\nframes 1\n"), 0) << out.str();
    // No script in this list runs a frame, so the counter still stands at 150 when its turn comes.
    // A counter on the move fails even when the script names the number it is heading for.
    ExpectEachFails({
        {"expect-enabled Controls/Ok", "line 1: expect-enabled Controls/Ok: expected an enabled button, found it disabled"},
        {"expect-disabled Controls/Star", "expected a disabled button, found an object that holds no button"},
        {"expect-sprite Controls/Star Moon", "line 1: expect-sprite Controls/Star: expected the sprite \"Moon\", found \"Star\""},
        {"expect-sprite Controls/Ok Star", "found an object that draws no atlas sprite"},
        {"expect-value Controls/Bar 0.3", "line 1: expect-value Controls/Bar: expected 0.3, found 0.25"},
        {"expect-value Controls/Coins 50", "expected 50, found 150 counting to 50"},
        {"expect-value Controls/Ok 1", "found an object that shows no number (a progress bar, counter or counting text)"},
    });
    out.str("");
    // One second is four more frames, enough for the counter to finish, after which the same check
    // passes.
    EXPECT_EQ(Run("wait 1\nexpect-value Controls/Coins 50\n"), 0) << "at rest: " << out.str();
}

// Each check looks at what started since the one before, by the clip's path or last name.
TEST_F(ScriptRunnerTest, ASoundCheckSeesTheClipsStartedSinceTheLastOne) {
    auto& source = root.AddComponent<AudioSource>();
    const ParsedScript script = ParseScript("expect-sound ui_click\nexpect-sound Audio/SFX/ui_click\n");
    // One runner serves the whole case because it remembers which sounds earlier checks have
    // covered. It is built before the first clip is played.
    ScriptRunner runner(engine, {}, out);
    source.PlayOneShot(test::Clip("Audio/SFX/ui_bell", 0.1f));
    source.PlayOneShot(test::Clip("Audio/SFX/ui_click", 0.1f));
    // The commands are run one at a time so that clips can be played between them; each keeps its
    // line number from the script. This check uses up both clips, so the click cannot satisfy the
    // next one.
    EXPECT_EQ(runner.Run({script.commands[0]}), 0) << out.str();
    EXPECT_EQ(runner.Run({script.commands[1]}), 1);
    EXPECT_THAT(out.str(), HasSubstr("line 2: expect-sound Audio/SFX/ui_click: expected it started since the last "
                                     "check, found no clip started"));
    // Now a clip has started, but not the one expected, and the message names it in place of "no
    // clip started".
    source.PlayOneShot(test::Clip("Audio/SFX/ui_bell", 0.1f));
    out.str("");
    EXPECT_EQ(runner.Run({script.commands[1]}), 1);
    EXPECT_THAT(out.str(), HasSubstr("found Audio/SFX/ui_bell started"));
}

// A day of 0.25 s frames is 345,600 of them; a longer run is refused before any frame.
TEST_F(ScriptRunnerTest, FramesBeyondADayOfGameTimeAreRefused) {
    // 86,400 seconds at four frames each give 345,600, so the first count is one too many. The
    // second is the largest signed 32-bit number, far over the limit.
    for (const char* count : {"345601", "2147483647"}) {
        out.str("");
        EXPECT_EQ(Run("frames " + std::string(count) + "\n"), 1) << count;
        EXPECT_THAT(out.str(), HasSubstr("line 1: 'frames " + std::string(count) +
                                         "' is more than a day of game time: at most 345600 frames"));
        // Refused outright, not cut short at the limit: the frame count stays 0 through both
        // rounds.
        EXPECT_EQ(engine.Time().FrameCount(), 0);
    }
}

TEST_F(ScriptRunnerTest, WaitRunsFramesForTheGameTimeAndBackPressesEscape) {
    // The keyboard is shared by the whole process, so keys left from elsewhere are cleared first.
    Keyboard::Instance().Reset();
    bool backSeen = false;
    SceneObject::Create("Back").AddComponent<test::Recorder>(log, "back").On("Update", [&](test::Recorder&) {
        // A key counts as going down for a single frame, so the flag stays true once it has been
        // seen.
        backSeen = backSeen || Keyboard::Instance().GetKeyDown(KeyCode::Escape);
    });
    EXPECT_EQ(Run("wait 0.6\n"), 0);
    // 0.6 / 0.25 is 2.4, rounded up to whole frames so that at least the asked time passes.
    EXPECT_EQ(engine.Time().FrameCount(), 3) << "0.6 s of 0.25 s frames";
    EXPECT_FALSE(backSeen);
    EXPECT_EQ(Run("back\n"), 0);
    EXPECT_TRUE(backSeen);
    // The command also lets go of the key, so Escape is not still held for whatever the script
    // does next.
    EXPECT_FALSE(Keyboard::Instance().GetKey(KeyCode::Escape));
}

TEST_F(ScriptRunnerTest, WithoutAMouseSourceInputCommandsFail) {
    // The mouse source goes with the root. The tap must then fail with a message, since a silent
    // pass would hide that no input reached the scene.
    DestroyImmediate(&root);
    EXPECT_EQ(Run("tap 1 1\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("line 1: no mouse input source in the scene to drive"));
}

TEST_F(ScriptRunnerTest, DefaultSeedReseedsTheSharedGeneratorAndTheEngineSource) {
    // Seeds without a seed service, which leaves the work to the runner's default, then takes two
    // numbers from each generator. If either were not reseeded, it would go on with its sequence
    // and the two calls would very likely differ.
    const auto draws = [this] {
        const ParsedScript script = ParseScript("seed 7\n");
        ScriptRunner(engine, {}, out).Run(script.commands);
        return std::vector<int>{Alpha::Help::Random().Next(1000), Alpha::Help::Random().Next(1000),
                                platform::Random::Range(0, 1000), platform::Random::Range(0, 1000)};
    };
    EXPECT_EQ(draws(), draws());
    // The generator is shared beyond this case, so the seeded one is taken out again at the end.
    Alpha::Help::SetRandom(nullptr);
}

TEST_F(ScriptRunnerTest, ClockMovesTheSetClockForwardAndNeverBack) {
    GameClock clock(*GameClock::ParseLocal("2021-03-10 14:00:00"));
    ScriptServices services;
    services.clock = &clock;
    // The services are captured by reference, so changing the clock pointer further down takes
    // effect in the next call.
    const auto run = [&](const std::string& text) {
        return ScriptRunner(engine, services, out).Run(ParseScript(text).commands);
    };
    // A plus sign adds seconds and a quoted time sets the clock. From 14:00:00 it goes to
    // 14:01:00, then to 03:59:59 the next day, and one more second carries it to 04:00:00.
    EXPECT_EQ(run("clock +60\nclock \"2021-03-11 03:59:59\"\nclock +1\n"), 0);
    EXPECT_EQ(GameClock::FormatLocal(clock.LocalNowTicks()), "2021-03-11 04:00:00");
    EXPECT_EQ(engine.Time().FrameCount(), 0) << "the clock moves without a frame";

    EXPECT_EQ(run("frames 1\nclock \"2021-03-11 03:00:00\"\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("line 2: the clock moves only forward: it reads 2021-03-11 04:00:00, later "
                                     "than 2021-03-11 03:00:00"));
    out.str("");
    // A clock built without a start time follows the system's, which a script cannot move, even
    // forward.
    GameClock system;
    services.clock = &system;
    EXPECT_EQ(run("clock +60\n"), 1);
    EXPECT_THAT(out.str(), HasSubstr("line 1: 'clock' needs the set clock of a headless run: this run reads the "
                                     "system clock"));
}

TEST_F(ScriptRunnerTest, ScriptFilesWithBadLinesAreNotRun) {
    const Testing::ScratchPath scratch("bad_script", ".txt");
    const std::string path = scratch.String();
    {
        // The inner block closes the stream, so the text is on disk before the script is read
        // back.
        std::ofstream file(path);
        file << "tap 100 100\nfly away\nframes x\n";
    }
    // Both bad lines are reported in one go, each with the file's path and line number. The first
    // line is a valid tap, yet it is not run either, as the tap count below shows.
    EXPECT_EQ(RunScriptFile(path, engine, {}, out), 2);
    EXPECT_THAT(out.str(), HasSubstr(path + ":2: unknown command 'fly'"));
    EXPECT_THAT(out.str(), HasSubstr(path + ":3: 'frames' takes a whole number of frames"));
    EXPECT_EQ(taps, 0);
    // A file that cannot be opened gives the same code as a bad script, apart from the 1 of a
    // failed command.
    EXPECT_EQ(RunScriptFile(path + ".missing", engine, {}, out), 2);
    EXPECT_THAT(out.str(), HasSubstr("cannot read the script"));
}

}  // namespace
}  // namespace app
