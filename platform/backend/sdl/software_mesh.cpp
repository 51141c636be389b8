#include "platform/backend/sdl/software_mesh.hpp"

#include "platform/backend/sdl/software_triangles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Corners within this many pixels of the target keep SDL's edge functions, and these, within
// 32-bit integers.
constexpr float MaxCoordinate = 4096.0f;

// A corner as SDL keeps it: whole pixels doubled (one fractional bit, always 0).
struct Point {
    int x = 0;
    int y = 0;
};

// AB x AC.
int Cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// SDL's top-left rule: an edge that is not a top or left one leaves its own pixels out.
bool TopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The four channels of a pixel, each widened to hold a product of two.
using Lanes = std::uint16_t __attribute__((vector_size(8)));

// x / 255 in integers, lane by lane, for x up to 255 * 255 (SDL's products of two channels).
Lanes Div255(Lanes x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Division by a positive integer, floored, through its reciprocal and a correction: an
// integer division costs as much as the rest of a short row.
class Divisor {
public:
    explicit Divisor(std::int64_t divisor) : _divisor(divisor), _inverse(1.0 / static_cast<double>(divisor)) {}
    std::int64_t Floor(std::int64_t a) const {
        // The estimate is within one of the quotient for any dividend below 2^50 (the
        // painter's stay below 2^45): one step each way, without a branch (which way it goes
        // is as good as random from row to row).
        auto q = static_cast<std::int64_t>(static_cast<double>(a) * _inverse);
        q -= q * _divisor > a ? 1 : 0;
        q += (q + 1) * _divisor <= a ? 1 : 0;
        return q;
    }
    std::int64_t Value() const { return _divisor; }

private:
    std::int64_t _divisor;
    double _inverse;
};

// numerator / area at each pixel of a row, the numerator growing by `step` a pixel: SDL
// divides at every pixel; stepped here, to the same whole quotient (the numerator is never
// negative inside a triangle, where truncation and flooring agree).
class Quotient {
public:
    Quotient(std::int64_t step, const Divisor& area)
        : _area(area), _divisor(area.Value()), _stepQ(area.Floor(step)), _stepR(step - _stepQ * _divisor) {}
    void Start(std::int64_t numerator) {
        _q = _area.Floor(numerator);
        _r = numerator - _q * _divisor;
    }
    int Value() const { return static_cast<int>(_q); }
    // Without a branch: whether the remainder passes the divisor is as good as random from
    // pixel to pixel, and a mispredicted jump costs more than the rest of the step.
    void Next() {
        _q += _stepQ;
        _r += _stepR;
        // All ones where the remainder reached the divisor (it is below twice the divisor).
        const std::int64_t carry = (_divisor - 1 - _r) >> 63;
        _r -= carry & _divisor;
        _q -= carry;
    }

private:
    const Divisor& _area;
    std::int64_t _divisor;
    std::int64_t _stepQ;
    std::int64_t _stepR;
    std::int64_t _q = 0;
    std::int64_t _r = 0;
};

// An edge function's test along the rows of `limit` pixels: from its value at a row's first
// pixel, the first x where value + x * step >= 0 holds (`limit` where none does) and the
// last (-1 where none does); the value grows by `rowStep` a row, and the quotient that tells
// where the test turns (floored, of either sign) is stepped with it rather than divided out
// again at every row: a particle's rows are a dozen pixels, and the divisions cost as much.
class EdgeSpan {
public:
    EdgeSpan(std::int64_t step, std::int64_t rowStep, std::int64_t value)
        : _step(step), _rowStep(rowStep), _value(value), _by(step != 0 ? std::abs(step) : 1), _turn(rowStep, _by) {
        _turn.Start(value);
    }
    EdgeSpan(const EdgeSpan&) = delete;
    EdgeSpan& operator=(const EdgeSpan&) = delete;
    std::int64_t First(std::int64_t limit) const {
        if (_value >= 0) {
            return 0;
        }
        return _step <= 0 ? limit : -_turn.Value();
    }
    std::int64_t Last(std::int64_t limit) const {
        if (_step >= 0) {
            return _step > 0 || _value >= 0 ? limit - 1 : -1;
        }
        return _value < 0 ? -1 : _turn.Value();
    }
    void NextRow() {
        _value += _rowStep;
        _turn.Next();
    }

private:
    std::int64_t _step;
    std::int64_t _rowStep;
    std::int64_t _value;
    Divisor _by;
    // value / |step|, floored.
    Quotient _turn;
};

// The texel each pixel of a row's span takes (u and v, each a Quotient), as an index into the
// texels stepped along the row: the quotients' carries move it a texel or a row on, where
// multiplying out the row's offset at every pixel cost as much again.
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
    void Start(std::int64_t uNumerator, std::int64_t vNumerator) {
        const std::int64_t u = _area.Floor(uNumerator);
        const std::int64_t v = _area.Floor(vNumerator);
        _u = uNumerator - u * _divisor;
        _v = vNumerator - v * _divisor;
        _index = v * _texWidth + u;
    }
    std::int64_t Index() const { return _index; }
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

// A corner's texel, as SDL takes it: the coordinate times the texture's size, truncated.
Point Texel(const RenderVertex& v, int width, int height) {
    return {static_cast<int>(v.u * static_cast<float>(width)), static_cast<int>(v.v * static_cast<float>(height))};
}

// The triangle's corners' texels, the last row and column at the far edge taken one in, as
// SDL takes them; false where SDL would read past the texture or past the part at hand.
bool TexelCorners(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2, const TexelPart& texels,
                  Point& s0, Point& s1, Point& s2) {
    s0 = Texel(v0, texels.width, texels.height);
    s1 = Texel(v1, texels.width, texels.height);
    s2 = Texel(v2, texels.width, texels.height);
    const int minX = std::min({s0.x, s1.x, s2.x});
    const int maxX = std::max({s0.x, s1.x, s2.x});
    const int minY = std::min({s0.y, s1.y, s2.y});
    const int maxY = std::max({s0.y, s1.y, s2.y});
    bool inside = true;
    for (Point* s : {&s0, &s1, &s2}) {
        if (maxX > minX && s->x == maxX) {
            --s->x;
        }
        if (maxY > minY && s->y == maxY) {
            --s->y;
        }
        const RectInt& part = texels.part;
        inside = inside && s->x < texels.width && s->y < texels.height && s->x >= part.x && s->y >= part.y &&
                 s->x < part.x + part.width && s->y < part.y + part.height;
    }
    return inside;
}

Point Corner(const RenderVertex& v) {
    return {static_cast<int>(v.x) * 2, static_cast<int>(v.y) * 2};
}

// Whether SDL takes the triangle `current` after `previous` for the second half of a
// rectangle, which it copies instead of filling (its test, on the corners as given).
bool SdlTakesForRectangle(const int* previous, const int* current, std::span<const RenderVertex> vertices) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        shared += previous[j] == current[0] || previous[j] == current[1] || previous[j] == current[2] ? 1 : 0;
    }
    if (shared != 2) {
        return false;
    }
    const auto at = [&](int k) -> const RenderVertex& { return vertices[static_cast<std::size_t>(k)]; };
    const int k0 = current[0];
    const int k1 = current[1];
    const int k2 = current[2];
    const float x0 = at(k0).x;
    const float y0 = at(k0).y;
    const float x1 = at(k1).x;
    const float y1 = at(k1).y;
    const float x2 = at(k2).x;
    const float y2 = at(k2).y;
    int a = 0;
    if (x0 <= x1 && y0 <= y1) {
        a = x0 <= x2 && y0 <= y2 ? k0 : k2;
    } else {
        a = x1 <= x2 && y1 <= y2 ? k1 : k2;
    }
    int b = 0;
    if (x0 >= x1 && y0 >= y1) {
        b = x0 >= x2 && y0 >= y2 ? k0 : k2;
    } else {
        b = x1 >= x2 && y1 >= y2 ? k1 : k2;
    }
    const int c = k0 != a && k0 != b ? k0 : (k1 != a && k1 != b ? k1 : k2);
    const int c2 = previous[0] != a && previous[0] != b ? previous[0]
                                                         : (previous[1] != a && previous[1] != b ? previous[1] : previous[2]);
    const auto right = [&](int k) {
        return (at(a).x == at(k).x && at(b).y == at(k).y) || (at(a).y == at(k).y && at(b).x == at(k).x);
    };
    return right(c) && right(c2);
}

