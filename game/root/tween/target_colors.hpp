#pragma once

#include "game/root/actions/renderer_colors.hpp"
#include "platform/engine/Color.hpp"

namespace platform {
class Graphic;
}  // namespace platform

// The colours the tween library's colour targets drive: a canvas-UI graphic's own, and the
// renderers' as the action library's renderer targets see them.
namespace Tween {

using Alpha::RendererColor;
using Alpha::SetRendererColor;
platform::Color RendererColor(const platform::Graphic& graphic);
void SetRendererColor(platform::Graphic& graphic, platform::Color color);

}  // namespace Tween
