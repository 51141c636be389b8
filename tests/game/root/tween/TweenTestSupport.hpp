#pragma once

#include "game/root/tween/InvokeAction.hpp"
#include "game/root/tween/TransformTarget.hpp"
#include "game/root/tween/TweenManager.hpp"
#include "game/root/tween/tween_extensions.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <string>
#include <vector>

namespace Tween::test {

// A headless engine (0.25 s fixed frames) with a loaded scene and a fresh tween manager,
// stepped the way the framework's per-frame object steps it: after the engine's frame.
class TweenTest : public platform::test::EngineTest {
protected:
    TweenTest() {
        TweenManager::ResetInstance();
        engine.Scenes().CreateScene("Test");
    }
    ~TweenTest() override { TweenManager::ResetInstance(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            TweenManager::Instance().Update();
        }
    }
    static TweenManager& Manager() { return TweenManager::Instance(); }

    platform::SceneObject& Node(const char* name = "Node") { return platform::SceneObject::Create(name); }
    // An invoke that records "name@frame".
    std::unique_ptr<InvokeAction<>> Mark(std::string name, bool reusable = false) {
        return std::make_unique<InvokeAction<>>(
            [this, name] { calls.push_back(name + "@" + std::to_string(engine.Time().FrameCount())); }, reusable);
    }

    std::vector<std::string> calls;
};

}  // namespace Tween::test
