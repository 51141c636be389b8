#pragma once

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

// The engine's demo scene "Demo", shown until the game's own start-up takes over, and
// drawn by the render tests and the frame benchmark. Under a sprite camera of the
// 640 x 1136 design it draws, back to front: a vertex-coloured polygon, a radial
// gradient, a dashed ribbon, a tiled strip, a nine-slice button, a tinted sprite and a
// flipped one, a clipped bar, wrapped text in both game fonts (Latin and Cyrillic); then,
// on the modal dialog camera (layer 8), a dimming veil over the whole screen and a dialog
// panel with its own button and title.
struct DemoSceneOptions {
    // Off for pixel goldens: glyph drawing differs between font library versions.
    bool showText = true;
};

// The name of the scene and of its two cameras' objects.
inline constexpr const char* DemoSceneName = "Demo";
inline constexpr int DialogLayer = 8;

// Registers the scene's builder with the engine's scene manager.
void RegisterDemoScene(platform::Engine& engine, DemoSceneOptions options = {});
// Builds the scene's content under `root` (what the registered builder does).
void BuildDemoScene(platform::SceneObject& root, DemoSceneOptions options);

}  // namespace app
