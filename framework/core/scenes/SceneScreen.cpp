/*
 * Ties the screen's canvas to the game's world camera. The base start goes first because it fills
 * the Canvas handle used here.
 */
#include "framework/core/scenes/SceneScreen.hpp"

#include "framework/core/FrameworkGame.hpp"
#include "platform/render/Canvas.hpp"

namespace Ostra {

void SceneScreen::Start() {
    RootObject::Start();
    platform::Canvas* canvas = Canvas.Get();
    FrameworkGame* game = FrameworkGame::Instance();
    if (canvas != nullptr && game != nullptr) {
        canvas->SetWorldCamera(game->WorldCamera());
        canvas->SetPlaneDistance(PlaneDistance());
    }
}

}  // namespace Ostra
