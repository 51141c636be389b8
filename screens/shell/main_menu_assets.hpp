#pragma once

namespace platform {
class Resources;
class SceneManager;
}  // namespace platform

namespace Alpha {

inline constexpr const char* MainMenuSceneName = "MainMenu";

// The title logo's scene asset (MainMenuLogo::ASSET_PATH) and the scene "MainMenu", whose
// root carries the menu's controller.
void RegisterMainMenu(platform::Resources& resources, platform::SceneManager& scenes);

}  // namespace Alpha
