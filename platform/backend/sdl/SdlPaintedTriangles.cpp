/*
 * Fills textured triangles in memory and puts the result back on the render target. Draw measures
 * the triangles, settles whether that pays, then for each run of rows reads the target into
 * _pixels, blends the triangles over it and copies it back through _scratch. TexelsOf lends it
 * texels from _parts when the upload holds none, and EndFrame, due after a frame's last Draw, ages
 * those parts. Draw returns false only while the target is untouched, so that the triangles can
 * still be filled another way without being blended twice.
 */
#include "platform/backend/sdl/SdlPaintedTriangles.hpp"

#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/backend/sdl/software_mesh.hpp"
#include "platform/backend/sdl/triangle_windows.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/DamageArea.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace platform {

// The clip and the visible area are held by reference: both must outlive this object, and each
// Draw goes by their values at that moment.
SdlPaintedTriangles::SdlPaintedTriangles(SDL_Renderer* renderer, const std::optional<RectInt>& clip,
                                         const RectInt& visible)
    : _renderer(renderer), _clip(clip), _visible(visible) {}

// Destroying a renderer frees its textures, so this object must go before the renderer does.
SdlPaintedTriangles::~SdlPaintedTriangles() {
    if (_scratch != nullptr) {
        SDL_DestroyTexture(_scratch);
    }
}

bool SdlPaintedTriangles::Draw(std::span<const RenderVertex> vertices, std::span<const int> indices,
                               const SdlUploads::Upload& upload) {
    if (indices.size() < 3 || !CanCopyTargets(_renderer)) {
        return false;
    }
    // One pass gathers the corners' box, seeded by the very first corner, and the summed area of
    // the triangles, each half the absolute cross product of two edges. Overlapping triangles
    // count twice, and one or two indices left over at the end are ignored.
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            const auto index = static_cast<std::size_t>(indices[i + k]);
            if (index >= vertices.size()) {
                return false;
            }
            const RenderVertex& v = vertices[index];
            x0 = i + k == 0 ? v.x : std::min(x0, v.x);
            y0 = i + k == 0 ? v.y : std::min(y0, v.y);
            x1 = i + k == 0 ? v.x : std::max(x1, v.x);
            y1 = i + k == 0 ? v.y : std::max(y1, v.y);
        }
        const RenderVertex& a = vertices[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        area += std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) *
                0.5;
    }
    // SDL drops the corners to whole pixels: what it paints lies within the corners' box
    // taken out to whole pixels.
    const RectInt screen = ScreenArea(_renderer);
    // Written as a negation so that a NaN bound fails it too; the limit keeps the casts to int
    // below within range.
    if (!(std::abs(x0) < 1e6f && std::abs(y0) < 1e6f && std::abs(x1) < 1e6f && std::abs(y1) < 1e6f)) {
        return false;
    }
    const auto left = static_cast<int>(std::floor(x0));
    const auto top = static_cast<int>(std::floor(y0));
    // Corners from 2.3 to 5.6 give left 2 and width 6 - 2 + 1 = 5, so columns 2 to 6 are taken.
    const RectInt box{left, top, static_cast<int>(std::ceil(x1)) - left + 1, static_cast<int>(std::ceil(y1)) - top + 1};
    RectInt window = Intersection(Intersection(box, _visible), screen);
    if (_clip.has_value()) {
        window = Intersection(window, *_clip);
    }
    // Nothing of the triangles can show, which counts as drawn.
    if (window.Empty()) {
        return true;
    }
    // A box past MostPixels (a frame round the screen) is read back window by window; a
    // smaller one whole, the calls of its windows costing more than the pixels they leave out.
    double pixels = static_cast<double>(window.width) * window.height;
    _windows.assign(1, window);
    if (pixels > MostPixels) {
        _windows = TriangleWindows(vertices, indices, window, WindowGap);
        if (_windows.size() > MostWindows) {
            return false;
        }
        pixels = 0.0;
        for (const RectInt& w : _windows) {
            pixels += static_cast<double>(w.width) * w.height;
        }
    }
    // Triangles of 1000 pixels in all may have up to 16000 read back for them, while windows of
    // 80000 pixels, being past MostPixels, need triangles of at least 20000. The area is that of
    // the whole triangles, though the windows are cut to what shows.
    if (pixels > BoxShare * area || (pixels > MostPixels && pixels > WideShare * area)) {
        return false;
    }
    TexelPart texels{&upload.texels, {0, 0, upload.width, upload.height}, upload.width, upload.height};
    if (upload.texels.Empty()) {
        // A target drawn into changes under the same version: its texels are not kept.
        if (upload.drawnInto) {
            return false;
        }
        texels.part = TexelsTaken(vertices, indices, upload.width, upload.height);
        texels.texels = texels.part.width * texels.part.height <= MostTexels ? TexelsOf(upload, texels.part) : nullptr;
        if (texels.texels == nullptr) {
            return false;
        }
    }
    bool first = true;
    // Windows must not overlap: a later one reads back what an earlier one painted, and would
    // blend the triangles over it again.
    for (const RectInt& w : _windows) {
        if (!ScratchFor(w.width)) {
            // Once a run is on the target the answer stays true even though the rest is lost,
            // since a second fill would blend over the painted part again.
            if (first) {
                return false;
            }
            Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
            return true;
        }
        // A window 1000 wide and 200 high, with a scratch just as wide, goes in runs of 65, 65, 65
        // and 5 rows.
        for (int y = w.y; y < w.y + w.height; y += _scratchHeight) {
            const RectInt run{w.x, y, w.width, std::min(_scratchHeight, w.y + w.height - y)};
            _pixels.resize(static_cast<std::size_t>(run.width) * run.height * 4);
            const SDL_Rect rect{run.x, run.y, run.width, run.height};
            if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_RGBA32, _pixels.data(), run.width * 4) != 0 ||
                !PaintTrianglesOver(vertices, indices, texels, screen.width, screen.height, run, _pixels)) {
                // Nothing is drawn yet where the first run fails: SDL fills the triangles.
                if (first) {
                    return false;
                }
                Log::Error(std::string("SDL renderer: reading back failed: ") + SDL_GetError());
                continue;
            }
            first = false;
            const SDL_Rect from{0, 0, run.width, run.height};
            if (SDL_UpdateTexture(_scratch, &from, _pixels.data(), run.width * 4) != 0 ||
                SDL_RenderCopy(_renderer, _scratch, &from, &rect) != 0) {
                Log::Error(std::string("SDL renderer: drawing failed: ") + SDL_GetError());
            }
        }
    }
    return true;
}

