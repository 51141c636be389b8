#include "platform/backend/sdl/SdlPreparedDrawing.hpp"

#include "platform/backend/sdl/LinearStretch.hpp"
#include "platform/backend/sdl/alpha_division.hpp"
#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/backend/sdl/software_mesh.hpp"
#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/backend/sdl/texel_format.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/rect_pieces.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {

namespace {

constexpr Color32 Untinted{255, 255, 255, 255};
// The pixels kept in prepared copies, in screens.
constexpr int PreparedScreens = 4;
// What making a copy costs a pixel, one against another (PreparedCopies): a tinted copy goes
// through SDL's generic blitter, about four times as slow a pixel as its stretch.
constexpr int PlainCost = 1;
constexpr int TintedCost = 4;
// See-through triangles are drawn as a copy of their box where their area is at least
// this share of it: SDL fills a see-through triangle at several times the cost per pixel
// of a blended copy, and a copy made for one drawing costs a few times the box's pixels.
constexpr double MeshDensity = 2.0;
// A stretch filtered linearly made for one drawing that the scratch does not hold is drawn
// in bands of about BandPixels, with no texture of its size: such a texture for a moment
// beside everything the screen holds (a backdrop or the map's outline shown once over the
// whole screen, a dialog's panel of two megabytes) set the frame's peak, and SDL stretches a
// tinted one (a dialog's veil fading in, a new tint every frame) through a scratch surface
// of its size too. The bands are stretched as such a texture was made (LinearStretch), a
// band at a time, so they cost no more. One the scratch holds SDL makes faster.
constexpr int BandPixels = 4096;
// The frames running that show a stretch the clip leaves mostly out, or one larger than the
// scratch drawn in a frame alone, and one the clip and the screen's edge cut, before it is
// made whole (PreparedCopies::Find).
constexpr int PartRunning = 2;
constexpr int EdgeRunning = 3;
// A mesh's copy is cut around what is drawn over it opaquely into at most this many pieces.
constexpr std::size_t MaxCopyPieces = 12;
// The most pixels of an upload's texels read back for stretches that are kept from frame to
// frame, and that the box round two parts of one picture stretched one after another may
// hold to be read as one: a glow's picture on an atlas page.
constexpr std::int64_t KeptReadBackPixels = 128 * 128;

// The tint applied to stretched RGBA32 texels as SDL's blit applies a surface's colour and
// alpha modulation, copying without blending: each channel times its modulation, over 255,
// cut to a whole.
void Modulate(std::vector<std::uint8_t>& texels, Color32 tint) {
    const std::uint16_t modulation[4] = {tint.r, tint.g, tint.b, tint.a};
    // Through a pointer of its own, which the bytes written cannot alias, so that the
    // compiler takes many channels at a time.
    std::uint8_t* channel = texels.data();
    const std::size_t count = texels.size() / 4 * 4;
    for (std::size_t i = 0; i < count; i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            channel[i + c] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(channel[i + c] * modulation[c]) / 255);
        }
    }
}

}  // namespace

SdlPreparedDrawing::SdlPreparedDrawing(SDL_Renderer* renderer, const std::optional<RectInt>& clip,
                                       const RectInt& visible, SdlFill& fill, SdlUploads& uploads,
                                       SDL_Surface* screen)
    : _renderer(renderer), _screen(renderer, screen), _format(uploads.Format()), _clip(clip), _visible(visible), _fill(fill), _prepared([](SDL_Texture* texture) { SDL_DestroyTexture(texture); }),
      _scratch(renderer, _format, SDL_TEXTUREACCESS_TARGET), _lentScratch(renderer, _format, SDL_TEXTUREACCESS_STREAMING) {}

SdlPreparedDrawing::~SdlPreparedDrawing() = default;

void SdlPreparedDrawing::EndFrame() {
    _scratch.EndFrame();
    _lentScratch.EndFrame();
    if (!_readBack.lasting) {
        _readBack = {};
    }
}

