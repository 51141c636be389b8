#pragma once

#include "platform/backend/sdl/PreparedCopies.hpp"
#include "platform/backend/sdl/SdlFill.hpp"
#include "platform/backend/sdl/SdlScreenCopy.hpp"
#include "platform/backend/sdl/ScratchTexture.hpp"
#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// The copies SDL's software renderer would take the long way, and see-through triangles of
// one texture that fill enough of their box, made ready at their size (PreparedCopies) and
// drawn 1:1: kept while drawn again alike, else made for the one drawing. Made from the
// picture cut to the screen alone, so that under any clip they paint what the whole of them
// paints there. One made for a single drawing (a ring growing and fading, a piece sliding in
// at the screen's edge, a flame) is made in the upper left of a scratch texture kept from
// drawing to drawing (ScratchTexture). Draws with the device's renderer, clip, visible area
// and fill count.
class SdlPreparedDrawing {
public:
    // Below this many pixels a copy costs SDL more in the call than in its pixels.
    static constexpr int MinimumPixels = 1024;
    // A copy made for one drawing of which the clip leaves less than one part in this many is
    // stretched only there.
    static constexpr std::int64_t MostlyOut = 8;

    SdlPreparedDrawing(SDL_Renderer* renderer, const std::optional<RectInt>& clip, const RectInt& visible,
                       SdlFill& fill, SdlUploads& uploads, SDL_Surface* screen);
    ~SdlPreparedDrawing();
    SdlPreparedDrawing(const SdlPreparedDrawing&) = delete;
    SdlPreparedDrawing& operator=(const SdlPreparedDrawing&) = delete;

    // A copy made ready at its size (see PreparedCopies), drawn 1:1 at `destination` (the
    // quad cut to the screen alone); when not `kept`, made for this drawing alone (in the
    // scratch's upper left when `scratch`). Without a
    // texture, a stretch filtered linearly of the upload's `source`, tinted with `tint`, made
    // band by band as it is drawn (see Draw).
    struct Prepared {
        SDL_Texture* texture = nullptr;
        RectInt destination;
        bool kept = false;
        bool scratch = false;
        const SdlUploads::Upload* upload = nullptr;
        RectInt source;
        bool opaque = false;
        Color32 tint{255, 255, 255, 255};
    };
    // The copy made ready for the quad of the upload with `tint`, or none where SDL's own
    // copy is to be drawn: also where none is kept and SDL's own copy of it all paints the
    // same pixels (opaque, untinted, left whole by the clip and, unless `inPieces`, drawn
    // whole), which a copy made for the one drawing would only add a texture of its size to.
    std::optional<Prepared> PreparedCopy(const SdlUploads::Upload& upload, const AxisQuad& quad, Color32 tint,
                                         bool inPieces);
    // Draws the copy 1:1 at its destination, only its parts within `pieces` where there are
    // any: from its texture (then let go unless kept or the scratch), or a band of rows of each part at a
    // time, each the same as those pixels of the whole stretch (LinearStretch), so that a
    // large copy made for one drawing needs no texture of its size (nor does SDL's own stretch
    // of a see-through copy need its scratch surface of that size) and what lies between its
    // parts is not stretched at all. Answers SDL's failure, as SDL_RenderCopy.
    int Draw(const Prepared& prepared, std::span<const RectInt> pieces);
    // What the copy (cut to the screen) of the upload with `tint` is kept by, made ready.
    static PreparedCopies::Key CopyKey(const SdlUploads::Upload& upload, const QuadCopy& copy, Color32 tint);
    // Whether the copy (cut to the screen) is drawn from one made ready rather than by SDL.
    bool MadeReady(const SdlUploads::Upload& upload, const QuadCopy& copy, Color32 tint) const;
    // See-through triangles of one texture that fill enough of their box drawn as one copy
    // of it by SDL's plain blend (unless none of them is `visible`), made from them and kept
    // (PreparedCopies) while they are drawn again alike; false where they are to be drawn
    // as triangles. What later drawing paints over opaquely (`over`) is not copied, and a
    // copy made for the one drawing leaves it unpainted.
    bool DrawPreparedMesh(const DrawList& list, std::span<const int> batch, const SdlUploads::Upload* upload,
                          bool visible, std::span<const RectInt> over = {});
    PreparedCopies& Copies() { return _prepared; }
    // Copies 1:1 of textures made ready or lent, straight onto the screen where it can.
    SdlScreenCopy& Screen() { return _screen; }
    // Lets the scratches go after a frame that made nothing in them.
    void EndFrame();

private:
    // The copy made in a texture of its own, or in `into`'s upper left.
    SDL_Texture* MakePreparedCopy(const SdlUploads::Upload& upload, const QuadCopy& copy, Color32 tint,
                                  SDL_Texture* into = nullptr);
    // A linear stretch of a smaller part of the upload's texels made here (LinearStretch) in a
    // streaming texture of its own, or in `into`'s upper left; none where it is not such a
    // stretch or cannot be made. Given `part` (of the copy's own pixels), only those are
    // made, the rest of `into` left as it was: a copy made for one drawing shows only within
    // the clip.
    SDL_Texture* MakeStretched(const SdlUploads::Upload& upload, const QuadCopy& copy, Color32 tint,
                               SDL_Texture* into = nullptr, std::optional<RectInt> part = std::nullopt);
    static bool StretchedHere(const SdlUploads::Upload& upload, const QuadCopy& copy);
    // The texels a stretch of the upload's `source` reads: those it keeps, else that part
    // read back (`source` then from its upper left), held until the frame ends.
    struct Stretched {
        const std::uint8_t* texels = nullptr;
        int pitch = 0;
        RectInt source;
    };
    std::optional<Stretched> StretchSource(const SdlUploads::Upload& upload, RectInt source);
    // The part of the upload's texels as RGBA32 rows `part.width * 4` bytes apart (none where
    // they cannot be read), for an upload that keeps none: copied 1:1 into a target of its
    // size and read back.
    std::vector<std::uint8_t> SourceTexels(const SdlUploads::Upload& upload, RectInt part);
    // The triangles' picture within `window` of their box (none where only SDL can draw
    // them and the window is not the whole box), left clear where painted from the texels
    // within `unpainted` (on the screen); made in the lent scratch's upper left when `scratch`
    // and the scratch holds it (`scratch` tells then whether it went there). Its texels are
    // written in the texture's own memory, which straight copies onto the screen read as it
    // is (SdlScreenCopy).
    SDL_Texture* MakePreparedMesh(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                  const SdlUploads::Upload* upload, RectInt box, RectInt window,
                                  std::span<const RectInt> unpainted, bool& scratch);
    // The triangles (moved into their box, in _moved and _movedIndices) drawn by SDL over
    // clear pixels of a target of the box's size and read back as RGBA32 into `into`; false
    // where SDL failed.
    bool DrawnBySdl(const SdlUploads::Upload* upload, RectInt box, const PixelRegion& into);

