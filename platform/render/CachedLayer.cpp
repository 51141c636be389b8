#include "platform/render/CachedLayer.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/rect_pieces.hpp"

#include <utility>

namespace platform {

namespace {

// A frame whose changes reach less than this share of the screen starts the whole frame kept.
constexpr std::int64_t StartShareDenominator = 4;

// Within `within` only, when given: its part of the pass's area, where the pass clears.
void DrawPass(RenderDevice& device, const CachedLayer::Pass& pass, const DrawList& list, bool clear,
              std::optional<RectInt> within = std::nullopt) {
    const RectInt area = within ? Intersection(pass.area, *within) : pass.area;
    if (within && area.Empty()) {
        return;
    }
    device.SetClip(area);
    // Within a part, what later drawing hides is drawn too, as an off-screen target draws
    // it: cut around such areas, a large stretched copy is made again for each drawing (a
    // stretch cut otherwise samples otherwise), which costs more than the fill it saves.
    device.SetHidden(within ? std::vector<RectInt>{} : pass.hidden);
    if (clear && pass.clear) {
        device.Clear(*pass.clear, area);
    }
    device.Draw(list);
    device.SetHidden({});
}

}  // namespace

void CachedLayer::DrawInFull(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                             const std::function<void(std::size_t)>& after) {
    if (black) {
        device.Clear({0, 0, 0, 255}, {0, 0, device.Width(), device.Height()});
    }
    for (std::size_t i = 0; i < passes.size(); ++i) {
        DrawPass(device, passes[i], *passes[i].list, true);
        after(i);
    }
}

void CachedLayer::Draw(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                       const std::function<void(std::size_t)>& after) {
    const RectInt screen{0, 0, device.Width(), device.Height()};
    _frame.Compare(device, passes, screen);
    _kept.Update(device, black, passes, _frame);
    _keptDrawn.assign(passes.size(), 0);
    _liftedDrawn.assign(passes.size(), 0);
    const bool partial =
        _damage.Find(device, black, passes, _frame, _kept, _wholeHeld && device.Resets() != _wholeResets);
    _redrawn.clear();
    _drewWhole = true;
    FindLiveCovers(device, passes);
    FindClearCovers(device, passes);
    const std::optional<std::uint64_t> shown = device.KeptFrame();
    const bool copied = shown ? DrawOverShown(device, black, passes, after, partial && _shown == shown)
                              : DrawThroughWhole(device, black, passes, after, partial);
    _shown = shown;
    const std::vector<KeptTarget::Held>& kept = _kept.Passes();
    if (copied || (!_drewWhole && !kept.empty())) {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            _keptDrawn[i] = static_cast<int>(kept[i].kept.size());
            _liftedDrawn[i] = kept[i].covered - _keptDrawn[i];
        }
    }
    _frame.Remember(black, passes, screen);
}

void CachedLayer::KnowSeams(const Texture& picture, std::weak_ptr<const PictureSeams> seams) {
    _damage.KnowSeams(picture, std::move(seams));
}

bool CachedLayer::DrawOverShown(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                                const std::function<void(std::size_t)>& after, bool partial) {
    // The device holds the last frame itself: no frame kept off-screen beside it, none
    // copied onto it whole.
    _whole.reset();
    _wholeHeld = false;
    _partialBefore = partial;
    if (!partial) {
        return DrawOver(device, black, passes, after, std::nullopt);
    }
    bool copied = false;
    for (const RectInt& rect : _damage.Rects()) {
        copied = DrawOver(device, black, passes, after, rect) || copied;
    }
    _redrawn = _damage.Rects();
    _drewWhole = false;
    return copied;
}

bool CachedLayer::DrawThroughWhole(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                                   const std::function<void(std::size_t)>& after, bool partial) {
    if (partial && (!_whole || _whole->Width() != device.Width() || _whole->Height() != device.Height())) {
        _wholeHeld = false;
        _whole = device.CreateOffscreen(device.Width(), device.Height());
    }
    bool shown = false;
    bool copied = false;
    // Drawn whole into the frame kept (and copied) only where the next frame may well be
    // drawn in part: after another that could have been, or where little changed. A screen
    // whose frames cannot be is drawn straight on it.
    const bool start = std::exchange(_partialBefore, partial) ||
                       _damage.Pixels() * StartShareDenominator <
                           static_cast<std::int64_t>(device.Width()) * device.Height();
    if (partial && (_wholeHeld || start) && _whole && _whole->CanCopyOffscreen()) {
        // Over the whole last frame only where this one differs; the first such frame is
        // drawn whole into it.
        if (_wholeHeld) {
            for (const RectInt& rect : _damage.Rects()) {
                copied = DrawOver(*_whole, black, passes, after, rect) || copied;
            }
            _redrawn = _damage.Rects();
            _drewWhole = false;
        } else {
            copied = DrawOver(*_whole, black, passes, after, std::nullopt);
            _wholeResets = device.Resets();
        }
        device.SetClip(std::nullopt);
        shown = device.CopyOffscreen(*_whole, {0, 0, device.Width(), device.Height()});
    }
    _wholeHeld = shown;
    if (!shown) {
        _redrawn.clear();
        _drewWhole = true;
        copied = DrawOver(device, black, passes, after, std::nullopt);
    }
    return copied;
}