bool SdlPreparedDrawing::DrawPreparedMesh(const DrawList& list, std::span<const int> batch,
                                          const SdlUploads::Upload* upload, bool visible,
                                          std::span<const RectInt> over) {
    if (batch.size() < 3 || !CanCopyTargets(_renderer) || SdlUploads::OpaqueTriangles(list, batch, upload)) {
        return false;
    }
    _pieces.clear();
    _pieceIndices.clear();
    const bool cut = upload != nullptr && SplitForSoftwareRaster(list.Vertices(), batch, upload->width,
                                                                 upload->height, _pieces, _pieceIndices);
    const std::span<const RenderVertex> vertices = cut ? std::span<const RenderVertex>(_pieces) : list.Vertices();
    const std::span<const int> indices = cut ? std::span<const int>(_pieceIndices) : batch;
    float x0 = vertices[static_cast<std::size_t>(indices[0])].x;
    float y0 = vertices[static_cast<std::size_t>(indices[0])].y;
    float x1 = x0;
    float y1 = y0;
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const RenderVertex& a = vertices[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        x0 = std::min({x0, a.x, b.x, c.x});
        y0 = std::min({y0, a.y, b.y, c.y});
        x1 = std::max({x1, a.x, b.x, c.x});
        y1 = std::max({y1, a.y, b.y, c.y});
        area += std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) *
                0.5;
    }
    // Cut to the screen alone, like a copy made ready, so that under any clip it paints what
    // the whole of it paints there.
    const RectInt screen = ScreenArea(_renderer);
    const int left = std::max(static_cast<int>(std::floor(std::max(x0, -1.0f))), 0);
    const int top = std::max(static_cast<int>(std::floor(std::max(y0, -1.0f))), 0);
    const int right = std::min(static_cast<int>(std::ceil(std::min(x1, static_cast<float>(screen.width)))), screen.width);
    const int bottom =
        std::min(static_cast<int>(std::ceil(std::min(y1, static_cast<float>(screen.height)))), screen.height);
    const RectInt box{left, top, right - left, bottom - top};
    // SDL blends a copy several times as fast as it fills a see-through triangle, but a
    // copy of the mesh's box blends all of the box.
    if (box.width <= 0 || box.height <= 0 || box.width * box.height < MinimumPixels ||
        area * MeshDensity < static_cast<double>(box.width) * box.height) {
        return false;
    }
    if (!visible) {
        return true;
    }
    PreparedCopies::Key key{upload != nullptr ? upload->id : 0, upload != nullptr ? upload->version : 0, box,
                            box.width, box.height, Untinted, false, {}, {}};
    key.mesh.resize(indices.size() * sizeof(RenderVertex) / sizeof(std::uint32_t));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        std::memcpy(key.mesh.data() + i * sizeof(RenderVertex) / sizeof(std::uint32_t),
                    &vertices[static_cast<std::size_t>(indices[i])], sizeof(RenderVertex));
    }
    // A clip that cuts the box, unless the whole is kept, has only its part painted, for this
    // drawing alone: the same pixels there, so that a frame drawn again in pieces paints each
    // pixel of triangles that change every frame once.
    const RectInt window = Intersection(box, _visible);
    if (window.Empty()) {
        return true;
    }
    // Copied 1:1 where it shows, but for what is drawn over it opaquely, which needs none of
    // it, where each piece more saves more pixels than a copy costs SDL in the call.
    const auto copy = [&](SDL_Texture* texture, RectInt at) {
        const bool cut = PiecesOutside(window, over, MaxCopyPieces, _copyPieces);
        double cost = static_cast<double>(MinimumPixels) * (static_cast<double>(_copyPieces.size()) - 1.0);
        for (const RectInt& piece : _copyPieces) {
            cost += static_cast<double>(piece.width) * piece.height;
        }
        if (!cut || cost > static_cast<double>(window.width) * window.height) {
            _copyPieces.assign(1, window);
        }
        ++_fill.copies;
        for (const RectInt& piece : _copyPieces) {
            const SDL_Rect from{piece.x - at.x, piece.y - at.y, piece.width, piece.height};
            const SDL_Rect to{piece.x, piece.y, piece.width, piece.height};
            if (_screen.Copy(texture, from, to) != 0) {
                Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
            }
            _fill.pixels += static_cast<double>(piece.width) * piece.height;
        }
    };
    if (!(window == box) && _prepared.Kept(key) == nullptr) {
        bool scratch = true;
        if (SDL_Texture* part = MakePreparedMesh(vertices, indices, upload, box, window, over, scratch)) {
            copy(part, window);
            if (!scratch) {
                SDL_DestroyTexture(part);
            }
            return true;
        }
    }
    // What is kept is drawn again under other drawing: all of it is painted.
    const auto make = [&] {
        bool scratch = false;
        return MakePreparedMesh(vertices, indices, upload, box, box, {}, scratch);
    };
    SDL_Texture* kept =
        _prepared.Find(key, static_cast<std::int64_t>(screen.width) * screen.height * PreparedScreens, PlainCost, make);
    // Drawn so every time, kept or made for the one drawing, so that every frame paints it alike.
    bool scratch = kept == nullptr;
    SDL_Texture* texture =
        kept != nullptr ? kept : MakePreparedMesh(vertices, indices, upload, box, box, over, scratch);
    if (texture == nullptr) {
        return false;
    }
    copy(texture, box);
    if (kept == nullptr && !scratch) {
        SDL_DestroyTexture(texture);
    }
    _fill.prepared += kept != nullptr ? 1 : 0;
    return true;
}

