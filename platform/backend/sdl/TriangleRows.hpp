#pragma once

#include "platform/backend/sdl/Divisor.hpp"
#include "platform/backend/sdl/Quotient.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

// The pixels SDL fills on each row of a triangle's box, from the top row down: those where
// all three biased edge functions are at least 0. Where an edge's test turns along a row is
// a quotient (its value over its step, floored), stepped from row to row rather than divided
// out again: a particle's rows are a dozen pixels, and the divisions cost as much. Which
// edges bound a row on the left and which on the right follows from the signs of their
// steps, once for the triangle, so a row takes no more than its bounds' quotients. The
// triangle painter, the flat triangles' filler and the triangle cover walk their triangles'
// rows with it.
class TriangleRows {
public:
    explicit TriangleRows(const TriangleSetup& setup) : TriangleRows(setup, InOrder(setup)) {}
    // The quotients refer to the divisors.
    TriangleRows(const TriangleRows&) = delete;
    TriangleRows& operator=(const TriangleRows&) = delete;

    // The row's first and last pixel filled, counted from the box's left edge; first > last
    // where it fills none.
    std::int64_t First() const { return _first; }
    std::int64_t Last() const { return _last; }
    void NextRow() {
        for (Quotient& turn : _turn) {
            turn.Next();
        }
        Bound();
    }

private:
    enum class Side { Left, Right, Flat };
    // The edges' steps a pixel right and a row down and their biased values at the box's
    // first pixel, an edge that bounds rows on the left first, then one on the right, then
    // the third, of either side or flat. A triangle's steps add up to 0: one or two edges
    // bound each side, and where one does, the third is flat.
    struct Edges {
        std::int64_t step[3];
        std::int64_t rowStep[3];
        std::int64_t value[3];
        Side third;
    };
    static Edges InOrder(const TriangleSetup& setup) {
        const int steps[3] = {setup.e0x, setup.e1x, setup.e2x};
        const int rowSteps[3] = {setup.e0y, setup.e1y, setup.e2y};
        const std::int64_t values[3] = {static_cast<std::int64_t>(setup.w0) + setup.bias0,
                                        static_cast<std::int64_t>(setup.w1) + setup.bias1,
                                        static_cast<std::int64_t>(setup.w2) + setup.bias2};
        int left = 0;
        while (steps[left] <= 0) {
            ++left;
        }
        int right = 0;
        while (steps[right] >= 0) {
            ++right;
        }
        const int third = 3 - left - right;
        const int order[3] = {left, right, third};
        Edges edges{};
        for (int k = 0; k < 3; ++k) {
            edges.step[k] = steps[order[k]];
            edges.rowStep[k] = rowSteps[order[k]];
            edges.value[k] = values[order[k]];
        }
        edges.third = steps[third] > 0 ? Side::Left : steps[third] < 0 ? Side::Right : Side::Flat;
        return edges;
    }
    static std::int64_t Magnitude(std::int64_t step) { return step != 0 ? std::abs(step) : 1; }

    TriangleRows(const TriangleSetup& setup, const Edges& edges)
        : _by{Divisor(Magnitude(edges.step[0])), Divisor(Magnitude(edges.step[1])), Divisor(Magnitude(edges.step[2]))},
          _turn{Quotient(edges.rowStep[0], _by[0]), Quotient(edges.rowStep[1], _by[1]), Quotient(edges.rowStep[2], _by[2])},
          _third(edges.third), _limit(setup.box.width) {
        for (int k = 0; k < 3; ++k) {
            _turn[k].Start(edges.value[k]);
        }
        Bound();
    }

    // An edge stepping right holds from minus its quotient on; one stepping left up to its
    // quotient (below 0 where the row is past it); a flat one holds along a whole row or
    // along none of it.
    void Bound() {
        _first = std::max<std::int64_t>(0, -_turn[0].Value());
        _last = std::min<std::int64_t>(_limit - 1, _turn[1].Value());
        const std::int64_t third = _turn[2].Value();
        switch (_third) {
        case Side::Left:
            _first = std::max(_first, -third);
            break;
        case Side::Right:
            _last = std::min(_last, third);
            break;
        case Side::Flat:
            _last = third < 0 ? -1 : _last;
            break;
        }
    }

    // Each edge's |step| (1 for a flat one), and its value over it, floored, in the order
    // of Edges.
    Divisor _by[3];
    Quotient _turn[3];
    Side _third;
    std::int64_t _limit;
    std::int64_t _first = 0;
    std::int64_t _last = -1;
};

}  // namespace platform
