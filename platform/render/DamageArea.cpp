#include "platform/render/DamageArea.hpp"

#include "platform/render/DrawList.hpp"
#include "platform/render/rect_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

// More rectangles merged as they come than this cost more in passes over the frame than they
// save in pixels.
constexpr std::size_t MaxPlacedRects = 16;
// An added rectangle cut into more pieces than this around the others joins them instead.
constexpr std::size_t MaxPieces = 8;
// Two rectangles merged as they come join when one around both holds at most this many
// pixels besides theirs.
constexpr std::int64_t JoinSlack = 4096;
// What one rectangle more made from tiles costs in passes over the frame's items, in pixels
// drawn again: a gap bridged or a rectangle widened that adds fewer pixels is taken.
constexpr std::int64_t RectCost = 2048;
// More rectangles made from tiles than this cost more than they save.
constexpr std::size_t MaxTiledRects = 64;

std::int64_t AreaOf(RectInt r) {
    return r.Empty() ? 0 : static_cast<std::int64_t>(r.width) * r.height;
}

// The pixels one rectangle around both adds to theirs.
std::int64_t Waste(RectInt a, RectInt b) {
    return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b) + AreaOf(Intersection(a, b));
}

}  // namespace

RectInt Intersection(RectInt a, RectInt b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return right > left && bottom > top ? RectInt{left, top, right - left, bottom - top} : RectInt{};
}

RectInt Union(RectInt a, RectInt b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

bool Holds(RectInt outer, RectInt inner) {
    return inner.Empty() || (inner.x >= outer.x && inner.y >= outer.y &&
                             inner.x + inner.width <= outer.x + outer.width &&
                             inner.y + inner.height <= outer.y + outer.height);
}

void DamageArea::Reset(RectInt screen) {
    _screen = screen;
    _added.clear();
    _whole.clear();
    _rects.clear();
    _tiled = false;
    _built = true;
    _placed = 0;
}

void DamageArea::Add(RectInt area) {
    const RectInt added = Intersection(area, _screen);
    if (added.Empty()) {
        return;
    }
    // Placed as the rectangles are asked for: a frame that goes on past MostPlaced marks tiles
    // instead, and what placing them would have made is not asked for.
    if (!_tiled && _added.size() < MostPlaced) {
        _added.push_back(added);
        _built = false;
        return;
    }
    if (!_tiled) {
        _tiled = true;
        _columns = (_screen.width + DamageTile - 1) / DamageTile;
        _rows = (_screen.height + DamageTile - 1) / DamageTile;
        _tiles.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0);
        for (const RectInt& before : _added) {
            Mark(before);
        }
    }
    Mark(added);
    _built = false;
}

void DamageArea::AddWhole(RectInt area) {
    const RectInt added = Intersection(area, _screen);
    if (added.Empty()) {
        return;
    }
    if (!_built) {
        Build();
    }
    _whole.push_back(added);
    Join(added);
    KeepFew(_tiled ? MaxTiledRects : MaxPlacedRects);
}

const std::vector<RectInt>& DamageArea::Rects() const {
    if (!_built) {
        Build();
    }
    return _rects;
}

std::int64_t DamageArea::Pixels() const {
    std::int64_t pixels = 0;
    for (const RectInt& r : Rects()) {
        pixels += AreaOf(r);
    }
    return pixels;
}

void DamageArea::Mark(RectInt added) {
    const int left = (added.x - _screen.x) / DamageTile;
    const int right = (added.x + added.width - 1 - _screen.x) / DamageTile + 1;
    const int top = (added.y - _screen.y) / DamageTile;
    const int bottom = (added.y + added.height - 1 - _screen.y) / DamageTile + 1;
    for (int row = top; row < bottom; ++row) {
        const auto at = _tiles.begin() + static_cast<std::ptrdiff_t>(row) * _columns;
        std::fill(at + left, at + right, 1);
    }
}

void DamageArea::Build() const {
    _built = true;
    if (!_tiled) {
        for (; _placed < _added.size(); ++_placed) {
            Place(_added[_placed], true);
            KeepFew(MaxPlacedRects);
        }
        return;
    }
    _rects.clear();
    _above.clear();
    for (int row = 0; row < _rows; ++row) {
        BuildRow(row);
    }
    for (const RectInt& whole : _whole) {
        Join(whole);
    }
    KeepFew(MaxTiledRects);
}

