#pragma once

#include "platform/backend/sdl/PreparedCopies.hpp"
#include "platform/backend/sdl/SdlFill.hpp"
#include "platform/backend/sdl/SdlPartPlan.hpp"
#include "platform/backend/sdl/SdlPreparedDrawing.hpp"
#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Axis quads on SDL's software renderer, cut to what is visible and copied as rectangles:
// a colour or a 1x1 texture as a fill, a copy made ready where SDL would take the long way
// (SdlPreparedDrawing), else SDL's own copy, unblended where it is opaque; each only where
// the plan leaves it uncovered, where that paints its pixels alike.
class SdlQuadDrawing {
public:
    SdlQuadDrawing(SDL_Renderer* renderer, const RectInt& visible, SdlFill& fill, SdlPreparedDrawing& prepared)
        : _renderer(renderer), _visible(visible), _fill(fill), _prepared(prepared) {}

    // The plan's part, a quad, of the upload (none for a colour). A large opaque copy may be
    // held (SdlScreenCopy::Hold): the caller settles it before it draws anything but quads.
    void DrawQuad(const SdlPartPlan& plan, const SdlPartPlan::Part& part, const SdlUploads::Upload* upload);
    // Draws the plan's quad `parts[0]` and those drawn right after it as one opaque copy each
    // where they are see-through copies made ready (a glow, a fade's slices) over it, an
    // opaque fill that holds them apart from one another or an opaque copy made ready of the
    // same rectangle (a gradient), and the plan leaves them uncovered where it leaves the
    // ground so: the copy of each kept, blended over the ground in its own texels once both
    // are kept, so that a pixel is copied once rather than painted and blended over again in
    // every frame. Answers how many of the parts it drew, none where they are to be drawn
    // one after the other. Given `overlay` (the index among `parts` of a see-through quad
    // drawn over the ground's very rectangle after only opaque triangles that the caller
    // paints with a veil), the copy of a copy ground and its one veil is kept with the
    // overlay blended over it too, in its own texels, once the overlay's copy is kept:
    // TakenOverlay() then tells the overlay's copy, which the caller blends over the triangles
    // in between as they are painted and leaves undrawn itself, so that no pixel under it is
    // filled for it alone.
    std::size_t DrawVeiled(const SdlPartPlan& plan, std::span<const SdlPartPlan::Part> parts, std::size_t overlay = 0);
    // The overlay's copy kept, 1:1 at `destination`, where the last DrawVeiled took its overlay.
    struct Overlaid {
        SDL_Texture* texture = nullptr;
        RectInt destination;
    };
    const std::optional<Overlaid>& TakenOverlay() const { return _overlaid; }
    // Whether the quad's copy of the upload paints alike cut by a clip.
    bool CopyAlikeClipped(const AxisQuad& quad, const SdlUploads::Upload& upload) const;

private:
    // The copy DrawQuad draws of the quad: cut to what is visible as the whole of it paints there.
    std::optional<QuadCopy> Drawn(const AxisQuad& quad, const SdlUploads::Upload* upload) const;
    // What of the part's `destination` (as Drawn) the plan leaves uncovered, into `shown`.
    static void Shown(const SdlPartPlan& plan, const SdlPartPlan::Part& part, RectInt destination,
                      std::vector<RectInt>& shown);
    // The kept copy `over` (see-through) made, in its own texels, what painting it over the
    // kept opaque copy `ground` of its size, or else over `colour`, paints; false where their
    // texels cannot be read and written as the screen's pixels (then, if it failed part way,
    // `over` as it was only where it was not written).
    bool BlendOver(SDL_Texture* over, SDL_Texture* ground, Color32 colour);
    // The kept copy `over` (see-through) blended over the kept opaque copy `ground` of its
    // size, in `ground`'s own texels; false where they are not both lent as the screen's pixels.
    static bool BlendOnto(SDL_Texture* ground, SDL_Texture* over);
    // What the overlay part's copy, of the ground's very rectangle (`ground` cut to the screen,
    // `groundDrawn` as drawn), is kept by, if it is kept see-through.
    std::optional<PreparedCopies::Key> OverlayKey(const SdlPartPlan& plan, const SdlPartPlan::Part& part,
                                                  const QuadCopy& ground, const QuadCopy& groundDrawn);
    // Fills the rectangle with a colour, blended unless opaque, over any copy held.
    int FillRect(RectInt area, Color32 color);

    SDL_Renderer* _renderer;
    const RectInt& _visible;
    SdlFill& _fill;
    SdlPreparedDrawing& _prepared;
    // A veil taken over the ground: its copy cut to the screen, as drawn, and kept blended.
    struct Veil {
        const SdlPartPlan::Part* part;
        const SdlUploads::Upload* upload;
        QuadCopy copy;
        RectInt drawn;
        SDL_Texture* texture;
    };
    // A ground filled around its veils in at most this many pieces each of its own.
    static constexpr std::size_t MostGroundPieces = 32;
    // Texels read back a band at a time, of about this many pixels.
    static constexpr int BandPixels = 16 * 1024;

    // Kept to reuse their storage.
    std::vector<RectInt> _groundShown;
    std::vector<RectInt> _shown;
    std::vector<Veil> _veils;
    std::vector<RectInt> _veilAreas;
    std::vector<std::uint32_t> _row;
    std::vector<std::uint32_t> _veilBand;
    std::vector<std::uint32_t> _groundBand;
    std::optional<Overlaid> _overlaid;
};

}  // namespace platform