SDL_Texture* SdlPreparedDrawing::MakePreparedMesh(std::span<const RenderVertex> vertices,
                                                  std::span<const int> indices, const SdlUploads::Upload* upload,
                                                  RectInt box, RectInt window, std::span<const RectInt> unpainted,
                                                  bool& scratch) {
    // The mesh blended over clear pixels, moved by whole pixels so that SDL fills the same
    // ones, leaves its colours multiplied by their alpha (SDL's software renderer has no
    // blend for such colours): divided by it again, they blend as the mesh did. Worked out
    // from the texels where the upload keeps them, else (only for the whole box) drawn by
    // SDL and read back.
    // Only the run of vertices the triangles take (a list's holds every item's), their
    // indices counted from its first.
    const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
    const int first = *lowest;
    _moved.assign(vertices.begin() + first, vertices.begin() + *highest + 1);
    _movedIndices.assign(indices.begin(), indices.end());
    for (int& index : _movedIndices) {
        index -= first;
    }
    for (RenderVertex& vertex : _moved) {
        vertex.x -= static_cast<float>(box.x);
        vertex.y -= static_cast<float>(box.y);
    }
    const RectInt part{window.x - box.x, window.y - box.y, window.width, window.height};
    _unpainted.clear();
    for (const RectInt& area : unpainted) {
        _unpainted.push_back({area.x - box.x, area.y - box.y, area.width, area.height});
    }
    SDL_Texture* made = scratch ? _lentScratch.Holding(window.width, window.height) : nullptr;
    scratch = made != nullptr;
    if (made == nullptr) {
        made = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_STREAMING, window.width, window.height);
    }
    void* texels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, window.width, window.height};
    if (made == nullptr || SDL_LockTexture(made, &area, &texels, &pitch) != 0) {
        if (made != nullptr && !scratch) {
            SDL_DestroyTexture(made);
        }
        return nullptr;
    }
    const PixelRegion into{static_cast<std::uint8_t*>(texels), window.width, window.height,
                           static_cast<std::size_t>(pitch)};
    const bool painted = upload != nullptr && PaintTrianglesOverClear(_moved, _movedIndices, upload->texels, box.width,
                                                                      box.height, part, into, _unpainted);
    const bool drawn = painted || (window == box && DrawnBySdl(upload, box, into));
    if (drawn) {
        DivideByAlpha(into, _format);
    }
    SDL_UnlockTexture(made);
    if (!drawn) {
        if (!scratch) {
            SDL_DestroyTexture(made);
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

bool SdlPreparedDrawing::DrawnBySdl(const SdlUploads::Upload* upload, RectInt box, const PixelRegion& into) {
    // Into a target of the box's size, let go once read back: what is made of it is lent
    // to straight copies onto the screen (SdlScreenCopy), which a target's texels are not.
    SDL_Texture* drawn = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, box.width, box.height);
    if (drawn == nullptr) {
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, drawn);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    const bool read =
        SDL_RenderGeometry(_renderer, upload != nullptr ? upload->texture : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(_moved.data()), static_cast<int>(_moved.size()),
                           _movedIndices.data(), static_cast<int>(_movedIndices.size())) == 0 &&
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, into.data, static_cast<int>(into.stride)) == 0;
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip(_renderer, _clip);
    SDL_DestroyTexture(drawn);
    return read;
}

