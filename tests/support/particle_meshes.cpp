/*
 * Builds the dot texture and the turned textured squares that stand for particles.
 */
#include "tests/support/particle_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace support {

platform::Image SoftDot(int size) {
    platform::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, which keeps the dot symmetric: at size 4, columns
            // 0 and 3 give -0.75 and 0.75.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            // Corners lie further than 1 from the centre, and the clamp keeps their alpha at 0
            // instead of negative.
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(fade * 255.0f))});
        }
    }
    return image;
}

void AddTurnedSquare(std::vector<platform::RenderVertex>& vertices, std::vector<int>& indices, float x, float y,
                     float half, float angle, platform::Color32 color) {
    const float c = std::cos(angle) * half;
    const float s = std::sin(angle) * half;
    // Taken before the corners are added, so squares can share one pair of vectors.
    const int first = static_cast<int>(vertices.size());
    // At angle 0, c is half and s is 0, which makes this corner (x - half, y - half).
    vertices.push_back({x - c + s, y - s - c, color, 0.0f, 0.0f});
    vertices.push_back({x - c - s, y - s + c, color, 0.0f, platform::FarTextureEdge});
    vertices.push_back({x + c - s, y + s + c, color, platform::FarTextureEdge, platform::FarTextureEdge});
    vertices.push_back({x + c + s, y + s - c, color, platform::FarTextureEdge, 0.0f});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace support
