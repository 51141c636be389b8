#include "platform/backend/sdl/OpaqueMiddles.hpp"

#include <array>
#include <cmath>
#include <functional>

namespace platform {

namespace {

// Copies worked out and kept at most: more than the lists of a few frames ask for.
constexpr std::size_t MostKnown = 512;

// How far a side of a quad's source is drawn in at most, a few texels at a time, to find
// what of it is opaque.
constexpr int InsetStep = 4;
constexpr int MostInset = 32;

// Of a quad whose copy is not opaque as a whole (a panel's edge whose outer texels fade, a bar
// with a rounded rim and a shadow below it, a card's round corners), the pixels it still paints
// over opaquely, if large: its source drawn in from one side, two opposite sides or all four
// alike until what is left is opaque, and all four then drawn in less one way and as much more
// the other as keeps it so (round corners leave more drawn in far one way and a little the
// other), those sides of its pixels drawn in past the texels left out, with a texel's stretch
// and two pixels to spare (its source is cut to whole texels, SDL rounds its stretch).
RectInt WorkedOut(const QuadCopy& copy, const SdlUploads::Upload* upload, double large) {
    const RectInt& s = copy.source;
    const RectInt& d = copy.destination;
    const double across = static_cast<double>(d.width) / s.width;
    const double down = static_cast<double>(d.height) / s.height;
    // The rectangle drawn in by `by` from its left, top, right or bottom side.
    const auto drawnIn = [](RectInt r, int side, int by) {
        (side % 2 == 0 ? r.width : r.height) -= by;
        (side == 0 ? r.x : r.y) += side < 2 ? by : 0;
        return r;
    };
    // The texels left with the sides (bits from the left one) drawn in, those across by `x`
    // texels and those down by `y`, and the pixels they paint.
    RectInt texels;
    RectInt pixels;
    const auto inset = [&](int sides, int x, int y) {
        texels = s;
        pixels = d;
        for (int side = 0; side < 4; ++side) {
            if ((sides >> side & 1) != 0) {
                const int by = side % 2 == 0 ? x : y;
                texels = drawnIn(texels, side, by);
                const double stretch = side % 2 == 0 ? across : down;
                pixels = drawnIn(pixels, side, static_cast<int>(std::ceil((by + 1) * stretch)) + 2);
            }
        }
    };
    RectInt best;
    // Whether what is left of the texels is opaque, and then whether its pixels are the most yet.
    const auto opaque = [&] {
        if (texels.Empty() || !upload->opaque.Opaque(texels)) {
            return false;
        }
        if (!pixels.Empty() && static_cast<long long>(pixels.width) * pixels.height >
                                   static_cast<long long>(best.width) * best.height) {
            best = pixels;
        }
        return true;
    };
    constexpr int AllSides = 15;
    // All four sides drawn in from `x` across and `y` down, which leave them opaque: one way
    // less by a step at a time (across where `acrossLess`), the other more as it needs.
    const auto lessOneWay = [&](int x, int y, bool acrossLess) {
        int& less = acrossLess ? x : y;
        int& more = acrossLess ? y : x;
        for (less -= InsetStep; less >= InsetStep; less -= InsetStep) {
            inset(AllSides, x, y);
            bool found = opaque();
            while (!found && more + InsetStep <= MostInset) {
                more += InsetStep;
                inset(AllSides, x, y);
                found = opaque();
            }
            if (!found) {
                return;
            }
        }
    };
    // Sides as bits from the left one: each alone, left and right, top and bottom, all four.
    constexpr std::array<int, 7> SideSets{1, 2, 4, 8, 5, 10, AllSides};
    for (const int sides : SideSets) {
        for (int by = InsetStep; by <= MostInset; by += InsetStep) {
            inset(sides, by, by);
            if (texels.Empty()) {
                break;
            }
            if (!opaque()) {
                continue;
            }
            if (sides == AllSides) {
                lessOneWay(by, by, true);
                lessOneWay(by, by, false);
            }
            break;
        }
    }
    return static_cast<double>(best.width) * best.height >= large ? best : RectInt{};
}

}  // namespace

std::size_t OpaqueMiddles::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::uint64_t>{}(key.blocks);
    for (const int part : {key.source.x, key.source.y, key.source.width, key.source.height, key.width, key.height}) {
        hash = hash * 31 + std::hash<int>{}(part);
    }
    return hash * 31 + std::hash<double>{}(key.large);
}

RectInt OpaqueMiddles::Find(const AxisQuad& quad, const QuadCopy& copy, const SdlUploads::Upload* upload, double large) {
    const RectInt& d = copy.destination;
    if (upload == nullptr || quad.color.a != 255 || copy.flipX || copy.flipY || copy.source.Empty() ||
        static_cast<double>(d.width) * d.height < large) {
        return {};
    }
    const Key key{upload->opaque.Stamp(), copy.source, d.width, d.height, large};
    auto known = _known.find(key);
    if (known == _known.end()) {
        if (_known.size() >= MostKnown) {
            _known.clear();
        }
        const RectInt part = WorkedOut(copy, upload, large);
        known = _known.emplace(key, part.Empty() ? RectInt{} : RectInt{part.x - d.x, part.y - d.y, part.width, part.height})
                    .first;
    }
    const RectInt& part = known->second;
    return part.Empty() ? RectInt{} : RectInt{d.x + part.x, d.y + part.y, part.width, part.height};
}

}  // namespace platform