// Whether SDL fills every triangle, reading only texels of the texture.
bool SdlFillsAsTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                         const TexelPart& texels) {
    if (indices.size() % 3 != 0 || texels.texels == nullptr || texels.texels->Empty() ||
        texels.texels->Width() != texels.part.width || texels.texels->Height() != texels.part.height) {
        return false;
    }
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return false;
        }
        const RenderVertex& v = vertices[static_cast<std::size_t>(index)];
        if (!(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f && std::abs(v.x) < MaxCoordinate &&
              std::abs(v.y) < MaxCoordinate)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const auto at = [&](std::size_t k) -> const RenderVertex& {
            return vertices[static_cast<std::size_t>(indices[i + k])];
        };
        if (i >= 3 && SdlTakesForRectangle(&indices[i - 3], &indices[i], vertices)) {
            return false;
        }
        Point s0;
        Point s1;
        Point s2;
        if (!SafeForSoftwareRaster(at(0), at(1), at(2), texels.width, texels.height) ||
            !TexelCorners(at(0), at(1), at(2), texels, s0, s1, s2)) {
            return false;
        }
    }
    return true;
}

// What a texel adds to a pixel, as SDL works it out: modulated (a channel of 255 leaves the
// texel as it is), its colour multiplied by its alpha.
Lanes Shade(Lanes texel, Lanes modulation) {
    const Lanes modulated = Div255(texel * modulation);
    const std::uint16_t alpha = modulated[3];
    return Div255(modulated * Lanes{alpha, alpha, alpha, 255});
}

