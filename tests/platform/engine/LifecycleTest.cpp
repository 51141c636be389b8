/*
 * Pins down the order in which an engine calls component hooks. Recorders write each hook they
 * receive into the fixture's log; a test builds a tree, often clears the log of the creation
 * entries, steps some frames and compares what was logged. Actions attached to a hook change the
 * tree in the middle of a walk, by adding, activating, destroying or quitting, which is where the
 * order is easiest to break. Weak handles tell whether an object is gone, since a plain reference
 * cannot be asked after that. The log is held by reference and must outlive the engine, whose
 * shutdown still runs hooks.
 */
#include "platform/engine/Engine.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Records the one per-frame hook it has.
class LateOnly : public Component {
public:
    // The log is kept by reference, so it has to outlive the component.
    LateOnly(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

protected:
    void LateUpdate() override { _log.push_back(_tag + ".LateUpdate"); }

private:
    std::vector<std::string>& _log;
    std::string _tag;
};

// Its LateUpdate is the one it inherits.
class LateOnlyKin final : public LateOnly {
public:
    using LateOnly::LateOnly;
};

// Has no hooks of its own; placed between other components to show that the walks pass over it
// without losing their order.
class Hookless final : public Component {};

class LifecycleTest : public EngineTest {
protected:
    // Awake, and OnEnable if the object is active, have already been logged when this returns, so
    // tests that care only for later hooks clear the log after it.
    Recorder& Add(SceneObject& object, const std::string& tag,
                  std::map<std::string, Recorder::Action> actions = {}) {
        return object.AddComponent<Recorder>(log, tag, std::move(actions));
    }
};

TEST_F(LifecycleTest, CreationRunsInsideAddAndStartPrecedesTheFirstUpdate) {
    SceneObject& object = SceneObject::Create("A");
    Add(object, "a");
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));

    log.clear();
    // The second frame shows that Start comes once, while the per-frame hooks repeat.
    Frames(2);
    EXPECT_THAT(log, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.OnEndOfFrame", "a.Update",
                                 "a.LateUpdate", "a.OnEndOfFrame"));
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectIsCreatedAtOnceAndStartsWhenActivated) {
    SceneObject& object = SceneObject::Create("A");
    object.SetActive(false);
    Add(object, "a");
    Frames(1);
    // Awake does not wait for activation; OnEnable and Start do.
    EXPECT_THAT(log, ElementsAre("a.Awake"));

    object.SetActive(true);
    Frames(1);
    EXPECT_THAT(Only(log, {"OnEnable", "Start", "Update"}), ElementsAre("a.OnEnable", "a.Start", "a.Update"));
}

TEST_F(LifecycleTest, AComponentAddedDuringStartStartsInTheSamePassBeforeAnyUpdate) {
    SceneObject& object = SceneObject::Create("A");
    // The recorder logs a hook before running its action, so "a.Start" precedes "b.Awake". The
    // start pass then goes on to the newcomer before the first Update.
    Add(object, "a", {{"Start", [this](Recorder& self) { Add(self.Object(), "b"); }}});
    Frames(1);
    EXPECT_THAT(Only(log, {"Awake", "Start", "Update"}),
                ElementsAre("a.Awake", "a.Start", "b.Awake", "b.Start", "a.Update", "b.Update"));
}