    SDL_Renderer* _renderer;
    SdlScreenCopy _screen;
    // What textures are made in (SdlUploads::Format).
    std::uint32_t _format;
    const std::optional<RectInt>& _clip;
    const RectInt& _visible;
    SdlFill& _fill;
    PreparedCopies _prepared;
    // The pieces of a batch cut for the software renderer, a mesh moved into its box and its
    // pixels there, kept to reuse their storage.
    std::vector<RenderVertex> _pieces;
    std::vector<int> _pieceIndices;
    std::vector<RenderVertex> _moved;
    std::vector<int> _movedIndices;
    std::vector<std::uint8_t> _converted;
    std::vector<RectInt> _unpainted;
    // The pieces of a mesh's copy outside what is drawn over it.
    std::vector<RectInt> _copyPieces;
    // A band of a copy drawn in bands.
    std::vector<std::uint8_t> _band;
    // The part of an upload's texels last read back for a stretch, by its id and version: a
    // frame drawn in part stretches a copy in each of its rectangles, and glows growing over
    // frames stretch parts of one picture again and again. Kept past the frame's end where it
    // is small and of texels that change only with the version (not drawn into).
    struct ReadBack {
        std::uint64_t id = 0;
        std::uint64_t version = 0;
        RectInt part;
        std::vector<std::uint8_t> texels;
        bool lasting = false;
    };
    ReadBack _readBack;
    // Copies SDL makes, and pictures made here (meshes painted, stretches), whose memory
    // straight copies onto the screen read as it is.
    ScratchTexture _scratch;
    ScratchTexture _lentScratch;
};

}  // namespace platform