PreparedCopies::Key SdlPreparedDrawing::CopyKey(const SdlUploads::Upload& upload, const QuadCopy& copy, Color32 tint) {
    return {upload.id,
            upload.version,
            copy.source,
            copy.destination.width,
            copy.destination.height,
            tint,
            SdlUploads::Opaque(upload, copy.source, tint),
            {},
            {}};
}

bool SdlPreparedDrawing::MadeReady(const SdlUploads::Upload& upload, const QuadCopy& copy, Color32 tint) const {
    if (copy.flipX || copy.flipY || !CanCopyTargets(_renderer)) {
        return false;
    }
    const int width = copy.destination.width;
    const int height = copy.destination.height;
    const bool stretched = copy.source.width != width || copy.source.height != height;
    // SDL copies a see-through stretch through its scratch surface only when it filters
    // linearly; a flip takes another way through SDL altogether. A tinted copy goes through
    // SDL's generic blitter, several times as slow as its plain blend, so the tint is baked
    // into the texels made ready (straight alpha, the colour multiplied) and a see-through
    // one is drawn by the plain blend, whose rounding differs from the generic blitter's by
    // a step. Such a copy is drawn from what is made ready every time, kept or made for the
    // one drawing, so that every frame paints it alike, under any clip.
    const bool worth =
        (stretched && (SdlUploads::Opaque(upload, copy.source, tint) || upload.linear)) || tint != Untinted;
    return worth && width * height >= MinimumPixels;
}

