#include "platform/render/FrameDamage.hpp"

#include "platform/render/Texture.hpp"
#include "platform/render/rect_pieces.hpp"
#include "platform/render/shifted_copy.hpp"

#include <algorithm>

namespace platform {

namespace {

// A frame whose changes reach more than this share of the screen is drawn whole.
constexpr std::int64_t WholeShareNumerator = 3;
constexpr std::int64_t WholeShareDenominator = 4;

}  // namespace

bool FrameDamage::Find(const RenderDevice& device, bool black, const std::vector<LayerPass>& passes,
                       LastFrame& frame, const KeptTarget& kept, bool lost) {
    const RectInt screen{0, 0, device.Width(), device.Height()};
    const std::vector<LastFrame::Drawn>& lastFrame = frame.Passes();
    // Image effects read what their camera drew, whole; a reset lost the whole frame kept.
    if (!device.CanCopyOffscreen() || black != frame.Black() || passes.size() != lastFrame.size() || lost) {
        return false;
    }
    _damage.Reset(screen);
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const LastFrame::Drawn& last = lastFrame[i];
        if (!(last.pass == passes[i]) || passes[i].effects ||
            last.bounds.size() != static_cast<std::size_t>(last.items.ItemCount())) {
            return false;
        }
        const int count = passes[i].list->ItemCount();
        const std::vector<int>& match = frame.Matches(i);
        const std::vector<char>& same = frame.Same(i);
        const std::vector<RectInt>& bounds = frame.Bounds(i);
        // Where an item was and where it is, unless it is as it was; where the last frame's
        // items that none stands for now were.
        _gone.assign(static_cast<std::size_t>(last.items.ItemCount()), 1);
        for (int item = 0; item < count; ++item) {
            const auto at = static_cast<std::size_t>(item);
            const int was = match[at];
            if (was >= 0) {
                _gone[static_cast<std::size_t>(was)] = 0;
                if (same[at] || AddShifted(screen, passes[i], last, item, was)) {
                    continue;
                }
            }
            AddPainted(bounds[at], frame.PaintRuns(passes, i, item), passes[i].hidden);
            if (was >= 0) {
                AddPainted(last.bounds[static_cast<std::size_t>(was)], frame.LastPaintRuns(i, was), last.pass.hidden);
            }
        }
        for (std::size_t was = 0; was < _gone.size(); ++was) {
            if (_gone[was] != 0) {
                AddPainted(last.bounds[was], frame.LastPaintRuns(i, static_cast<int>(was)), last.pass.hidden);
            }
        }
    }
    const auto tooMuch = [&] {
        return _damage.Pixels() * WholeShareDenominator >
               static_cast<std::int64_t>(screen.width) * screen.height * WholeShareNumerator;
    };
    // An item drawn over the kept layer's copy that a rectangle cuts, where the device would
    // not paint it alike so cut, grows the rectangle to hold it whole; not where what it
    // would paint otherwise lies under what is drawn after it opaquely within the rectangle
    // too (later passes, later items of its own pass). After a rectangle grows, an item is
    // asked again only of the rectangles it was not asked of (one grown or joined is new).
    std::size_t items = 0;
    for (const LayerPass& pass : passes) {
        items += static_cast<std::size_t>(pass.list->ItemCount());
    }
    _asked.assign(items * _damage.Rects().size(), 0);
    for (bool grown = true; grown;) {
        if (tooMuch()) {
            return false;
        }
        grown = false;
        std::size_t first = 0;
        for (std::size_t i = 0; i < passes.size() && !grown; ++i) {
            const DrawList& list = *passes[i].list;
            const bool screenWide = passes[i].CoversScreen(device.Width(), device.Height());
            for (int item = 0; item < list.ItemCount() && !grown; ++item) {
                if (!kept.Live(i, item)) {
                    continue;
                }
                const RectInt bounds = frame.Bounds(i)[static_cast<std::size_t>(item)];
                const std::vector<RectInt>& rects = _damage.Rects();
                char* asked = _asked.data() + (first + static_cast<std::size_t>(item)) * rects.size();
                for (std::size_t r = 0; r < rects.size(); ++r) {
                    if (asked[r] != 0) {
                        continue;
                    }
                    const RectInt rect = rects[r];
                    // An item drawn in no part of the rectangle is not cut by it (DrawOver).
                    const RectInt clip = Intersection(rect, passes[i].area);
                    if (!frame.MayPaint(passes, i, item, clip)) {
                        asked[r] = 1;
                        continue;
                    }
                    // The device answers for a pass over the whole screen; in another an item
                    // is drawn alike only where the rectangle holds it.
                    const RectInt need = screenWide ? Intersection(device.ClipMustHold(list, item, clip), bounds)
                                         : Holds(rect, bounds) ? RectInt{}
                                                               : bounds;
                    if (need.Empty() || (screenWide && frame.PaintedOver(need, passes, i, item))) {
                        asked[r] = 1;
                        continue;
                    }
                    if (Holds(rect, need)) {
                        return false;
                    }
                    _before = rects;
                    _damage.AddWhole(need);
                    KeepAsked(items);
                    grown = true;
                    break;
                }
            }
            first += static_cast<std::size_t>(list.ItemCount());
        }
    }
    return true;
}

