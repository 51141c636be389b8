#pragma once

#include "platform/backend/sdl/OcclusionSet.hpp"
#include "platform/backend/sdl/SdlFill.hpp"
#include "platform/backend/sdl/SdlFlatTriangles.hpp"
#include "platform/backend/sdl/SdlPaintedTriangles.hpp"
#include "platform/backend/sdl/SdlPartPlan.hpp"
#include "platform/backend/sdl/SdlPreparedDrawing.hpp"
#include "platform/backend/sdl/SdlQuadDrawing.hpp"
#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/backend/sdl/TrianglesInPieces.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RenderDevice.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// Lists drawn on SDL's software renderer: cut into parts (SdlPartPlan), what lies under a
// later opaque quad or the hidden areas left out, quads copied as rectangles
// (SdlQuadDrawing), the see-through triangles of a batch within one item as one copy where
// they fill enough of their box (SdlPreparedDrawing), the other triangles in runs, cut in
// pieces where they are too large for SDL's texture interpolation, unblended where opaque,
// painted here where they are see-through and of kept texels (SdlPaintedTriangles) or
// opaque and untextured onto the screen (SdlFlatTriangles). Draws with the device's
// renderer, clip, visible area and fill count.
class SdlSoftwareDrawing {
public:
    SdlSoftwareDrawing(SDL_Renderer* renderer, const std::optional<RectInt>& clip, const RectInt& visible,
                       SdlFill& fill, SdlUploads& uploads, SDL_Surface* screen);

    void Draw(const DrawList& list, const std::vector<RectInt>& hidden);
    // The areas the list's large opaque quads cover.
    std::vector<RectInt> Occluders(const DrawList& list);
    // The same, each with its item, from the last item to the first.
    std::vector<RenderDevice::ItemCover> ItemOccluders(const DrawList& list);
    const SdlQuadDrawing& Quads() const { return _quads; }
    PreparedCopies& Copies() { return _prepared.Copies(); }
    SdlScreenCopy& Screen() { return _prepared.Screen(); }
    // At the end of a frame shown.
    void EndFrame() {
        _painted.EndFrame();
        _prepared.EndFrame();
        ForgetUnaskedCovers();
    }

private:
    // The list's covers (SdlPartPlan::FindCovers), found again only when the list, the area
    // seen or its textures change: a frame asks for them as it lays out its cameras and again
    // as it is compared with the last, and a frame that draws what the last one did asks for
    // the same lists' covers again.
    const std::vector<std::pair<std::size_t, RectInt>>& QuadCovers(const DrawList& list);
    // How many leading batches of the list hold what they did in a list whose covers are
    // known, seen as now and with the same textures (the most of any such, else none of the
    // last such list's): that list's covers into `covers`, and into `same`, per later batch,
    // whether it holds there the items it held in that list, where they stood, with the same
    // texture (DrawList::ItemStamp: an item that moved in place leaves the batches after it
    // so).
    std::size_t KeptBatches(const DrawList& list, std::vector<std::pair<std::size_t, RectInt>>& covers,
                            std::vector<char>& same) const;
    // The covers of lists not asked for in the frame ending go.
    void ForgetUnaskedCovers();
    void DrawParts(const DrawList& list);
    // Paints the copy held by the quads drawn (SdlScreenCopy::Hold), before anything else is.
    void Settle();
    // The triangles of a run, `over` what is painted over them opaquely after the last, with
    // the overlay's copy (if any) blended over them as they are painted.
    void DrawTriangles(const DrawList& list, std::span<const int> indices, const SdlUploads::Upload* upload,
                       std::span<const RectInt> over, const SdlQuadDrawing::Overlaid* overlay);
    // The same, with the overlay's texels lent as `veil`.
    void DrawRun(const DrawList& list, std::span<const int> indices, const SdlUploads::Upload* upload,
                 std::span<const RectInt> over, const SdlFlatTriangles::Veil* veil);
    // Opaque untextured triangles cut by _inPieces, each piece clipped to.
    void DrawInPieces(const DrawList& list, const SdlFlatTriangles::Veil* veil);
    // Of a large quad part, the index (counted from it) of the next quad part drawn, over its
    // very box, where only opaque untextured triangles that _flat paints are drawn between
    // them after the quads right after it: an overlay the ground's copy may take
    // (SdlQuadDrawing::DrawVeiled); 0 if none.
    std::size_t OverlayAfter(const DrawList& list, std::size_t ground);

    SDL_Renderer* _renderer;
    const RectInt& _visible;
    SdlFill& _fill;
    SdlUploads& _uploads;
    SdlPreparedDrawing _prepared;
    SdlQuadDrawing _quads;
    SdlPaintedTriangles _painted;
    SdlFlatTriangles _flat;
    // Kept to reuse their storage from list to list.
    OcclusionSet _covers;
    SdlPartPlan _plan;
    // Where each of the list's items ends among its indices.
    std::vector<std::size_t> _itemEnds;
    // The pieces of a batch cut for the software renderer, kept to reuse their storage.
    std::vector<RenderVertex> _pieces;
    std::vector<int> _pieceIndices;
    TrianglesInPieces _inPieces;
    // The drawn triangles' indices between a ground and its overlay (OverlayAfter).
    std::vector<int> _drawnBetween;
    // What covers were found for: the list's stamp, the area seen and, per batch, its
    // texture's id and version (0: untextured) and whether it could be uploaded.
    struct CoversOf {
        std::uint64_t list = 0;
        RectInt visible;
        std::vector<std::uint64_t> textures;
        friend bool operator==(const CoversOf&, const CoversOf&) = default;
    };
    // Where each batch starts and ends among the list's indices, each item's stamp and first
    // index, and where the last item ends.
    struct ListLayout {
        std::vector<std::pair<int, int>> batches;
        std::vector<std::pair<std::uint64_t, std::size_t>> items;
        std::size_t itemsEnd = 0;
        void Of(const DrawList& list);
    };
    struct KnownCovers {
        CoversOf of;
        std::vector<std::pair<std::size_t, RectInt>> covers;
        ListLayout layout;
        bool asked = true;
    };
    // Per batch of `now` from `first` on, whether it holds what batch of `known` did: where
    // it starts and ends, its texture (`textures`, per batch, as CoversOf holds them) and
    // its items, by stamp and first index.
    static void SameBatches(const ListLayout& now, const std::vector<std::uint64_t>& textures, const KnownCovers& known,
                            std::size_t first, std::vector<char>& same);
    std::vector<KnownCovers> _knownCovers;
    CoversOf _asked;
    ListLayout _askedLayout;
    std::vector<char> _sameBatches;
};

}  // namespace platform
