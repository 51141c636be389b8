/*
 * Gives canvas-UI graphics the same colour read and write calls that renderers have.
 */
#include "game/root/tween/target_colors.hpp"

#include "platform/engine/Graphic.hpp"

namespace Tween {

platform::Color RendererColor(const platform::Graphic& graphic) {
    return graphic.Color();
}

void SetRendererColor(platform::Graphic& graphic, platform::Color color) {
    graphic.SetColor(color);
}

}  // namespace Tween
