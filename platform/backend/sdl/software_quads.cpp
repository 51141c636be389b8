#include "platform/backend/sdl/software_quads.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// Corners computed through a transform with no turn still differ in their last bits.
constexpr float PositionSlack = 1.0e-3f;
constexpr float UvSlack = 1.0e-6f;
// Texture coordinates land on texel edges only to their last bits.
constexpr float TexelSlack = 1.0e-3f;

bool Near(float a, float b, float slack) {
    return std::abs(a - b) <= slack;
}

bool SameVertex(const RenderVertex& a, const RenderVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

// The first pixel at or after an edge, by SDL's rule for its triangles (it drops the
// fraction of their corners), so copies and triangles that share an edge meet without a
// gap or an overlap.
int FirstPixel(float edge) {
    return static_cast<int>(std::floor(edge));
}

struct Span {
    int first = 0;
    int end = 0;
    int texelFirst = 0;
    int texelEnd = 0;
    bool flipped = false;
};

// One axis of the cut: the quad's pixels [low, high) with texture coordinates tLow at low
// and tHigh at high, cut to [visibleFirst, visibleEnd); the texels on them out of `size`.
std::optional<Span> CutAxis(float low, float high, float tLow, float tHigh, int visibleFirst, int visibleEnd,
                            int size) {
    Span span;
    const int first = FirstPixel(low);
    const int end = FirstPixel(high);
    span.first = std::max(first, visibleFirst);
    span.end = std::min(end, visibleEnd);
    if (span.end <= span.first) {
        return std::nullopt;
    }
    if (size <= 0) {
        return span;
    }
    const auto texelAt = [&](int pixel) {
        const float t = tLow + (tHigh - tLow) * (static_cast<float>(pixel) - low) / (high - low);
        return t * static_cast<float>(size);
    };
    float a = texelAt(span.first);
    float b = texelAt(span.end);
    span.flipped = b < a;
    if (span.flipped) {
        std::swap(a, b);
    }
    // The quad's own texels: a pixel the quad only partly covers reaches past them, where an
    // atlas keeps its neighbours' (a sprite drawn smaller would show a sliver of theirs).
    const float ownLow = std::min(tLow, tHigh) * static_cast<float>(size);
    const float ownHigh = std::max(tLow, tHigh) * static_cast<float>(size);
    const int ownFirst = std::clamp(static_cast<int>(std::floor(ownLow + TexelSlack)), 0, size - 1);
    const int ownEnd = std::clamp(static_cast<int>(std::ceil(ownHigh - TexelSlack)), ownFirst + 1, size);
    // As many whole texels as the span covers (one at least, for a magnified sliver),
    // centred on it and kept inside the quad's own.
    const int length = std::clamp(static_cast<int>(std::lround(b - a)), 1, ownEnd - ownFirst);
    const float from = (a + b) * 0.5f - static_cast<float>(length) * 0.5f;
    span.texelFirst = std::clamp(static_cast<int>(std::lround(from)), ownFirst, ownEnd - length);
    span.texelEnd = span.texelFirst + length;
    return span;
}

}  // namespace

