/*
 * Checks how the scene manager loads, shows, switches and unloads scenes by handing it transitions
 * and then running engine frames. A valid request does its work in later frames, which is why
 * Frames stands between a request and the look at loaded scenes, history or touch state. Scenes
 * are registered by name with a builder, and a copy loaded through the manager gets a numbered
 * name such as Dialog_01. Roots built by RegisterRootScene write into one shared log, so the cases
 * can check the order of calls as well as the outcome.
 */
#include "framework/core/FrameworkGame.hpp"
#include "framework/core/scenes/AnimationInTransition.hpp"
#include "framework/core/scenes/AnimationOutTransition.hpp"
#include "framework/core/scenes/ImmediateSceneTransition.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/scenes/TemporaryInTransition.hpp"
#include "framework/core/scenes/TemporaryOutTransition.hpp"
#include "framework/core/scenes/WaitScreen.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/core/ManagersFixture.hpp"
#include "tests/framework/core/scenes/SceneStandIns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

class SceneManagerTest : public ManagersFixture {
protected:
    // Registers Dialog, whose root has both half-second clips, and Spinner, which has no animator
    // and is shown with immediate transitions. Registering stores a builder and loads nothing. The
    // log already exists here, because member initialisers run before the constructor body.
    SceneManagerTest() {
        RegisterRootScene(*engine, "Dialog", calls);
        engine->Scenes().RegisterScene("Spinner", [](platform::SceneObject& root) { root.AddComponent<Spinner>(); });
        manager = SceneManager::Instance();
    }

    // Returns the transition because its SceneName ends up holding the numbered name and its
    // Scene() leads to the loaded copy; the caller has to run frames before using either. The data
    // is kept as std::string since RecordingRoot::OnLoaded looks for exactly that type and logs
    // "-" for another one.
    std::shared_ptr<ImmediateSceneTransition> Load(const std::string& name, std::string data = "-") {
        auto transition = std::make_shared<ImmediateSceneTransition>(name, data, nullptr, "", true);
        manager->LoadScene(transition);
        return transition;
    }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (const platform::Scene* scene : engine->Scenes().LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    bool IsLoaded(const std::string& name) const {
        const std::vector<std::string> names = LoadedNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Shared rather than owned, because the registered builders and the roots they create hold on
    // to the log, and derived members are destroyed before the base fixture.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    SceneManager* manager = nullptr;
};

TEST_F(SceneManagerTest, LoadedCopiesTakeTheLowestFreeNumber) {
    const auto first = Load("Dialog", "one");
    const auto second = Load("Dialog", "two");
    Frames(4);
    EXPECT_EQ(first->SceneName, "Dialog_01");
    EXPECT_EQ(second->SceneName, "Dialog_02");
    EXPECT_TRUE(IsLoaded("Dialog_01") && IsLoaded("Dialog_02"));
    EXPECT_EQ(*calls, (std::vector<std::string>{"Dialog_01 loaded one", "Dialog_02 loaded two"}));
    EXPECT_EQ(manager->History().size(), 2u);

    manager->UnloadScene(std::make_shared<ImmediateSceneTransition>(*first->Scene(), nullptr, "", true));
    Frames(4);
    EXPECT_FALSE(IsLoaded("Dialog_01"));
    EXPECT_EQ(manager->History().size(), 1u);

    // Number 1 is free again after the unload while 2 is still in use, so the third copy becomes
    // Dialog_01 and not Dialog_03.
    const auto third = Load("Dialog", "three");
    Frames(4);
    EXPECT_EQ(third->SceneName, "Dialog_01");
}

TEST_F(SceneManagerTest, ATransitionBoundToALoadedSceneNeverRunsOnLoaded) {
    // Loading through the engine bypasses the manager, so the scene keeps its plain name and can
    // be looked up at once, with no frames in between.
    engine->Scenes().LoadScene("Dialog", platform::LoadSceneMode::Additive);
    calls->clear();
    auto bound = std::make_shared<ImmediateSceneTransition>(*engine->Scenes().GetSceneByName("Dialog"), nullptr, "", true);
    int loadedEvents = 0;
    bound->Loaded.Add([&loadedEvents](platform::Scene*) { ++loadedEvents; });
    manager->ShowScene(*bound->Root(), bound);
    Frames(4);
    // Finished shows that the transition did run, so the zero below is not merely the count before
    // it started.
    EXPECT_EQ(bound->State, SceneTransition::TransitionState::Finished);
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_TRUE(calls->empty());
}

TEST_F(SceneManagerTest, TouchIsOffWhileATransitionRuns) {
    auto in = std::make_shared<AnimationInTransition>("Dialog", std::string("-"), "AnimationIn");
    int completions = 0;
    in->Completed.Add([&completions](platform::Scene*) { ++completions; });
    manager->LoadScene(in);
    FrameworkGame& game = *FrameworkGame::Instance();
    std::vector<bool> touch;
    // Touch is sampled after each frame, so element 0 belongs to frame 1. Running three frames
    // past the completion in frame 5 would expose a second completion event.
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        touch.push_back(game.ActiveTouch());
    }
    // The first step (frame 1) is skipped; the second switches touch off, and the scene,
    // loaded in that frame, starts its 0.5 s clip, which ends in frame 4; the completion
    // in frame 5 switches touch on.
    EXPECT_EQ(touch, (std::vector<bool>{true, false, false, false, true, true, true, true}));
    EXPECT_EQ(completions, 1);
    // The end of the AnimationIn clip calls SetHidedFalse on the root, and the animator is off
    // again once the transition is over.
    EXPECT_FALSE(in->Root()->IsHided);
    EXPECT_FALSE(in->Root()->Animator->Enabled());
}

TEST_F(SceneManagerTest, AnOutTransitionWithoutAnimatorLogsAndFinishes) {
    // The root is built without an Animator, so the out transition has no clip to wait for. It
    // must still finish, or the scene would stay loaded.
    engine->Scenes().RegisterScene("Bare", [this](platform::SceneObject& root) { root.AddComponent<RecordingRoot>(calls); });
    Load("Bare");
    Frames(4);
    platform::LogCapture log;
    auto out = std::make_shared<AnimationOutTransition>(*engine->Scenes().GetSceneByName("Bare_01"), "AnimationOut");
    manager->UnloadScene(out);
    Frames(4);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Doalog (SceneRoot): Animator not found, but required for transition!"));
    EXPECT_FALSE(IsLoaded("Bare_01"));
}

TEST_F(SceneManagerTest, TheBackKeyGoesThroughRootsThatPassItOn) {
    for (const char* data : {"a", "b", "c"}) {
        Load("Dialog", data);
    }
    Frames(4);
    std::vector<RootObject*> history = manager->History();
    ASSERT_EQ(history.size(), 3u);
    // History lists roots in load order, so index 2 is Dialog_03, the one that gets the key first.
    // The cast holds because Dialog's builder adds a RecordingRoot.
    static_cast<RecordingRoot*>(history[2])->onBack = [](RecordingRoot& root) { root.ExitFromTheNextScene(); };
    calls->clear();
    platform::Keyboard::Instance().PressKey(platform::KeyCode::Escape);
    Frames(1);
    // Dialog_03 passes the key on and Dialog_02 has no onBack handler, so it stops there and
    // Dialog_01 is not called. The flag checked next must be down again, or the next key press
    // would start as a pass-through.
    EXPECT_EQ(*calls, (std::vector<std::string>{"Dialog_03 back", "Dialog_02 back"}));
    EXPECT_FALSE(manager->InvokeBackActionThrough);
}

TEST_F(SceneManagerTest, ErrorsAreLoggedNotThrown) {
    platform::LogCapture log;
    // No frames run in this case: both requests are refused inside the call itself, which also
    // leaves no transition active.
    manager->LoadScene(std::make_shared<ImmediateSceneTransition>());
    manager->UnloadScene(std::make_shared<ImmediateSceneTransition>("Nowhere", std::any(), nullptr, "", true));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Scene Manager: Trying to open a scene with empty name!"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Scene Manager: Trying to unload not loaded scene (Nowhere)!"));
    EXPECT_EQ(manager->ActiveTransitionCount(), 0u);
}

