#include "platform/backend/sdl/SdlQuadDrawing.hpp"

#include "platform/backend/sdl/screen_rows.hpp"
#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/rect_pieces.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

namespace {

std::int64_t Pixels(const RectInt& r) {
    return static_cast<std::int64_t>(r.width) * r.height;
}

std::uint32_t Word(Color32 c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16 |
           static_cast<std::uint32_t>(c.a) << 24;
}

// Whether `shown` is just what of `destination` lies within the `ground` pieces (all apart).
bool ShownOnGround(std::span<const RectInt> shown, RectInt destination, std::span<const RectInt> ground) {
    std::int64_t left = 0;
    for (const RectInt& piece : shown) {
        std::int64_t onGround = 0;
        for (const RectInt& under : ground) {
            onGround += Pixels(Intersection(piece, under));
        }
        if (onGround != Pixels(piece)) {
            return false;
        }
        left += Pixels(piece);
    }
    for (const RectInt& under : ground) {
        left -= Pixels(Intersection(under, destination));
    }
    return left == 0;
}

// The texture's size where SDL lends its texels as 32-bit pixels, alpha in the top byte.
std::optional<std::array<int, 3>> Lent(SDL_Texture* texture) {
    std::uint32_t format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888)) {
        return std::nullopt;
    }
    return std::array<int, 3>{static_cast<int>(format), width, height};
}

// The words that tell the copy the key keeps, as another key's `under` holds them.
void AppendWords(const PreparedCopies::Key& key, std::vector<std::uint32_t>& words) {
    words.insert(words.end(), {static_cast<std::uint32_t>(key.texture), static_cast<std::uint32_t>(key.texture >> 32),
                               static_cast<std::uint32_t>(key.version), static_cast<std::uint32_t>(key.version >> 32),
                               static_cast<std::uint32_t>(key.source.x), static_cast<std::uint32_t>(key.source.y),
                               static_cast<std::uint32_t>(key.source.width), static_cast<std::uint32_t>(key.source.height),
                               static_cast<std::uint32_t>(key.width), static_cast<std::uint32_t>(key.height),
                               Word(key.tint)});
}

}  // namespace

bool SdlQuadDrawing::CopyAlikeClipped(const AxisQuad& quad, const SdlUploads::Upload& upload) const {
    if (SdlUploads::ModulatedSolid(upload, quad.color)) {
        return true;
    }
    const auto whole = CutAxisQuad(quad, ScreenArea(_renderer), upload.width, upload.height);
    // A copy made ready is cut to the screen alone and drawn 1:1 under any clip, and so is a
    // 1:1 one of SDL's own (CutOneToOne). A stretched one SDL draws itself samples anew where
    // the clip cuts it, and a flipped one it paints otherwise under a clip, even one that holds it.
    return !whole || _prepared.MadeReady(upload, *whole, quad.color) || CutsAlike(*whole);
}

std::optional<QuadCopy> SdlQuadDrawing::Drawn(const AxisQuad& quad, const SdlUploads::Upload* upload) const {
    const int texWidth = upload != nullptr ? upload->width : 0;
    const int texHeight = upload != nullptr ? upload->height : 0;
    // A 1:1 copy is cut by the clip from the copy cut to the screen alone, so that under any
    // clip each pixel takes the texel the whole copy gives it.
    const std::optional<QuadCopy> copy = CutAxisQuad(quad, ScreenArea(_renderer), texWidth, texHeight);
    return copy && CutsAlike(*copy) ? CutOneToOne(*copy, _visible) : CutAxisQuad(quad, _visible, texWidth, texHeight);
}

void SdlQuadDrawing::Shown(const SdlPartPlan& plan, const SdlPartPlan::Part& part, RectInt destination,
                           std::vector<RectInt>& shown) {
    shown.clear();
    if (!part.cut) {
        shown.push_back(destination);
        return;
    }
    for (const RectInt& piece : std::span<const RectInt>(plan.Uncovered()).subspan(part.cutFirst, part.cutCount)) {
        if (const RectInt drawn = Intersection(piece, destination); !drawn.Empty()) {
            shown.push_back(drawn);
        }
    }
}

