#include "screens/shell/main_menu_assets.hpp"

#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "screens/shell/MainMenuController.hpp"
#include "screens/shell/MainMenuLogo.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"

#include <utility>

namespace Alpha {
namespace {

void BuildLogo(platform::SceneObject& root) {
    root.AddComponent<KSprite>().Load(Atlases::MainMenu, MainMenuLogo::SPRITE);
    for (const char* part : {"Fist", "Version"}) {
        platform::SceneObject::Create(part, &root).AddComponent<KSprite>().Load(Atlases::MainMenu, part);
    }
    root.AddComponent<MainMenuLogo>();
}

}  // namespace

void RegisterMainMenu(platform::Resources& resources, platform::SceneManager& scenes,
                      std::function<void()> prepareBackground) {
    resources.RegisterSceneAsset(MainMenuLogo::ASSET_PATH, &BuildLogo);
    // The menu's first frame draws from these two atlases: loaded as the menu is asked for,
    // their pages decode during the frames before its build (and before the pages loaded
    // meanwhile), and are waited for at that first frame only if still decoding.
    scenes.RegisterScene(
        MainMenuSceneName, [](platform::SceneObject& root) { root.AddComponent<MainMenuController>(); },
        [&resources, prepareBackground = std::move(prepareBackground)] {
            for (const char* atlas : {Atlases::MainMenu, Atlases::Map}) {
                resources.Load<platform::SpriteCollection>(atlas);
            }
            if (prepareBackground) {
                prepareBackground();
            }
        });
}

}  // namespace Alpha
