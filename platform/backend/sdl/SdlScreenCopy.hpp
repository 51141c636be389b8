#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// 1:1 copies of textures whose texels can be read (made SDL_TEXTUREACCESS_STREAMING: the
// software renderer lends their own memory; or targets, read back a band of rows at a time,
// which SDL does as a plain copy of rows) painted straight onto the surface the software
// renderer draws onto (a window's own surface, or the headless one), with our rows
// (screen_rows.hpp) giving the very pixels SDL's copy gives: its blend takes one pixel at a
// time, and its copy of a texture with alpha onto a screen without it goes through a masked
// blitter, both several times slower a pixel. Anywhere else (into a target texture, a
// window drawn through a picture or scaled, a tint, a stretch, formats whose channels lie
// apart) SDL copies. SDL's queued drawing is flushed first, so that it lands beneath.
class SdlScreenCopy {
public:
    // `screen`: the surface a renderer not of a window draws onto (none: the window's).
    SdlScreenCopy(SDL_Renderer* renderer, SDL_Surface* screen) : _renderer(renderer), _screen(screen) {}

    // As SDL_RenderCopy of `from` onto `to`, with the texture's blend mode and modulation.
    int Copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to);

private:
    // The surface the renderer draws onto as it is now, pixel for pixel; none where it does not.
    SDL_Surface* Straight() const;
    // Paints the copy, answering false where SDL must.
    bool Paint(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to);
    // Paints `source` of a target texture, read back a band of rows at a time: opaquely with
    // what `copied` keeps of each texel (CopyRow), else blended.
    // `screenRow(row)`: where row `row` of `source` lands, rows `pitch` bytes apart. False
    // where it could not read.
    template <class F>
    bool PaintTarget(SDL_Texture* texture, std::uint32_t format, const SDL_Rect& source,
                     std::optional<std::uint32_t> copied, int pitch, F&& screenRow);

    // A band read back holds about this many pixels: it stays in the cache between the read
    // and the copy.
    static constexpr int BandPixels = 16 * 1024;

    SDL_Renderer* _renderer;
    SDL_Surface* _screen;
    std::vector<std::uint32_t> _band;
};

}  // namespace platform