// A pixel's four channels as they lie in memory.
using Bytes = std::uint8_t __attribute__((vector_size(4)));

// SDL's blend of a shaded texel over a pixel: shade + (255 - its alpha) * pixel / 255. A
// clear shade leaves the pixel as it is, and over a clear pixel the shade is what remains.
// Every channel of the sum stays within 255 (the shade's colours are at most its alpha).
void Blend(Lanes shade, std::uint8_t* out) {
    const auto keep = static_cast<std::uint16_t>(255 - shade[3]);
    Bytes pixel;
    std::memcpy(&pixel, out, sizeof pixel);
    const Lanes target = shade + Div255(__builtin_convertvector(pixel, Lanes) * keep);
    const Bytes result = __builtin_convertvector(target, Bytes);
    std::memcpy(out, &result, sizeof result);
}

// Two pixels' channels, each widened to hold a product of two, and their bytes.
using WideLanes = std::uint16_t __attribute__((vector_size(16)));
using TwoPixels = std::uint8_t __attribute__((vector_size(8)));

// A shade, and what of the pixel under it it leaves (255 less its alpha) in every lane.
struct ShadeKeep {
    Lanes shade;
    Lanes keep;
};

// Blend for two pixels side by side at once, in the same integers.
void BlendTwo(const ShadeKeep& first, const ShadeKeep& second, std::uint8_t* out) {
    TwoPixels pixels;
    std::memcpy(&pixels, out, sizeof pixels);
    const WideLanes shade = __builtin_shufflevector(first.shade, second.shade, 0, 1, 2, 3, 4, 5, 6, 7);
    const WideLanes keep = __builtin_shufflevector(first.keep, second.keep, 0, 1, 2, 3, 4, 5, 6, 7);
    const WideLanes kept = __builtin_convertvector(pixels, WideLanes) * keep;
    const WideLanes target = shade + ((kept + 1 + (kept >> 8)) >> 8);
    const TwoPixels result = __builtin_convertvector(target, TwoPixels);
    std::memcpy(out, &result, sizeof result);
}

// A span of `count` pixels of flat texels, each shaded by its texel's alpha alone, blended
// two by two.
void PaintFlatSpan(TexelWalk walk, const std::uint8_t* alphas, const std::array<ShadeKeep, 256>& shades,
                   std::uint8_t* out, std::int64_t count) {
    const auto next = [&]() -> const ShadeKeep& {
        const ShadeKeep& shade = shades[alphas[walk.Index() * 4]];
        walk.Next();
        return shade;
    };
    for (; count >= 2; count -= 2, out += 8) {
        const ShadeKeep& first = next();
        BlendTwo(first, next(), out);
    }
    if (count == 1) {
        Blend(next().shade, out);
    }
}

