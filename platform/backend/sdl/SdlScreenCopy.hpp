#pragma once

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// 1:1 copies of textures whose texels can be read (made SDL_TEXTUREACCESS_STREAMING: the
// software renderer lends their own memory) painted straight onto the surface the software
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

    SDL_Renderer* _renderer;
    SDL_Surface* _screen;
};

}  // namespace platform
