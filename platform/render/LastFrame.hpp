#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/LayerPass.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/TextureStamps.hpp"
#include "platform/render/VertexBox.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The frame a kept layer drew last, and how the one it draws now compares with it: which
// item of the last frame each item stands for (the same producer's, MatchItems), whether it
// is as the last frame drew that one, in which of the recent frames it changed, and where it
// may paint. An item that lies off the screen or wholly under what later items of its own
// pass paint over opaquely (RenderDevice::ItemOccluders), in this frame and in the last,
// counts as alike however it changed: nothing of it shows either way.
class LastFrame {
public:
    // How an item compares with the last frame's it stands for (Same).
    static constexpr char Unlike = 0;
    // Nothing of it shows in either frame.
    static constexpr char AlikeUnseen = 1;
    // Vertex for vertex and texture for texture.
    static constexpr char AlikeExactly = 2;
    // An item's change split into more pieces than this around what hides it counts whole.
    static constexpr std::size_t MaxShownPieces = 12;
    // An item whose box holds at least this many pixels is taken as runs of its triangles, up
    // to so many (TrianglePieces).
    static constexpr std::int64_t PiecedArea = 16384;
    static constexpr std::size_t MaxTrianglePieces = 64;

    // A pass as the last frame drew it.
    struct Drawn {
        LayerPass pass;
        DrawList items;
        TextureStamps textures;
        // Where each item's corners lie, and where it may paint (PaintBounds).
        std::vector<VertexBox> boxes;
        std::vector<RectInt> bounds;
        // What its items paint over opaquely, if it was asked.
        std::optional<std::vector<RenderDevice::ItemCover>> covers;
        // Per item, the recent frames it changed in (_changes).
        std::vector<std::uint8_t> changes;
    };

    // Compares the passes with the last frame's. Also finds where each item's corners lie and
    // where it may paint: an item alike exactly lies where it did, and paints where it did on
    // a screen of the same size.
    void Compare(RenderDevice& device, const std::vector<LayerPass>& passes, RectInt screen);
    // The passes become the last frame.
    void Remember(bool black, const std::vector<LayerPass>& passes, RectInt screen);

    const std::vector<Drawn>& Passes() const { return _last; }
    bool Black() const { return _lastBlack; }
    // Per item of pass `pass` of this frame, the last frame's item it stands for (-1: none),
    // how it compares with that one, where its corners lie and where it may paint.
    const std::vector<int>& Matches(std::size_t pass) const { return _match[pass]; }
    const std::vector<char>& Same(std::size_t pass) const { return _same[pass]; }
    const std::vector<VertexBox>& Boxes(std::size_t pass) const { return _boxes[pass]; }
    const std::vector<RectInt>& Bounds(std::size_t pass) const { return _bounds[pass]; }
    // Whether the item changed in several of the recent frames, though not in this one.
    bool Restless(std::size_t pass, int item) const;
    // Whether the item of pass `pass` may paint within `area`: where its triangles lie apart,
    // only around runs of them (PaintRuns).
    bool MayPaint(const std::vector<LayerPass>& passes, std::size_t pass, int item, RectInt area);
    // Where the item of pass `pass` may paint, where its triangles lie apart: the runs of them
    // (TrianglePieces, found once); none where its bounds are taken whole (they hold fewer than
    // PiecedArea pixels, or its triangles do not lie so apart).
    std::optional<std::span<const RectInt>> PaintRuns(const std::vector<LayerPass>& passes, std::size_t pass,
                                                      int item);
    // The same for item `item` of the last frame's pass `pass`: as that frame found them, if
    // it did, on a screen of the same size.
    std::optional<std::span<const RectInt>> LastPaintRuns(std::size_t pass, int item);

    // What the items of pass `pass` paint over opaquely in this frame (asked once a frame).
    const std::vector<RenderDevice::ItemCover>& CoversOf(RenderDevice& device, const std::vector<LayerPass>& passes,
                                                         std::size_t pass);
    // Whether `area` lies wholly under what later passes paint over opaquely (Pass::hidden)
    // and what the items after `item` of pass `pass` do, as far as asked this frame.
    bool PaintedOver(RectInt area, const std::vector<LayerPass>& passes, std::size_t pass, int item);
    // Whether nothing of an item that may paint within `bounds` shows: they are empty (off the
    // screen), or lie wholly under what the items after `item` paint over opaquely (`covers`;
    // none: not known).
    bool Unseen(RectInt bounds, const std::vector<RenderDevice::ItemCover>* covers, int item);

private:
    std::vector<Drawn> _last;
    bool _lastBlack = false;
    RectInt _lastScreen;
    // Per pass of this frame, per item, the last frame's item it stands for (-1: none), and
    // how it compares with that one.
    std::vector<std::vector<int>> _match;
    std::vector<std::vector<char>> _same;
    // Per pass of this frame, per item, a bit for each recent frame it changed in (Unlike
    // with the one it stands for), this frame's lowest.
    std::vector<std::vector<std::uint8_t>> _changes;
    // Per pass of this frame, where each item's corners lie and where it may paint, and what
    // its items paint over opaquely once asked.
    std::vector<std::vector<VertexBox>> _boxes;
    std::vector<std::vector<RectInt>> _bounds;
    std::vector<std::optional<std::vector<RenderDevice::ItemCover>>> _covers;
    // Per pass of this frame, per item, where its runs of triangles lie among _runs: from
    // `first`, `count` of them; not yet found (NotFound), or none apart (Whole).
    struct Runs {
        static constexpr int NotFound = -1;
        static constexpr int Whole = -2;
        int first = NotFound;
        int count = 0;
    };
    std::vector<std::vector<Runs>> _itemRuns;
    std::vector<RectInt> _runs;
    // The same for the last frame's items, kept from that frame.
    std::vector<std::vector<Runs>> _lastItemRuns;
    std::vector<RectInt> _lastRuns;
    RectInt _screen;
    // Kept to reuse their storage.
    std::vector<RectInt> _found;
    std::vector<RectInt> _coverAreas;
    std::vector<RectInt> _pieces;

    // The item's runs as `runs` tells them among `all`, found into them where not yet found.
    std::optional<std::span<const RectInt>> FoundRuns(Runs& runs, std::vector<RectInt>& all, const DrawList& list,
                                                      int item, RectInt bounds);
};

}  // namespace platform
