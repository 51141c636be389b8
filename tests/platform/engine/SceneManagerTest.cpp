/*
 * Exercises scene loading, merging, unloading and lookup through the engine's scene manager. The
 * fixture registers two scenes whose builders attach a Recorder, so lifecycle hooks, preludes and
 * unload notices end up as strings in one shared log. A test then loads or unloads scenes, steps
 * frames, and compares the log, often filtered through Only. Because the log keeps growing, tests
 * that care about one moment clear it just before. Asynchronous operations move on as frames are
 * stepped, so the number given to Frames is part of what is being checked.
 */
#include "platform/engine/SceneManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Registration happens before each test body, but a builder runs only once its scene is loaded, so
// a test starts with no "menu" or "hud" entries in the log.
class SceneManagerTest : public EngineTest {
protected:
    SceneManagerTest() : scenes(engine.Scenes()) {
        scenes.RegisterScene("MainMenu", [this](SceneObject& root) {
            SceneObject::Create("Menu", &root).AddComponent<Recorder>(log, "menu");
        });
        scenes.RegisterScene("Gameplay", [this](SceneObject& root) {
            SceneObject::Create("Hud", &root).AddComponent<Recorder>(log, "hud");
        });
        // Unload notices share the log with the component hooks, so one comparison can show both
        // what was unloaded and that no object was destroyed along the way.
        scenes.SceneUnloaded.Add([this](Scene& scene) { log.push_back("unloaded " + scene.Name()); });
    }

    // Keeps the scene's root order and any duplicate names, which the merge test depends on.
    static std::vector<std::string> RootNames(const Scene& scene) {
        std::vector<std::string> names;
        for (SceneObject* root : scene.GetRootObjects()) {
            names.push_back(root->Name());
        }
        return names;
    }

    // Refers to the manager owned by the engine of the base fixture, which is constructed before
    // this member is bound.
    SceneManager& scenes;
};

// An asynchronous load takes two frames here: after the first, progress lies strictly between 0
// and 1; after the second it is exactly 1 and the scene exists.
TEST_F(SceneManagerTest, AnAdditiveLoadCompletesOverFramesAndStartsItsComponentsThatFrame) {
    Scene* menu = scenes.LoadScene("MainMenu");
    ASSERT_NE(menu, nullptr);
    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("Gameplay", LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone());

    Frames(1);
    EXPECT_FALSE(load->isDone());
    EXPECT_GT(load->progress(), 0.0f);
    EXPECT_LT(load->progress(), 1.0f);
    // A scene that is still loading cannot be found by name, so callers never get a half-built one
    // from this lookup.
    EXPECT_EQ(scenes.GetSceneByName("Gameplay"), nullptr);

    // Drops the menu's Awake, Start and first Update, leaving just what happens in the frame that
    // completes the load.
    log.clear();
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    Scene* gameplay = scenes.GetSceneByName("Gameplay");
    ASSERT_NE(gameplay, nullptr);
    // The builder is handed a root named "SceneRoot" and creates its objects below it, so Hud is a
    // child of that root and not a root itself.
    EXPECT_THAT(RootNames(*gameplay), ElementsAre("SceneRoot"));
    EXPECT_NE(gameplay->FindRootObject("SceneRoot")->FindChild("Hud"), nullptr);
    EXPECT_EQ(scenes.ActiveScene(), menu) << "an additive load leaves the active scene";
    // The new component gets Awake and Start before the frame's updates, then updates in that same
    // frame, after the menu that was loaded earlier.
    EXPECT_THAT(Only(log, {"Awake", "Start", "Update"}),
                ElementsAre("hud.Awake", "hud.Start", "menu.Update", "hud.Update"));
}

