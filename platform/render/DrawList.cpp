/*
 * Holds triangles to draw as one vertex array, one index array counting into the whole of it, and
 * batches that cut the indices into runs of one texture. Callers add vertices, then triangles on
 * the base returned, then close the item with EndItem; an item is the stretch between two recorded
 * ends. Changes to the contents give the list a new stamp, and drops are noted beside the stamp
 * they started from, so ItemsKeptSince can tell how many leading items still stand. CopyAfter
 * brings a list level with another through PutItem, rewriting as little as it can.
 */
#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Textures are compared by address, so two texture objects with equal pixels still make different
// batches.
bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
    return a.texture == b.texture && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}

// Drops remembered, at most: a list built again over itself drops items or writes them over
// in a run of changes nobody asks about between them, noted as one.
constexpr std::size_t KnownDrops = 4;

}  // namespace

std::uint64_t DrawList::NextStamp() {
    // One count for lists on any thread, so that no two contents share a stamp.
    static std::atomic<std::uint64_t> last{0};
    // The count is raised before it is returned, so the first stamp is 1 and 0 is not handed out.
    // Relaxed order is enough, as the stamps need only differ and no other data is passed between
    // threads through them.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A copy has the same contents and so shares the stamp. _stampTold is set because the stamp now
// stands for two lists: the next drop in this one must be noted against it, not folded into an
// older note.
DrawList::DrawList(const DrawList& other)
    : _vertices(other._vertices),
      _indices(other._indices),
      _batches(other._batches),
      _itemEnds(other._itemEnds),
      _producers(other._producers),
      _itemStamps(other._itemStamps),
      _stamp(other.Stamp()),
      _stampTold(true),
      _drops(other._drops) {}

DrawList& DrawList::operator=(const DrawList& other) {
    if (this != &other) {
        _vertices = other._vertices;
        _indices = other._indices;
        _batches = other._batches;
        _itemEnds = other._itemEnds;
        _producers = other._producers;
        _itemStamps = other._itemStamps;
        _stamp = other.Stamp();
        _stampTold = true;
        _drops = other._drops;
    }
    return *this;
}

DrawList::DrawList(DrawList&& other) noexcept
    : _vertices(std::move(other._vertices)),
      _indices(std::move(other._indices)),
      _batches(std::move(other._batches)),
      _itemEnds(std::move(other._itemEnds)),
      _producers(std::move(other._producers)),
      _itemStamps(std::move(other._itemStamps)),
      _stamp(other._stamp),
      _stampTold(other._stampTold),
      _drops(std::move(other._drops)) {
    // A moved-from vector may hold anything, so the source is cleared to bring its arrays back in
    // step, empty and under a stamp of its own; the old stamp went with the contents.
    other.Clear();
}

DrawList& DrawList::operator=(DrawList&& other) noexcept {
    if (this != &other) {
        _vertices = std::move(other._vertices);
        _indices = std::move(other._indices);
        _batches = std::move(other._batches);
        _itemEnds = std::move(other._itemEnds);
        _producers = std::move(other._producers);
        _itemStamps = std::move(other._itemStamps);
        _stamp = other._stamp;
        _stampTold = other._stampTold;
        _drops = std::move(other._drops);
        other.Clear();
    }
    return *this;
}

// Returns where the first new vertex stands, which AddTriangles takes as baseVertex. With 12
// vertices already held, the result is 12, and a triangle given as 0, 1, 2 is stored as 12, 13,
// 14.
int DrawList::AddVertices(std::span<const RenderVertex> vertices) {
    _stamp = NextStamp();
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    return base;
}

// The counts are what is still to come, on top of what the list holds. No contents change, so the
// stamp stays.
void DrawList::Reserve(std::size_t vertices, std::size_t indices) {
    _vertices.reserve(_vertices.size() + vertices);
    _indices.reserve(_indices.size() + indices);
}

void DrawList::AddTriangles(const Texture* texture, int baseVertex, std::span<const int> indices) {
    if (indices.empty()) {
        return;
    }
    _stamp = NextStamp();
    // A batch is opened at the present end of the indices, so batches lie end to end and cover
    // them all, and neighbours differ in texture. The early return above keeps batches without
    // triangles out; TextureAt and KeepItems rely on this order.
    if (_batches.empty() || _batches.back().texture != texture) {
        _batches.push_back({texture, static_cast<int>(_indices.size()), 0});
    }
    // Sized first, so that the loop below adds the base to the indices several at a time.
    const std::size_t first = _indices.size();
    _indices.resize(first + indices.size());
    int* out = _indices.data() + first;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        out[i] = baseVertex + indices[i];
    }
    _batches.back().indexCount += static_cast<int>(indices.size());
}