std::optional<PreparedCopies::Key> SdlQuadDrawing::OverlayKey(const SdlPartPlan& plan, const SdlPartPlan::Part& part,
                                                              const QuadCopy& ground, const QuadCopy& groundDrawn) {
    const SdlUploads::Upload* upload = plan.BatchUpload(part.batch);
    if (!part.quad || !part.drawn || upload == nullptr || SdlUploads::ModulatedSolid(*upload, part.axis.color)) {
        return std::nullopt;
    }
    const std::optional<QuadCopy> copy = CutAxisQuad(part.axis, ScreenArea(_renderer), upload->width, upload->height);
    const std::optional<QuadCopy> drawn = Drawn(part.axis, upload);
    if (!copy || !drawn || copy->destination != ground.destination || drawn->destination != groundDrawn.destination ||
        !_prepared.MadeReady(*upload, *copy, part.axis.color)) {
        return std::nullopt;
    }
    PreparedCopies::Key key = SdlPreparedDrawing::CopyKey(*upload, *copy, part.axis.color);
    if (key.opaque || !_prepared.Copies().Keeps(key)) {
        return std::nullopt;
    }
    return key;
}

std::size_t SdlQuadDrawing::DrawVeiled(const SdlPartPlan& plan, std::span<const SdlPartPlan::Part> parts,
                                       std::size_t overlay) {
    _overlaid.reset();
    const SdlPartPlan::Part& under = parts.front();
    // A veil is made ready from MinimumPixels up, within its ground: what is smaller is
    // passed over at once (a map's dots, glyphs).
    const AxisQuad& box = under.axis;
    if (parts.size() < 2 || !under.drawn || !parts[1].quad || !parts[1].drawn ||
        plan.BatchUpload(parts[1].batch) == nullptr ||
        (box.right - box.left) * (box.bottom - box.top) < static_cast<float>(SdlPreparedDrawing::MinimumPixels)) {
        return 0;
    }
    const SdlUploads::Upload* groundUpload = plan.BatchUpload(under.batch);
    const std::optional<Color32> colour = groundUpload == nullptr ? std::optional(under.axis.color)
                                                                  : SdlUploads::ModulatedSolid(*groundUpload, under.axis.color);
    const RectInt screen = ScreenArea(_renderer);
    const std::optional<QuadCopy> ground = CutAxisQuad(under.axis, screen, groundUpload != nullptr ? groundUpload->width : 0,
                                                       groundUpload != nullptr ? groundUpload->height : 0);
    const std::optional<QuadCopy> groundDrawn = Drawn(under.axis, groundUpload);
    if (!ground || !groundDrawn || (colour && colour->a != 255)) {
        return 0;
    }
    // What the veils' copies are kept by, blended over it, and what the ground's is.
    std::vector<std::uint32_t> groundWords{0, Word(colour.value_or(Color32{}))};
    PreparedCopies::Key groundKey;
    if (!colour) {
        groundKey = SdlPreparedDrawing::CopyKey(*groundUpload, *ground, under.axis.color);
        if (!groundKey.opaque || !_prepared.MadeReady(*groundUpload, *ground, under.axis.color)) {
            return 0;
        }
        groundWords = {1,
                       static_cast<std::uint32_t>(groundUpload->id),
                       static_cast<std::uint32_t>(groundUpload->id >> 32),
                       static_cast<std::uint32_t>(groundUpload->version),
                       static_cast<std::uint32_t>(groundUpload->version >> 32),
                       static_cast<std::uint32_t>(ground->source.x),
                       static_cast<std::uint32_t>(ground->source.y),
                       static_cast<std::uint32_t>(ground->source.width),
                       static_cast<std::uint32_t>(ground->source.height),
                       Word(under.axis.color)};
    }
    Shown(plan, under, groundDrawn->destination, _groundShown);
    PreparedCopies& copies = _prepared.Copies();
    _veils.clear();
    // A fill takes every veil that follows it within it apart from the others (a panel's
    // slices); a copy, one veil of its very rectangle (beyond it the copy would be drawn in
    // pieces around it).
    for (std::size_t q = 1; q < parts.size() && (colour || q < 2); ++q) {
        const SdlPartPlan::Part& over = parts[q];
        const SdlUploads::Upload* upload = plan.BatchUpload(over.batch);
        if (!over.quad || !over.drawn || upload == nullptr || SdlUploads::ModulatedSolid(*upload, over.axis.color)) {
            break;
        }
        const Color32 tint = over.axis.color;
        const std::optional<QuadCopy> veil = CutAxisQuad(over.axis, screen, upload->width, upload->height);
        const std::optional<QuadCopy> drawn = Drawn(over.axis, upload);
        if (!veil || !drawn || !_prepared.MadeReady(*upload, *veil, tint) ||
            !(colour ? Holds(ground->destination, veil->destination)
                     : ground->destination == veil->destination && groundDrawn->destination == drawn->destination) ||
            std::any_of(_veils.begin(), _veils.end(),
                        [&](const Veil& v) { return !Intersection(v.copy.destination, veil->destination).Empty(); })) {
            break;
        }
        const PreparedCopies::Key veilKey = SdlPreparedDrawing::CopyKey(*upload, *veil, tint);
        Shown(plan, over, drawn->destination, _shown);
        if (veilKey.opaque || !ShownOnGround(_shown, drawn->destination, _groundShown)) {
            break;
        }
        PreparedCopies::Key key = veilKey;
        key.opaque = true;
        key.under = groundWords;
        // With an overlay over the ground and its one veil (the triangles between them apart),
        // the copy of the two kept is kept with the overlay blended over it as well.
        const std::optional<PreparedCopies::Key> overlayKey =
            !colour && overlay > q + 1 && !parts[q + 1].quad
                ? OverlayKey(plan, parts[overlay], *ground, *groundDrawn)
                : std::nullopt;
        SDL_Texture* together = nullptr;
        if (overlayKey) {
            PreparedCopies::Key allKey = *overlayKey;
            allKey.opaque = true;
            allKey.under = key.under;
            AppendWords(veilKey, allKey.under);
            together = copies.Kept(allKey);
            SDL_Texture* two = together == nullptr ? copies.Kept(key) : nullptr;
            // Blended over the triangles from its own texels.
            SDL_Texture* overlayCopy = copies.Kept(*overlayKey);
            if (!Lent(overlayCopy)) {
                together = nullptr;
            } else if (two != nullptr && BlendOnto(two, overlayCopy)) {
                together = copies.Take(key, allKey);
            }
            if (together != nullptr) {
                _overlaid = Overlaid{overlayCopy, ground->destination};
            } else {
                together = two;
            }
        }
        if (together == nullptr) {
            together = copies.Kept(key);
        }
        // Made once both are kept, as they are when drawn alike again and again.
        if (together == nullptr && copies.Keeps(veilKey) && (colour || copies.Keeps(groundKey)) &&
            BlendOver(copies.Kept(veilKey), colour ? nullptr : copies.Kept(groundKey), colour.value_or(Color32{}))) {
            together = copies.Take(veilKey, key);
        }
        if (together == nullptr) {
            break;
        }
        _veils.push_back({&over, upload, *veil, drawn->destination, together});
    }
    if (_veils.empty()) {
        _overlaid.reset();
        return 0;
    }
    int failed = 0;
    // A ground filled beyond the veils, around them, or under them where that would take too
    // many pieces: they are opaque.
    if (colour) {
        _veilAreas.clear();
        for (const Veil& v : _veils) {
            _veilAreas.push_back(v.drawn);
        }
        ++_fill.copies;
        for (const RectInt& shown : _groundShown) {
            if (!PiecesOutside(shown, _veilAreas, MostGroundPieces, _shown)) {
                _shown.assign(1, shown);
            }
            for (const RectInt& piece : _shown) {
                _fill.pixels += static_cast<double>(Pixels(piece));
                failed |= FillRect(piece, *colour);
            }
        }
    }
    for (const Veil& v : _veils) {
        SDL_SetTextureBlendMode(v.texture, SDL_BLENDMODE_NONE);
        ++_fill.copies;
        ++_fill.prepared;
        Shown(plan, *v.part, v.drawn, _shown);
        for (const RectInt& piece : _shown) {
            _fill.pixels += static_cast<double>(Pixels(piece));
        }
        const std::span<const RectInt> pieces =
            v.part->cut ? std::span<const RectInt>(plan.Uncovered()).subspan(v.part->cutFirst, v.part->cutCount)
                        : std::span<const RectInt>();
        failed |= _prepared.Draw({v.texture, v.copy.destination, true, false, v.upload, v.copy.source, true, v.part->axis.color},
                                 pieces);
    }
    if (failed != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
    }
    return 1 + _veils.size();
}

