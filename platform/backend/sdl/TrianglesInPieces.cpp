/*
 * Splits the uncovered part of a triangle batch's box into rectangles and lists, for each, the
 * triangles that fill pixels there. One pass validates the input and gathers the triangle boxes,
 * the next cuts their union and weighs the gain, and the last fills the index lists. A refusal
 * leaves no pieces behind.
 */
#include "platform/backend/sdl/TrianglesInPieces.hpp"

#include "platform/backend/sdl/sdl_triangle_rules.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/rect_pieces.hpp"

#include <cmath>

namespace platform {
namespace {

double Area(const RectInt& r) {
    return static_cast<double>(r.width) * r.height;
}

}  // namespace

bool TrianglesInPieces::Cut(std::span<const RenderVertex> vertices, std::span<const int> indices,
                            RectInt visible, std::span<const RectInt> over) {
    _pieces.clear();
    _indices.clear();
    // The leading 0 is the first piece's start, so piece k always has both _ends[k] and _ends[k +
    // 1].
    _ends.assign(1, 0);
    _boxes.clear();
    if (over.empty() || indices.size() % 3 != 0) {
        return false;
    }
    const auto at = [&](std::size_t i) -> const RenderVertex& {
        return vertices[static_cast<std::size_t>(indices[i])];
    };
    RectInt box;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        for (std::size_t k = i; k < i + 3; ++k) {
            // Written as a negated "less than" so that a NaN coordinate is refused too.
            if (!(std::abs(at(k).x) < MaxCoordinate && std::abs(at(k).y) < MaxCoordinate)) {
                return false;
            }
        }
        if (i >= 3 && SdlTakesForRectangle(&indices[i - 3], &indices[i], vertices)) {
            return false;
        }
        TriangleSetup t;
        _boxes.push_back(SetUpTriangle(at(i), at(i + 1), at(i + 2), visible, t) ? t.box : RectInt{});
        box = Union(box, _boxes.back());
    }
    if (box.Empty() || !PiecesOutside(box, over, MostPieces, _pieces)) {
        _pieces.clear();
        return false;
    }
    double left = 0.0;
    for (const RectInt& piece : _pieces) {
        left += Area(piece);
    }
    // The hidden area must reach a 64th of the visible one: with 640 x 640 visible, at least 6400
    // pixels.
    if ((Area(box) - left) * LeastHiddenShare < Area(visible)) {
        _pieces.clear();
        return false;
    }
    for (const RectInt& piece : _pieces) {
        const std::size_t first = _indices.size();
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            TriangleSetup t;
            // The box test is the cheap one; set-up against the piece then drops triangles whose
            // box meets it but whose pixels do not.
            if (Intersection(_boxes[i / 3], piece).Empty() ||
                !SetUpTriangle(at(i), at(i + 1), at(i + 2), piece, t)) {
                continue;
            }
            // Triangles apart in the whole may follow one another in a piece.
            if (_indices.size() >= first + 3 &&
                SdlTakesForRectangle(&_indices[_indices.size() - 3], &indices[i], vertices)) {
                _pieces.clear();
                _indices.clear();
                _ends.assign(1, 0);
                return false;
            }
            _indices.insert(_indices.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                            indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
        // Pushed even for a piece without triangles, which keeps _ends one longer than _pieces.
        _ends.push_back(_indices.size());
    }
    return true;
}

}  // namespace platform
