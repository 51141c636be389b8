#pragma once

#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Image.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"
#include "ui/Atlases.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Alpha::test {

// A headless engine in 0.25 s frames with the root camera (a 640 x 1136 design), the
// recording audio backend and, under "Atlases/Gameplay/Gameplay", a small atlas made in
// code: "Rect" 32 x 32 with borders of a quarter, "Button" 60 x 40 with its "ButtonInactive"
// variant and "Plain" 50 x 30 without one.
class ControlTest : public platform::test::AudioTest {
protected:
    ControlTest() {
        SceneController::Reset();
        SoundManager::Reset();
        Help::ResetMetrics();
        RegisterRootCamera(engine.Resources());
        engine.Scenes().CreateScene("Test");
        engine.Resources().Register(Atlases::Gameplay, MakeAtlas());
    }
    ~ControlTest() override {
        Help::ResetMetrics();
        SoundManager::Reset();
        SceneController::Reset();
    }

    // A sprite of w x h units at column x of the first row of an atlas page.
    static platform::SpriteDefinition AtlasSprite(std::string name, int x, int w, int h) {
        platform::SpriteDefinition definition;
        definition.name = std::move(name);
        definition.cell = {x, 0, w, h};
        definition.size = {static_cast<float>(w), static_cast<float>(h)};
        return definition;
    }

    static std::shared_ptr<platform::SpriteCollection> MakeAtlas() {
        const platform::Image page(128, 128, {255, 255, 255, 255});
        const auto sprite = AtlasSprite;
        platform::SpriteDefinition rect = sprite("Rect", 0, 32, 32);
        rect.borderLeft = rect.borderBottom = rect.borderRight = rect.borderTop = 0.25f;
        return std::make_shared<platform::SpriteCollection>(
            "Gameplay", page,
            std::vector<platform::SpriteDefinition>{rect, sprite("Button", 32, 60, 40),
                                                    sprite("ButtonInactive", 32, 60, 40),
                                                    sprite("Plain", 0, 50, 30)});
    }

    // A new object with the control on it, under `parent` when given.
    template <class T>
    T& Make(const std::string& name, platform::SceneObject* parent = nullptr) {
        return platform::SceneObject::Create(name, parent).AddComponent<T>();
    }
};

}  // namespace Alpha::test
