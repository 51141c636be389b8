#include "platform/render/map_dots_program.hpp"

#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/generated_textures.hpp"
#include "platform/render/material_programs.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace platform {

namespace {

// More dots than this on one quad are not a grid but a flat tint; they are left out.
constexpr float MaxDots = 40000.0f;
constexpr int DiscSize = 8;
// A dot's two triangles, by its corners.
constexpr std::array<int, 6> QuadCorners{0, 1, 2, 0, 2, 3};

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

    // Every dot is a small quad of one round picture, which the device copies as a
    // rectangle; its texture runs with the screen's axes, whichever way the uvs do.
    const Texture* disc = in.material.DerivedTexture([](const Material&) {
        auto texture = GeneratedTexture(DiscSize, DiscSize, [] { return Disc(DiscSize); });
        texture->SetFilterMode(FilterMode::Point);
        return texture;
    });
    const Color32 shade = Color32::FromColor(color);
    // Added to the list a run of dots at a time from a small block on the stack (one batch
    // still, as the runs share the disc), room made for them all first, rather than built
    // whole beside it: a buffer kept from call to call for a map's thousands of dots held
    // 0.85 MB beside the list's own copy of them from the first map drawn on.
    // Counted as the loops below step, so that the room made is what they fill.
    const auto centres = [](float space) {
        std::size_t count = 0;
        for (float t = space * 0.5f; t < 1.0f; t += space) {
            ++count;
        }
        return count;
    };
    const std::size_t dotsInAll = centres(spaceX) * centres(spaceY);
    out.Reserve(4 * dotsInAll, 6 * dotsInAll);
    constexpr int RunDots = 128;
    std::array<RenderVertex, 4 * RunDots> vertices;
    std::array<int, 6 * RunDots> indices;
    int dots = 0;
    const auto addRun = [&] {
        const auto count = static_cast<std::size_t>(dots);
        out.AddTriangles(disc, out.AddVertices(std::span(vertices).first(4 * count)),
                         std::span(indices).first(6 * count));
        dots = 0;
    };
    for (float v = spaceY * 0.5f; v < 1.0f; v += spaceY) {
        for (float u = spaceX * 0.5f; u < 1.0f; u += spaceX) {
            const Vector2 centre = at(u, v);
            const int first = 4 * dots;
            int corner = first;
            for (const Vector2 point : {at(u - radiusX, v - radiusY), at(u - radiusX, v + radiusY),
                                        at(u + radiusX, v + radiusY), at(u + radiusX, v - radiusY)}) {
                vertices[static_cast<std::size_t>(corner++)] = {point.x, point.y, shade,
                                                                point.x > centre.x ? FarTextureEdge : 0.0f,
                                                                point.y > centre.y ? FarTextureEdge : 0.0f};
            }
            for (std::size_t k = 0; k < QuadCorners.size(); ++k) {
                indices[6 * static_cast<std::size_t>(dots) + k] = first + QuadCorners[k];
            }
            if (++dots == RunDots) {
                addRun();
            }
        }
    }
    if (dots > 0) {
        addRun();
    }
}

}  // namespace platform