// Compares what would be drawn, letting positions differ by less than `shift`; item ends,
// producers and stamps are not looked at. The bound is strict, so with a shift of 0 vertices pass
// by the byte comparison alone.
bool DrawList::SameWithin(const DrawList& other, float shift) const {
    const auto sameVertex = [shift](const RenderVertex& a, const RenderVertex& b) {
        return std::abs(a.x - b.x) < shift && std::abs(a.y - b.y) < shift && a.color == b.color && a.u == b.u &&
               a.v == b.v;
    };
    // Most lists asked are copies bit for bit (kept drawings copied again, a still picture's
    // list built again): their vertices are compared whole first, a pass the size of memory.
    static_assert(sizeof(RenderVertex) == 5 * sizeof(float), "compared as its bytes alone");
    const bool copied = _vertices.size() == other._vertices.size() &&
                        (_vertices.empty() || std::memcmp(_vertices.data(), other._vertices.data(),
                                                          _vertices.size() * sizeof(RenderVertex)) == 0);
    return _indices == other._indices &&
           std::equal(_batches.begin(), _batches.end(), other._batches.begin(), other._batches.end(), SameBatch) &&
           (copied ||
            std::equal(_vertices.begin(), _vertices.end(), other._vertices.begin(), other._vertices.end(), sameVertex));
}

void DrawList::Clear() {
    _stamp = NextStamp();
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _itemEnds.clear();
    _producers.clear();
    _itemStamps.clear();
    // With the notes gone, ItemsKeptSince answers 0 for stamps from before the clear, which is
    // right as no item survived it.
    _drops.clear();
    _stampTold = false;
}

// Closes the item made of everything added since the previous end. The ends are running totals:
// after {4, 6} and {8, 12}, the second item owns vertices 4 to 7 and indices 6 to 11.
void DrawList::EndItem(std::uint64_t producer) {
    _stamp = NextStamp();
    _itemEnds.push_back({_vertices.size(), _indices.size()});
    _producers.push_back(producer);
    _itemStamps.push_back(_stamp);
}

// `batch` is a cursor: it goes in at or before the batch holding index `at` and comes out at that
// batch, so callers walking forward carry it along. `at` must lie below the index count. With
// batches ending at 6, 18 and 30, index 18 asked from batch 0 finds the third, since an end lies
// just past its batch.
const Texture* DrawList::TextureAt(std::size_t at, std::size_t& batch) const {
    // Searched, not stepped: an item far down a list of many batches is asked for from the
    // first batch on.
    const auto ends = [](const DrawBatch& b) { return static_cast<std::size_t>(b.firstIndex + b.indexCount); };
    if (ends(_batches[batch]) <= at) {
        const auto after = std::upper_bound(_batches.begin() + static_cast<std::ptrdiff_t>(batch) + 1, _batches.end(),
                                            at, [&](std::size_t index, const DrawBatch& b) { return index < ends(b); });
        batch = static_cast<std::size_t>(after - _batches.begin());
    }
    return _batches[batch].texture;
}

int DrawList::SameLeadingItems(const DrawList& other) const {
    const std::size_t items = std::min(_itemEnds.size(), other._itemEnds.size());
    ItemEnd start;
    std::size_t batch = 0;
    std::size_t otherBatch = 0;
    for (std::size_t item = 0; item < items; ++item) {
        const ItemEnd end = _itemEnds[item];
        // Every earlier end matched, so both items start at the same place and their indices can
        // be compared unshifted. Vertices are compared as bytes: 0.0 and -0.0 count as different,
        // which costs a redundant rewrite at worst.
        if (!(end == other._itemEnds[item]) ||
            !std::equal(_indices.begin() + static_cast<std::ptrdiff_t>(start.indices),
                        _indices.begin() + static_cast<std::ptrdiff_t>(end.indices),
                        other._indices.begin() + static_cast<std::ptrdiff_t>(start.indices)) ||
            (end.vertices > start.vertices &&
             std::memcmp(_vertices.data() + start.vertices, other._vertices.data() + start.vertices,
                         (end.vertices - start.vertices) * sizeof(RenderVertex)) != 0)) {
            return static_cast<int>(item);
        }
        // A texture changes only at a batch's start, in either list.
        for (std::size_t at = start.indices; at < end.indices;) {
            if (TextureAt(at, batch) != other.TextureAt(at, otherBatch)) {
                return static_cast<int>(item);
            }
            // On to the nearer of the two batch ends, the next place where either texture can
            // change.
            at = std::min(static_cast<std::size_t>(_batches[batch].firstIndex + _batches[batch].indexCount),
                          static_cast<std::size_t>(other._batches[otherBatch].firstIndex +
                                                   other._batches[otherBatch].indexCount));
        }
        start = end;
    }
    return static_cast<int>(items);
}