// The prelude runs as the scene is asked for, frames before its build, once per request,
// whichever way it is loaded; a failing one is logged and the scene still loads; a new
// registration without one drops it.
TEST_F(SceneManagerTest, APreludeRunsAsTheSceneIsAskedForBeforeItsBuild) {
    // The optional third argument is the prelude. It writes to the same log as the Recorder, so
    // their relative order can be compared.
    scenes.RegisterScene(
        "Market", [this](SceneObject& root) { SceneObject::Create("Stall", &root).AddComponent<Recorder>(log, "stall"); },
        [this] { log.push_back("market.prelude"); });
    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("Market", LoadSceneMode::Additive);
    // No frame has run yet, so this entry can only come from the LoadSceneAsync call itself.
    EXPECT_THAT(log, ElementsAre("market.prelude"));
    Frames(1);
    // The exact match shows that the first frame neither repeats the prelude nor builds the scene.
    EXPECT_THAT(log, ElementsAre("market.prelude"));
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_THAT(Only(log, {"prelude", "Awake"}), ElementsAre("market.prelude", "stall.Awake"));

    log.clear();
    // A synchronous load asks and builds in one call, yet the prelude still comes before Awake.
    // Its second appearance also shows that it runs per request and not once per registration.
    scenes.LoadScene("Market", LoadSceneMode::Additive);
    EXPECT_THAT(Only(log, {"prelude", "Awake"}), ElementsAre("market.prelude", "stall.Awake"));

    // Registering a known name again replaces its entry instead of being refused; here the new
    // prelude throws.
    scenes.RegisterScene(
        "Market", [this](SceneObject& root) { SceneObject::Create("Stall", &root).AddComponent<Recorder>(log, "stall"); },
        [] { throw std::runtime_error("no stock"); });
    {
        LogCapture capture;
        log.clear();
        ASSERT_NE(scenes.LoadScene("Market", LoadSceneMode::Additive), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Market"));
        EXPECT_THAT(Only(log, {"Awake"}), ElementsAre("stall.Awake"));
    }

    // This builder creates nothing, and no frame runs after the clear, so the stalls of earlier
    // loads cannot write an Update. Any entry would come from a leftover builder or prelude.
    scenes.RegisterScene("Market", [](SceneObject&) {});
    log.clear();
    scenes.LoadScene("Market", LoadSceneMode::Additive);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneManagerTest, MergingMovesTheRootObjectsAndRemovesTheSource) {
    Scene* menu = scenes.LoadScene("MainMenu");
    // Created without a parent, so it becomes a root of the active scene, here the menu, behind
    // that scene's own root.
    SceneObject& extra = SceneObject::Create("CreatedInCode");
    Scene* gameplay = scenes.LoadScene("Gameplay", LoadSceneMode::Additive);
    // The source scene is gone after the merge, so a weak handle is used to ask about it instead
    // of the raw pointer.
    WeakHandle<Scene> menuHandle = menu;
    log.clear();

    // The first argument is the source that disappears, the second the target that survives.
    scenes.MergeScenes(*menu, *gameplay);
    // The target's own root stays in front and the source's roots follow in their old order. Equal
    // names are neither merged nor renamed.
    EXPECT_THAT(RootNames(*gameplay), ElementsAre("SceneRoot", "SceneRoot", "CreatedInCode"));
    EXPECT_EQ(&extra.GetScene(), gameplay);
    EXPECT_FALSE(menuHandle);
    EXPECT_EQ(scenes.GetSceneByName("MainMenu"), nullptr);
    // Compares the whole log without a filter, so an OnDestroy from either Recorder would fail it.
    EXPECT_THAT(log, ElementsAre("unloaded MainMenu")) << "no object was destroyed";
    // A scene cannot be both source and target.
    EXPECT_THROW(scenes.MergeScenes(*gameplay, *gameplay), ArgumentError);
}

TEST_F(SceneManagerTest, AnUnloadedSceneCanBeLoadedAgain) {
    Scene* first = scenes.LoadScene("Gameplay");
    WeakHandle<SceneObject> firstHud = first->FindRootObject("SceneRoot")->FindChild("Hud");
    std::shared_ptr<AsyncOperation> unload = scenes.UnloadSceneAsync(*first);
    ASSERT_NE(unload, nullptr);
    // The scene counts as unloaded from the moment of the request, while its objects live on until
    // the next frame. A second request therefore returns null instead of another operation.
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(scenes.UnloadSceneAsync(*first), nullptr) << "already unloading";
    bool notified = false;
    // Added before the frame that finishes the unload, so the handler is called from within that
    // frame.
    unload->AddCompletedHandler([&](AsyncOperation&) { notified = true; });
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(notified);
    EXPECT_FALSE(firstHud);
    EXPECT_THAT(Only(log, {"OnDestroy"}), ElementsAre("hud.OnDestroy"));
    EXPECT_NE(std::find(log.begin(), log.end(), "unloaded Gameplay"), log.end());

    std::shared_ptr<AsyncOperation> reload = scenes.LoadSceneAsync("Gameplay", LoadSceneMode::Additive);
    Frames(2);
    EXPECT_TRUE(reload->isDone());
    Scene* second = scenes.GetSceneByName("Gameplay");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->FindRootObject("SceneRoot")->FindChild("Hud"), nullptr);
    // The log was never cleared: one Awake comes from the first load and one from the reload,
    // which proves that the builder ran again.
    EXPECT_EQ(Only(log, {"Awake"}).size(), 2u);
}

