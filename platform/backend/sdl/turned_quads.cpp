#include "platform/backend/sdl/turned_quads.hpp"

#include "platform/backend/sdl/software_triangles.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// How far within the quad's edges the pixels' centres are to lie (SDL drops the corners to
// whole pixels), and how many texels beyond where they map SDL may take one (its texel
// coordinates truncated, the far edge taken one in), besides one for each texel a pixel
// spans.
constexpr double EdgeMargin = 2.0;
constexpr double TexelMargin = 3.0;
// How far the rectangle is drawn in from the quad's corners at most, a step at a time.
constexpr int MostInset = 24;
constexpr int InsetStep = 4;

struct Corner {
    double x = 0.0;
    double y = 0.0;
    // In texels.
    double u = 0.0;
    double v = 0.0;
};

bool SameCorner(const RenderVertex& a, const RenderVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
}

// AB x AP.
double Cross(const Corner& a, const Corner& b, double x, double y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// The texel coordinates the triangle (p0, p1, p2) takes at (x, y).
void TexelAt(const Corner& p0, const Corner& p1, const Corner& p2, double x, double y, double& u, double& v) {
    const double area = Cross(p0, p1, p2.x, p2.y);
    const double l0 = Cross(p1, p2, x, y) / area;
    const double l1 = Cross(p2, p0, x, y) / area;
    const double l2 = 1.0 - l0 - l1;
    u = l0 * p0.u + l1 * p1.u + l2 * p2.u;
    v = l0 * p0.v + l1 * p1.v + l2 * p2.v;
}

}  // namespace

RectInt OpaqueInterior(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                       const RenderVertex& e, const RenderVertex& f, int texWidth, int texHeight,
                       const OpaqueBlocks* opaque) {
    const std::array<const RenderVertex*, 3> first{&a, &b, &c};
    const std::array<const RenderVertex*, 3> second{&d, &e, &f};
    for (const RenderVertex* v : {&a, &b, &c, &d, &e, &f}) {
        if (v->color.a != 255) {
            return {};
        }
    }
    if (opaque != nullptr &&
        (!SafeForSoftwareRaster(a, b, c, texWidth, texHeight) || !SafeForSoftwareRaster(d, e, f, texWidth, texHeight))) {
        return {};
    }
    // The corner of each triangle the other lacks; the two others they share.
    const auto lacking = [](const std::array<const RenderVertex*, 3>& one, const std::array<const RenderVertex*, 3>& other,
                            int& shared) {
        int alone = -1;
        shared = 0;
        for (int i = 0; i < 3; ++i) {
            const bool in = std::any_of(other.begin(), other.end(),
                                        [&](const RenderVertex* v) { return SameCorner(*one[static_cast<std::size_t>(i)], *v); });
            shared += in ? 1 : 0;
            alone = in ? alone : i;
        }
        return alone;
    };
    int shared = 0;
    int otherShared = 0;
    const int lone = lacking(first, second, shared);
    const int otherLone = lacking(second, first, otherShared);
    if (shared != 2 || otherShared != 2 || lone < 0 || otherLone < 0) {
        return {};
    }
    const auto corner = [&](const RenderVertex& v) {
        return Corner{v.x, v.y, static_cast<double>(v.u) * texWidth, static_cast<double>(v.v) * texHeight};
    };
    const auto at = [&](int i) -> const RenderVertex& { return *first[static_cast<std::size_t>(i % 3)]; };
    // Around the quad: the first triangle's own corner, the next one, the second's own, the last.
    const std::array<Corner, 4> quad{corner(at(lone)), corner(at(lone + 1)),
                                     corner(*second[static_cast<std::size_t>(otherLone)]), corner(at(lone + 2))};
    double turn = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Corner& next = quad[(i + 2) % 4];
        const double t = Cross(quad[i], quad[(i + 1) % 4], next.x, next.y);
        if (t == 0.0 || (turn != 0.0 && (t > 0.0) != (turn > 0.0))) {
            return {};
        }
        turn = t;
    }
    const double side = turn > 0.0 ? 1.0 : -1.0;
    const auto inside = [&](double x, double y) {
        for (std::size_t i = 0; i < 4; ++i) {
            const Corner& from = quad[i];
            const Corner& to = quad[(i + 1) % 4];
            if (Cross(from, to, x, y) * side < EdgeMargin * std::hypot(to.x - from.x, to.y - from.y)) {
                return false;
            }
        }
        return true;
    };
    // Within a quad not far from upright, the rectangle between the second and third corners
    // along each axis.
    std::array<double, 4> xs{quad[0].x, quad[1].x, quad[2].x, quad[3].x};
    std::array<double, 4> ys{quad[0].y, quad[1].y, quad[2].y, quad[3].y};
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const std::array<std::array<Corner, 3>, 2> triangles{{{quad[0], quad[1], quad[3]}, {quad[1], quad[2], quad[3]}}};
    for (int inset = 0; inset <= MostInset; inset += InsetStep) {
        const int left = static_cast<int>(std::ceil(xs[1])) + inset;
        const int right = static_cast<int>(std::floor(xs[2])) - inset;
        const int top = static_cast<int>(std::ceil(ys[1])) + inset;
        const int bottom = static_cast<int>(std::floor(ys[2])) - inset;
        if (right <= left || bottom <= top) {
            return {};
        }
        // The centres of its corner pixels.
        const double x0 = left + 0.5;
        const double x1 = right - 0.5;
        const double y0 = top + 0.5;
        const double y1 = bottom - 0.5;
        if (!inside(x0, y0) || !inside(x1, y0) || !inside(x0, y1) || !inside(x1, y1)) {
            continue;
        }
        const RectInt interior{left, top, right - left, bottom - top};
        if (opaque == nullptr) {
            return interior;
        }
        double u0 = 1e30;
        double u1 = -1e30;
        double v0 = 1e30;
        double v1 = -1e30;
        double spans = 0.0;
        for (const auto& [p0, p1, p2] : triangles) {
            for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
                double u = 0.0;
                double v = 0.0;
                TexelAt(p0, p1, p2, x, y, u, v);
                u0 = std::min(u0, u);
                u1 = std::max(u1, u);
                v0 = std::min(v0, v);
                v1 = std::max(v1, v);
            }
            // The texels one pixel spans.
            double u = 0.0;
            double v = 0.0;
            double ux = 0.0;
            double vx = 0.0;
            double uy = 0.0;
            double vy = 0.0;
            TexelAt(p0, p1, p2, x0, y0, u, v);
            TexelAt(p0, p1, p2, x0 + 1.0, y0, ux, vx);
            TexelAt(p0, p1, p2, x0, y0 + 1.0, uy, vy);
            spans = std::max({spans, std::abs(ux - u) + std::abs(uy - u), std::abs(vx - v) + std::abs(vy - v)});
        }
        const double margin = TexelMargin + std::ceil(spans);
        const int tx0 = std::max(0, static_cast<int>(std::floor(u0 - margin)));
        const int tx1 = std::min(texWidth, static_cast<int>(std::ceil(u1 + margin)));
        const int ty0 = std::max(0, static_cast<int>(std::floor(v0 - margin)));
        const int ty1 = std::min(texHeight, static_cast<int>(std::ceil(v1 + margin)));
        if (tx1 <= tx0 || ty1 <= ty0) {
            return {};
        }
        if (opaque->Opaque({tx0, ty0, tx1 - tx0, ty1 - ty0})) {
            return interior;
        }
    }
    return {};
}

}  // namespace platform