void DrawList::AppendItems(const DrawList& other, int first, int last) {
    std::size_t batch = 0;
    for (int item = first; item < last; ++item) {
        const ItemEnd start = other.Start(item);
        const ItemEnd end = other._itemEnds[static_cast<std::size_t>(item)];
        const std::span<const RenderVertex> vertices(other._vertices);
        // The source's indices count into its own vertex array, so the base is the difference
        // between the two places. An item starting at vertex 40 there and at 12 here gets -28, and
        // its index 41 becomes 13.
        const int base = AddVertices(vertices.subspan(start.vertices, end.vertices - start.vertices)) -
                         static_cast<int>(start.vertices);
        for (std::size_t at = start.indices; at < end.indices;) {
            const Texture* texture = other.TextureAt(at, batch);
            const DrawBatch& from = other._batches[batch];
            const std::size_t stop =
                std::min(end.indices, static_cast<std::size_t>(from.firstIndex + from.indexCount));
            AddTriangles(texture, base, std::span(other._indices).subspan(at, stop - at));
            at = stop;
        }
        EndItem(other.ItemProducer(item));
        // EndItem gave the copy a fresh stamp; the source's is put back, so that a later PutItem
        // of the same item sees it unchanged without comparing contents.
        _itemStamps.back() = other.ItemStamp(item);
    }
}

// Tries the cheapest way first: equal stamps, then equal contents, then writing over in place, all
// of which leave the items after `at` standing. Failing these, the list is cut at `at` and the
// item appended, so later items are lost and the caller must put them again in rising order, as
// CopyAfter does. With `at` equal to the item count it simply appends.
void DrawList::PutItem(int at, const DrawList& other, int item) {
    if (at < ItemCount() && ItemProducer(at) == other.ItemProducer(item) &&
        (ItemStamp(at) == other.ItemStamp(item) || SameItem(at, other, item) || WriteOver(at, other, item))) {
        return;
    }
    KeepItems(at);
    AppendItems(other, item, item + 1);
}

// False for an item without triangles, and `texture` is then left as it was. Otherwise the item
// lies in one batch when the batch holding its first index reaches its last.
bool DrawList::InOneBatch(int item, const Texture*& texture) const {
    const ItemEnd start = Start(item);
    const ItemEnd end = _itemEnds[static_cast<std::size_t>(item)];
    if (start.indices == end.indices) {
        return false;
    }
    std::size_t batch = 0;
    texture = TextureAt(start.indices, batch);
    return static_cast<std::size_t>(_batches[batch].firstIndex + _batches[batch].indexCount) >= end.indices;
}

bool DrawList::WriteOver(int at, const DrawList& other, int item) {
    const ItemEnd start = Start(at);
    const ItemEnd end = _itemEnds[static_cast<std::size_t>(at)];
    const ItemEnd otherStart = other.Start(item);
    const ItemEnd otherEnd = other._itemEnds[static_cast<std::size_t>(item)];
    const Texture* texture = nullptr;
    const Texture* otherTexture = nullptr;
    // Equal counts and one shared texture mean that the ends, the batches and everything behind
    // the item stay valid as they are. Nothing has been written when this fails, so PutItem can
    // still cut and append.
    if (end.vertices - start.vertices != otherEnd.vertices - otherStart.vertices ||
        end.indices - start.indices != otherEnd.indices - otherStart.indices || !InOneBatch(at, texture) ||
        !other.InOneBatch(item, otherTexture) || texture != otherTexture) {
        return false;
    }
    // Noted as a drop although nothing moves: the item's contents change, so only those before it
    // may count as kept.
    NoteDrop(at);
    std::copy(other._vertices.begin() + static_cast<std::ptrdiff_t>(otherStart.vertices),
              other._vertices.begin() + static_cast<std::ptrdiff_t>(otherEnd.vertices),
              _vertices.begin() + static_cast<std::ptrdiff_t>(start.vertices));
    const int shift = static_cast<int>(start.vertices) - static_cast<int>(otherStart.vertices);
    std::transform(other._indices.begin() + static_cast<std::ptrdiff_t>(otherStart.indices),
                   other._indices.begin() + static_cast<std::ptrdiff_t>(otherEnd.indices),
                   _indices.begin() + static_cast<std::ptrdiff_t>(start.indices),
                   [shift](int index) { return index + shift; });
    _itemStamps[static_cast<std::size_t>(at)] = other.ItemStamp(item);
    return true;
}