// A component is changed to be due to start after a frame whose start pass found none due.
TEST_F(LifecycleTest, AComponentMadeDueToStartAfterAPassThatStartedNoneStartsInTheNextFrame) {
    // Each case is split in two so that frames can run between the setup and the change. The
    // returned function refers to objects under the root, so it may be called only while the root
    // lives.
    struct Case {
        const char* what;
        // Adds "x" not yet due to start; answers what makes it due.
        std::function<std::function<void()>(SceneObject& root)> prepare;
    };
    const std::vector<Case> cases{
        {"its object activated",
         [this](SceneObject& root) {
             SceneObject& object = SceneObject::Create("X", &root);
             object.SetActive(false);
             Add(object, "x");
             return std::function<void()>([&object] { object.SetActive(true); });
         }},
        {"its parent activated",
         [this](SceneObject& root) {
             SceneObject& parent = SceneObject::Create("P", &root);
             parent.SetActive(false);
             Add(SceneObject::Create("X", &parent), "x");
             return std::function<void()>([&parent] { parent.SetActive(true); });
         }},
        {"it enabled",
         [this](SceneObject& root) {
             Recorder& x = Add(SceneObject::Create("X", &root), "x");
             // "x" was added enabled and has had its OnEnable, but is disabled before any frame
             // could start it.
             x.SetEnabled(false);
             return std::function<void()>([&x] { x.SetEnabled(true); });
         }},
        {"its object moved under an active one",
         [this](SceneObject& root) {
             SceneObject& parent = SceneObject::Create("P", &root);
             parent.SetActive(false);
             SceneObject& object = SceneObject::Create("X", &parent);
             Add(object, "x");
             // The object's own flag was on all along; only the inactive parent held it back, so
             // the move alone makes it due.
             return std::function<void()>([&object, &root] { object.SetParent(&root); });
         }},
    };
    for (const Case& c : cases) {
        SceneObject& root = SceneObject::Create("Root");
        Add(root, "r");
        const std::function<void()> makeDue = c.prepare(root);
        // The first frame starts "r" and the second finds nothing to start. Were the engine to
        // remember that nothing is due, the change below would have to undo it.
        Frames(2);
        log.clear();
        makeDue();
        Frames(1);
        EXPECT_THAT(Only(log, {"Start"}), ElementsAre("x.Start")) << c.what;
        // Takes the whole case's tree away, so that the next case begins with none; the log is
        // then cleared of what the destruction wrote.
        DestroyImmediate(&root);
        log.clear();
    }
}