std::optional<SdlPreparedDrawing::Prepared> SdlPreparedDrawing::PreparedCopy(const SdlUploads::Upload& upload,
                                                                           const AxisQuad& quad, Color32 tint,
                                                                           bool inPieces) {
    // Made as the copy cut to the screen alone, so that one drawn under any clip paints
    // the pixels the whole of it paints there.
    const RectInt screen = ScreenArea(_renderer);
    const std::optional<QuadCopy> copy = CutAxisQuad(quad, screen, upload.width, upload.height);
    if (!copy || !MadeReady(upload, *copy, tint)) {
        return std::nullopt;
    }
    const int width = copy->destination.width;
    const int height = copy->destination.height;
    const PreparedCopies::Key key = CopyKey(upload, *copy, tint);
    const bool opaque = key.opaque;
    const auto make = [&] { return MakePreparedCopy(upload, *copy, tint); };
    // One the clip leaves mostly out (a part of a frame, or of a kept picture, drawn again
    // over a backdrop) is stretched only there, in bands, unless such drawings come in two
    // frames running; so is one larger than the scratch in a frame drawn alone, after frames
    // that asked for no copy (the screen read headless after frames left undrawn, each
    // rectangle of it showing the copy again): made whole there, it was held beside all the
    // screen holds for as long as a copy outlives its drawing, where it pays only over frames
    // drawn one after another. One the screen's edge cuts is another copy wherever it moves
    // (a piece sliding off at the edge, at another size every other frame): one the clip cuts
    // too is stretched only where it shows unless such drawings come in three frames running,
    // as made whole sooner it served a few parts of it alone.
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    const RectInt visible = Intersection(_visible, copy->destination);
    const std::int64_t shownPixels = static_cast<std::int64_t>(visible.width) * visible.height;
    const bool cut = shownPixels < pixels && StretchedHere(upload, *copy);
    const bool mostlyOut = shownPixels * MostlyOut < pixels && cut;
    const bool banded = pixels > ScratchTexture::MostPixels && StretchedHere(upload, *copy);
    const bool edge = quad.left < static_cast<float>(screen.x) || quad.top < static_cast<float>(screen.y) ||
                      quad.right > static_cast<float>(screen.x + screen.width) ||
                      quad.bottom > static_cast<float>(screen.y + screen.height);
    const int running = cut && edge ? EdgeRunning : mostlyOut || (banded && _prepared.Idle()) ? PartRunning : 1;
    SDL_Texture* kept = _prepared.Find(key, static_cast<std::int64_t>(screen.width) * screen.height * PreparedScreens,
                                       tint == Untinted ? PlainCost : TintedCost, make, running);
    // SDL stretches an opaque untinted copy that the clip leaves whole as it stretches the
    // copy made ready: made for this drawing alone, it would only cost a texture of its size
    // (a map picture drawn once into a texture larger than the screen made two of 6 MB).
    if (kept == nullptr && !inPieces && opaque && tint == Untinted && Holds(_visible, copy->destination)) {
        return std::nullopt;
    }
    // A linear stretch of a smaller part of the texels to a large copy is drawn in bands, as
    // is one the clip leaves mostly out: only what the clip leaves is stretched.
    if (kept == nullptr && (banded || mostlyOut)) {
        return Prepared{nullptr, copy->destination, false, false, &upload, copy->source, opaque, tint};
    }
    // Made for this drawing alone: a magnified linear stretch made here as SDL makes it
    // (LinearStretch), which costs a third of SDL's stretch and tint (a glow growing and
    // fading every frame), in the scratch whose memory straight copies read; else by SDL.
    SDL_Texture* scratch = nullptr;
    SDL_Texture* texture = kept;
    if (kept == nullptr) {
        SDL_Texture* lent = StretchedHere(upload, *copy) ? _lentScratch.Holding(width, height) : nullptr;
        const RectInt shown = Intersection(_visible, copy->destination);
        texture = lent != nullptr ? MakeStretched(upload, *copy, tint, lent,
                                                  RectInt{shown.x - copy->destination.x, shown.y - copy->destination.y,
                                                          shown.width, shown.height})
                                  : nullptr;
        scratch = texture != nullptr ? lent : _scratch.Holding(width, height);
        texture = texture != nullptr ? texture : MakePreparedCopy(upload, *copy, tint, scratch);
    }
    if (texture == nullptr) {
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return Prepared{texture, copy->destination, kept != nullptr, scratch != nullptr, &upload, copy->source, opaque, tint};
}

int SdlPreparedDrawing::Draw(const Prepared& prepared, std::span<const RectInt> pieces) {
    const RectInt& whole = prepared.destination;
    // Copies of `texture` 1:1, its upper-left corner at `at`, cut to `pieces` where any.
    const auto copy = [&](SDL_Texture* texture, RectInt at) {
        int failed = 0;
        if (pieces.empty()) {
            const SDL_Rect from{0, 0, at.width, at.height};
            const SDL_Rect to{at.x, at.y, at.width, at.height};
            return _screen.Copy(texture, from, to);
        }
        for (std::size_t i = 0; i < pieces.size() && failed == 0; ++i) {
            const RectInt part = Intersection(pieces[i], at);
            if (!part.Empty()) {
                const SDL_Rect from{part.x - at.x, part.y - at.y, part.width, part.height};
                const SDL_Rect to{part.x, part.y, part.width, part.height};
                failed = _screen.Copy(texture, from, to);
            }
        }
        return failed;
    };
    if (prepared.texture != nullptr) {
        const int failed = copy(prepared.texture, whole);
        if (!prepared.kept && !prepared.scratch) {
            SDL_DestroyTexture(prepared.texture);
        }
        return failed;
    }
    const std::optional<Stretched> stretched = StretchSource(*prepared.upload, prepared.source);
    if (!stretched) {
        return -1;
    }
    // Only the pieces are stretched, a band of rows at a time: what lies between them (under
    // what is drawn over the copy opaquely), or outside the clip, is never drawn.
    const RectInt visible = Intersection(whole, _visible);
    std::vector<RectInt> shown;
    for (const RectInt& piece : pieces) {
        if (const RectInt part = Intersection(piece, visible); !part.Empty()) {
            shown.push_back(part);
        }
    }
    if (pieces.empty() && !visible.Empty()) {
        shown.push_back(visible);
    }
    if (shown.empty()) {
        return 0;
    }
    int widest = 0;
    for (const RectInt& part : shown) {
        widest = std::max(widest, part.width);
    }
    const int rows = std::max(1, BandPixels / widest);
    SDL_Texture* band = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_STREAMING, widest, rows);
    if (band == nullptr) {
        return -1;
    }
    SDL_SetTextureBlendMode(band, prepared.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    LinearStretch stretch(stretched->source, whole.width, whole.height);
    // A run narrower or shorter than the band leaves the rest of it as it was, never drawn.
    _band.resize(static_cast<std::size_t>(widest) * rows * 4);
    int failed = 0;
    for (const RectInt& part : shown) {
        for (int first = 0; first < part.height && failed == 0; first += rows) {
            const RectInt run{part.x, part.y + first, part.width, std::min(rows, part.height - first)};
            stretch.Part(stretched->texels, stretched->pitch,
                         {run.x - whole.x, run.y - whole.y, run.width, run.height}, _band.data(), widest * 4);
            if (prepared.tint != Untinted) {
                Modulate(_band, prepared.tint);
            }
            UpdateTexels(band, _band.data(), widest, rows, _converted);
            const SDL_Rect from{0, 0, run.width, run.height};
            const SDL_Rect to{run.x, run.y, run.width, run.height};
            failed = _screen.Copy(band, from, to);
        }
    }
    SDL_DestroyTexture(band);
    return failed;
}

std::vector<std::uint8_t> SdlPreparedDrawing::SourceTexels(const SdlUploads::Upload& upload, RectInt part) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(part.width) * part.height * 4);
    // Uploads are streaming only on the software renderer, which lends their own memory: read
    // there, converted as SDL converts a copy of them read back.
    std::uint32_t format = 0;
    int access = 0;
    void* lent = nullptr;
    int pitch = 0;
    const SDL_Rect area{part.x, part.y, part.width, part.height};
    if (SDL_QueryTexture(upload.texture, &format, &access, nullptr, nullptr) == 0 &&
        access == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(upload.texture, &area, &lent, &pitch) == 0) {
        const int converted = ConvertTexels(part.width, part.height, format, lent, pitch, SDL_PIXELFORMAT_RGBA32,
                                            texels.data(), part.width * 4);
        SDL_UnlockTexture(upload.texture);
        if (converted == 0) {
            return texels;
        }
    }
    // Else copied 1:1 untinted without blending, the texels as they are.
    SDL_Texture* copied = MakePreparedCopy(upload, {{0, 0, part.width, part.height}, part}, Untinted);
    if (copied == nullptr) {
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, copied);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, texels.data(), part.width * 4) != 0) {
        texels.clear();
    }
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip(_renderer, _clip);
    SDL_DestroyTexture(copied);
    return texels;
}

