#include "platform/backend/sdl/SdlQuadDrawing.hpp"

#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DamageArea.hpp"

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace platform {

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

void SdlQuadDrawing::DrawQuad(const SdlPartPlan& plan, const SdlPartPlan::Part& part,
                              const SdlUploads::Upload* upload) {
    const AxisQuad& quad = part.axis;
    const int texWidth = upload != nullptr ? upload->width : 0;
    const int texHeight = upload != nullptr ? upload->height : 0;
    // A 1:1 copy is cut by the clip from the copy cut to the screen alone, so that under any
    // clip each pixel takes the texel the whole copy gives it.
    std::optional<QuadCopy> copy = CutAxisQuad(quad, ScreenArea(_renderer), texWidth, texHeight);
    copy = copy && CutsAlike(*copy) ? CutOneToOne(*copy, _visible) : CutAxisQuad(quad, _visible, texWidth, texHeight);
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
            failed = screen.Settle();
            failed |= eachPiece({}, [&](RectInt) {
                return SDL_RenderCopyEx(_renderer, upload->texture, &source, &whole, 0.0, nullptr,
                                        static_cast<SDL_RendererFlip>(flip));
            });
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