// Paints triangles one after another into a clear picture.
class Painter {
public:
    // Only the pixels of `window` (within the target) are painted, into `pixels` of its size.
    Painter(const TexelPart& texels, int width, int height, RectInt window, std::uint8_t* pixels,
            std::span<const RectInt> unpainted)
        : _part(texels), _texels(*texels.texels), _width(width), _height(height), _window(window), _pixels(pixels),
          _unpainted(unpainted) {
        // Texels of one colour but for their alpha (a dot, a ramp) shade by their alpha alone.
        const std::uint8_t* t = _texels.Data();
        const std::size_t size = static_cast<std::size_t>(_texels.Width()) * _texels.Height() * 4;
        _flat = true;
        for (std::size_t i = 4; i < size && _flat; i += 4) {
            _flat = t[i] == t[0] && t[i + 1] == t[1] && t[i + 2] == t[2];
        }
        if (_flat) {
            std::array<bool, 256> seen{};
            for (std::size_t i = 3; i < size; i += 4) {
                seen[t[i]] = true;
            }
            for (int alpha = 0; alpha < 256; ++alpha) {
                if (seen[static_cast<std::size_t>(alpha)]) {
                    _alphas.push_back(static_cast<std::uint8_t>(alpha));
                }
            }
        }
    }
    void Paint(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2);

private:
    // The spans of row `y` from `first` to `last` (counted from `left`) outside those left
    // unpainted, into _spans.
    void Spans(int y, std::int64_t first, std::int64_t last, int left);

    // The shade of each texel alpha under one modulation, for flat texels (of the alphas
    // they hold: one table is made for each particle's colour).
    const std::array<ShadeKeep, 256>& ShadesBy(Color32 modulation) {
        if (!_shadesMade || modulation != _shadesFor) {
            const std::uint8_t* t = _texels.Data();
            const Lanes by{modulation.r, modulation.g, modulation.b, modulation.a};
            for (const std::uint8_t alpha : _alphas) {
                const Lanes shade = Shade(Lanes{t[0], t[1], t[2], alpha}, by);
                _shades[alpha] = {shade, Lanes{} + static_cast<std::uint16_t>(255 - shade[3])};
            }
            _shadesFor = modulation;
            _shadesMade = true;
        }
        return _shades;
    }

    const TexelPart& _part;
    // The texels of the part, from its upper left.
    const Image& _texels;
    int _width;
    int _height;
    RectInt _window;
    std::uint8_t* _pixels;
    std::span<const RectInt> _unpainted;
    // Those of them that meet the triangle painted, the spans of a row they leave out, and
    // the spans to paint between.
    std::vector<RectInt> _skipped;
    std::vector<std::pair<std::int64_t, std::int64_t>> _gaps;
    std::vector<std::pair<std::int64_t, std::int64_t>> _spans;
    bool _flat = false;
    std::vector<std::uint8_t> _alphas;
    std::array<ShadeKeep, 256> _shades{};
    Color32 _shadesFor;
    bool _shadesMade = false;
};