bool SdlQuadDrawing::BlendOver(SDL_Texture* over, SDL_Texture* ground, Color32 colour) {
    // Each texture's texels as 32-bit pixels, alpha (or the screen's unused byte) in the top
    // byte, as the rows paint them: lent where SDL lends them, else read back and written as
    // copies onto the screen read them, while drawing onto the screen (whose viewport and
    // clip come back as it is drawn onto again).
    struct Texels {
        SDL_Texture* texture = nullptr;
        std::uint32_t format = 0;
        int access = 0;
        int width = 0;
        int height = 0;
        void* lent = nullptr;
        int pitch = 0;
    };
    const auto take = [&](SDL_Texture* texture, Texels& texels) {
        texels.texture = texture;
        return texture != nullptr &&
               SDL_QueryTexture(texture, &texels.format, &texels.access, &texels.width, &texels.height) == 0 &&
               (texels.format == SDL_PIXELFORMAT_ARGB8888 || texels.format == SDL_PIXELFORMAT_ABGR8888) &&
               (texels.access == SDL_TEXTUREACCESS_STREAMING ||
                (texels.access == SDL_TEXTUREACCESS_TARGET && SDL_GetRenderTarget(_renderer) == nullptr));
    };
    Texels veil;
    Texels under;
    if (!take(over, veil) || (ground != nullptr && (!take(ground, under) || under.format != veil.format ||
                                                    under.width != veil.width || under.height != veil.height))) {
        return false;
    }
    const auto lend = [](Texels& texels) {
        return texels.access != SDL_TEXTUREACCESS_STREAMING ||
               SDL_LockTexture(texels.texture, nullptr, &texels.lent, &texels.pitch) == 0;
    };
    const auto giveBack = [](Texels& texels) {
        if (texels.lent != nullptr) {
            SDL_UnlockTexture(texels.texture);
        }
    };
    if (!lend(veil) || (ground != nullptr && !lend(under))) {
        giveBack(veil);
        return false;
    }
    SDL_PixelFormat* layout = SDL_AllocFormat(veil.format);
    const std::uint32_t filled = layout != nullptr ? SDL_MapRGBA(layout, colour.r, colour.g, colour.b, 255) : 0;
    SDL_FreeFormat(layout);
    const int width = veil.width;
    const int rows = std::max(1, std::min(veil.height, BandPixels / width));
    const auto band = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    _veilBand.resize(veil.lent != nullptr ? 0 : band);
    _groundBand.resize(ground == nullptr || under.lent != nullptr ? 0 : band);
    _row.resize(static_cast<std::size_t>(width));
    // The band's rows of the texels, read back into `into` unless lent.
    const auto rowsOf = [&](const Texels& texels, int top, int count, std::vector<std::uint32_t>& into) -> std::uint32_t* {
        if (texels.lent != nullptr) {
            return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels.lent) +
                                                    static_cast<std::ptrdiff_t>(top) * texels.pitch);
        }
        const SDL_Rect rect{0, top, width, count};
        return SDL_SetRenderTarget(_renderer, texels.texture) == 0 &&
                       SDL_RenderReadPixels(_renderer, &rect, texels.format, into.data(), width * 4) == 0
                   ? into.data()
                   : nullptr;
    };
    bool done = true;
    for (int top = 0; done && top < veil.height; top += rows) {
        const int count = std::min(rows, veil.height - top);
        std::uint32_t* veilRows = rowsOf(veil, top, count, _veilBand);
        const std::uint32_t* groundRows = ground != nullptr ? rowsOf(under, top, count, _groundBand) : nullptr;
        done = veilRows != nullptr && (ground == nullptr || groundRows != nullptr);
        const std::ptrdiff_t veilStride = veil.lent != nullptr ? veil.pitch / 4 : width;
        const std::ptrdiff_t groundStride = under.lent != nullptr ? under.pitch / 4 : width;
        for (int y = 0; done && y < count; ++y) {
            // The ground as an opaque copy leaves it on the screen, then the veil blended over it.
            if (groundRows != nullptr) {
                CopyRow(groundRows + y * groundStride, _row.data(), width, 0xFFFFFFFFu);
            } else {
                std::fill(_row.begin(), _row.end(), filled);
            }
            std::uint32_t* row = veilRows + y * veilStride;
            BlendRow(row, _row.data(), width);
            std::copy(_row.begin(), _row.end(), row);
        }
        if (done && veil.lent == nullptr) {
            const SDL_Rect rect{0, top, width, count};
            done = SDL_UpdateTexture(over, &rect, veilRows, width * 4) == 0;
        }
    }
    if (veil.lent == nullptr || under.lent == nullptr) {
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    giveBack(under);
    giveBack(veil);
    return done;
}

