#pragma once

#include "game/root/SceneController.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Image.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

namespace Alpha::test {

// A headless engine with one scene carrying the root camera asset's content (the 2D camera
// the screen metrics and the text controls read, and the root controller), and a plain
// stand-in of the map atlas with the sprites the map's nodes ask for.
class MapSceneTest : public platform::test::EngineTest {
protected:
    MapSceneTest() {
        SceneController::Reset();
        Help::ResetMetrics();
        engine.Scenes().CreateScene("Test");
        BuildRootCamera(platform::SceneObject::Create("RootCamera"));
        engine.Resources().Register("Atlases/Map/Map", MapAtlas());
    }
    ~MapSceneTest() override {
        SceneController::Reset();
        Help::ResetMetrics();
    }

    static std::shared_ptr<platform::SpriteCollection> MapAtlas() {
        std::vector<platform::SpriteDefinition> sprites;
        for (const char* name : {"pinInfo", "pinNotification", "pinDanger", "Circle", "fx_war_explosion", "fx_war_bomb",
                                 "fx_cataclysm_cloud", "fx_cataclysm_flash", "fx_cataclysm_drop", "fx_plague_icon",
                                 "fx_plague_ring", "fx_plague_spot", "cloud1", "cloud2", "cloud3", "cloud4", "cloud5",
                                 "bird_1", "bird_2", "bird_3", "bird_4", "bird_5", "missile_rocket", "missile_badge", "seaGlow",
                                 "fish", "oilWell"}) {
            platform::SpriteDefinition sprite;
            sprite.name = name;
            sprite.cell = {0, 0, 16, 16};
            sprite.size = {16.0f, 16.0f};
            sprites.push_back(std::move(sprite));
        }
        return std::make_shared<platform::SpriteCollection>("Map", platform::Image(16, 16, {255, 255, 255, 255}),
                                                            std::move(sprites));
    }
};

}  // namespace Alpha::test
