#pragma once

#include "platform/engine/Color32.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Texture;

// One vertex as the device draws it: a position in device pixels from the upper left, a
// colour that modulates the texture, and texture coordinates in fractions of the texture
// from its upper left (u as a mesh's uv, v = 1 - uv.y). The layout matches what
// SDL_RenderGeometry takes, so a backend can hand the vertices over as they are.
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;
    float v = 0.0f;
};

// The largest texture coordinate to give a device: a software device reads one row past
// the texture at exactly 1, so the far edge stays just inside it.
inline constexpr float FarTextureEdge = 0.99998f;

// A run of triangles that share one texture (null: untextured).
struct DrawBatch {
    const Texture* texture = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
};

// The triangles of a frame, in drawing order, grouped into batches: consecutive triangles
// with the same texture share a batch, so a device draws them in one call. The triangles
// may be grouped into items too (one renderer's each), by which lists compare and copy.
class DrawList {
public:
    DrawList() = default;
    // A copy stands under the list's stamp: that stamp counts as told (Stamp()) in both.
    DrawList(const DrawList& other);
    DrawList& operator=(const DrawList& other);
    // The list moved from is left empty, under a stamp of its own: the one it had stood for
    // what it held.
    DrawList(DrawList&& other) noexcept;
    DrawList& operator=(DrawList&& other) noexcept;
    ~DrawList() = default;

    // Appends vertices and answers the index of the first.
    int AddVertices(std::span<const RenderVertex> vertices);
    // Appends triangles whose indices count from `baseVertex`.
    void AddTriangles(const Texture* texture, int baseVertex, std::span<const int> indices);
    // Room for that many more vertices and indices, for what is added in runs (a list kept
    // from drawing to drawing then holds what it is filled with, not up to twice that).
    void Reserve(std::size_t vertices, std::size_t indices);
    void Clear();