TEST_F(LifecycleTest, EachPerFrameHookReachesTheComponentsThatHaveItInWalkOrderFrameAfterFrame) {
    SceneObject& object = SceneObject::Create("A");
    Add(object, "a");
    object.AddComponent<Hookless>();
    object.AddComponent<LateOnly>(log, "l");
    object.AddComponent<LateOnlyKin>(log, "k");
    SceneObject& child = SceneObject::Create("C", &object);
    child.AddComponent<Hookless>();
    Add(child, "b");
    // A hook goes through the whole tree before the next hook begins. Within it, an object's
    // components come in the order they were added, then its children. "k" is reached although it
    // only inherits LateUpdate.
    const std::vector<std::string> frame{"a.Update",     "b.Update",        "a.LateUpdate",   "l.LateUpdate",
                                         "k.LateUpdate", "b.LateUpdate",    "a.OnEndOfFrame", "b.OnEndOfFrame"};
    // Repeated because the first frame also starts components; the order has to be the same once
    // nothing is left to start.
    for (int i = 0; i < 3; ++i) {
        log.clear();
        Frames(1);
        EXPECT_EQ(Only(log, {"Update", "LateUpdate", "OnEndOfFrame"}), frame) << "frame " << i;
    }
    // A component added among them is reached in its place once started.
    object.AddComponent<LateOnly>(log, "m");
    // This frame gives "m" its Start; the next is the one compared. "m" was added last, yet comes
    // before "b", because the object's own components precede its child's.
    Frames(1);
    log.clear();
    Frames(1);
    EXPECT_THAT(Only(log, {"LateUpdate"}),
                ElementsAre("a.LateUpdate", "l.LateUpdate", "k.LateUpdate", "m.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateIsFirstUpdatedInTheNextFrame) {
    SceneObject& object = SceneObject::Create("A");
    bool added = false;
    Add(object, "a", {{"Update", [&](Recorder& self) {
                           // Update comes every frame, so the flag keeps "a" from adding another
                           // "b" in the second one.
                           if (!added) {
                               added = true;
                               Add(self.Object(), "b");
                           }
                       }}});
    Frames(1);
    EXPECT_THAT(Only(log, {"Start", "Update", "LateUpdate", "OnEndOfFrame"}),
                ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.OnEndOfFrame"))
        << "no per-frame hook reaches a component before its Start";
    // In the next frame "b" starts before "a" is updated: starts are a pass of their own ahead of
    // all updates.
    log.clear();
    Frames(1);
    EXPECT_THAT(Only(log, {"Start", "Update", "LateUpdate"}),
                ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, AnObjectActivatedDuringUpdateGetsNoLateUpdateBeforeItsStart) {
    SceneObject& sleeper = SceneObject::Create("Sleeper");
    sleeper.SetActive(false);
    Add(sleeper, "s");
    SceneObject& waker = SceneObject::Create("Waker");
    // The sleeper stands before the waker in the walk and is active by the time of LateUpdate, but
    // it has missed this frame's start pass and so has to sit out the rest of the frame.
    Add(waker, "w", {{"Update", [&](Recorder&) { sleeper.SetActive(true); }}});
    Frames(1);
    EXPECT_THAT(Only(log, {"Start", "LateUpdate", "OnEndOfFrame"}),
                ElementsAre("w.Start", "w.LateUpdate", "w.OnEndOfFrame"));
    log.clear();
    Frames(1);
    EXPECT_THAT(Only(log, {"Start", "LateUpdate"}), ElementsAre("s.Start", "s.LateUpdate", "w.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysItsChildrenFirstAtTheEndOfTheFrame) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    SceneObject& grandchild = SceneObject::Create("G", &child);
    SceneObject& sibling = SceneObject::Create("S", &parent);
    Add(parent, "p1");
    Add(parent, "p2");
    Add(child, "c");
    Add(grandchild, "g");
    Add(sibling, "s");
    // The handles read as false once their objects are destroyed, while the references above must
    // not be used then.
    WeakHandle<SceneObject> handles[] = {parent, child, grandchild, sibling};
    Frames(1);
    log.clear();

    Destroy(&parent);
    EXPECT_TRUE(handles[0]) << "a deferred destroy waits for the end of the frame";
    Frames(1);
    // The deepest object goes first and siblings go in order, so "g" precedes "c", "s" follows,
    // and the parent's own components come last. Each component gets OnDisable directly before its
    // OnDestroy.
    EXPECT_THAT(Only(log, {"OnDisable", "OnDestroy"}),
                ElementsAre("g.OnDisable", "g.OnDestroy", "c.OnDisable", "c.OnDestroy", "s.OnDisable",
                            "s.OnDestroy", "p1.OnDisable", "p1.OnDestroy", "p2.OnDisable", "p2.OnDestroy"));
    EXPECT_EQ(Only(log, {"OnEndOfFrame"}).size(), 5u) << "everything still ran its frame before going";
    for (const auto& handle : handles) {
        EXPECT_FALSE(handle);
    }
    EXPECT_EQ(engine.Scenes().ActiveScene()->RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterADelayWaitsForScaledTime) {
    SceneObject& object = SceneObject::Create("A");
    WeakHandle<SceneObject> handle = object;
    // With frames of 0.25 s at the normal time scale, 0.25 s have passed after the first frame and
    // the object stays; after the second it is 0.5 s and the object goes.
    Destroy(&object, 0.5f);
    Frames(1);
    EXPECT_TRUE(handle);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, AnObjectMayDestroyItselfOrItsParentFromAHook) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    SceneObject& after = SceneObject::Create("After");
    Add(parent, "p");
    // The immediate destroy takes away the child whose component is running as well as the parent,
    // so the walk loses two levels of the tree it stands in.
    Add(child, "c1", {{"Update", [](Recorder& self) { DestroyImmediate(self.Object().Parent()); }}});
    Add(child, "c2");
    Add(after, "after");
    WeakHandle<SceneObject> parentHandle = parent;
    Frames(1);

    EXPECT_FALSE(parentHandle);
    // c2 was destroyed before its Update came; the walk goes on with the next object.
    EXPECT_THAT(
        Only(log, {"Update", "OnDestroy"}),
        ElementsAre("p.Update", "c1.Update", "c1.OnDestroy", "c2.OnDestroy", "p.OnDestroy", "after.Update"));
}

TEST_F(LifecycleTest, AComponentDestroyingItsOwnObjectInUpdateStopsItsFurtherHooks) {
    SceneObject& object = SceneObject::Create("A");
    // "b" would be updated next, but is destroyed with the object first. The second frame shows
    // that neither is reached again.
    Add(object, "a", {{"Update", [](Recorder& self) { DestroyImmediate(&self.Object()); }}});
    Add(object, "b");
    Frames(2);
    EXPECT_THAT(Only(log, {"Update", "LateUpdate", "OnDestroy"}),
                ElementsAre("a.Update", "a.OnDestroy", "b.OnDestroy"));
}

TEST_F(LifecycleTest, AChildDestroyingItsParentFromOnDestroyIsSafe) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    Add(parent, "p");
    // The child is already being destroyed when its hook destroys the parent, which would destroy
    // its children in turn. Each OnDestroy must still come just once.
    Add(child, "c", {{"OnDestroy", [](Recorder& self) { DestroyImmediate(self.Object().Parent()); }}});
    WeakHandle<SceneObject> parentHandle = parent;
    DestroyImmediate(&child);
    Frames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_THAT(Only(log, {"OnDestroy"}), ElementsAre("c.OnDestroy", "p.OnDestroy"));
}

TEST_F(LifecycleTest, ActivationAndEnablingRunOnEnableAndOnDisable) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    SceneObject& hidden = SceneObject::Create("H", &parent);
    // Switched off by its own flag, so turning the parent off and on must leave "h" silent both
    // times.
    hidden.SetActive(false);
    Recorder& p = Add(parent, "p");
    Add(child, "c");
    Add(hidden, "h");
    log.clear();

    parent.SetActive(false);
    // Switching off goes from the parent down to the child, unlike destruction, which takes
    // children first.
    EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable"));
    log.clear();
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("p.OnEnable", "c.OnEnable"));
    log.clear();

    // Disabling a component silences it alone: the object stays active, and so its child is still
    // updated.
    p.SetEnabled(false);
    Frames(1);
    EXPECT_THAT(Only(log, {"OnDisable", "Update"}), ElementsAre("p.OnDisable", "c.Update"));
    log.clear();
    // Moving under an inactive object disables the component at once, with no frame in between.
    child.SetParent(&hidden);
    EXPECT_THAT(log, ElementsAre("c.OnDisable"));
}

TEST_F(LifecycleTest, ApplicationReportsReachEnabledComponentsOnActiveObjects) {
    SceneObject& active = SceneObject::Create("A");
    SceneObject& inactive = SceneObject::Create("I");
    Add(active, "a");
    Add(inactive, "i");
    // "i" gets its OnDisable here, before the log is cleared, which is why only its OnDestroy
    // appears below.
    inactive.SetActive(false);
    log.clear();

    engine.ApplicationPause(true);
    engine.ApplicationFocus(false);
    engine.ApplicationPause(false);
    engine.ApplicationFocus(true);
    engine.Quit();
    EXPECT_THAT(log, ElementsAre("a.Pause", "a.FocusLost", "a.Resume", "a.FocusGained", "a.Quit",
                                 "a.OnDisable", "a.OnDestroy", "i.OnDestroy"));
    // Once the engine has quit, stepping it is an error rather than a frame that does nothing.
    EXPECT_THROW(engine.Step(), InvalidOperationError);
}

// Quitting from a hook that runs outside a frame: the walk that called the hook, and the
// hooks further up the stack, still reach the memory of what the quit destroyed.
TEST_F(LifecycleTest, QuittingFromAHookOutsideAFrameIsSafe) {
    SceneObject& first = SceneObject::Create("First");
    // The whole quit runs inside this one hook call, with the pause walk still under way and "b"
    // not yet reached.
    Add(first, "a", {{"Pause", [this](Recorder&) { engine.Quit(); }}});
    WeakHandle<SceneObject> second = SceneObject::Create("Second");
    Add(*second, "b");
    log.clear();

    engine.ApplicationPause(true);
    // Every component hears of the quit before the first one is destroyed, hence both Quit entries
    // ahead of both OnDestroy entries.
    EXPECT_THAT(Only(log, {"Pause", "Quit", "OnDestroy"}),
                ElementsAre("a.Pause", "a.Quit", "b.Quit", "a.OnDestroy", "b.OnDestroy"))
        << "b, destroyed by the quit, gets no pause report";
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_FALSE(second);
}

TEST_F(LifecycleTest, QuittingAgainFromAQuitHookDoesNothing) {
    // Without a check for a quit already under way, the hook and the quit would call each other
    // without end.
    Add(SceneObject::Create("A"), "a", {{"Quit", [this](Recorder&) { engine.Quit(); }}});
    log.clear();
    engine.Quit();
    EXPECT_THAT(Only(log, {"Quit", "OnDestroy"}), ElementsAre("a.Quit", "a.OnDestroy"));
}

// Builds its own engine instead of using the fixture. The log and the files are declared first, so
// they outlive the engine that refers to them.
TEST(EngineQuitTest, QuittingFromADestroyHookOutsideAFrameIsSafe) {
    std::vector<std::string> log;
    MemoryFileSystem files;
    EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &files;
    Engine engine(options);
    SceneObject& object = SceneObject::Create("A");
    // The quit comes while the object is half destroyed, with "b" still to go; "b" must get its
    // OnDestroy once, neither skipped nor repeated by the quit.
    object.AddComponent<Recorder>(
        log, "a", std::map<std::string, Recorder::Action>{{"OnDestroy", [&](Recorder&) { engine.Quit(); }}});
    object.AddComponent<Recorder>(log, "b");
    DestroyImmediate(&object);
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_THAT(Only(log, {"OnDestroy"}), ElementsAre("a.OnDestroy", "b.OnDestroy"));
}

TEST_F(LifecycleTest, AFrameThatThrowsLeavesTheEngineSteppable) {
    int draws = 0;
    engine.SetRenderHook([&] {
        // Only the first draw throws, so the second step shows whether the broken frame left
        // anything behind that blocks the next.
        if (++draws == 1) {
            throw std::runtime_error("draw failed");
        }
    });
    EXPECT_THROW(engine.Step(), std::runtime_error);
    EXPECT_NO_THROW(engine.Step());
    // The count proves that the second frame got as far as drawing instead of being cut short.
    EXPECT_EQ(draws, 2);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneSwitch) {
    engine.Scenes().RegisterScene("MainMenu", [this](SceneObject& root) { Add(root, "menu"); });
    engine.Scenes().RegisterScene("Gameplay", [this](SceneObject& root) { Add(root, "game"); });
    engine.Scenes().LoadScene("MainMenu");
    SceneObject& controller = SceneObject::Create("RootCamera");
    Add(controller, "root");
    // Keeps the object through the coming scene switch; "Plain", made in the same scene without
    // the mark, goes with it.
    controller.MarkPersistent();
    SceneObject& leftBehind = SceneObject::Create("Plain");
    WeakHandle<SceneObject> plain = leftBehind;
    Frames(1);
    log.clear();

    engine.Scenes().LoadScene("Gameplay");
    Frames(1);
    EXPECT_TRUE(controller.IsAlive());
    EXPECT_TRUE(controller.IsPersistent());
    EXPECT_FALSE(plain);
    // The old scene is destroyed before the new one is built, and the new scene's objects are
    // updated before the persistent ones.
    EXPECT_THAT(Only(log, {"Awake", "OnDestroy", "Update"}),
                ElementsAre("menu.OnDestroy", "game.Awake", "game.Update", "root.Update"));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheWalkGoesOn) {
    LogCapture capture;
    SceneObject& object = SceneObject::Create("A");
    Add(object, "a", {{"Update", [](Recorder&) { throw std::runtime_error("update broke"); }}});
    Add(object, "b");
    Frames(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "update broke"));
    // "a" is logged because the recorder writes its entry before running the action that throws.
    // "b", on the same object, is still updated.
    EXPECT_THAT(Only(log, {"Update"}), ElementsAre("a.Update", "b.Update"));
}

// What the walks reach is collected again after every kind of change to the tree, and only
// then: each change, made after the last collection, shows in the next.
TEST_F(LifecycleTest, TheWalksReachTheTreeAsItStandsAfterEachChange) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B", &a);
    SceneObject& c = SceneObject::Create("C", &a);
    SceneObject& d = SceneObject::Create("D", &c);
    Add(a, "a");
    Recorder& onB = Add(b, "b");
    Add(c, "c");
    Add(d, "d");
    // Set by the change that adds "e" and used by the later one that destroys it, so the changes
    // have to run in the order listed.
    Recorder* added = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> reached;
    };
    // Each change builds on the ones before. "b" stays disabled from the fourth on, so its object
    // shows only through "e"; by the last change "d" has moved under that object and is destroyed
    // with it, leaving "a", "c" and "f".
    const std::vector<Change> changes{
        {"as made", [] {}, {"a", "b", "c", "d"}},
        {"an object deactivated", [&] { c.SetActive(false); }, {"a", "b"}},
        {"and activated", [&] { c.SetActive(true); }, {"a", "b", "c", "d"}},
        {"a component disabled", [&] { onB.SetEnabled(false); }, {"a", "c", "d"}},
        {"a component added", [&] { added = &Add(b, "e"); }, {"a", "e", "c", "d"}},
        {"siblings reordered", [&] { c.SetSiblingIndex(0); }, {"a", "c", "d", "e"}},
        {"an object moved under another", [&] { d.SetParent(&b); }, {"a", "c", "e", "d"}},
        {"a component destroyed", [&] { DestroyImmediate(added); }, {"a", "c", "d"}},
        {"an object made", [&] { Add(SceneObject::Create("F"), "f"); }, {"a", "c", "d", "f"}},
        {"an object destroyed", [&] { DestroyImmediate(&b); }, {"a", "c", "f"}},
    };
    for (const Change& change : changes) {
        change.make();
        std::vector<std::string> reached;
        // The collection is asked for directly, with no frame stepped, so a change has to show at
        // once.
        for (Component* component : Lifecycle::CollectActive(engine.Scenes().WalkOrder())) {
            if (const auto* recorder = dynamic_cast<Recorder*>(component)) {
                reached.push_back(recorder->Tag());
            }
        }
        EXPECT_EQ(reached, change.reached) << change.what;
        // The components of a kind are kept apart, and follow the same changes.
        std::vector<std::string> ofKind;
        // Collected by a second route over the same walk order; its list must agree with the first
        // in content and in order.
        for (const Recorder* recorder : Lifecycle::CollectActiveOfKind<Recorder>(engine.Scenes().WalkOrder())) {
            ofKind.push_back(recorder->Tag());
        }
        EXPECT_EQ(ofKind, change.reached) << change.what << ", of one kind";
    }
}

TEST_F(LifecycleTest, OnlyOneEngineRunsAtATime) {
    MemoryFileSystem otherFiles;
    EXPECT_THROW(Engine{Options(otherFiles)}, InvalidOperationError);
    // The refused engine must not have taken the place of the running one.
    EXPECT_EQ(Engine::Current(), &engine);
}

TEST(EngineShutdownTest, DestroyingTheEngineRunsEveryDestroyHook) {
    std::vector<std::string> log;
    {
        // The inner scope destroys the engine before the checks, without an explicit quit; the log
        // stands outside it because the destroy hooks still write there.
        MemoryFileSystem files;
        EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        Engine engine(options);
        SceneObject& object = SceneObject::Create("A");
        object.AddComponent<Recorder>(log, "a");
        SceneObject::Create("B").AddComponent<Recorder>(log, "b");
        object.MarkPersistent();
    }
    // "a" was made first, but its object is persistent and so goes after the scene's own "b".
    EXPECT_THAT(Only(log, {"OnDestroy"}), ElementsAre("b.OnDestroy", "a.OnDestroy"));
    // With no current engine left, another can be made, as the tests that build their own rely on.
    EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
}  // namespace platform::test