std::optional<AxisQuad> FindAxisQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                                     const RenderVertex& d, const RenderVertex& e, const RenderVertex& f) {
    // The first triangle's lone corner lines up with one of its others across and with one
    // down: most triangles that are no such half (a turned particle's) fail on that alone,
    // before their corners are matched with the second's.
    const auto lined = [&](float RenderVertex::*axis) {
        return Near(a.*axis, b.*axis, PositionSlack) || Near(b.*axis, c.*axis, PositionSlack) ||
               Near(a.*axis, c.*axis, PositionSlack);
    };
    if (!lined(&RenderVertex::x) || !lined(&RenderVertex::y)) {
        return std::nullopt;
    }
    const std::array<const RenderVertex*, 3> first{&a, &b, &c};
    const std::array<const RenderVertex*, 3> second{&d, &e, &f};
    // The two corners the triangles share (their common edge) and the one each has alone.
    std::array<const RenderVertex*, 2> shared{};
    int sharedCount = 0;
    const RenderVertex* firstAlone = nullptr;
    for (const RenderVertex* v : first) {
        const bool inSecond = std::any_of(second.begin(), second.end(),
                                          [&](const RenderVertex* w) { return SameVertex(*v, *w); });
        if (inSecond) {
            if (sharedCount == 2) {
                return std::nullopt;
            }
            shared[static_cast<std::size_t>(sharedCount++)] = v;
        } else {
            firstAlone = v;
        }
    }
    if (sharedCount != 2 || firstAlone == nullptr) {
        return std::nullopt;
    }
    const RenderVertex* secondAlone = nullptr;
    for (const RenderVertex* w : second) {
        if (!SameVertex(*w, *shared[0]) && !SameVertex(*w, *shared[1])) {
            secondAlone = w;
        }
    }
    if (secondAlone == nullptr) {
        return std::nullopt;
    }
    // The shared edge is the diagonal: each lone corner lines up with one shared corner
    // across and the other down.
    const RenderVertex& p = *shared[0];
    const RenderVertex& q = *shared[1];
    const RenderVertex& r = *firstAlone;
    const RenderVertex& s = *secondAlone;
    const auto corner = [](const RenderVertex& alone, const RenderVertex& sameX, const RenderVertex& sameY) {
        return Near(alone.x, sameX.x, PositionSlack) && Near(alone.y, sameY.y, PositionSlack) &&
               Near(alone.u, sameX.u, UvSlack) && Near(alone.v, sameY.v, UvSlack);
    };
    const bool rFirst = corner(r, p, q) && corner(s, q, p);
    const bool rSecond = corner(r, q, p) && corner(s, p, q);
    if (!rFirst && !rSecond) {
        return std::nullopt;
    }
    if (!(p.color == q.color && p.color == r.color && p.color == s.color)) {
        return std::nullopt;
    }
    if (Near(p.x, q.x, PositionSlack) || Near(p.y, q.y, PositionSlack)) {
        return std::nullopt;
    }
    const RenderVertex& leftmost = p.x < q.x ? p : q;
    const RenderVertex& rightmost = p.x < q.x ? q : p;
    const RenderVertex& topmost = p.y < q.y ? p : q;
    const RenderVertex& bottommost = p.y < q.y ? q : p;
    return AxisQuad{leftmost.x, topmost.y,  rightmost.x, bottommost.y, leftmost.u,
                    rightmost.u, topmost.v, bottommost.v, p.color};
}

std::optional<QuadCopy> CutAxisQuad(const AxisQuad& quad, RectInt visible, int texWidth, int texHeight) {
    const auto across = CutAxis(quad.left, quad.right, quad.uLeft, quad.uRight, visible.x,
                                visible.x + visible.width, texWidth);
    if (!across) {
        return std::nullopt;
    }
    const auto down = CutAxis(quad.top, quad.bottom, quad.vTop, quad.vBottom, visible.y,
                              visible.y + visible.height, texHeight);
    if (!down) {
        return std::nullopt;
    }
    QuadCopy copy;
    copy.destination = {across->first, down->first, across->end - across->first, down->end - down->first};
    copy.source = {across->texelFirst, down->texelFirst, across->texelEnd - across->texelFirst,
                   down->texelEnd - down->texelFirst};
    copy.flipX = across->flipped;
    copy.flipY = down->flipped;
    return copy;
}

bool CutsAlike(const QuadCopy& copy) {
    return !copy.flipX && !copy.flipY && copy.source.width == copy.destination.width &&
           copy.source.height == copy.destination.height;
}

std::optional<QuadCopy> CutOneToOne(const QuadCopy& whole, RectInt visible) {
    const RectInt& d = whole.destination;
    const int left = std::max(d.x, visible.x);
    const int top = std::max(d.y, visible.y);
    const int right = std::min(d.x + d.width, visible.x + visible.width);
    const int bottom = std::min(d.y + d.height, visible.y + visible.height);
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    QuadCopy cut = whole;
    cut.destination = {left, top, right - left, bottom - top};
    cut.source = {whole.source.x + left - d.x, whole.source.y + top - d.y, right - left, bottom - top};
    return cut;
}

}  // namespace platform
