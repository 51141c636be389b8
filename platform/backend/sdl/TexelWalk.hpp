#pragma once

#include "platform/backend/sdl/Divisor.hpp"

#include <cstdint>

namespace platform {

// The numerators of a triangle's texel walk (u and v, over its divisor), linear in the
// pixel: at the first pixel of the row at hand in the triangle's box, and what a row down and
// a pixel to the right add. The triangle painter starts each span's TexelWalk from it.
struct TexelPlane {
    struct Numerators {
        std::int64_t u = 0;
        std::int64_t v = 0;
    };
    Numerators at;
    Numerators down;
    Numerators right;
    void NextRow() {
        at.u += down.u;
        at.v += down.v;
    }
};

// The texel each pixel of a row's span takes (u and v, each stepped as a Quotient is), as an
// index into the texels stepped along the row: the quotients' carries move it a texel or a
// row on, where multiplying out the row's offset at every pixel cost as much again. The
// triangle painter walks each span of a triangle's row with it.
class TexelWalk {
public:
    TexelWalk(std::int64_t uStep, std::int64_t vStep, const Divisor& area, int texWidth)
        : _area(area), _divisor(area.Value()), _texWidth(texWidth) {
        const std::int64_t uQ = area.Floor(uStep);
        const std::int64_t vQ = area.Floor(vStep);
        _uStep = uStep - uQ * _divisor;
        _vStep = vStep - vQ * _divisor;
        _indexStep = vQ * texWidth + uQ;
    }
    // At pixel `x` of the plane's row.
    void Start(const TexelPlane& plane, std::int64_t x) {
        Start(plane.at.u + x * plane.right.u, plane.at.v + x * plane.right.v);
    }
    void Start(std::int64_t uNumerator, std::int64_t vNumerator) {
        const std::int64_t u = _area.Floor(uNumerator);
        const std::int64_t v = _area.Floor(vNumerator);
        _u = uNumerator - u * _divisor;
        _v = vNumerator - v * _divisor;
        _index = v * _texWidth + u;
    }
    std::int64_t Index() const { return _index; }
    // Where the walk stands, or what a step adds: the remainders of u and v (below the
    // divisor) and the index; for painters that take several pixels at once (UniformSpans).
    struct Position {
        std::int64_t u = 0;
        std::int64_t v = 0;
        std::int64_t index = 0;
    };
    Position Now() const { return {_u, _v, _index}; }
    Position Step() const { return {_uStep, _vStep, _indexStep}; }
    std::int64_t By() const { return _divisor; }
    std::int64_t TexWidth() const { return _texWidth; }
    // As Quotient::Next, for both at once.
    void Next() {
        _u += _uStep;
        _v += _vStep;
        const std::int64_t uCarry = (_divisor - 1 - _u) >> 63;
        const std::int64_t vCarry = (_divisor - 1 - _v) >> 63;
        _u -= uCarry & _divisor;
        _v -= vCarry & _divisor;
        _index += _indexStep - uCarry + (vCarry & _texWidth);
    }

private:
    const Divisor& _area;
    std::int64_t _divisor;
    std::int64_t _texWidth;
    std::int64_t _uStep = 0;
    std::int64_t _vStep = 0;
    std::int64_t _indexStep = 0;
    // The remainders of u and v.
    std::int64_t _u = 0;
    std::int64_t _v = 0;
    std::int64_t _index = 0;
};

}  // namespace platform