bool SdlQuadDrawing::BlendOnto(SDL_Texture* ground, SDL_Texture* over) {
    const std::optional<std::array<int, 3>> under = Lent(ground);
    if (!under || under != Lent(over)) {
        return false;
    }
    const int width = (*under)[1];
    const int height = (*under)[2];
    void* groundTexels = nullptr;
    void* overTexels = nullptr;
    int groundPitch = 0;
    int overPitch = 0;
    if (SDL_LockTexture(ground, nullptr, &groundTexels, &groundPitch) != 0) {
        return false;
    }
    if (SDL_LockTexture(over, nullptr, &overTexels, &overPitch) != 0) {
        SDL_UnlockTexture(ground);
        return false;
    }
    // As the ground's copy leaves it on the screen, then the overlay blended over it.
    for (int y = 0; y < height; ++y) {
        BlendRow(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(overTexels) +
                                                        static_cast<std::ptrdiff_t>(y) * overPitch),
                 reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(groundTexels) +
                                                  static_cast<std::ptrdiff_t>(y) * groundPitch),
                 width);
    }
    SDL_UnlockTexture(over);
    SDL_UnlockTexture(ground);
    return true;
}

void SdlQuadDrawing::DrawQuad(const SdlPartPlan& plan, const SdlPartPlan::Part& part,
                              const SdlUploads::Upload* upload) {
    const AxisQuad& quad = part.axis;
    const std::optional<QuadCopy> copy = Drawn(quad, upload);
    if (!copy) {
        return;
    }
    const RectInt& destination = copy->destination;
    // What of it the plan leaves uncovered, where it cut it: a fill, a copy made ready and a
    // 1:1 copy paint each pixel there as the whole of them does.
    const std::span<const RectInt> uncovered =
        part.cut ? std::span<const RectInt>(plan.Uncovered()).subspan(part.cutFirst, part.cutCount)
                 : std::span<const RectInt>();
    // Calls `draw` with each piece of the destination drawn, counting its pixels.
    const auto eachPiece = [&](std::span<const RectInt> pieces, auto draw) {
        int failed = 0;
        const auto one = [&](RectInt piece) {
            _fill.pixels += static_cast<double>(piece.width) * piece.height;
            failed |= draw(piece);
        };
        if (pieces.empty()) {
            one(destination);
        }
        for (const RectInt& piece : pieces) {
            if (const RectInt drawn = Intersection(piece, destination); !drawn.Empty()) {
                one(drawn);
            }
        }
        return failed;
    };
    ++_fill.copies;
    const Color32 c = quad.color;
    int failed = 0;
    if (const std::optional<Color32> fill = upload == nullptr ? std::optional(c) : SdlUploads::ModulatedSolid(*upload, c)) {
        // A stretched copy with a colour or blending goes through a scratch surface of the
        // destination's size: for a full-screen backdrop that was most of a frame.
        failed = eachPiece(uncovered, [&](RectInt piece) { return FillRect(piece, *fill); });
    } else if (const std::optional<SdlPreparedDrawing::Prepared> prepared =
                   _prepared.PreparedCopy(*upload, quad, c, part.cut)) {
        _fill.prepared += prepared->kept ? 1 : 0;
        // 1:1, so cut by the clip exactly where a drawing of it all would be.
        eachPiece(uncovered, [](RectInt) { return 0; });
        failed = _prepared.Draw(*prepared, uncovered);
    } else {
        const bool opaque = SdlUploads::Opaque(*upload, copy->source, c);
        SDL_SetTextureColorMod(upload->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(upload->texture, c.a);
        if (opaque) {
            SDL_SetTextureBlendMode(upload->texture, SDL_BLENDMODE_NONE);
        }
        const int flip = (copy->flipX ? SDL_FLIP_HORIZONTAL : 0) | (copy->flipY ? SDL_FLIP_VERTICAL : 0);
        const SDL_Rect whole{destination.x, destination.y, destination.width, destination.height};
        const SDL_Rect source{copy->source.x, copy->source.y, copy->source.width, copy->source.height};
        SdlScreenCopy& screen = _prepared.Screen();
        if (flip != 0) {
            failed = eachPiece({}, [&](RectInt) { return screen.Copy(upload->texture, source, whole, flip); });
        } else {
            // Stretched, SDL samples a piece anew: only a 1:1 copy is cut, each piece from the
            // texels under it.
            const bool cut = CutsAlike(*copy) && !uncovered.empty();
            failed = eachPiece(cut ? uncovered : std::span<const RectInt>(), [&](RectInt piece) {
                const SDL_Rect from = cut ? SDL_Rect{source.x + piece.x - destination.x, source.y + piece.y - destination.y,
                                                     piece.width, piece.height}
                                          : source;
                const SDL_Rect to{piece.x, piece.y, piece.width, piece.height};
                return opaque ? screen.Hold(upload->texture, from, to) : screen.Copy(upload->texture, from, to);
            });
        }
        // Triangles drawn with the texture take its modulation too.
        SDL_SetTextureColorMod(upload->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(upload->texture, 255);
        if (opaque) {
            SDL_SetTextureBlendMode(upload->texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (failed != 0) {
        Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
    }
}

int SdlQuadDrawing::FillRect(RectInt area, Color32 color) {
    const int settled = _prepared.Screen().Settle();
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    const int failed = SDL_RenderFillRect(_renderer, &rect);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return failed | settled;
}

}  // namespace platform
