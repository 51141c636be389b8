#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstdint>
#include <span>
#include <vector>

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
// See-through shaded triangles too (the dashes of a curve fading along it), which SDL shades
// into a scratch picture of each one's box and blends on, dividing out four channels at each
// pixel of it: shaded so, then blended onto the screen as copies are (BlendRow).
class SdlFlatTriangles {
public:
    // `screen`: the surface a renderer not of a window draws onto (none: the window's).
    SdlFlatTriangles(SDL_Renderer* renderer, SDL_Surface* screen) : _renderer(renderer), _screen(screen) {}

    // A see-through picture 1:1 on the screen over `area`, its texels in the screen's channel
    // order, rows `pitch` bytes apart: what a copy of it drawn right after the triangles
    // would blend over their pixels, blended there as they are painted.
    struct Veil {
        const void* texels = nullptr;
        int pitch = 0;
        RectInt area;
    };

    // Paints the triangles of `indices` (into `vertices`) as SDL_RenderGeometry fills them
    // unblended, SDL's queued drawing first, with `veil` (if any) blended over them; false,
    // with nothing painted, where SDL is to fill them (Paints).
    bool Draw(std::span<const RenderVertex> vertices, std::span<const int> indices, const Veil* veil = nullptr);
    // The same as SDL_RenderGeometry fills them blended, where each of them is shaded (SDL
    // fills one of one colour otherwise) and the screen's channels blend its scratch
    // picture's as copies blend (Blends); false, with nothing painted, where SDL is to.
    bool DrawBlended(std::span<const RenderVertex> vertices, std::span<const int> indices);
    // Whether Draw paints the triangles: not onto a target or a screen not drawn 1:1, nor
    // with see-through corners, corners far off, indices past the vertices or shaded
    // triangles onto channels not of eight bits.
    bool Paints(std::span<const RenderVertex> vertices, std::span<const int> indices) const {
        return Surface(vertices, indices, false) != nullptr;
    }

    // Whether a veil of texels in the format (an SDL_PixelFormatEnum) blends onto the surface
    // Draw paints onto, as copies onto the screen blend: its channels in the same order.
    bool Blends(std::uint32_t texels) const;

private:
    // The surface Draw (or, `blended`, DrawBlended) paints the triangles onto, none where it
    // does not.
    SDL_Surface* Surface(std::span<const RenderVertex> vertices, std::span<const int> indices, bool blended) const;
    bool Paint(std::span<const RenderVertex> vertices, std::span<const int> indices, bool blended, const Veil* veil);

    SDL_Renderer* _renderer;
    SDL_Surface* _screen;
    // A blended span's shaded texels, kept to reuse its storage.
    std::vector<std::uint32_t> _span;
};

}  // namespace platform