    const std::vector<RenderVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<DrawBatch>& Batches() const { return _batches; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    // The same triangles, vertex for vertex and texture for texture (the textures' pixels
    // are not compared), but for vertices that lie less than `shift` pixels off their place
    // in `other` along each axis; a copy bit for bit is the same whatever its vertices hold.
    bool SameWithin(const DrawList& other, float shift) const;

    // Closes an item: the triangles added since the last one, made by `producer` (an id that
    // stays the same from frame to frame while the same thing draws them; 0: none given).
    void EndItem(std::uint64_t producer = 0);
    int ItemCount() const { return static_cast<int>(_itemEnds.size()); }
    // Changes whenever the list does, to a value no other list's contents had: two lists (or
    // one list at two times) with the same stamp hold the same, a copy as its original.
    std::uint64_t Stamp() const {
        _stampTold = true;
        return _stamp;
    }
    std::uint64_t ItemProducer(int item) const { return _producers[static_cast<std::size_t>(item)]; }
    // Changes whenever the item does, to a value no other item's contents had: two items with
    // the same stamp, in one list or two, hold the same, vertex for vertex, triangle for
    // triangle (their indices counted from their first vertex) and texture for texture.
    std::uint64_t ItemStamp(int item) const { return _itemStamps[static_cast<std::size_t>(item)]; }
    // The items' producers, item after item.
    const std::vector<std::uint64_t>& Producers() const { return _producers; }
    // How many leading items both lists hold alike, vertex for vertex and texture for
    // texture (the textures' pixels are not compared).
    int SameLeadingItems(const DrawList& other) const;
    // Appends the other list's items from `first` up to (not including) `last`.
    void AppendItems(const DrawList& other, int first, int last);
    // Makes item `at` (at most ItemCount()) hold the other list's item `item`: where it holds
    // that already, the list stays as it is, under its stamp; where it holds one of the same
    // producer of as many vertices and indices, drawn with one texture as the other is, that
    // one is written over in place, the items after it left as they are; otherwise its items
    // from `at` on give way to it. A list built again item by item so stays as it was where
    // it comes out the same, with no second copy of it built beside it, and an item that
    // moves leaves the ones after it standing.
    void PutItem(int at, const DrawList& other, int item);
    // Drops the items from `count` on, if it holds more.
    void KeepItems(int count);
    // Drops the one item, the ones after it moving up: the list then holds what the items
    // before it and after it appended again would, batch for batch, without copying the
    // ones before it.
    void DropItem(int item);
    // How many leading items the list holds as it did under `stamp`, an earlier stamp of its
    // own: none where that is not known (items are only ever dropped, from one on or one
    // alone, written over in place or added at the end, so what the last few such changes
    // kept tells).
    int ItemsKeptSince(std::uint64_t stamp) const;
    // Whether any vertex of the item is less than wholly see-through: every device blends
    // what it draws, so one whose vertices are all of alpha 0 leaves every pixel as it was.
    bool ItemPaints(int item) const;
    // Becomes a copy of the other list, under its stamp, where its first `alike` items hold
    // what the other's do where they stand, vertex for vertex, triangle for triangle, texture
    // for texture and producer for producer: only the items after them are put in their
    // places (PutItem), so that those it holds already stay and those of the same size are
    // written over.
    void CopyAfter(const DrawList& other, int alike);
    // The indices of an item's triangles (into Vertices()).
    std::span<const int> ItemIndices(int item) const;
    // Whether this list's item holds what the other's holds, vertex for vertex and texture
    // for texture (the textures' pixels are not compared), wherever either stands in its list.
    bool SameItem(int item, const DrawList& other, int otherItem) const;
    // Calls `visit` with each texture the item draws with, in order, once per run of
    // triangles that share it (null: untextured).
    template <class Visit>
    void VisitItemTextures(int item, Visit visit) const {
        const ItemEnd start = Start(item);
        const ItemEnd end = _itemEnds[static_cast<std::size_t>(item)];
        std::size_t batch = 0;
        for (std::size_t at = start.indices; at < end.indices;) {
            visit(TextureAt(at, batch));
            at = static_cast<std::size_t>(_batches[batch].firstIndex + _batches[batch].indexCount);
        }
    }

private:
    // Where an item ends: the vertex and index counts after it.
    struct ItemEnd {
        std::size_t vertices = 0;
        std::size_t indices = 0;
        friend bool operator==(const ItemEnd&, const ItemEnd&) = default;
    };

    ItemEnd Start(int item) const {
        return item > 0 ? _itemEnds[static_cast<std::size_t>(item - 1)] : ItemEnd{};
    }
    // The texture of the batch holding index `at` (whose batch is at or after `batch`,
    // which moves on to it).
    const Texture* TextureAt(std::size_t at, std::size_t& batch) const;
    // The texture the item's triangles are all drawn with, in one batch, if so.
    bool InOneBatch(int item, const Texture*& texture) const;
    // PutItem's writing over in place; false, with nothing changed, where the two items differ
    // in size or in their textures' runs.
    bool WriteOver(int at, const DrawList& other, int item);
    // Notes a change that keeps the leading `kept` items (ItemsKeptSince).
    void NoteDrop(int kept);

    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawBatch> _batches;
    std::vector<ItemEnd> _itemEnds;
    std::vector<std::uint64_t> _producers;
    std::vector<std::uint64_t> _itemStamps;
    std::uint64_t _stamp = NextStamp();
    // Whether a stamp was asked for since the last change noted among _drops: stamps nobody
    // was told need not be answered for, so changes in a row join into one (a list built
    // again over itself changes in many places before it is asked again).
    mutable bool _stampTold = false;
    // The last few changes that dropped items or wrote one over: the stamp before and the
    // leading items kept.
    struct Drop {
        std::uint64_t before = 0;
        int kept = 0;
    };
    std::vector<Drop> _drops;

    static std::uint64_t NextStamp();
};

}  // namespace platform