void Painter::Paint(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2) {
    const Image& texels = _texels;
    const int width = _width;
    const int height = _height;
    const Point d0 = Corner(v0);
    const Point d1 = Corner(v1);
    const Point d2 = Corner(v2);
    int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) {
        return;
    }
    // The bounding box, cut to the target as SDL_IntersectRect cuts it.
    const int minX = std::min({d0.x, d1.x, d2.x});
    const int maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y});
    const int maxY = std::max({d0.y, d1.y, d2.y});
    int boxX = minX >> 1;
    int boxY = minY >> 1;
    int boxW = (maxX - minX) >> 1;
    int boxH = (maxY - minY) >> 1;
    if (boxW <= 0 || boxH <= 0) {
        return;
    }
    const int right = std::min(boxX + boxW, width);
    const int bottom = std::min(boxY + boxH, height);
    boxX = std::max(boxX, 0);
    boxY = std::max(boxY, 0);
    boxW = right - boxX;
    boxH = bottom - boxY;
    if (boxW <= 0 || boxH <= 0) {
        return;
    }
    // Then cut to the window: every pixel's edge functions and texel are worked out from the
    // corners alone, so those within it come out as in the whole.
    const RectInt& window = _window;
    const int windowRight = std::min(boxX + boxW, window.x + window.width);
    const int windowBottom = std::min(boxY + boxH, window.y + window.height);
    boxX = std::max(boxX, window.x);
    boxY = std::max(boxY, window.y);
    boxW = windowRight - boxX;
    boxH = windowBottom - boxY;
    if (boxW <= 0 || boxH <= 0) {
        return;
    }
    Point s0;
    Point s1;
    Point s2;
    TexelCorners(v0, v1, v2, _part, s0, s1, s2);
    const int texWidth = texels.Width();
    const Color32 c0 = v0.color;
    const Color32 c1 = v1.color;
    const Color32 c2 = v2.color;
    // SDL modulates by the corners' colour, or by one interpolated from them where they differ.
    const bool uniform = c0 == c1 && c1 == c2;
    const Lanes modulation{c0.r, c0.g, c0.b, c0.a};
    const std::array<ShadeKeep, 256>* shades = uniform && _flat ? &ShadesBy(c0) : nullptr;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Each edge function's growth a pixel to the right (x) and a row down (y).
    const int e0x = sign * ((d1.y - d2.y) * 2);
    const int e1x = sign * ((d2.y - d0.y) * 2);
    const int e2x = sign * ((d0.y - d1.y) * 2);
    const int e0y = sign * ((d2.x - d1.x) * 2);
    const int e1y = sign * ((d0.x - d2.x) * 2);
    const int e2y = sign * ((d1.x - d0.x) * 2);
    const int px = boxX * 2 + 1;
    const int py = boxY * 2 + 1;
    int w0Row = sign * Cross(d1, d2, px, py);
    int w1Row = sign * Cross(d2, d0, px, py);
    int w2Row = sign * Cross(d0, d1, px, py);
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    // Counted from the part's upper left: the quotients come out that many texels less.
    const std::int64_t s2AreaX = static_cast<std::int64_t>(s2.x - _part.part.x) * area;
    const std::int64_t s2AreaY = static_cast<std::int64_t>(s2.y - _part.part.y) * area;
    const std::int64_t s20x = s0.x - s2.x;
    const std::int64_t s21x = s1.x - s2.x;
    const std::int64_t s20y = s0.y - s2.y;
    const std::int64_t s21y = s1.y - s2.y;

    const std::uint8_t* texel = texels.Data();
    const Divisor byArea(area);
    TexelWalk walk(e0x * s20x + e1x * s21x, e0x * s20y + e1x * s21y, byArea, texWidth);
    const std::uint8_t Color32::*channels[4] = {&Color32::r, &Color32::g, &Color32::b, &Color32::a};
    const auto colorStep = [&](int k) {
        const auto m = channels[k];
        return e0x * static_cast<std::int64_t>(c0.*m) + e1x * static_cast<std::int64_t>(c1.*m) +
               e2x * static_cast<std::int64_t>(c2.*m);
    };
    Quotient mod[4] = {{colorStep(0), byArea}, {colorStep(1), byArea}, {colorStep(2), byArea}, {colorStep(3), byArea}};
    EdgeSpan span0(e0x, e0y, static_cast<std::int64_t>(w0Row) + bias0);
    EdgeSpan span1(e1x, e1y, static_cast<std::int64_t>(w1Row) + bias1);
    EdgeSpan span2(e2x, e2y, static_cast<std::int64_t>(w2Row) + bias2);
    const std::int64_t limit = boxW;
    _skipped.clear();
    for (const RectInt& r : _unpainted) {
        if (r.x < boxX + boxW && boxX < r.x + r.width && r.y < boxY + boxH && boxY < r.y + r.height) {
            _skipped.push_back(r);
        }
    }
    for (int y = 0; y < boxH;
         ++y, w0Row += e0y, w1Row += e1y, w2Row += e2y, span0.NextRow(), span1.NextRow(), span2.NextRow()) {
        // Where all three edge tests hold along the row.
        const std::int64_t first = std::max({span0.First(limit), span1.First(limit), span2.First(limit)});
        const std::int64_t last = std::min({span0.Last(limit), span1.Last(limit), span2.Last(limit), limit - 1});
        if (first > last) {
            continue;
        }
        Spans(y + boxY, first, last, boxX);
        for (std::size_t k = 0; k < _spans.size(); ++k) {
            // Copied: what the loop stores could be the spans' memory, for all the compiler knows.
            const std::int64_t from = _spans[k].first;
            const std::int64_t to = _spans[k].second;
            const std::int64_t w0 = w0Row + from * e0x;
            const std::int64_t w1 = w1Row + from * e1x;
            const std::int64_t w2 = w2Row + from * e2x;
            walk.Start(w0 * s20x + w1 * s21x + s2AreaX, w0 * s20y + w1 * s21y + s2AreaY);
            if (!uniform) {
                for (int k = 0; k < 4; ++k) {
                    const auto m = channels[k];
                    mod[k].Start(w0 * (c0.*m) + w1 * (c1.*m) + w2 * (c2.*m));
                }
            }
            std::uint8_t* out =
                _pixels + (static_cast<std::size_t>(boxY - window.y + y) * window.width + boxX - window.x + from) * 4;
            const auto texelAt = [&] {
                const std::uint8_t* t = texel + walk.Index() * 4;
                walk.Next();
                return t;
            };
            if (shades != nullptr) {
                PaintFlatSpan(walk, texel + 3, *shades, out, to - from + 1);
            } else if (uniform) {
                for (std::int64_t x = from; x <= to; ++x, out += 4) {
                    const std::uint8_t* t = texelAt();
                    Blend(Shade(Lanes{t[0], t[1], t[2], t[3]}, modulation), out);
                }
            } else {
                for (std::int64_t x = from; x <= to; ++x, out += 4) {
                    const std::uint8_t* t = texelAt();
                    const Lanes interpolated{static_cast<std::uint16_t>(mod[0].Value()), static_cast<std::uint16_t>(mod[1].Value()),
                                             static_cast<std::uint16_t>(mod[2].Value()), static_cast<std::uint16_t>(mod[3].Value())};
                    for (Quotient& q : mod) {
                        q.Next();
                    }
                    Blend(Shade(Lanes{t[0], t[1], t[2], t[3]}, interpolated), out);
                }
            }
        }
    }
}

