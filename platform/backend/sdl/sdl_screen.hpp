#pragma once

#include "platform/engine/RectInt.hpp"

#include <optional>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// What the render device and the pieces that draw for it ask of an SDL renderer's screen.

// The screen's size: the logical size a window keeps through resizes, else the output's.
void ScreenSize(SDL_Renderer* renderer, int& w, int& h);
// The screen from its upper left, in the screen's units.
RectInt ScreenArea(SDL_Renderer* renderer);
// Unless the renderer scales a logical size to a window's while drawing: then what is drawn
// into a texture and copied back is not the pixels drawn straight onto the screen.
bool CanCopyTargets(SDL_Renderer* renderer);
// The surface the renderer draws onto as it is now, pixel for pixel (`screen`, a renderer's
// not of a window, else the window's, of 4-byte pixels that need no lock, drawn 1:1); none
// where it does not draw straight onto one (a target, a scaled or moved viewport).
SDL_Surface* StraightSurface(SDL_Renderer* renderer, SDL_Surface* screen);
// Sets the renderer's clip to the area, or none.
void ApplyClip(SDL_Renderer* renderer, const std::optional<RectInt>& area);

}  // namespace platform
