#pragma once

#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// See-through triangles of a texture whose texels are kept (a card's small pieces drawn at
// an angle, sparse embers), painted here rather than by SDL's software renderer, whose
// generic per-pixel blender fills them several times as slowly: the pixels around them read
// back from the target, painted over as SDL paints them (software_mesh) and copied back
// unblended, the same pixels. Draws with the device's renderer, within its visible area.
class SdlPaintedTriangles {
public:
    // Their box is painted whole: no larger than this many times the triangles' area, nor
    // than MostPixels (the scratch texture it is copied back through grows to the largest).
    static constexpr int BoxShare = 16;
    static constexpr int MostPixels = 1 << 16;

    SdlPaintedTriangles(SDL_Renderer* renderer, const RectInt& visible);
    ~SdlPaintedTriangles();
    SdlPaintedTriangles(const SdlPaintedTriangles&) = delete;
    SdlPaintedTriangles& operator=(const SdlPaintedTriangles&) = delete;

    // Paints the triangles of `indices` (into `vertices`) with the upload's texels, blended,
    // where they are worth painting here; false where SDL is to draw them.
    bool Draw(std::span<const RenderVertex> vertices, std::span<const int> indices, const SdlUploads::Upload& upload);

private:
    SDL_Renderer* _renderer;
    const RectInt& _visible;
    // RGBA32, at least as large as the largest box painted yet.
    SDL_Texture* _scratch = nullptr;
    int _scratchWidth = 0;
    int _scratchHeight = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace platform
