#pragma once

#include "platform/render/DrawList.hpp"

#include <span>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// Opaque untextured triangles, of one colour or shaded between their corners' colours,
// painted straight onto the surface the software renderer draws onto a row's span at a time,
// rather than by SDL's filler, which tests each pixel of a triangle's box against its three
// edges and, shaded, divides out each channel there: a large triangle (a menu's slanted band,
// the map's regions) costs it several times its fill. The pixels are SDL's: the same corners
// and top-left rule (sdl_triangle_rules), each pixel's colour weighted and truncated as SDL
// weighs it and mapped to the surface's format as SDL maps it, under the renderer's clip.
class SdlFlatTriangles {
public:
    // `screen`: the surface a renderer not of a window draws onto (none: the window's).
    SdlFlatTriangles(SDL_Renderer* renderer, SDL_Surface* screen) : _renderer(renderer), _screen(screen) {}

    // Paints the triangles of `indices` (into `vertices`) as SDL_RenderGeometry fills them
    // unblended, SDL's queued drawing first; false, with nothing painted, where SDL is to
    // fill them: onto a target or a screen not drawn 1:1, see-through corners, corners far
    // off, indices past the vertices, shaded triangles onto channels not of eight bits.
    bool Draw(std::span<const RenderVertex> vertices, std::span<const int> indices);

private:
    SDL_Renderer* _renderer;
    SDL_Surface* _screen;
};

}  // namespace platform
