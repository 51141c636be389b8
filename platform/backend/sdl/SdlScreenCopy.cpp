#include "platform/backend/sdl/SdlScreenCopy.hpp"

#include "platform/backend/sdl/screen_rows.hpp"
#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/rect_pieces.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace platform {

namespace {

// What an opaque copy keeps of each texel on the surface: all of it where both have alpha,
// the colour alone onto a screen without it; none where the channels lie apart.
std::optional<std::uint32_t> CopyKeeps(std::uint32_t texture, std::uint32_t surface) {
    if (texture == surface && (texture == SDL_PIXELFORMAT_ARGB8888 || texture == SDL_PIXELFORMAT_ABGR8888)) {
        return 0xFFFFFFFFu;
    }
    if (texture == SDL_PIXELFORMAT_ARGB8888 && surface == SDL_PIXELFORMAT_RGB888) {
        return 0x00FFFFFFu;
    }
    return std::nullopt;
}

// SDL's copy, mirrored by `flip`.
int SdlCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, int flip) {
    return flip == 0 ? SDL_RenderCopy(renderer, texture, &from, &to)
                     : SDL_RenderCopyEx(renderer, texture, &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

SdlScreenCopy::Painting SdlScreenCopy::Painting::Within(RectInt within) const {
    // Only copies held or veiling are cut, and those are never mirrored.
    Painting part = *this;
    part.painted = Intersection(painted, within);
    part.source = {source.x + part.painted.x - painted.x, source.y + part.painted.y - painted.y, part.painted.width,
                   part.painted.height};
    return part;
}

bool SdlScreenCopy::Painting::SamePicture(const Painting& other) const {
    return texture == other.texture && surface == other.surface && copied == other.copied &&
           source.x - painted.x == other.source.x - other.painted.x &&
           source.y - painted.y == other.source.y - other.painted.y;
}

SdlScreenCopy::Painting SdlScreenCopy::Painting::Spanning(RectInt area) const {
    // The texels under the box round both lie within the texture, as those under each do.
    Painting whole = *this;
    const int left = std::min(painted.x, area.x);
    const int top = std::min(painted.y, area.y);
    whole.painted = {left, top, std::max(painted.x + painted.width, area.x + area.width) - left,
                     std::max(painted.y + painted.height, area.y + area.height) - top};
    whole.source = {source.x + left - painted.x, source.y + top - painted.y, whole.painted.width,
                    whole.painted.height};
    return whole;
}

std::uint32_t* SdlScreenCopy::Painting::ScreenRow(int row) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(painted.y + row) * surface->pitch) +
           painted.x;
}

int SdlScreenCopy::Painting::Mirrored(int row) const {
    return (flip & SDL_FLIP_VERTICAL) != 0 ? painted.height - 1 - row : row;
}

const std::uint32_t* SdlScreenCopy::Painting::TexelRow(const void* texels, int pitch, int row) const {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(texels) +
                                                  static_cast<std::ptrdiff_t>(source.y + Mirrored(row)) * pitch) +
           source.x;
}

void SdlScreenCopy::Painting::AskRow(const void* texels, int pitch, int row) const {
    if (row < painted.height) {
        PrefetchRow(TexelRow(texels, pitch, row), painted.width);
    }
}

std::optional<SdlScreenCopy::Painting> SdlScreenCopy::Plan(SDL_Texture* texture, const SDL_Rect& from,
                                                           const SDL_Rect& to, int flip) const {
    if (from.w != to.w || from.h != to.h) {
        return std::nullopt;
    }
    Painting painting;
    painting.texture = texture;
    int width = 0;
    int height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    if (SDL_QueryTexture(texture, &painting.format, &painting.access, &width, &height) != 0 ||
        (painting.access != SDL_TEXTUREACCESS_STREAMING && painting.access != SDL_TEXTUREACCESS_TARGET) ||
        from.x < 0 || from.y < 0 || from.x + from.w > width || from.y + from.h > height ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND) ||
        SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(texture, &a) != 0 || a != 255) {
        return std::nullopt;
    }
    // SDL mirrors a part of a texture through a scratch copy in ARGB8888, then blends that
    // on: onto a screen in other channels, rounded otherwise. A tint it puts on as it blends.
    const bool tinted = (r & g & b) != 255;
    const bool part = from.x != 0 || from.y != 0 || from.w != width || from.h != height;
    if (tinted ? flip == 0 || blend != SDL_BLENDMODE_BLEND
               : flip != 0 && blend == SDL_BLENDMODE_BLEND && part && painting.format != SDL_PIXELFORMAT_ARGB8888) {
        return std::nullopt;
    }
    painting.surface = StraightSurface(_renderer, _screen);
    const std::optional<std::uint32_t> keep =
        painting.surface != nullptr ? CopyKeeps(painting.format, painting.surface->format->format) : std::nullopt;
    if (!keep) {
        return std::nullopt;
    }
    RectInt area{0, 0, painting.surface->w, painting.surface->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        area = Intersection(area, {clip.x, clip.y, clip.w, clip.h});
    }
    const RectInt& painted = painting.painted = Intersection(area, {to.x, to.y, to.w, to.h});
    // Mirrored, the texels painted lie as far from the source's far side as the pixels from
    // the destination's near one. Unstretched, SDL takes one texel a pixel whatever the
    // texture's scale mode.
    const int left = (flip & SDL_FLIP_HORIZONTAL) != 0 ? to.x + to.w - painted.x - painted.width : painted.x - to.x;
    const int top = (flip & SDL_FLIP_VERTICAL) != 0 ? to.y + to.h - painted.y - painted.height : painted.y - to.y;
    painting.source = {from.x + left, from.y + top, painted.width, painted.height};
    painting.flip = flip;
    painting.copied = blend == SDL_BLENDMODE_NONE ? keep : std::nullopt;
    painting.kept = *keep;
    if (tinted) {
        painting.tint = painting.format == SDL_PIXELFORMAT_ARGB8888 ? r << 16 | g << 8 | b : b << 16 | g << 8 | r;
    }
    return painting;
}

