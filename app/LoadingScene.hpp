#pragma once

namespace platform {
class Resources;
class SceneManager;
}  // namespace platform

namespace app {

// The game's first scene, "Loading": the root camera (the root camera asset with the
// application delegate, so the root controller initialises the delegate as it is made),
// the sound manager, the framework's per-frame object and the loading screen on the
// "SceneRoot", which runs the start-up from there.
inline constexpr const char* LoadingSceneName = "Loading";

// The root camera asset with the game's delegate, the consent dialog's asset, and the scene.
void RegisterLoadingScene(platform::Resources& resources, platform::SceneManager& scenes);

}  // namespace app