void DamageArea::Place(RectInt added, bool split) const {
    if (added.Empty()) {
        return;
    }
    std::optional<RectInt> cheapest;
    std::int64_t least = JoinSlack;
    bool meets = false;
    for (const RectInt& other : _rects) {
        const bool overlaps = !Intersection(other, added).Empty();
        meets = meets || overlaps;
        // Rectangles between two far apart ones could fill the gap; that they are passed over
        // costs pixels at worst, never exactness.
        if (!overlaps && Waste(other, added) > JoinSlack) {
            continue;
        }
        const auto [around, held] = Absorbed(Union(other, added), added);
        if (AreaOf(around) - held <= least) {
            least = AreaOf(around) - held;
            cheapest = around;
        }
    }
    if (cheapest) {
        Join(*cheapest);
        return;
    }
    if (!meets) {
        _rects.push_back(added);
        return;
    }
    std::vector<RectInt> pieces;
    if (!split || !PiecesOutside(added, _rects, MaxPieces, pieces)) {
        Join(added);
        return;
    }
    // Each piece is smaller than what it was cut from, so this ends.
    for (const RectInt& piece : pieces) {
        Place(piece, true);
    }
}

void DamageArea::BuildRow(int row) const {
    // A gap of this many tiles within a row costs less than a rectangle more.
    constexpr int bridged = static_cast<int>(RectCost / (DamageTile * DamageTile));
    _runs.clear();
    const char* tiles = _tiles.data() + static_cast<std::ptrdiff_t>(row) * _columns;
    for (int column = 0; column < _columns; ++column) {
        if (tiles[column] == 0) {
            continue;
        }
        if (!_runs.empty() && column - _runs.back().end <= bridged) {
            _runs.back().end = column + 1;
        } else {
            _runs.push_back({column, column + 1, -1});
        }
    }
    const int top = _screen.y + row * DamageTile;
    const int height = std::min(DamageTile, _screen.y + _screen.height - top);
    const auto pixelsOf = [this, top, height](int first, int end) {
        const int left = _screen.x + first * DamageTile;
        return RectInt{left, top, std::min(_screen.x + end * DamageTile, _screen.x + _screen.width) - left, height};
    };
    // Both rows' runs lie in order along the row: those above that meet one lie at or after
    // those that met the one before.
    std::size_t above = 0;
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        Run& run = _runs[i];
        while (above < _above.size() && _above[above].end <= run.first) {
            ++above;
        }
        if (above < _above.size() && _above[above].first == run.first && _above[above].end == run.end) {
            run.rect = _above[above].rect;
            _rects[static_cast<std::size_t>(run.rect)].height += height;
            continue;
        }
        const RectInt own = pixelsOf(run.first, run.end);
        if (above < _above.size() && _above[above].first < run.end && _above[above].rect >= 0) {
            // The rectangle above widened to hold this run too, where that costs less than a
            // rectangle more and it then meets nothing else.
            const Run& over = _above[above];
            const RectInt upper = _rects[static_cast<std::size_t>(over.rect)];
            const int first = std::min(over.first, run.first);
            const int end = std::max(over.end, run.end);
            const RectInt wide = pixelsOf(first, end);
            const RectInt grown{wide.x, upper.y, wide.width, upper.height + height};
            const bool alone = (i == 0 || _runs[i - 1].end <= first) && (i + 1 == _runs.size() || _runs[i + 1].first >= end);
            if (alone && AreaOf(grown) - AreaOf(upper) - AreaOf(own) < RectCost &&
                std::none_of(_rects.begin(), _rects.end(), [&](const RectInt& other) {
                    return &other != &_rects[static_cast<std::size_t>(over.rect)] && !Intersection(other, grown).Empty();
                })) {
                _rects[static_cast<std::size_t>(over.rect)] = grown;
                run = {first, end, over.rect};
                // Taken: no other run of this row widens it again.
                _above[above].rect = -1;
                continue;
            }
        }
        run.rect = static_cast<int>(_rects.size());
        _rects.push_back(own);
    }
    std::swap(_above, _runs);
}