std::optional<SdlPreparedDrawing::Stretched> SdlPreparedDrawing::StretchSource(const SdlUploads::Upload& upload,
                                                                               RectInt source) {
    Stretched stretched;
    if (!upload.texels.Empty()) {
        stretched.texels = upload.texels.Data();
        stretched.pitch = upload.texels.Width() * 4;
        stretched.source = source;
        return stretched;
    }
    const bool same = !_readBack.texels.empty() && _readBack.id == upload.id && _readBack.version == upload.version;
    if (!same || !Holds(_readBack.part, source)) {
        // Two parts of a small picture (a glow cut by the screen's edge one way, then
        // another) are read as the box round both, which then holds either.
        const RectInt& held = _readBack.part;
        const int left = std::min(held.x, source.x);
        const int top = std::min(held.y, source.y);
        const RectInt around{left, top, std::max(held.x + held.width, source.x + source.width) - left,
                             std::max(held.y + held.height, source.y + source.height) - top};
        const RectInt part = same && static_cast<std::int64_t>(around.width) * around.height <= KeptReadBackPixels
                                 ? around
                                 : source;
        _readBack = {upload.id, upload.version, part, SourceTexels(upload, part),
                     !upload.drawnInto && static_cast<std::int64_t>(part.width) * part.height <= KeptReadBackPixels};
        if (_readBack.texels.empty()) {
            return std::nullopt;
        }
    }
    const RectInt& part = _readBack.part;
    stretched.texels = _readBack.texels.data() +
                       (static_cast<std::size_t>(source.y - part.y) * static_cast<std::size_t>(part.width) +
                        static_cast<std::size_t>(source.x - part.x)) * 4;
    stretched.pitch = part.width * 4;
    stretched.source = {0, 0, source.width, source.height};
    return stretched;
}

