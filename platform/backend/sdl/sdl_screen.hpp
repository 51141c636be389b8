#pragma once

#include "platform/engine/RectInt.hpp"

#include <optional>

struct SDL_Renderer;

namespace platform {

// What the render device and the pieces that draw for it ask of an SDL renderer's screen.

// The screen's size: the logical size a window keeps through resizes, else the output's.
void ScreenSize(SDL_Renderer* renderer, int& w, int& h);
// The screen from its upper left, in the screen's units.
RectInt ScreenArea(SDL_Renderer* renderer);
// Unless the renderer scales a logical size to a window's while drawing: then what is drawn
// into a texture and copied back is not the pixels drawn straight onto the screen.
bool CanCopyTargets(SDL_Renderer* renderer);
// Sets the renderer's clip to the area, or none.
void ApplyClip(SDL_Renderer* renderer, const std::optional<RectInt>& area);

}  // namespace platform