// Must run while _stamp still names the contents before the change. If stamp 7 was told and ten
// items are cut to 6, {7, 6} is noted; a further drop at item 4 before the new stamp is told
// lowers that to {7, 4}, as nobody can ask about the state between. When the notes are full the
// oldest goes, and its stamp is then answered with 0.
void DrawList::NoteDrop(int kept) {
    if (!_stampTold && !_drops.empty()) {
        _drops.back().kept = std::min(_drops.back().kept, kept);
    } else {
        if (_drops.size() >= KnownDrops) {
            _drops.erase(_drops.begin());
        }
        _drops.push_back({_stamp, kept});
    }
    _stampTold = false;
    _stamp = NextStamp();
}

void DrawList::KeepItems(int count) {
    if (count >= ItemCount()) {
        return;
    }
    NoteDrop(count);
    const ItemEnd end = Start(count);
    _vertices.resize(end.vertices);
    _indices.resize(end.indices);
    _itemEnds.resize(static_cast<std::size_t>(count));
    _producers.resize(static_cast<std::size_t>(count));
    _itemStamps.resize(static_cast<std::size_t>(count));
    const auto indices = static_cast<int>(end.indices);
    // Batches that start at or past the cut go, and the last one left is shortened to end at it.
    // With batches 0 to 30 and 30 to 60, a cut at 45 leaves the second 15 indices, while a cut at
    // 30 removes it.
    while (!_batches.empty() && _batches.back().firstIndex >= indices) {
        _batches.pop_back();
    }
    if (!_batches.empty()) {
        _batches.back().indexCount = indices - _batches.back().firstIndex;
    }
}

void DrawList::DropItem(int item) {
    NoteDrop(item);
    // Both ends are read before anything is erased, since the erasing below shifts the entries
    // they come from.
    const ItemEnd start = Start(item);
    const ItemEnd end = _itemEnds[static_cast<std::size_t>(item)];
    const std::size_t vertices = end.vertices - start.vertices;
    const std::size_t indices = end.indices - start.indices;
    _vertices.erase(_vertices.begin() + static_cast<std::ptrdiff_t>(start.vertices),
                    _vertices.begin() + static_cast<std::ptrdiff_t>(end.vertices));
    _indices.erase(_indices.begin() + static_cast<std::ptrdiff_t>(start.indices),
                   _indices.begin() + static_cast<std::ptrdiff_t>(end.indices));
    // The items after it count their indices from where their vertices now stand.
    for (std::size_t i = start.indices; i < _indices.size(); ++i) {
        _indices[i] -= static_cast<int>(vertices);
    }
    _itemEnds.erase(_itemEnds.begin() + item);
    for (auto after = _itemEnds.begin() + item; after != _itemEnds.end(); ++after) {
        after->vertices -= vertices;
        after->indices -= indices;
    }
    _producers.erase(_producers.begin() + item);
    _itemStamps.erase(_itemStamps.begin() + item);
    // The batches lose its triangles; one left with none goes, and neighbours that come to
    // share a texture join, as AddTriangles joins a run of them.
    const auto cutFirst = static_cast<int>(start.indices);
    const auto cutEnd = static_cast<int>(end.indices);
    std::size_t kept = 0;
    for (const DrawBatch& batch : _batches) {
        const int first = batch.firstIndex;
        const int last = batch.firstIndex + batch.indexCount;
        // The overlap of the batch with the removed range, 0 when they do not meet. If runs of 30,
        // 6 and 24 indices have textures A, B, A and the middle one is dropped, B's count falls to
        // 0 and the two A runs join into one of 54.
        const int cut = std::max(0, std::min(last, cutEnd) - std::max(first, cutFirst));
        const int count = batch.indexCount - cut;
        if (count == 0) {
            continue;
        }
        if (kept > 0 && _batches[kept - 1].texture == batch.texture) {
            _batches[kept - 1].indexCount += count;
            continue;
        }
        // A batch starting past the cut moves back by its length, but one starting inside it lands
        // at cutFirst: for a cut from 10 to 20, a start of 30 becomes 20 and a start of 15 becomes
        // 10. Writing in place is sound because `kept` never passes the batch being read.
        _batches[kept++] = {batch.texture, first < cutFirst ? first : std::max(cutFirst, first - (cutEnd - cutFirst)),
                            count};
    }
    _batches.resize(kept);
}

