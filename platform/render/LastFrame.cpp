/*
 * Compares the passes of the frame being drawn with a stored copy of the previous frame, item by
 * item, and tells what looks the same, what is hidden and where each item can paint. Compare fills
 * the per-pass tables that the queries read, so it comes first in a frame; Remember then turns
 * those tables into the previous frame and comes last. Covers and triangle runs are worked out on
 * request and kept for later requests. The queries share scratch vectors, so a result left in
 * _pieces or _found lasts only until the next one.
 */
#include "platform/render/LastFrame.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/item_matching.hpp"
#include "platform/render/rect_pieces.hpp"
#include "platform/render/triangle_pieces.hpp"

#include <algorithm>

#include <bit>

namespace platform {

namespace {

// An item that changed in this many of the last eight frames (_changes' bits) is restless.
constexpr int RestlessChanges = 2;

}  // namespace

void LastFrame::Compare(RenderDevice& device, const std::vector<LayerPass>& passes, RectInt screen) {
    // Remember moves these optionals out, which leaves a filled one still engaged around a
    // moved-from vector. Without this reset CoversOf would take it for this frame's answer.
    _covers.assign(passes.size(), std::nullopt);
    _screen = screen;
    // The last frame's runs were found on its screen.
    if (screen != _lastScreen) {
        _lastItemRuns.clear();
        _lastRuns.clear();
    }
    // The entries of _itemRuns are offsets into _runs, so they are reset as well, pass by pass in
    // the loop below.
    _runs.clear();
    _itemRuns.resize(passes.size());
    _same.resize(passes.size());
    _changes.resize(passes.size());
    _boxes.resize(passes.size());
    _bounds.resize(passes.size());
    _match.resize(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const DrawList& list = *passes[i].list;
        std::vector<char>& same = _same[i];
        same.assign(static_cast<std::size_t>(list.ItemCount()), Unlike);
        std::vector<std::uint8_t>& changes = _changes[i];
        changes.assign(static_cast<std::size_t>(list.ItemCount()), 0);
        std::vector<VertexBox>& boxes = _boxes[i];
        boxes.clear();
        std::vector<RectInt>& bounds = _bounds[i];
        bounds.clear();
        _itemRuns[i].assign(static_cast<std::size_t>(list.ItemCount()), Runs{});
        std::vector<int>& match = _match[i];
        // A list under the last one's stamp holds what it held, item for item.
        const bool sameList = i < _last.size() && _last[i].items.Stamp() == list.Stamp();
        // Pass equality leaves out the list and the hidden areas, so a pass still matches when it
        // comes with another list. Where it does not match, its items get -1 and stay Unlike.
        if (i < _last.size() && _last[i].pass == passes[i]) {
            MatchItems(list, _last[i].items, match);
        } else {
            match.assign(static_cast<std::size_t>(list.ItemCount()), -1);
        }
        for (int item = 0; item < list.ItemCount(); ++item) {
            const auto at = static_cast<std::size_t>(item);
            const int was = match[at];
            // For -1 this wraps to a huge index, so it is used only once `last` is known to be
            // set.
            const auto wasAt = static_cast<std::size_t>(was);
            const Drawn* last = was >= 0 ? &_last[i] : nullptr;
            // Earlier frames' changes move up a bit; one that comes has none.
            const auto before = static_cast<std::uint8_t>(
                last != nullptr && wasAt < last->changes.size() ? last->changes[wasAt] << 1 : 0);
            // The eight bits drop the oldest frame: 10000001 becomes 00000010 here, and 00000011
            // if a change is found below.
            changes[at] = before;
            // SameItem runs only when neither the list's stamp nor the item's settles the matter.
            // The textures must match whichever way the items were found equal.
            if (last != nullptr &&
                ((sameList && was == item) || list.ItemStamp(item) == last->items.ItemStamp(was) ||
                 list.SameItem(item, last->items, was)) &&
                last->textures.Match(wasAt, list, item)) {
                same[at] = AlikeExactly;
                boxes.push_back(wasAt < last->boxes.size() ? last->boxes[wasAt] : VertexBox::Of(list, item));
                // The old bounds were cut to the old screen, so after a change of screen they are
                // worked out again from the box.
                bounds.push_back(screen == _lastScreen && wasAt < last->bounds.size()
                                     ? last->bounds[wasAt]
                                     : PaintBounds(boxes.back(), screen));
                continue;
            }
            boxes.push_back(VertexBox::Of(list, item));
            bounds.push_back(PaintBounds(boxes.back(), screen));
            // An item that stands for none stays Unlike but gets no change bit, so a newly
            // appeared item does not start out with a change against it.
            if (last == nullptr) {
                continue;
            }
            // Nothing of it shows in either frame. What hides it now is asked first: the next
            // frame looks back on it.
            same[at] = Unseen(bounds[at], bounds[at].Empty() ? nullptr : &CoversOf(device, passes, i), item) &&
                               Unseen(last->bounds[wasAt], last->covers ? &*last->covers : nullptr, was)
                           ? AlikeUnseen
                           : Unlike;
            // A change that shows in neither frame is not counted, so an item that keeps changing
            // under cover does not become restless.
            if (same[at] == Unlike) {
                changes[at] = static_cast<std::uint8_t>(before | 1u);
            }
        }
    }
}

void LastFrame::Remember(bool black, const std::vector<LayerPass>& passes, RectInt screen) {
    _last.resize(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        Drawn& drawn = _last[i];
        drawn.pass = passes[i];
        // A list kept under its stamp from the last frame holds what was copied then, and
        // its leading items alike exactly where they stood hold what they did.
        const DrawList& list = *passes[i].list;
        if (drawn.items.Stamp() != list.Stamp()) {
            // AlikeUnseen is not enough here, since such an item may hold other vertices than the
            // stored copy. _match still refers to that copy, which is replaced only further down.
            const auto alikeWhereItStood = [&](int item) {
                const auto at = static_cast<std::size_t>(item);
                return _match[i][at] == item && _same[i][at] == AlikeExactly &&
                       list.ItemProducer(item) == drawn.items.ItemProducer(item);
            };
            const int both = std::min(list.ItemCount(), drawn.items.ItemCount());
            int alike = 0;
            // The count stops at the first difference: if items 0 to 2 are alike and item 3 is
            // not, `alike` is 3, even if item 4 is alike again.
            while (alike < both && alikeWhereItStood(alike)) {
                ++alike;
            }
            if (alike > 0) {
                drawn.items.CopyAfter(list, alike);
            } else {
                drawn.items = list;
            }
        }
        drawn.boxes = _boxes[i];
        drawn.bounds = _bounds[i];
        drawn.covers = std::move(_covers[i]);
        drawn.changes = _changes[i];
        // The stamps are taken from the stored items, so those have to be up to date by now.
        drawn.textures.AddAll(drawn.items);
    }
    _lastBlack = black;
    _lastScreen = screen;
    // Offsets and rectangles change places together, or the offsets would point into the wrong
    // list. The older pair is emptied by the next Compare.
    std::swap(_lastItemRuns, _itemRuns);
    std::swap(_lastRuns, _runs);
}

bool LastFrame::Restless(std::size_t pass, int item) const {
    // This frame's bit counts too: 00010010 has two bits set and is restless, 00000010 is not.
    return std::popcount(_changes[pass][static_cast<std::size_t>(item)]) >= RestlessChanges;
}

bool LastFrame::MayPaint(const std::vector<LayerPass>& passes, std::size_t pass, int item, RectInt area) {
    const RectInt bounds = _bounds[pass][static_cast<std::size_t>(item)];
    if (Intersection(bounds, area).Empty()) {
        return false;
    }
    // An area that holds all the bounds meets the item wherever in them it paints, so the search
    // for runs is spared.
    if (Holds(area, bounds)) {
        return true;
    }
    const std::optional<std::span<const RectInt>> runs = PaintRuns(passes, pass, item);
    // Without runs the whole bounds count, and those are already known to meet the area.
    return !runs || std::any_of(runs->begin(), runs->end(), [&](RectInt run) { return !Intersection(run, area).Empty(); });
}

// The span points into _runs, which a later call here or to MayPaint may grow and move, so it
// should be used up before then.
std::optional<std::span<const RectInt>> LastFrame::PaintRuns(const std::vector<LayerPass>& passes, std::size_t pass,
                                                             int item) {
    const auto at = static_cast<std::size_t>(item);
    return FoundRuns(_itemRuns[pass][at], _runs, *passes[pass].list, item, _bounds[pass][at]);
}

std::optional<std::span<const RectInt>> LastFrame::LastPaintRuns(std::size_t pass, int item) {
    const Drawn& last = _last[pass];
    const auto at = static_cast<std::size_t>(item);
    _lastItemRuns.resize(_last.size());
    // The sizes differ after Compare has cleared the entries for a new screen; fresh ones make
    // FoundRuns search again on the current screen.
    if (_lastItemRuns[pass].size() != last.bounds.size()) {
        _lastItemRuns[pass].assign(last.bounds.size(), Runs{});
    }
    return FoundRuns(_lastItemRuns[pass][at], _lastRuns, last.items, item, last.bounds[at]);
}

std::optional<std::span<const RectInt>> LastFrame::FoundRuns(Runs& runs, std::vector<RectInt>& all,
                                                             const DrawList& list, int item, RectInt bounds) {
    // The product is taken in 64 bits so that large bounds cannot overflow. 127 by 128 is 16256
    // and stays whole; 128 by 128 is 16384 and is searched.
    if (static_cast<std::int64_t>(bounds.width) * bounds.height < PiecedArea) {
        return std::nullopt;
    }
    if (runs.first == Runs::NotFound) {
        if (TrianglePieces(list, item, _screen, bounds, MaxTrianglePieces, _found)) {
            // The offset is read before the insertion: with 5 rectangles in `all` and 3 found, the
            // entry is {5, 3}. An offset stays good when `all` moves its storage, as a pointer
            // would not.
            runs = {static_cast<int>(all.size()), static_cast<int>(_found.size())};
            all.insert(all.end(), _found.begin(), _found.end());
        } else {
            // Remembering the failure keeps the search from being repeated for this item.
            runs.first = Runs::Whole;
        }
    }
    if (runs.first == Runs::Whole) {
        return std::nullopt;
    }
    return std::span<const RectInt>(all).subspan(static_cast<std::size_t>(runs.first),
                                                 static_cast<std::size_t>(runs.count));
}

const std::vector<RenderDevice::ItemCover>& LastFrame::CoversOf(RenderDevice& device,
                                                                 const std::vector<LayerPass>& passes,
                                                                 std::size_t pass) {
    if (!_covers[pass]) {
        device.SetClip(passes[pass].area);
        _covers[pass] = device.ItemOccluders(*passes[pass].list);
        // The clip is dropped, not restored, so a caller that had set one must set it again.
        device.SetClip(std::nullopt);
    }
    return *_covers[pass];
}

bool LastFrame::PaintedOver(RectInt area, const std::vector<LayerPass>& passes, std::size_t pass, int item) {
    _coverAreas.assign(passes[pass].hidden.begin(), passes[pass].hidden.end());
    if (const auto& covers = _covers[pass]) {
        // The loop relies on covers standing in descending order of item. With covers of items 9,
        // 6 and 2, asking for item 6 takes only that of 9, as an item does not hide itself.
        for (std::size_t c = 0; c < covers->size() && (*covers)[c].item > item; ++c) {
            _coverAreas.push_back((*covers)[c].area);
        }
    }
    // Only a finished split with no piece left over means covered; if PiecesOutside gives up, the
    // area counts as showing.
    return !_coverAreas.empty() && PiecesOutside(area, _coverAreas, MaxShownPieces, _pieces) && _pieces.empty();
}

bool LastFrame::Unseen(RectInt bounds, const std::vector<RenderDevice::ItemCover>* covers, int item) {
    if (bounds.Empty()) {
        return true;
    }
    // Unknown covers count as showing, so lack of an answer never makes an item unseen.
    if (covers == nullptr) {
        return false;
    }
    // Unlike PaintedOver, this leaves out the pass's hidden areas and goes by the covers alone.
    _coverAreas.clear();
    for (std::size_t c = 0; c < covers->size() && (*covers)[c].item > item; ++c) {
        _coverAreas.push_back((*covers)[c].area);
    }
    return !_coverAreas.empty() && PiecesOutside(bounds, _coverAreas, MaxShownPieces, _pieces) && _pieces.empty();
}

}  // namespace platform