bool CachedLayer::DrawOver(RenderDevice& into, bool black, const std::vector<Pass>& passes,
                           const std::function<void(std::size_t)>& after, std::optional<RectInt> within) {
    const RectInt area = within.value_or(RectInt{0, 0, into.Width(), into.Height()});
    // Within a part of the frame, only the items that may paint there.
    const auto append = [&](std::size_t pass, int first, int last) {
        if (!within) {
            _rest.AppendItems(*passes[pass].list, first, last);
            return;
        }
        for (int item = first; item < last; ++item) {
            if (_frame.MayPaint(passes, pass, item, area)) {
                _rest.AppendItems(*passes[pass].list, item, item + 1);
            }
        }
    };
    const std::vector<KeptTarget::Held>& kept = _kept.Passes();
    const bool copied = !kept.empty() && CopyTarget(into, area);
    std::size_t from = 0;
    if (copied) {
        // Over the copy: the lifted items in order, then the rest of the frame. The kept
        // passes before the last are whole, and none of them has image effects.
        const std::size_t last = kept.size() - 1;
        for (std::size_t i = 0; i <= last; ++i) {
            const KeptTarget::Held& pass = kept[i];
            _rest.Clear();
            std::size_t next = 0;
            for (int item = 0; item < pass.covered;) {
                const int stop = next < pass.kept.size() ? pass.kept[next] : pass.covered;
                append(i, item, stop);
                item = stop + 1;
                ++next;
            }
            if (i == last) {
                append(i, pass.covered, passes[i].list->ItemCount());
            }
            if ((i == last && !within) || _rest.ItemCount() > 0) {
                DrawPass(into, passes[i], _rest, false, within);
            }
            if (i == last && !within) {
                after(i);
            }
        }
        from = last + 1;
    } else if (black) {
        into.Clear({0, 0, 0, 255}, area);
    }
    for (std::size_t i = from; i < passes.size(); ++i) {
        const bool clear = ClearShows(passes, i, area, within.has_value());
        if (!within) {
            DrawPass(into, passes[i], *passes[i].list, clear);
            after(i);
            continue;
        }
        _rest.Clear();
        append(i, 0, passes[i].list->ItemCount());
        DrawPass(into, passes[i], _rest, clear, within);
    }
    return copied;
}

bool CachedLayer::CopyTarget(RenderDevice& into, RectInt area) {
    if (!PiecesOutside(area, _liveCovers, LastFrame::MaxShownPieces, _pieces)) {
        _pieces.assign(1, area);
    }
    for (const RectInt& piece : _pieces) {
        into.SetClip(piece);
        if (!into.CopyOffscreen(_kept.Target(), piece)) {
            return false;
        }
    }
    return !_pieces.empty() || into.CanCopyOffscreen();
}

void CachedLayer::FindClearCovers(RenderDevice& device, const std::vector<Pass>& passes) {
    _clearCovers.resize(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        _clearCovers[i].clear();
        if (passes[i].clear) {
            const std::vector<RenderDevice::ItemCover>& covers = _frame.CoversOf(device, passes, i);
            _clearCovers[i].assign(covers.begin(), covers.end());
        }
    }
}

bool CachedLayer::ClearShows(const std::vector<Pass>& passes, std::size_t pass, RectInt area, bool part) {
    const RectInt cleared = Intersection(passes[pass].area, area);
    for (const RenderDevice::ItemCover& cover : _clearCovers[pass]) {
        // Drawn in a part only where it may paint there.
        if (Holds(cover.area, cleared) && (!part || _frame.MayPaint(passes, pass, cover.item, area))) {
            return false;
        }
    }
    return true;
}

void CachedLayer::FindLiveCovers(RenderDevice& device, const std::vector<Pass>& passes) {
    _liveCovers.clear();
    const std::vector<KeptTarget::Held>& kept = _kept.Passes();
    if (kept.empty()) {
        return;
    }
    // The passes after the target's are drawn whole over its copy.
    const std::size_t last = kept.size() - 1;
    _liveCovers = passes[last].hidden;
    for (std::size_t i = 0; i <= last; ++i) {
        // A pass the target holds whole draws nothing over the copy: its items are not asked.
        const KeptTarget::Held& held = kept[i];
        const bool lifts = static_cast<int>(held.kept.size()) < held.covered;
        if (!lifts && (i < last || held.covered >= passes[i].list->ItemCount())) {
            continue;
        }
        for (const RenderDevice::ItemCover& cover : _frame.CoversOf(device, passes, i)) {
            if (_kept.Live(i, cover.item)) {
                _liveCovers.push_back(cover.area);
            }
        }
    }
}

}  // namespace platform
