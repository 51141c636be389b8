#pragma once

namespace platform {
class Resources;
class SceneObject;
}  // namespace platform

namespace Alpha {

// The root camera asset (SceneController::RootCameraAsset, instantiated as "RootCamera"):
// the sprite kit's 2D camera with the 640 x 1136 design resolution at one pixel per unit,
// its lower-left design corner at the world origin (it is also the root object's plain
// camera); the touch manager with the camera's touch layer and the touch-screen and mouse
// sources; and the root controller, added last because its creation initialises the
// delegate already on the object.
void RegisterRootCamera(platform::Resources& resources);

// A layer the root camera does not draw: what lies on it is drawn into an off-screen
// picture, which the root camera shows (the menu's drifting map).
inline constexpr int OffscreenPictureLayer = 29;

// The asset's content, for scenes that carry the root object themselves.
void BuildRootCamera(platform::SceneObject& object);

}  // namespace Alpha
