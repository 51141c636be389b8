#pragma once

namespace platform {
class Resources;
class SceneManager;
}  // namespace platform

namespace app {

// The game's first scene, "Loading": the root camera (the root camera asset with the
// application delegate, so the root controller initialises the delegate as it is made),
// the sound manager, the framework's per-frame object and the "SceneRoot" that the
// loading screen goes into.
inline constexpr const char* LoadingSceneName = "Loading";

// The root camera asset with the game's delegate, and the scene.
void RegisterLoadingScene(platform::Resources& resources, platform::SceneManager& scenes);

}  // namespace app
