#include "platform/backend/sdl/SdlQuadDrawing.hpp"

#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/io/Log.hpp"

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
    const SDL_Rect destination{copy->destination.x, copy->destination.y, copy->destination.width,
                               copy->destination.height};
    ++_fill.copies;
    _fill.pixels += static_cast<double>(destination.w) * destination.h;
    const Color32 c = quad.color;
    int failed = 0;
    if (upload == nullptr) {
        failed = FillRect(destination, c);
    } else if (const std::optional<Color32> fill = SdlUploads::ModulatedSolid(*upload, c)) {
        // A stretched copy with a colour or blending goes through a scratch surface of the
        // destination's size: for a full-screen backdrop that was most of a frame.
        failed = FillRect(destination, *fill);
    } else if (const std::optional<SdlPreparedDrawing::Prepared> prepared =
                   _prepared.PreparedCopy(*upload, quad, c, part.cut)) {
        _fill.prepared += prepared->kept ? 1 : 0;
        // 1:1, so cut by the clip exactly where a drawing of it all would be.
        const std::span<const RectInt> pieces =
            part.cut ? std::span<const RectInt>(plan.Uncovered()).subspan(part.cutFirst, part.cutCount)
                     : std::span<const RectInt>();
        if (part.cut) {
            _fill.pixels -= static_cast<double>(destination.w) * destination.h;
            for (const RectInt& piece : pieces) {
                _fill.pixels += static_cast<double>(piece.width) * piece.height;
            }
        }
        failed = _prepared.Draw(*prepared, pieces);
    } else {
        const bool opaque = SdlUploads::Opaque(*upload, copy->source, c);
        const SDL_Rect source{copy->source.x, copy->source.y, copy->source.width, copy->source.height};
        SDL_SetTextureColorMod(upload->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(upload->texture, c.a);
        if (opaque) {
            SDL_SetTextureBlendMode(upload->texture, SDL_BLENDMODE_NONE);
        }
        const int flip = (copy->flipX ? SDL_FLIP_HORIZONTAL : 0) | (copy->flipY ? SDL_FLIP_VERTICAL : 0);
        SdlScreenCopy& screen = _prepared.Screen();
        if (flip != 0) {
            failed = screen.Settle();
            failed |= SDL_RenderCopyEx(_renderer, upload->texture, &source, &destination, 0.0, nullptr,
                                       static_cast<SDL_RendererFlip>(flip));
        } else {
            failed = opaque ? screen.Hold(upload->texture, source, destination)
                            : screen.Copy(upload->texture, source, destination);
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

int SdlQuadDrawing::FillRect(const SDL_Rect& rect, Color32 color) {
    const int settled = _prepared.Screen().Settle();
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    const int failed = SDL_RenderFillRect(_renderer, &rect);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return failed | settled;
}

}  // namespace platform