TEST_F(SceneManagerTest, ATemporaryScreenWaitsForTheMainScreenBothWays) {
    RegisterRootScene(*engine, "Popup", calls);
    auto mainIn = std::make_shared<AnimationInTransition>("Dialog", std::string("-"), "AnimationIn");
    manager->LoadScene(mainIn);
    Frames(6);
    auto* main = static_cast<RecordingRoot*>(mainIn->Root());
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(main->IsHided);
    // The main screen's clips run while the temporary one comes and goes.
    main->DisableAnimator = false;
    main->Animator->SetEnabled(true);

    // The first clip name is for the main screen and the second for the popup: main plays
    // AnimationOut while the popup comes in with AnimationIn. The out transition further down
    // swaps them.
    auto in = std::make_shared<TemporaryInTransition>("Popup", main, "AnimationOut", "AnimationIn");
    manager->LoadScene(in);
    std::vector<std::string> states;
    // Captures by reference, so each call reads the state of that moment. The popup's root is null
    // until its scene has loaded, as in the first frame.
    const auto snapshot = [&] {
        const RootObject* popup = in->Root();
        states.push_back(std::string(main->IsHided ? "main hidden" : "main shown") + ", " +
                         (popup == nullptr ? "no popup" : popup->IsHided ? "popup hidden" : "popup shown") +
                         (in->State == SceneTransition::TransitionState::Finished ? ", finished" : ""));
    };
    for (int frame = 0; frame < 7; ++frame) {
        Frames(1);
        snapshot();
    }
    // The popup's in clip waits, frozen, until the main screen has hidden itself; then the
    // popup is marked hidden until its own clip shows it.
    EXPECT_EQ(states, (std::vector<std::string>{"main shown, no popup", "main shown, popup shown",
                                                "main hidden, popup hidden", "main hidden, popup hidden",
                                                "main hidden, popup shown, finished",
                                                "main hidden, popup shown, finished",
                                                "main hidden, popup shown, finished"}));
    // A speed of 1 shows that the freeze from the waiting period has been lifted.
    EXPECT_FLOAT_EQ(in->Root()->Animator->Speed(), 1.0f);

    auto out = std::make_shared<TemporaryOutTransition>(*in->Scene(), main, "AnimationIn", "AnimationOut");
    manager->UnloadScene(out);
    Frames(10);
    EXPECT_EQ(out->State, SceneTransition::TransitionState::Finished);
    EXPECT_FALSE(main->IsHided);
    EXPECT_FALSE(IsLoaded("Popup_01"));
    // The main screen was only hidden while the popup was up, so its scene is still loaded after
    // the popup's is gone.
    EXPECT_TRUE(IsLoaded("Dialog_01"));
}

