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
//
// It takes input as a game's root camera does: an "Input" object with the touch manager
// and the mouse and touch-screen sources, and a touch layer on each camera, the dialog
// camera's first. The veil blocks every touch until the dialog's "Ok" (Panel/Ok) is
// tapped, which writes "Ok pressed" into the dialog's title (Panel/Title) and lifts the
// veil; from then on a tap on the scene's button counts in its caption (Button/Label,
// "Tap me", then "Tapped N"). Without text the taps still act, with nothing to write.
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
