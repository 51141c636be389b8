#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// Opaque untextured triangles partly under what is painted over them opaquely later (a map's
// regions under a panel), drawn piece by piece of their box left uncovered, SDL clipped to
// each piece and given only the triangles it fills some pixels of there: SDL works out every
// pixel of a triangle from its corners alone, so the pixels within a piece come out as in the
// whole, and those under the covers, painted over anyway, are not filled at all. Kept from
// run to run to reuse its storage.
class TrianglesInPieces {
public:
    // A box is cut into at most this many pieces, and only where the covers take at least
    // a LeastHiddenShare-th of what is visible from it: a piece costs SDL a call, and the
    // triangles across pieces are set up once for each.
    static constexpr std::size_t MostPieces = 8;
    static constexpr int LeastHiddenShare = 64;

    // Cuts the box of the triangles of `indices` (into `vertices`) within `visible` by `over`;
    // false, with no pieces, where that does not pay or SDL would draw the triangles cut
    // otherwise than whole (two it takes for a rectangle, corners too far for its integers).
    bool Cut(std::span<const RenderVertex> vertices, std::span<const int> indices, RectInt visible,
             std::span<const RectInt> over);
    std::size_t Count() const { return _pieces.size(); }
    RectInt Piece(std::size_t k) const { return _pieces[k]; }
    // The indices of the triangles SDL fills some pixels of within the piece, in their order.
    std::span<const int> Indices(std::size_t k) const {
        return std::span<const int>(_indices).subspan(_ends[k], _ends[k + 1] - _ends[k]);
    }

private:
    std::vector<RectInt> _pieces;
    std::vector<int> _indices;
    // Piece k's indices are _indices[_ends[k], _ends[k + 1]).
    std::vector<std::size_t> _ends;
    // Each triangle's box of pixels tested within what is visible (empty where none is filled).
    std::vector<RectInt> _boxes;
};

}  // namespace platform
