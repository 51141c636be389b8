#pragma once

#include "game/root/SceneController.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

namespace Alpha::test {

// A headless engine (0.25 s fixed frames) with one loaded scene that carries a root
// controller, and the controller's quitting state reset around each test.
class RootTest : public platform::test::EngineTest {
protected:
    RootTest() {
        SceneController::Reset();
        engine.Scenes().CreateScene("Test");
        controller = &platform::SceneObject::Create("RootCamera").AddComponent<SceneController>();
    }
    ~RootTest() override { SceneController::Reset(); }

    ActionManager& Manager() { return controller->ActionManager(); }

    SceneController* controller = nullptr;
};

}  // namespace Alpha::test