bool SdlScreenCopy::Paint(const Painting& painting) {
    if (painting.painted.Empty()) {
        return true;
    }
    // What SDL was given before lands first, beneath the copy.
    SDL_RenderFlush(_renderer);
    return PaintRows(painting, [](int, int) {});
}

int SdlScreenCopy::PaintOrCopy(const Painting& painting) {
    if (Paint(painting)) {
        return 0;
    }
    // The very rectangle SDL's copy of it all paints under the clip, in the mode it was
    // planned with (a copy held may have had its texture's mode set back since).
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(painting.texture, &mode);
    SDL_SetTextureBlendMode(painting.texture, painting.copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect from{painting.source.x, painting.source.y, painting.source.width, painting.source.height};
    const SDL_Rect to{painting.painted.x, painting.painted.y, painting.painted.width, painting.painted.height};
    const int failed = SdlCopy(_renderer, painting.texture, from, to, painting.flip);
    SDL_SetTextureBlendMode(painting.texture, mode);
    return failed;
}

int SdlScreenCopy::Uncover(RectInt area) {
    int failed = 0;
    for (const RectInt& piece : _heldPieces) {
        if (const RectInt under = Intersection(piece, area); !under.Empty()) {
            failed |= PaintOrCopy(_held->Within(under));
        }
    }
    return Unhold(area) | failed;
}

int SdlScreenCopy::Unhold(RectInt area) {
    _pieces.clear();
    for (const RectInt& piece : _heldPieces) {
        if (Intersection(piece, area).Empty()) {
            _pieces.push_back(piece);
            continue;
        }
        PiecesOutside(piece, std::span<const RectInt>(&area, 1), 4, _outside);
        _pieces.insert(_pieces.end(), _outside.begin(), _outside.end());
    }
    _heldPieces.swap(_pieces);
    return _heldPieces.size() > MaxHeldPieces ? Settle() : 0;
}

int SdlScreenCopy::Veil(const Painting& over) {
    _meets.clear();
    for (const RectInt& piece : _heldPieces) {
        if (const RectInt both = Intersection(piece, over.painted); !both.Empty()) {
            _meets.push_back(both);
        }
    }
    if (_meets.empty() || !PiecesOutside(over.painted, _meets, MaxHeldPieces, _outside)) {
        const int failed = Uncover(over.painted);
        return PaintOrCopy(over) | failed;
    }
    // What it paints alone lies apart from what it paints with the copy held: in any order.
    int failed = 0;
    for (const RectInt& piece : _outside) {
        failed |= PaintOrCopy(over.Within(piece));
    }
    for (const RectInt& both : _meets) {
        failed |= PaintTogether(_held->Within(both), over.Within(both));
    }
    return Unhold(over.painted) | failed;
}

int SdlScreenCopy::PaintTogether(const Painting& under, const Painting& over) {
    void* texels = nullptr;
    int pitch = 0;
    SDL_RenderFlush(_renderer);
    if (SDL_LockTexture(over.texture, nullptr, &texels, &pitch) == 0) {
        const bool painted = PaintRows(under, [&](int top, int count) {
            for (int row = top; row < top + count; ++row) {
                over.AskRow(texels, pitch, row + RowsAsked);
                BlendRow(over.TexelRow(texels, pitch, row), under.ScreenRow(row), over.painted.width);
            }
        });
        SDL_UnlockTexture(over.texture);
        if (painted) {
            return 0;
        }
    }
    // Painted again whole one after the other, whatever of them landed.
    const int failed = PaintOrCopy(under);
    return PaintOrCopy(over) | failed;
}

void SdlScreenCopy::PaintRow(const Painting& painting, const std::uint32_t* texels, int row) {
    const int width = painting.painted.width;
    if ((painting.flip & SDL_FLIP_HORIZONTAL) != 0) {
        _mirrored.assign(std::make_reverse_iterator(texels + width), std::make_reverse_iterator(texels));
        texels = _mirrored.data();
    }
    if (painting.tint) {
        TintBlendRow(texels, painting.ScreenRow(row), width, *painting.tint, painting.kept);
    } else if (painting.copied) {
        CopyRow(texels, painting.ScreenRow(row), width, *painting.copied);
    } else {
        BlendRow(texels, painting.ScreenRow(row), width);
    }
}

template <class F>
bool SdlScreenCopy::PaintRows(const Painting& painting, F&& then) {
    if (painting.access == SDL_TEXTUREACCESS_TARGET) {
        return PaintTarget(painting, then);
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(painting.texture, nullptr, &texels, &pitch) != 0) {
        return false;
    }
    for (int row = 0; row < painting.painted.height; ++row) {
        painting.AskRow(texels, pitch, row + RowsAsked);
        PaintRow(painting, painting.TexelRow(texels, pitch, row), row);
        then(row, 1);
    }
    SDL_UnlockTexture(painting.texture);
    return true;
}

template <class F>
bool SdlScreenCopy::PaintTarget(const Painting& painting, F&& then) {
    // Read in its own format, which SDL copies row by row as they are.
    if (SDL_SetRenderTarget(_renderer, painting.texture) != 0) {
        return false;
    }
    const RectInt& source = painting.source;
    // Mirrored, a band is read aside too, its rows painted where they land.
    const std::optional<std::uint32_t> straight = painting.flip == 0 ? painting.copied : std::nullopt;
    const int rows = std::max(1, std::min(source.height, BandPixels / source.width));
    if (!straight) {
        _band.resize(static_cast<std::size_t>(source.width) * static_cast<std::size_t>(rows));
    }
    bool read = true;
    for (int top = 0; read && top < source.height; top += rows) {
        const int count = std::min(rows, source.height - top);
        const SDL_Rect band{source.x, source.y + top, source.width, count};
        if (!straight) {
            read = SDL_RenderReadPixels(_renderer, &band, painting.format, _band.data(), source.width * 4) == 0;
            for (int row = 0; read && row < count; ++row) {
                PaintRow(painting, _band.data() + static_cast<std::ptrdiff_t>(row) * source.width,
                         painting.Mirrored(top + row));
            }
        } else {
            // An opaque copy is read straight onto the screen, then cut to what the screen
            // keeps of each pixel while the band is still in the cache.
            read = SDL_RenderReadPixels(_renderer, &band, painting.format, painting.ScreenRow(top),
                                        painting.surface->pitch) == 0;
            for (int row = 0; read && *straight != 0xFFFFFFFFu && row < count; ++row) {
                CopyRow(painting.ScreenRow(top + row), painting.ScreenRow(top + row), source.width, *straight);
            }
        }
        if (read) {
            then(top, count);
        }
    }
    // The screen's viewport and clip come back with it.
    SDL_SetRenderTarget(_renderer, nullptr);
    return read;
}

int SdlScreenCopy::Copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, int flip) {
    const std::optional<Painting> painting = Plan(texture, from, to, flip);
    if (!painting) {
        const int failed = Settle();
        return SdlCopy(_renderer, texture, from, to, flip) | failed;
    }
    if (_held && !painting->copied && flip == 0 && painting->access == SDL_TEXTUREACCESS_STREAMING &&
        painting->texture != _held->texture) {
        return Veil(*painting);
    }
    const int failed = _held ? Uncover(painting->painted) : 0;
    return PaintOrCopy(*painting) | failed;
}

int SdlScreenCopy::Hold(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to) {
    const std::optional<Painting> painting = Plan(texture, from, to, 0);
    if (!painting || !painting->copied ||
        static_cast<std::int64_t>(painting->painted.width) * painting->painted.height < HeldPixels) {
        return Copy(texture, from, to);
    }
    // A picture drawn in pieces (around what covers it) is held piece by piece, so that a
    // veil over all of it is painted in one pass with each of them.
    int failed = _held && _held->SamePicture(*painting) ? Unhold(painting->painted) : Settle();
    // What SDL was given before lands first, beneath the copy.
    SDL_RenderFlush(_renderer);
    if (!_held) {
        _held = painting;
        _heldPieces.assign(1, painting->painted);
        return failed;
    }
    _held = _held->Spanning(painting->painted);
    _heldPieces.push_back(painting->painted);
    if (_heldPieces.size() > MaxHeldPieces) {
        failed |= Settle();
    }
    return failed;
}

int SdlScreenCopy::Settle() {
    int failed = 0;
    if (_held) {
        for (const RectInt& piece : _heldPieces) {
            failed |= PaintOrCopy(_held->Within(piece));
        }
    }
    _held.reset();
    _heldPieces.clear();
    return failed;
}

}  // namespace platform
