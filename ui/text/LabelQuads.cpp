/*
 * Fills the parallel arrays of a label's mesh one glyph quad at a time and then hands them over.
 * Reset must come first and size the arrays, since Write stores by slot without growing them;
 * MoveInto ends the cycle, and another Reset is needed before writing again.
 */
#include "ui/text/LabelQuads.hpp"

#include "platform/render/Mesh.hpp"
#include "platform/sprites/DynamicFont.hpp"

#include <cmath>
#include <utility>

namespace Alpha {

using platform::Vector2;
using platform::Vector3;

void LabelQuads::Reset(std::size_t slots, bool withNormals) {
    vertices.assign(slots * 4, Vector3{});
    triangles.assign(slots * 6, 0);
    colors.assign(slots * 4, platform::Color{});
    uv.assign(slots * 4, Vector2{});
    // An empty array is also the sign for Write and MoveInto to leave normals out.
    normals.assign(withNormals ? slots * 4 : 0, Vector3{});
}

void LabelQuads::Write(std::size_t slot, const platform::CharacterInfo& glyph, Vector3 position,
                       float lineOffset, platform::Color color, const UvRule& rule, int column) {
    // A glyph from minX 2 to maxX 10 with a line offset of -20 spans -18.5 to -9.5: 9 units wide
    // instead of 8.
    const float left = static_cast<float>(glyph.minX) + lineOffset - 0.5f;
    const float right = static_cast<float>(glyph.maxX) + lineOffset + 0.5f;
    const float top = static_cast<float>(glyph.maxY) + 0.5f;
    const float bottom = static_cast<float>(glyph.minY) - 0.5f;
    const std::size_t v = slot * 4;
    // Corners run clockwise from the top left; the uvs and the triangle indices below depend on
    // this order.
    vertices[v] = position + Vector3{left, top, 0.0f};
    vertices[v + 1] = position + Vector3{right, top, 0.0f};
    vertices[v + 2] = position + Vector3{right, bottom, 0.0f};
    vertices[v + 3] = position + Vector3{left, bottom, 0.0f};
    for (std::size_t k = 0; k < 4; ++k) {
        colors[v + k] = color;
    }

    const Vector2 tl = glyph.uvTopLeft;
    const Vector2 tr = glyph.uvTopRight;
    const Vector2 br = glyph.uvBottomRight;
    const Vector2 bl = glyph.uvBottomLeft;
    if (rule.widen) {
        const Vector2 half{rule.hu, rule.hv};
        // A cell stored mirrored (top-left right of or above bottom-right) shrinks where an
        // upright one grows; the top-right and bottom-left corners move the same either way.
        const bool mirrored = tl.x > br.x || tl.y > br.y;
        uv[v] = mirrored ? tl + half : tl - half;
        uv[v + 2] = mirrored ? br - half : br + half;
        uv[v + 1] = tr + Vector2{rule.hu, -rule.hv};
        uv[v + 3] = bl + Vector2{-rule.hu, rule.hv};
    } else {
        uv[v] = tl;
        uv[v + 1] = tr;
        uv[v + 2] = br;
        uv[v + 3] = bl;
    }

    const std::size_t t = slot * 6;
    const int first = static_cast<int>(v);
    // Slot 2 starts at vertex 8 and yields 8,9,10 and 8,10,11.
    triangles[t] = first;
    triangles[t + 1] = first + 1;
    triangles[t + 2] = first + 2;
    triangles[t + 3] = first;
    triangles[t + 4] = first + 2;
    triangles[t + 5] = first + 3;

    if (!normals.empty()) {
        // For a quad 6 wide and 8 high the top-left corner lies (-3, 4) from the centre, at length
        // 5, and gets (-0.6, 0.8, column). A corner on the centre itself keeps x and y at 0, which
        // avoids a division by zero.
        const Vector3 centre = (vertices[v] + vertices[v + 1] + vertices[v + 2] + vertices[v + 3]) / 4.0f;
        for (std::size_t k = 0; k < 4; ++k) {
            const Vector3 d = vertices[v + k] - centre;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            normals[v + k] = length > 0.0f ? Vector3{d.x / length, d.y / length, static_cast<float>(column)}
                                           : Vector3{0.0f, 0.0f, static_cast<float>(column)};
        }
    }
}

void LabelQuads::MoveInto(platform::Mesh& mesh) {
    // Clearing first removes the former text, so empty arrays leave an empty mesh.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetColors(std::move(colors));
    mesh.SetUv(std::move(uv));
    if (!normals.empty()) {
        mesh.SetNormals(std::move(normals));
    }
    // A moved-from vector has no guaranteed content, so each is emptied explicitly.
    vertices.clear();
    triangles.clear();
    colors.clear();
    uv.clear();
    normals.clear();
}

}  // namespace Alpha