bool SdlPreparedDrawing::StretchedHere(const SdlUploads::Upload& upload, const QuadCopy& copy) {
    const int width = copy.destination.width;
    const int height = copy.destination.height;
    return upload.linear &&
           static_cast<std::int64_t>(copy.source.width) * copy.source.height < static_cast<std::int64_t>(width) * height &&
           LinearStretch::Stretches(copy.source, width, height);
}

SDL_Texture* SdlPreparedDrawing::MakeStretched(const SdlUploads::Upload& upload, const QuadCopy& copy, Color32 tint,
                                               SDL_Texture* into, std::optional<RectInt> part) {
    const int width = copy.destination.width;
    const int height = copy.destination.height;
    if (!StretchedHere(upload, copy)) {
        return nullptr;
    }
    const RectInt made = part ? Intersection(*part, {0, 0, width, height}) : RectInt{0, 0, width, height};
    const std::optional<Stretched> stretched = StretchSource(upload, copy.source);
    SDL_Texture* texture = !stretched      ? nullptr
                           : into != nullptr ? into
                                             : SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    if (made.Empty()) {
        return texture;
    }
    LinearStretch stretch(stretched->source, width, height);
    const int rows = std::max(1, BandPixels / made.width);
    for (int first = made.y; first < made.y + made.height; first += rows) {
        const int count = std::min(rows, made.y + made.height - first);
        _band.resize(static_cast<std::size_t>(made.width) * count * 4);
        stretch.Part(stretched->texels, stretched->pitch, {made.x, first, made.width, count}, _band.data(),
                     made.width * 4);
        if (tint != Untinted) {
            Modulate(_band, tint);
        }
        UpdateTexels(texture, _band.data(), made.width, count, _converted, first, made.x);
    }
    return texture;
}

SDL_Texture* SdlPreparedDrawing::MakePreparedCopy(const SdlUploads::Upload& upload, const QuadCopy& copy,
                                                  Color32 tint, SDL_Texture* into) {
    // A magnified linear stretch kept (the texels stretched over the screen) is made as SDL
    // stretches it, in memory lent to straight copies onto the screen (SdlScreenCopy).
    if (into == nullptr) {
        if (SDL_Texture* made = MakeStretched(upload, copy, tint)) {
            return made;
        }
    }
    SDL_Texture* made = into != nullptr ? into
                                        : SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET,
                                                            copy.destination.width, copy.destination.height);
    if (made == nullptr) {
        return nullptr;
    }
    // The copy SDL would draw on the screen, drawn alone into a texture of its size without
    // blending: its texels stretched and tinted, which an opaque copy paints as they are
    // wherever it lies and a see-through one blends.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, made);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(upload.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(upload.texture, tint.a);
    const SDL_Rect source{copy.source.x, copy.source.y, copy.source.width, copy.source.height};
    const SDL_Rect part{0, 0, copy.destination.width, copy.destination.height};
    const int failed = SDL_RenderCopy(_renderer, upload.texture, &source, &part);
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(upload.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(upload.texture, 255);
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip(_renderer, _clip);
    if (failed != 0) {
        if (into == nullptr) {
            SDL_DestroyTexture(made);
        }
        return nullptr;
    }
    return made;
}

}  // namespace platform
