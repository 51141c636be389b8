#pragma once

#include "game/root/SceneController.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

namespace Alpha::test {

// A headless engine with one scene carrying the root camera asset's content (the 2D camera
// the screen metrics and the text controls read, and the root controller).
class MapSceneTest : public platform::test::EngineTest {
protected:
    MapSceneTest() {
        SceneController::Reset();
        Help::ResetMetrics();
        engine.Scenes().CreateScene("Test");
        BuildRootCamera(platform::SceneObject::Create("RootCamera"));
    }
    ~MapSceneTest() override {
        SceneController::Reset();
        Help::ResetMetrics();
    }
};

}  // namespace Alpha::test