// Walks from the newest note back to the one made at `stamp`, taking the smallest count on the
// way. With notes {7, 6} and {9, 8}, stamp 9 gives at most 8 and stamp 7 at most 6. A stamp
// without a note, be it forgotten, foreign or followed only by additions, gives 0, so the caller
// must take every item as changed.
int DrawList::ItemsKeptSince(std::uint64_t stamp) const {
    int kept = ItemCount();
    if (stamp == _stamp) {
        return kept;
    }
    for (auto drop = _drops.rbegin(); drop != _drops.rend(); ++drop) {
        kept = std::min(kept, drop->kept);
        if (drop->before == stamp) {
            return kept;
        }
    }
    return 0;
}

// Looks at vertex alpha alone: one vertex that is not fully transparent is enough, and an item
// without vertices gives false.
bool DrawList::ItemPaints(int item) const {
    const ItemEnd start = Start(item);
    const ItemEnd end = _itemEnds[static_cast<std::size_t>(item)];
    return std::any_of(_vertices.begin() + static_cast<std::ptrdiff_t>(start.vertices),
                       _vertices.begin() + static_cast<std::ptrdiff_t>(end.vertices),
                       [](const RenderVertex& v) { return v.color.a != 0; });
}

// The first `alike` items must already match the other list's, as SameLeadingItems counts them;
// they are not checked again here. Surplus items are cut at the end.
void DrawList::CopyAfter(const DrawList& other, int alike) {
    for (int item = alike; item < other.ItemCount(); ++item) {
        PutItem(item, other, item);
    }
    KeepItems(other.ItemCount());
    // The steps above gave this list stamps of its own. Its contents now equal the other's, so it
    // takes that stamp, and comparing stamps shows the two as the same.
    _stamp = other.Stamp();
}

// A view into the list's own storage, which adding or dropping may move or shift. The values count
// from the list's first vertex, not from the item's.
std::span<const int> DrawList::ItemIndices(int item) const {
    const ItemEnd start = Start(item);
    const ItemEnd end = _itemEnds[static_cast<std::size_t>(item)];
    return std::span(_indices).subspan(start.indices, end.indices - start.indices);
}

bool DrawList::SameItem(int item, const DrawList& other, int otherItem) const {
    const ItemEnd start = Start(item);
    const ItemEnd end = _itemEnds[static_cast<std::size_t>(item)];
    const ItemEnd otherStart = other.Start(otherItem);
    const ItemEnd otherEnd = other._itemEnds[static_cast<std::size_t>(otherItem)];
    const std::size_t vertices = end.vertices - start.vertices;
    const std::size_t indices = end.indices - start.indices;
    if (vertices != otherEnd.vertices - otherStart.vertices || indices != otherEnd.indices - otherStart.indices ||
        (vertices > 0 && std::memcmp(_vertices.data() + start.vertices, other._vertices.data() + otherStart.vertices,
                                     vertices * sizeof(RenderVertex)) != 0)) {
        return false;
    }
    // Indices count from each item's first vertex; an item where it stood compares them as
    // they are.
    const auto base = static_cast<int>(start.vertices);
    const auto otherBase = static_cast<int>(otherStart.vertices);
    if (base == otherBase) {
        if (indices > 0 && std::memcmp(_indices.data() + start.indices, other._indices.data() + otherStart.indices,
                                       indices * sizeof(int)) != 0) {
            return false;
        }
    } else {
        for (std::size_t i = 0; i < indices; ++i) {
            // Compared relative to each item's first vertex: index 9 in an item starting at 8
            // equals index 21 in one starting at 20, as both mean its vertex 1.
            if (_indices[start.indices + i] - base != other._indices[otherStart.indices + i] - otherBase) {
                return false;
            }
        }
    }
    // A texture changes only at a batch's start, in either list.
    std::size_t batch = 0;
    std::size_t otherBatch = 0;
    for (std::size_t at = 0; at < indices;) {
        if (TextureAt(start.indices + at, batch) != other.TextureAt(otherStart.indices + at, otherBatch)) {
            return false;
        }
        // `at` counts from the item's first index, so each batch end is brought to that measure
        // before the nearer is taken. An end of 30 for an item starting at 24 and one of 50 for an
        // item starting at 40 give 6 and 10, so the next look is at 6.
        at = std::min(static_cast<std::size_t>(_batches[batch].firstIndex + _batches[batch].indexCount) - start.indices,
                      static_cast<std::size_t>(other._batches[otherBatch].firstIndex +
                                               other._batches[otherBatch].indexCount) -
                          otherStart.indices);
    }
    return true;
}

}  // namespace platform