std::pair<RectInt, std::int64_t> DamageArea::Absorbed(RectInt around, RectInt added) const {
    _taken.assign(_rects.size(), 0);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            if (_taken[i] == 0 && !Intersection(_rects[i], around).Empty()) {
                around = Union(around, _rects[i]);
                _taken[i] = 1;
                grew = true;
            }
        }
    }
    // The rectangles do not overlap one another: only `added` may meet them.
    std::int64_t held = AreaOf(added);
    for (std::size_t i = 0; i < _rects.size(); ++i) {
        if (_taken[i] != 0) {
            held += AreaOf(_rects[i]) - AreaOf(Intersection(_rects[i], added));
        }
    }
    return {around, held};
}

void DamageArea::Join(RectInt around) const {
    around = Absorbed(around, {}).first;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _rects.size(); ++i) {
        if (_taken[i] == 0) {
            _rects[kept++] = _rects[i];
        }
    }
    _rects.resize(kept);
    _rects.push_back(around);
}

void DamageArea::KeepFew(std::size_t most) const {
    if (_rects.size() <= most) {
        return;
    }
    // Per rectangle, the first after it that it wastes least with; as pairs join, only a
    // rectangle whose partner went looks again, the others only at the joined one: the
    // pairs joined are those a search of every pair each time would join.
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    const auto nearest = [this](std::size_t i) {
        Nearest best{none, std::numeric_limits<std::int64_t>::max()};
        for (std::size_t j = i + 1; j < _rects.size(); ++j) {
            if (const std::int64_t waste = Waste(_rects[i], _rects[j]); waste < best.waste) {
                best = {j, waste};
            }
        }
        return best;
    };
    _nearest.resize(_rects.size());
    for (std::size_t i = 0; i < _rects.size(); ++i) {
        _nearest[i] = nearest(i);
    }
    while (_rects.size() > most) {
        std::size_t first = 0;
        for (std::size_t i = 1; i < _rects.size(); ++i) {
            if (_nearest[i].waste < _nearest[first].waste) {
                first = i;
            }
        }
        Join(Union(_rects[first], _rects[_nearest[first].partner]));
        // Join keeps the rectangles it did not take in order and puts the joined one last.
        const std::size_t before = _taken.size();
        _renumbered.assign(before, none);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < before; ++i) {
            if (_taken[i] == 0) {
                _renumbered[i] = kept++;
            }
        }
        for (std::size_t i = 0; i < before; ++i) {
            if (_taken[i] == 0) {
                const Nearest was = _nearest[i];
                _nearest[_renumbered[i]] = {was.partner == none ? none : _renumbered[was.partner], was.waste};
            }
        }
        const std::size_t joined = kept;
        _nearest.resize(_rects.size());
        _nearest[joined] = {none, std::numeric_limits<std::int64_t>::max()};
        for (std::size_t i = 0; i < joined; ++i) {
            if (_nearest[i].partner == none) {
                _nearest[i] = nearest(i);
            } else if (const std::int64_t waste = Waste(_rects[i], _rects[joined]); waste < _nearest[i].waste) {
                _nearest[i] = {joined, waste};
            }
        }
    }
}

RectInt PaintBounds(const DrawList& list, int item, RectInt screen) {
    return PaintBounds(list.Vertices(), list.ItemIndices(item), screen);
}

RectInt PaintBounds(const std::vector<RenderVertex>& vertices, std::span<const int> indices, RectInt screen) {
    return PaintBounds(VertexBox::Of(vertices, indices), screen);
}

RectInt PaintBounds(const VertexBox& box, RectInt screen) {
    if (box.Empty()) {
        return {};
    }
    if (!box.Finite()) {
        return screen;
    }
    // Far off the screen the floats would not fit an int: cut to it first.
    const auto cut = [](float value, int low, int high) {
        return static_cast<int>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
    };
    const int x0 = cut(std::floor(box.left) - 1.0f, screen.x, screen.x + screen.width);
    const int y0 = cut(std::floor(box.top) - 1.0f, screen.y, screen.y + screen.height);
    const int x1 = cut(std::ceil(box.right) + 1.0f, screen.x, screen.x + screen.width);
    const int y1 = cut(std::ceil(box.bottom) + 1.0f, screen.y, screen.y + screen.height);
    return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{};
}

}  // namespace platform
