#pragma once

// Where things stand on the screen, in pixels from its lower left, for the checks of a
// script: a world point is placed through the camera drawn last that sees its layer (the
// one whose picture lies on top), as a tap aims.

#include "platform/engine/Rect.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstddef>
#include <optional>

namespace platform {
class SceneObject;
}  // namespace platform

namespace app {

// The screen point of a world point on `layer`; none when no camera draws that layer.
std::optional<platform::Vector2> ScreenPoint(platform::Vector3 world, int layer);

// The rectangle around everything the object and its active children draw (the meshes of
// their enabled renderers); none when they draw nothing a camera sees.
std::optional<platform::Rect> ScreenRect(const platform::SceneObject& object);
// The same for what is drawn on `layer` only, anywhere below the object.
std::optional<platform::Rect> ScreenRectOnLayer(const platform::SceneObject& object, int layer);
// The common part of two rectangles; none when they do not meet or one is missing.
std::optional<platform::Rect> Intersection(const std::optional<platform::Rect>& a, const platform::Rect& b);
// The union of two rectangles, either of which may be missing.
std::optional<platform::Rect> Union(const std::optional<platform::Rect>& a, const std::optional<platform::Rect>& b);

// The place in drawing order (Camera::AllCameras) of the camera drawn last that sees
// `layer`; none when no camera draws onto the screen what lies on it.
std::optional<std::size_t> CameraIndexOf(int layer);

bool Contains(const platform::Rect& rect, platform::Vector2 point);
bool Contains(const platform::Rect& outer, const platform::Rect& inner);

}  // namespace app