void Painter::Spans(int y, std::int64_t first, std::int64_t last, int left) {
    _spans.clear();
    _gaps.clear();
    for (const RectInt& r : _skipped) {
        if (r.y <= y && y < r.y + r.height) {
            _gaps.emplace_back(r.x - left, r.x + r.width - 1 - left);
        }
    }
    if (_gaps.empty()) {
        _spans.emplace_back(first, last);
        return;
    }
    std::sort(_gaps.begin(), _gaps.end());
    std::int64_t from = first;
    for (const auto& [gapFirst, gapLast] : _gaps) {
        if (from > last) {
            break;
        }
        if (gapFirst > from) {
            _spans.emplace_back(from, std::min(last, gapFirst - 1));
        }
        from = std::max(from, gapLast + 1);
    }
    if (from <= last) {
        _spans.emplace_back(from, last);
    }
}

// Whether the triangles are painted here within `window` of a `width` x `height` target.
bool Paints(std::span<const RenderVertex> vertices, std::span<const int> indices, const TexelPart& texels,
            int width, int height, RectInt window) {
    return width > 0 && height > 0 && !window.Empty() && window.x >= 0 && window.y >= 0 &&
           window.x + window.width <= width && window.y + window.height <= height &&
           SdlFillsAsTriangles(vertices, indices, texels);
}

void PaintAll(std::span<const RenderVertex> vertices, std::span<const int> indices, const TexelPart& texels,
              int width, int height, RectInt window, std::uint8_t* pixels, std::span<const RectInt> unpainted) {
    Painter painter(texels, width, height, window, pixels, unpainted);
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
    const TexelPart whole{&texels, {0, 0, texels.Width(), texels.Height()}, texels.Width(), texels.Height()};
    if (!Paints(vertices, indices, whole, width, height, window)) {
        return false;
    }
    pixels.assign(static_cast<std::size_t>(window.width) * window.height * 4, 0);
    PaintAll(vertices, indices, whole, width, height, window, pixels.data(), unpainted);
    return true;
}

RectInt TexelsTaken(std::span<const RenderVertex> vertices, std::span<const int> indices, int texWidth,
                    int texHeight) {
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
        const Point s = Texel(v, texWidth, texHeight);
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
    if (!Paints(vertices, indices, texels, width, height, window) ||
        pixels.size() != static_cast<std::size_t>(window.width) * window.height * 4) {
        return false;
    }
    PaintAll(vertices, indices, texels, width, height, window, pixels.data(), {});
    return true;
}

void DivideByAlpha(std::span<std::uint8_t> pixels) {
    // (colour * 255 + alpha / 2) / alpha, at most 255, for every alpha and colour.
    static const std::vector<std::uint8_t> quotients = [] {
        std::vector<std::uint8_t> table(256 * 256);
        for (unsigned alpha = 1; alpha < 256; ++alpha) {
            for (unsigned colour = 0; colour < 256; ++colour) {
                table[alpha * 256 + colour] = static_cast<std::uint8_t>(std::min(255u, (colour * 255u + alpha / 2) / alpha));
            }
        }
        return table;
    }();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 0) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
        } else if (alpha < 255) {
            const std::uint8_t* row = &quotients[alpha * 256];
            pixels[i] = row[pixels[i]];
            pixels[i + 1] = row[pixels[i + 1]];
            pixels[i + 2] = row[pixels[i + 2]];
        }
    }
}

}  // namespace platform
