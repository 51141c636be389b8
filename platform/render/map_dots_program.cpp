#include "platform/render/map_dots_program.hpp"

#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/material_programs.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// More dots than this on one quad are not a grid but a flat tint; they are left out.
constexpr float MaxDots = 40000.0f;
constexpr int DotCorners = 8;

}  // namespace

void DrawMapDots(const ProgramInput& in, DrawList& out) {
    if (in.points.size() < 4 || in.mesh.Uv().size() < 4) {
        return;
    }
    const float spaceX = in.material.GetFloat("_spaceSizeX", 0.0f);
    const float spaceY = in.material.GetFloat("_spaceSizeY", 0.0f);
    if (!(spaceX > 0.0f) || !(spaceY > 0.0f) || (1.0f / spaceX) * (1.0f / spaceY) > MaxDots) {
        return;
    }
    const float radiusX = in.material.GetFloat("_dotSizeX", 0.0f) * 0.5f;
    const float radiusY = in.material.GetFloat("_dotSizeY", 0.0f) * 0.5f;
    Color color = in.material.GetColor("_color");
    const auto& colors = in.mesh.Colors();
    if (!colors.empty()) {
        color = {color.r * colors[0].r, color.g * colors[0].g, color.b * colors[0].b, color.a * colors[0].a};
    }
    color.a *= in.material.GetFloat("_opacity", 1.0f);
    // The quad's corners: uv (0, 0) at vertex 0, (0, 1) at 1 and (1, 0) at 3.
    const Vector2 origin = in.points[0];
    const Vector2 alongU = in.points[3] - in.points[0];
    const Vector2 alongV = in.points[1] - in.points[0];
    const auto at = [&](float u, float v) { return origin + alongU * u + alongV * v; };

    std::array<Vector2, DotCorners> ring;
    for (int k = 0; k < DotCorners; ++k) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / DotCorners;
        ring[static_cast<std::size_t>(k)] = {std::cos(a) * radiusX, std::sin(a) * radiusY};
    }
    const Color32 shade = Color32::FromColor(color);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    for (float v = spaceY * 0.5f; v < 1.0f; v += spaceY) {
        for (float u = spaceX * 0.5f; u < 1.0f; u += spaceX) {
            const int first = static_cast<int>(vertices.size());
            for (const Vector2& corner : ring) {
                const Vector2 p = at(u + corner.x, v + corner.y);
                vertices.push_back({p.x, p.y, shade, 0.0f, 0.0f});
            }
            for (int k = 1; k + 1 < DotCorners; ++k) {
                indices.insert(indices.end(), {first, first + k, first + k + 1});
            }
        }
    }
    const int base = out.AddVertices(vertices);
    out.AddTriangles(nullptr, base, indices);
}

}  // namespace platform