void FrameDamage::KeepAsked(std::size_t items) {
    // The rectangles do not overlap: one of them is told by where it lies. One that was not
    // there before (grown, or joined with others) is new to every item.
    const std::vector<RectInt>& rects = _damage.Rects();
    const std::size_t before = _before.size();
    _wasAt.assign(rects.size(), before);
    for (std::size_t r = 0; r < rects.size(); ++r) {
        _wasAt[r] = static_cast<std::size_t>(std::find(_before.begin(), _before.end(), rects[r]) - _before.begin());
    }
    _keptAsked.assign(items * rects.size(), 0);
    for (std::size_t item = 0; item < items; ++item) {
        for (std::size_t r = 0; r < rects.size(); ++r) {
            if (_wasAt[r] < before) {
                _keptAsked[item * rects.size() + r] = _asked[item * before + _wasAt[r]];
            }
        }
    }
    _asked.swap(_keptAsked);
}

void FrameDamage::AddShown(RectInt bounds, const std::vector<RectInt>& hidden) {
    if (!PiecesOutside(bounds, hidden, LastFrame::MaxShownPieces, _pieces)) {
        _damage.Add(bounds);
        return;
    }
    for (const RectInt& piece : _pieces) {
        _damage.Add(piece);
    }
}

void FrameDamage::AddPainted(RectInt bounds, std::optional<std::span<const RectInt>> runs,
                             const std::vector<RectInt>& hidden) {
    if (!runs) {
        AddShown(bounds, hidden);
        return;
    }
    for (const RectInt& run : *runs) {
        AddShown(run, hidden);
    }
}

void FrameDamage::KnowSeams(const Texture& picture, std::weak_ptr<const PictureSeams> seams) {
    std::erase_if(_seams,
                  [&](const Known& known) { return known.texture == picture.InstanceId() || known.seams.expired(); });
    _seams.push_back({picture.InstanceId(), picture.Version(), std::move(seams)});
}

bool FrameDamage::AddShifted(RectInt screen, const LayerPass& pass, const LastFrame::Drawn& last, int item, int was) {
    if (_seams.empty() || !last.textures.Match(static_cast<std::size_t>(was), *pass.list, item)) {
        return false;
    }
    std::shared_ptr<const PictureSeams> seams;
    pass.list->VisitItemTextures(item, [&](const Texture* texture) {
        for (const Known& known : _seams) {
            if (texture != nullptr && known.texture == texture->InstanceId() && known.version == texture->Version()) {
                seams = known.seams.lock();
            }
        }
    });
    _shifted.clear();
    if (!seams || !ShiftedCopyChanges(last.items, was, *pass.list, item, *seams, Intersection(pass.area, screen),
                                       _shifted)) {
        return false;
    }
    // Where both frames hide alike, adding again would add nothing.
    const bool hiddenAlike = pass.hidden == last.pass.hidden;
    for (const RectInt& rect : _shifted) {
        AddShown(rect, pass.hidden);
        if (!hiddenAlike) {
            AddShown(rect, last.pass.hidden);
        }
    }
    return true;
}

}  // namespace platform
