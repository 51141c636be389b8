#pragma once

#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// See-through triangles of a texture (a card's small pieces drawn at an angle, sparse
// embers) painted here rather than by SDL's software renderer, whose generic per-pixel
// blender fills them several times as slowly: the pixels around them read back from the
// target, painted over as SDL paints them (software_mesh) and copied back unblended, the
// same pixels. From the texels the upload keeps, or else those the triangles take, read back
// from the texture once and kept while they are drawn again from frame to frame. Draws with
// the device's renderer, within its clip and visible area.
class SdlPaintedTriangles {
public:
    // Their box is painted whole: no larger than this many times the triangles' area, nor
    // than MostPixels (the scratch texture it is copied back through grows to the largest).
    static constexpr int BoxShare = 16;
    static constexpr int MostPixels = 1 << 16;
    // The texels read back for triangles of a texture that keeps none: at most this many for
    // one drawing, and at most this many parts kept; triangles that would need one more are
    // left to SDL.
    static constexpr int MostTexels = 64 * 64;
    static constexpr std::size_t KeptParts = 64;

    SdlPaintedTriangles(SDL_Renderer* renderer, const std::optional<RectInt>& clip, const RectInt& visible);
    ~SdlPaintedTriangles();
    SdlPaintedTriangles(const SdlPaintedTriangles&) = delete;
    SdlPaintedTriangles& operator=(const SdlPaintedTriangles&) = delete;

    // Paints the triangles of `indices` (into `vertices`) with the upload's texels, blended,
    // where they are worth painting here; false where SDL is to draw them.
    bool Draw(std::span<const RenderVertex> vertices, std::span<const int> indices, const SdlUploads::Upload& upload);
    // Lets go the texels read back that the frame ending did not paint from.
    void EndFrame();

private:
    // The texels of `part` of the upload's texture, read back once; none where they cannot be.
    const Image* TexelsOf(const SdlUploads::Upload& upload, RectInt part);

    struct Part {
        std::uint64_t id = 0;
        std::uint64_t version = 0;
        RectInt part;
        Image texels;
        bool used = true;
    };

    SDL_Renderer* _renderer;
    const std::optional<RectInt>& _clip;
    const RectInt& _visible;
    std::vector<Part> _parts;
    // RGBA32, at least as large as the largest box painted yet.
    SDL_Texture* _scratch = nullptr;
    int _scratchWidth = 0;
    int _scratchHeight = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace platform
