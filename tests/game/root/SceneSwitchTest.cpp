#include "game/root/LinearSceneTranslator.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/scene_shadow.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Frames of 1/8 s (exact in binary) so that the transition's seconds fall on frame edges.
constexpr float Frame = 0.125f;

// The game's root camera, the shadow asset and two registered scenes, "Old" (loaded) and
// "New", each with a "Content" child under its "SceneRoot".
class SceneSwitchTest : public platform::test::EngineTest {
protected:
    SceneSwitchTest() {
        SceneController::Reset();
        Help::ResetMetrics();
        engine.Time().SetFixedStep(Frame);
        RegisterRootCamera(engine.Resources());
        RegisterSceneShadow(engine.Resources());
        for (const char* name : {"Old", "New"}) {
            engine.Scenes().RegisterScene(name, [](platform::SceneObject& root) {
                platform::SceneObject::Create("Content", &root);
            });
        }
        engine.Scenes().LoadScene("Old");
        oldRoot = engine.Scenes().FindObject("SceneRoot");
        switcher = SceneTranslatorManager::Instance();
    }
    ~SceneSwitchTest() override {
        Help::ResetMetrics();
        SceneController::Reset();
    }

    // "idle", "loading", "animating" as the two flags read.
    std::string State() const {
        if (!switcher->TransitionInProgress()) {
            return switcher->AnimationInProgress() ? "invalid" : "idle";
        }
        return switcher->AnimationInProgress() ? "animating" : "loading";
    }

    // Steps until the switcher is idle again (at most 10 s of frames).
    void FinishSwitch() {
        for (int i = 0; i < 80 && switcher->TransitionInProgress(); ++i) {
            Frames(1);
        }
        ASSERT_FALSE(switcher->TransitionInProgress());
    }

    bool TouchOn() { return SceneController::Instance()->TouchEnabled(); }

    platform::WeakHandle<platform::SceneObject> oldRoot;
    SceneTranslatorManager* switcher = nullptr;
};

TEST_F(SceneSwitchTest, TheSwitchPassesThroughItsFourStatesFrameByFrame) {
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(State(), "idle");
    std::vector<std::string> frames;
    int callbackFrame = -1;
    bool transitionInCallback = false;
    switcher->AddCallback([&] {
        callbackFrame = static_cast<int>(frames.size());
        transitionInCallback = switcher->TransitionInProgress();
    });
    switcher->SwitchScene("New", std::make_shared<SceneTranslator>());
    EXPECT_EQ(State(), "loading");
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        frames.push_back(State());
    }
    // Loading lasts the engine's two load frames; the hard cut completes at the start of
    // the animation, the next frame runs the completion and the one after is idle.
    EXPECT_EQ(frames, (std::vector<std::string>{"loading", "animating", "animating", "idle", "idle"}));
    EXPECT_EQ(callbackFrame, 2) << "the completion runs in the frame after the translator completed";
    EXPECT_TRUE(transitionInCallback);
    EXPECT_FALSE(oldRoot);
    ASSERT_EQ(engine.Scenes().SceneCount(), 1u);
    EXPECT_EQ(engine.Scenes().LoadedScenes()[0]->Name(), "New");
}

TEST_F(SceneSwitchTest, VerticalSwitchHoldsTheOldSceneForItsDelayThenSlidesItAwayWithTouchOff) {
    switcher->SwitchScene("New", std::make_shared<VerticalSceneTranslator>(1.0f));
    const float startY = oldRoot->transform().LocalPosition().y;
    while (!switcher->AnimationInProgress()) {
        EXPECT_TRUE(TouchOn()) << "touch stays on while the new scene loads";
        Frames(1);
    }
    EXPECT_FALSE(TouchOn());
    EXPECT_FLOAT_EQ(oldRoot->transform().LocalPosition().z, VerticalSceneTranslator::Z_OFFSET);
    const platform::Transform* shadow = oldRoot->transform().Find("SceneShadow");
    ASSERT_NE(shadow, nullptr) << "the shadow strip travels with the old scene";
    EXPECT_FLOAT_EQ(shadow->LocalScale().x, Help::TargetScreenSize().x);
    EXPECT_FLOAT_EQ(shadow->Position().y, Help::TargetScreenMax().y);

    // The frame after the start is the actions' first tick, which applies progress 0 and
    // takes no time; the next eight frames are the second of delay: the scene has not moved.
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        ASSERT_TRUE(oldRoot);
        EXPECT_FLOAT_EQ(oldRoot->transform().LocalPosition().y, startY) << "frame " << i + 1 << " of the delay";
    }
    Frames(1);
    ASSERT_TRUE(oldRoot);
    EXPECT_LT(oldRoot->transform().LocalPosition().y, startY) << "the slide begins right after the delay";
    // 0.7 s ends within the sixth frame of the slide: the old root goes, and touch comes
    // back with the completion, which the switcher runs in the same frame.
    Frames(4);
    ASSERT_TRUE(oldRoot);
    EXPECT_FALSE(TouchOn());
    Frames(1);
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(TouchOn());
    EXPECT_TRUE(switcher->TransitionInProgress()) << "completion frame";
    Frames(1);
    EXPECT_EQ(State(), "idle");
}

