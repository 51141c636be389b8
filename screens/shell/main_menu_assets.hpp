#pragma once

#include <functional>

namespace platform {
class Resources;
class SceneManager;
}  // namespace platform

namespace Alpha {

inline constexpr const char* MainMenuSceneName = "MainMenu";

// The title logo's scene asset (MainMenuLogo::ASSET_PATH) and the scene "MainMenu", whose
// root carries the menu's controller. `prepareBackground`, when given, runs with the menu's
// own preparations as the menu is asked for (the backdrop's map read ahead).
void RegisterMainMenu(platform::Resources& resources, platform::SceneManager& scenes,
                      std::function<void()> prepareBackground = {});

}  // namespace Alpha