TEST_F(SceneManagerTest, SwitchingUnloadsAndLoadsInTheOrderAsked) {
    struct Case {
        SceneManager::TransitionType type;
        std::vector<std::string> order;
    };
    for (const Case& c : {Case{SceneManager::TransitionType::Sequentially, {"old out", "new loaded"}},
                          Case{SceneManager::TransitionType::LoadNewFirst, {"new loaded", "old out"}}}) {
        const auto old = Load("Dialog");
        Frames(4);
        calls->clear();
        std::vector<std::string> order;
        // The callbacks hold a reference to this iteration's order vector, so both transitions
        // have to end within the frames run below.
        auto out = std::make_shared<ImmediateSceneTransition>(
            *old->Scene(), [&order](platform::Scene*) { order.push_back("old out"); }, "", true);
        auto in = std::make_shared<ImmediateSceneTransition>(
            "Dialog", std::string("new"), [&order](platform::Scene*) { order.push_back("new loaded"); }, "", true);
        manager->SwitchScene(out, in, c.type);
        Frames(10);
        EXPECT_EQ(order, c.order);
        // Clears the stage for the next case: with the history empty and just the engine's
        // Untitled scene left, nothing from the first switch can affect the second.
        manager->UnloadAll<RecordingRoot>();
        Frames(2);
        EXPECT_TRUE(manager->History().empty());
        EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Untitled"});
    }
}

TEST_F(SceneManagerTest, ATransitionPlaysItsSoundWhenItStarts) {
    RegisterClip("Sfx/whoosh", 0.2f);
    platform::SceneObject& sound = platform::SceneObject::Create("Sound");
    sound.AddComponent<SoundManager>(SoundManager::Setup{nullptr, nullptr, nullptr,
                                                         &sound.AddComponent<platform::AudioSource>()});
    manager->LoadScene(std::make_shared<ImmediateSceneTransition>("Dialog", std::any(), nullptr, "Sfx/whoosh", true));
    // The transition's first step is skipped, so the sound is due in frame 2 and not in the frame
    // right after the request.
    Frames(1);
    EXPECT_TRUE(audio.FramesStarted("Sfx/whoosh").empty());
    Frames(1);
    EXPECT_EQ(audio.FramesStarted("Sfx/whoosh").size(), 1u);
}

// Declares no SceneName of its own, unlike Spinner, and Show answers that with
// NotImplementedError.
class Nameless : public WaitScreen {};

TEST_F(SceneManagerTest, AWaitScreenOpensOnceAndClosesOnlyOnceLoaded) {
    WaitScreen::Show<Spinner, ImmediateSceneTransition, ImmediateSceneTransition>();
    // The second Show finds a Spinner already waiting and adds no other, even though no frame has
    // run yet.
    WaitScreen::Show<Spinner, ImmediateSceneTransition, ImmediateSceneTransition>();
    ASSERT_EQ(WaitScreen::ActiveWaiters().size(), 1u);
    // Hidden before its scene has loaded: it stays until then.
    WaitScreen::Hide<Spinner>();
    Frames(1);
    EXPECT_EQ(WaitScreen::ActiveWaiters().size(), 1u);
    // By frame 3 the scene has loaded; the earlier Hide takes effect after that, within the next
    // four frames.
    Frames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Spinner_01"}));
    Frames(4);
    EXPECT_TRUE(WaitScreen::ActiveWaiters().empty());
    EXPECT_FALSE(IsLoaded("Spinner_01"));
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Untitled"});

    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas between the template arguments.
    EXPECT_THROW((WaitScreen::Show<Nameless, ImmediateSceneTransition, ImmediateSceneTransition>()),
                 platform::NotImplementedError);
}

}  // namespace
}  // namespace Ostra::testing
