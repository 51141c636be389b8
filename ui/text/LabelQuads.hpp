#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstddef>
#include <vector>

namespace platform {
class Mesh;
struct CharacterInfo;
}  // namespace platform

namespace Alpha {

// The arrays of a label's mesh: quad slot s covers vertices 4s to 4s + 3 and triangle
// indices 6s to 6s + 5. Slots never written stay zero, degenerate triangles that draw
// nothing (the spaces' slots).
struct LabelQuads {
    // How the uvs of a quad are taken from its glyph's corners.
    struct UvRule {
        // Half a texel of the glyph texture, in uv units.
        float hu = 0.0f;
        float hv = 0.0f;
        // Grow the sampled cell by half a texel on every side, as the quad grows by half a
        // pixel; else use the corners as they are.
        bool widen = true;
    };

    std::vector<platform::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<platform::Color> colors;
    std::vector<platform::Vector2> uv;
    // Empty unless asked for.
    std::vector<platform::Vector3> normals;

    // `slots` zeroed quads, with normals or without.
    void Reset(std::size_t slots, bool withNormals);
    // One glyph's quad into `slot`: its bounds grown by half a pixel on each side, placed
    // at `position` (pen plus layer offset) shifted right by `lineOffset`. The normals
    // point from the quad's centre to its corners, with `column` in z.
    void Write(std::size_t slot, const platform::CharacterInfo& glyph, platform::Vector3 position,
               float lineOffset, platform::Color color, const UvRule& rule, int column);
    // Empties the mesh and gives it the arrays (vertices, triangles, colours, uvs, then
    // normals when there are any); this object is left empty.
    void MoveInto(platform::Mesh& mesh);
};

}  // namespace Alpha
