/*
 * Paints a textured mesh into RGBA memory on the CPU, either over cleared pixels or over what is
 * there. Each entry point first asks Paints whether SDL would fill this mesh as triangles, and
 * only then touches the pixels, so a refusal leaves them as they were. PaintAll then feeds the
 * triangles to one TrianglePainter. TexelsTaken stands apart: it bounds the texels a mesh can
 * read, without painting.
 */
#include "platform/backend/sdl/software_mesh.hpp"

#include "platform/backend/sdl/TrianglePainter.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Whether the triangles are painted here within `window` of a `width` x `height` target.
bool Paints(std::span<const RenderVertex> vertices, std::span<const int> indices, const TexelPart& texels,
            int width, int height, RectInt window) {
    // The window is tested before the mesh is walked. Passing also vouches for the indices, in
    // whole threes and within the vertices, which PaintAll relies on without checking again.
    return width > 0 && height > 0 && !window.Empty() && window.x >= 0 && window.y >= 0 &&
           window.x + window.width <= width && window.y + window.height <= height &&
           SdlFillsAsTriangles(vertices, indices, texels);
}

// `window`'s pixels, row after row from `data`.
PixelRegion Packed(std::uint8_t* data, RectInt window) {
    return {data, window.width, window.height, static_cast<std::size_t>(window.width) * 4};
}

// The part points at the image and does not own it, so the image must outlive it.
TexelPart Whole(const Image& texels) {
    return {&texels, {0, 0, texels.Width(), texels.Height()}, texels.Width(), texels.Height()};
}

// Within `window`, which lies within the target.
void PaintAll(std::span<const RenderVertex> vertices, std::span<const int> indices, const TexelPart& texels,
              RectInt window, PixelRegion pixels, std::span<const RectInt> unpainted) {
    TrianglePainter painter(texels, window, pixels, unpainted);
    // The order of the indices matters: where triangles overlap, the later one blends over the
    // earlier.
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        painter.Paint(vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                      vertices[static_cast<std::size_t>(indices[i + 2])]);
    }
}

}  // namespace

bool PaintTrianglesOverClear(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             const Image& texels, int width, int height, std::vector<std::uint8_t>& pixels) {
    return PaintTrianglesOverClear(vertices, indices, texels, width, height, {0, 0, width, height}, pixels);
}

bool PaintTrianglesOverClear(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             const Image& texels, int width, int height, RectInt window,
                             std::vector<std::uint8_t>& pixels, std::span<const RectInt> unpainted) {
    // Asked before the resize, so that a refused mesh leaves the caller's vector alone, size
    // included.
    if (!Paints(vertices, indices, Whole(texels), width, height, window)) {
        return false;
    }
    // The cast comes first so that the product is worked out in size_t, not int. Old bytes that
    // survive the resize are cleared by the overload called next.
    pixels.resize(static_cast<std::size_t>(window.width) * window.height * 4);
    return PaintTrianglesOverClear(vertices, indices, texels, width, height, window, Packed(pixels.data(), window),
                                   unpainted);
}

bool PaintTrianglesOverClear(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             const Image& texels, int width, int height, RectInt window, PixelRegion pixels,
                             std::span<const RectInt> unpainted) {
    const TexelPart whole = Whole(texels);
    // A region of another size than the window would be written past its end or left partly
    // unpainted.
    if (pixels.width != window.width || pixels.height != window.height ||
        !Paints(vertices, indices, whole, width, height, window)) {
        return false;
    }
    // Cleared row by row, since the stride may be longer than the row; the bytes between rows are
    // not ours to change.
    for (int y = 0; y < pixels.height; ++y) {
        std::memset(pixels.data + static_cast<std::size_t>(y) * pixels.stride, 0,
                    static_cast<std::size_t>(pixels.width) * 4);
    }
    PaintAll(vertices, indices, whole, window, pixels, unpainted);
    return true;
}

RectInt TexelsTaken(std::span<const RenderVertex> vertices, std::span<const int> indices, int texWidth,
                    int texHeight) {
    // Starts inside out, so the first corner sets all four bounds, and an empty index list ends as
    // an empty rectangle.
    int x0 = texWidth;
    int y0 = texHeight;
    int x1 = 0;
    int y1 = 0;
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return {};
        }
        const RenderVertex& v = vertices[static_cast<std::size_t>(index)];
        if (!(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f)) {
            return {};
        }
        // A corner's texel, or the one before it where SDL takes its triangle's far edge one in.
        const IntPoint s = Texel(v, texWidth, texHeight);
        // One texel of room on each side covers the step inwards without knowing which corner
        // takes it. In a 64 wide texture, u = 0.5 gives texel 32 and columns 31 to 32; u = 1 gives
        // 64 and column 63 alone.
        x0 = std::min(x0, std::max(s.x - 1, 0));
        y0 = std::min(y0, std::max(s.y - 1, 0));
        x1 = std::max(x1, std::min(s.x + 1, texWidth));
        y1 = std::max(y1, std::min(s.y + 1, texHeight));
    }
    return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{};
}

bool PaintTrianglesOver(std::span<const RenderVertex> vertices, std::span<const int> indices,
                        const TexelPart& texels, int width, int height, RectInt window,
                        std::span<std::uint8_t> pixels) {
    // The texels may be only a part of the texture here, so a mesh reaching outside that part is
    // refused too.
    if (!Paints(vertices, indices, texels, width, height, window) ||
        pixels.size() != static_cast<std::size_t>(window.width) * window.height * 4) {
        return false;
    }
    // No clearing, unlike the functions above: the triangles blend over the bytes already there,
    // and no area is left out.
    PaintAll(vertices, indices, texels, window, Packed(pixels.data(), window), {});
    return true;
}

}  // namespace platform