// The scratch only ever widens, and its height shrinks to match: 300 wide gives 218 rows, 1000
// wide gives 65. A width beyond MostPixels still gets one row.
bool SdlPaintedTriangles::ScratchFor(int width) {
    if (_scratch != nullptr && _scratchWidth >= width) {
        return true;
    }
    if (_scratch != nullptr) {
        SDL_DestroyTexture(_scratch);
    }
    _scratchWidth = std::max(_scratchWidth, width);
    _scratchHeight = std::max(1, MostPixels / _scratchWidth);
    _scratch =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _scratchWidth, _scratchHeight);
    if (_scratch == nullptr) {
        // With the width forgotten, the next call asks for its own width rather than the one that
        // failed.
        _scratchWidth = 0;
        _scratchHeight = 0;
        return false;
    }
    // The pixels copied back already hold the blended result; blending them would apply their
    // alpha a second time.
    SDL_SetTextureBlendMode(_scratch, SDL_BLENDMODE_NONE);
    return true;
}

// A part survives if TexelsOf returned it since the last call. Clearing the marks makes it earn
// its place again in the next frame, and the total is counted afresh from what remains.
void SdlPaintedTriangles::EndFrame() {
    std::erase_if(_parts, [](const Part& part) { return !part.used; });
    _keptTexels = 0;
    for (Part& part : _parts) {
        part.used = false;
        _keptTexels += part.part.width * part.part.height;
    }
}

// Only exactly the same part of the same id and version is found again, not a smaller one within
// it. The pointer lasts until the next part is added or EndFrame runs, as both may move the
// images.
const Image* SdlPaintedTriangles::TexelsOf(const SdlUploads::Upload& upload, RectInt part) {
    for (Part& kept : _parts) {
        if (kept.id == upload.id && kept.version == upload.version && kept.part == part) {
            kept.used = true;
            return &kept.texels;
        }
    }
    // KeptTexels is 262144, room for sixteen parts of 128x128. Nothing is evicted to make room
    // within a frame.
    if (part.Empty() || _parts.size() >= KeptParts || _keptTexels + part.width * part.height > KeptTexels) {
        return nullptr;
    }
    // Copied 1:1 unblended into a target of the part's size and read back: the texels as they are.
    SDL_Texture* copied =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, part.width, part.height);
    if (copied == nullptr) {
        return nullptr;
    }
    Image texels(part.width, part.height);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, copied);
    // The clip is lifted after the switch of target so that the whole part is copied, and
    // unblended copying carries the alpha over instead of mixing it with the new target's
    // contents. Target, blend mode and clip are put back even when the read fails, as later
    // drawing depends on them.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect source{part.x, part.y, part.width, part.height};
    const bool read = SDL_RenderCopy(_renderer, upload.texture, &source, nullptr) == 0 &&
                      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, texels.Data(), part.width * 4) == 0;
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip(_renderer, _clip);
    SDL_DestroyTexture(copied);
    if (!read) {
        return nullptr;
    }
    _keptTexels += part.width * part.height;
    // Added as used, so that the EndFrame of this same frame keeps it.
    _parts.push_back({upload.id, upload.version, part, std::move(texels), true});
    return &_parts.back().texels;
}

}  // namespace platform
