#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>

namespace platform {
class Camera;
class SceneObject;
class TextMesh;
}  // namespace platform

// What the ad stand-in draws stands for the SDK's native views, over the whole game: each
// view lies on a layer of its own far outside any game scene, seen only by a camera of its
// own that draws after the game's cameras.
namespace platform::sdk {

inline constexpr int AdLayer = 30;
inline constexpr const char* AdFontPath = "Fonts/MyriadPro";

// The stand-in's persistent object (named as the game's walks over root objects expect).
SceneObject& AdManager();

// A view object under the manager at `origin` (far from the game) on the ad layer, with a
// camera child of the given depth filling its viewport with `background`.
SceneObject& OpenAdOverlay(const char* name, Vector3 origin, float depth, Color background);
// The overlay's camera (on the child made by OpenAdOverlay).
Camera& OverlayCamera(SceneObject& overlay);
// Keeps one world unit to one screen pixel: the camera's half height is half the pixel
// height of its viewport.
void FitOverlayCamera(SceneObject& overlay);
// The overlay takes every touch while it is open, as the phone's own views cover the game:
// its camera's touch layer is asked first and hits everywhere, so nothing reaches the game
// under it, and each touch let go on it calls `released` (a click whose press and release
// come in one frame too).
void CatchOverlayTouches(SceneObject& overlay, std::function<void()> released);
// A centred label in the stand-in's font, at `fontSize` pixels or less so that about
// `lineLength` characters fit across the screen; null when the font cannot be loaded.
TextMesh* AddOverlayLabel(SceneObject& overlay, int fontSize, int lineLength, Color ink);

}  // namespace platform::sdk
