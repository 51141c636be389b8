#pragma once

#include "platform/engine/RectInt.hpp"

#include <cstddef>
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
// blitter, both several times slower a pixel. A mirrored copy is painted so too, within the
// clip only (SDL mirrors through scratch surfaces of the whole destination), tinted as SDL
// tints it as it blends it on. Anywhere else (into a target texture, a window drawn through
// a picture or scaled, a tint on a copy not mirrored, a stretch, formats whose channels lie
// apart, a mirrored part blended onto a screen SDL's scratch copy's channels do not match)
// SDL copies. SDL's queued drawing is flushed first, so that it lands beneath.
class SdlScreenCopy {
public:
    // `screen`: the surface a renderer not of a window draws onto (none: the window's).
    SdlScreenCopy(SDL_Renderer* renderer, SDL_Surface* screen) : _renderer(renderer), _screen(screen) {}

    // As SDL_RenderCopy of `from` onto `to`, with the texture's blend mode and modulation;
    // mirrored as SDL_RenderCopyEx unturned with `flip` (SDL_RendererFlip's bits).
    int Copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, int flip = 0);
    // As Copy, but a large opaque copy painted straight is held back, painted only where
    // later copies land and when settled: where a see-through one of a texture whose texels
    // are lent lands on it (a veil across a picture), the two are painted in one pass, each
    // pixel of the screen written once rather than written, read and written again. Until
    // Settle, nothing but Copy may draw onto the screen, nor change the texture.
    int Hold(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to);
    // Paints what is held, if anything.
    int Settle();

    // Below this many pixels a copy is not held: its rows are still in the cache when what
    // is drawn over it reads them.
    static constexpr int HeldPixels = 64 * 1024;
    // What is held is settled when it comes apart in more pieces than this.
    static constexpr std::size_t MaxHeldPieces = 16;

private:
    // A copy as it lands on the screen: `painted` what the clip leaves of it (empty: none),
    // `source` the texels painted there (mirrored by `flip`), `copied` what an opaque copy
    // keeps of each (none: blended).
    struct Painting {
        SDL_Texture* texture = nullptr;
        std::uint32_t format = 0;
        int access = 0;
        SDL_Surface* surface = nullptr;
        RectInt source;
        RectInt painted;
        std::optional<std::uint32_t> copied;
        int flip = 0;
        // A mirrored copy's tint, in the texels' order, and what the screen keeps of a pixel.
        std::optional<std::uint32_t> tint;
        std::uint32_t kept = 0xFFFFFFFFu;
        // Its part within `within`, a part of `painted`.
        Painting Within(RectInt within) const;
        // Whether `other` paints the same texels onto the screen where both paint.
        bool SamePicture(const Painting& other) const;
        // The same picture painted over the box round `painted` and `area`.
        Painting Spanning(RectInt area) const;
        std::uint32_t* ScreenRow(int row) const;
        // The row of `source` painted on a row of `painted`, and the other way round.
        int Mirrored(int row) const;
        // The texels painted on a row of it (in the texture's order), in the memory a
        // streaming texture lends (`texels`, `pitch`).
        const std::uint32_t* TexelRow(const void* texels, int pitch, int row) const;
        // Asks for the texels of a row to come into the cache, if it has that row.
        void AskRow(const void* texels, int pitch, int row) const;
    };

    // How the copy is painted straight; none where SDL must.
    std::optional<Painting> Plan(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, int flip) const;
    // Paints it, SDL's queue first; false where it could not read.
    bool Paint(const Painting& painting);
    // Paints it, or has SDL copy it where it could not; SDL's failure, as SDL_RenderCopy.
    int PaintOrCopy(const Painting& painting);
    // Paints what is held within `area`, and holds it no more.
    int Uncover(RectInt area);
    // Takes `area` out of what is held, settling it if it comes apart in too many pieces.
    int Unhold(RectInt area);
    // Paints `over` (see-through, of lent texels) over what it meets of what is held in one
    // pass with it, and the rest of it alone.
    int Veil(const Painting& over);
    // Paints `under`, then `over` (of lent texels, the same size) over it, in one pass.
    int PaintTogether(const Painting& under, const Painting& over);
    // Paints a row of it from the texels painted there.
    void PaintRow(const Painting& painting, const std::uint32_t* texels, int row);
    // Paints rows of the copy, running `then(top, count)` as each band of them lands (while
    // it is still in the cache); false where it could not read.
    template <class F>
    bool PaintRows(const Painting& painting, F&& then);
    // The same for a target texture, read back a band of rows at a time.
    template <class F>
    bool PaintTarget(const Painting& painting, F&& then);

    // The rows of a texture lie a pitch apart, and a copy of part of its width reads each row
    // alone: a row this far ahead is asked for as one is painted, so that it is in the cache
    // by the time it is read, rather than read in the processor's wait.
    static constexpr int RowsAsked = 2;
    // A band read back holds about this many pixels: it stays in the cache between the read
    // and the copy.
    static constexpr int BandPixels = 16 * 1024;

    SDL_Renderer* _renderer;
    SDL_Surface* _screen;
    std::vector<std::uint32_t> _band;
    std::vector<std::uint32_t> _mirrored;
    // The copy held, and its pieces still to be painted, apart from one another.
    std::optional<Painting> _held;
    std::vector<RectInt> _heldPieces;
    // Kept to reuse their storage.
    std::vector<RectInt> _pieces;
    std::vector<RectInt> _outside;
    std::vector<RectInt> _meets;
};

}  // namespace platform