TEST_F(SceneSwitchTest, CallbacksRunOnceInOrderAtTheEndOfTheNextSwitch) {
    std::vector<std::string> calls;
    switcher->AddCallback([&] { calls.push_back("first"); });
    switcher->AddCallback([&] {
        calls.push_back("second");
        // Added during the completion: waits for the next switch.
        switcher->AddCallback([&] { calls.push_back("next"); });
    });
    switcher->SwitchScene("New", std::make_shared<VerticalSceneTranslator>(0.0f));
    FinishSwitch();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    switcher->SwitchScene("Old", std::make_shared<VerticalSceneTranslator>(0.0f));
    FinishSwitch();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "next"}));
}

TEST_F(SceneSwitchTest, ARootObjectCreatedInCodeSurvivesTheMerge) {
    platform::Scene* old = engine.Scenes().GetSceneByName("Old");
    platform::WeakHandle<platform::SceneObject> loose = platform::SceneObject::CreateIn(*old, "Loose");
    switcher->SwitchScene("New", std::make_shared<LinearSceneTranslator>(LinearSceneTranslator::Type::Left));
    FinishSwitch();
    ASSERT_TRUE(loose);
    platform::Scene* merged = engine.Scenes().GetSceneByName("New");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->FindRootObject("Loose"), loose.Get());
    EXPECT_EQ(engine.Scenes().SceneCount(), 1u);
    EXPECT_EQ(engine.Scenes().FindObject("SceneRoot"), merged->FindRootObject("SceneRoot"));
}

TEST_F(SceneSwitchTest, LinearSwitchSlidesBothRootsByOneScreenWidth) {
    switcher->SwitchScene("New", std::make_shared<LinearSceneTranslator>(LinearSceneTranslator::Type::Right));
    while (!switcher->AnimationInProgress()) {
        Frames(1);
    }
    platform::Scene* loaded = engine.Scenes().GetSceneByName("New");
    platform::WeakHandle<platform::SceneObject> newRoot = loaded->FindRootObject("SceneRoot");
    EXPECT_FLOAT_EQ(newRoot->transform().LocalPosition().x, -Help::TargetScreenSize().x);
    FinishSwitch();
    ASSERT_TRUE(newRoot);
    EXPECT_NEAR(newRoot->transform().LocalPosition().x, 0.0f, 1e-3f);
}

TEST_F(SceneSwitchTest, RefusedAndBrokenSwitches) {
    {
        platform::LogCapture log;
        switcher->SwitchScene("Nowhere", std::make_shared<VerticalSceneTranslator>(0.0f));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Nowhere"));
        EXPECT_EQ(State(), "idle");
        Frames(3);
        EXPECT_TRUE(oldRoot) << "the current scene stays";
    }
    {
        platform::LogCapture log;
        switcher->SwitchScene("New", std::make_shared<VerticalSceneTranslator>(0.0f));
        switcher->SwitchScene("Old", std::make_shared<VerticalSceneTranslator>(0.0f));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "refused"));
        FinishSwitch();
        ASSERT_EQ(engine.Scenes().SceneCount(), 1u);
        EXPECT_EQ(engine.Scenes().LoadedScenes()[0]->Name(), "New");
        EXPECT_TRUE(TouchOn());
    }
    {
        // A scene left without its root switches without animation.
        platform::DestroyImmediate(engine.Scenes().FindObject("SceneRoot"));
        platform::LogCapture log;
        switcher->SwitchScene("Old", std::make_shared<VerticalSceneTranslator>(1.0f));
        FinishSwitch();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no 'SceneRoot'"));
        EXPECT_TRUE(TouchOn());
        ASSERT_EQ(engine.Scenes().SceneCount(), 1u);
        EXPECT_EQ(engine.Scenes().LoadedScenes()[0]->Name(), "Old");
    }
}

}  // namespace
}  // namespace Alpha::test
