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
// embers, a dialog's frame round the screen) painted here rather than by SDL's software
// renderer, whose generic per-pixel blender fills them several times as slowly: the pixels
// around them read back from the target window by window (TriangleWindows: a frame keeps to
// the screen's edges), painted over as SDL paints them (software_mesh) and copied back
// unblended, the same pixels. From the texels the upload keeps, or else those the triangles
// take, read back from the texture once and kept while they are drawn again from frame to
// frame. Draws with the device's renderer, within its clip and visible area.
class SdlPaintedTriangles {
public:
    // A box of at most MostPixels is painted whole, a larger one window by window
    // (TriangleWindows, their stretches closer than WindowGap read back as one, at most
    // MostWindows of them): no more than BoxShare times the triangles' area in all, and past
    // MostPixels no more than WideShare times (reading back and copying again then cost more
    // than SDL's fill of sparser triangles). What is painted goes back through a scratch
    // texture of MostPixels, as wide as the widest window yet: a larger window in runs of rows.
    static constexpr int BoxShare = 16;
    static constexpr int WideShare = 4;
    static constexpr int MostPixels = 1 << 16;
    static constexpr int WindowGap = 32;
    static constexpr std::size_t MostWindows = 16;
    // The texels read back for triangles of a texture that keeps none: at most this many for
    // one drawing (a dialog frame's edge rows of its 128x128 texture), and at most this many
    // parts kept, of at most KeptTexels in all; triangles that would need more are left to SDL.
    static constexpr int MostTexels = 128 * 128;
    static constexpr std::size_t KeptParts = 64;
    static constexpr int KeptTexels = 64 * 64 * 64;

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
    // Whether the scratch holds a run `width` wide, made anew as needed.
    bool ScratchFor(int width);

    std::vector<Part> _parts;
    int _keptTexels = 0;
    // RGBA32, of MostPixels at most, as wide as the widest window painted yet.
    SDL_Texture* _scratch = nullptr;
    int _scratchWidth = 0;
    int _scratchHeight = 0;
    std::vector<std::uint8_t> _pixels;
    std::vector<RectInt> _windows;
};

}  // namespace platform