TEST_F(SceneManagerTest, ARoutineCanWaitForALoad) {
    SceneObject& host = SceneObject::Create("Host");
    // The host writes its hooks to a separate list, so they do not mix with the scene's entries in
    // the log.
    Recorder& recorder = host.AddComponent<Recorder>(hooks, "host");
    host.MarkPersistent();
    // The lambda captures nothing and takes what it needs as parameters, because a coroutine keeps
    // its parameters in its frame, whereas captures live in the lambda object and can be gone when
    // the routine resumes.
    auto routine = [](SceneManager& scenes, std::vector<std::string>& log) -> Routine {
        co_await WaitFor(scenes.LoadSceneAsync("MainMenu", LoadSceneMode::Additive));
        log.push_back(scenes.GetSceneByName("MainMenu") != nullptr ? "routine.loaded" : "routine.missing");
    };
    recorder.StartRoutine(routine(scenes, log));
    // Two frames are exactly what a load takes, so the routine has no spare frame in which to
    // resume late.
    Frames(2);
    EXPECT_THAT(Only(log, {"Awake"}), ElementsAre("menu.Awake"));
    // The order matters too: the new scene's first Update comes before the routine continues.
    EXPECT_EQ(Only(log, {"Update", "loaded"}), (std::vector<std::string>{"menu.Update", "routine.loaded"}))
        << "the routine resumes in the frame the load completes";
}

TEST_F(SceneManagerTest, ErrorsAndLookups) {
    LogCapture capture;
    // An unregistered name is an ordinary failure, reported by null and a logged error, whereas a
    // duplicate name in CreateScene throws.
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(scenes.LoadScene("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));

    // A scene made this way needs no registration and starts without roots. It can be found by
    // name at once, and that name must not be in use already.
    Scene& empty = scenes.CreateScene("Dialog_01");
    EXPECT_EQ(empty.RootCount(), 0u);
    EXPECT_EQ(scenes.GetSceneByName("Dialog_01"), &empty);
    EXPECT_THROW(scenes.CreateScene("Dialog_01"), ArgumentError);
    // The persistent scene cannot be unloaded; the refusal is a null operation.
    EXPECT_EQ(scenes.UnloadSceneAsync(scenes.PersistentScene()), nullptr);
}

TEST_F(SceneManagerTest, FindingComponentsAcrossLoadedScenes) {
    scenes.LoadScene("MainMenu");
    scenes.LoadScene("Gameplay", LoadSceneMode::Additive);
    // Has no parent, so it joins the active scene, MainMenu. That is why "hidden" comes between
    // "menu" and "hud" in the list below.
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.AddComponent<Recorder>(log, "hidden");
    hidden.SetActive(false);

    Recorder* first = scenes.FindObjectOfType<Recorder>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Tag(), "menu");
    std::vector<std::string> tags;
    for (Recorder* recorder : scenes.FindObjectsOfType<Recorder>()) {
        tags.push_back(recorder->Tag());
    }
    // Results go scene by scene in load order, and components on inactive objects are included.
    EXPECT_THAT(tags, ElementsAre("menu", "hidden", "hud"));
    // Lookup by name differs from lookup by type: it passes over inactive objects. It does search
    // below the roots, since Hud is a child of its scene's root.
    EXPECT_EQ(scenes.FindObject("Hidden"), nullptr);
    EXPECT_NE(scenes.FindObject("Hud"), nullptr);
}

}  // namespace
}  // namespace platform::test
