#include "platform/render/CachedLayer.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/item_matching.hpp"
#include "platform/render/rect_pieces.hpp"
#include "platform/render/shifted_copy.hpp"
#include "platform/render/triangle_pieces.hpp"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

// How many frames running more could be kept than the target holds before it is drawn
// afresh: items that stop moving for a moment stay lifted.
constexpr int SettleFrames = 8;
// An item that changed in this many of the last eight frames (_changes' bits) is lifted
// rather than kept when the target is drawn afresh: a drift that holds still in one frame
// of three would otherwise have the whole target drawn again in each such frame, and lost
// in the next.
constexpr int RestlessChanges = 2;

bool CoversScreen(const RenderDevice& device, RectInt area) {
    return area.x <= 0 && area.y <= 0 && area.x + area.width >= device.Width() &&
           area.y + area.height >= device.Height();
}

// How an item compares with the last frame's it stands for (CachedLayer::_same).
constexpr char Unlike = 0;
// Nothing of it shows in either frame.
constexpr char AlikeUnseen = 1;
// Vertex for vertex and texture for texture.
constexpr char AlikeExactly = 2;

// A frame whose changes reach more than this share of the screen is drawn whole.
constexpr std::int64_t WholeShareNumerator = 3;
constexpr std::int64_t WholeShareDenominator = 4;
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

// An item's change split into more pieces than this around what hides it counts whole.
constexpr std::size_t MaxShownPieces = 12;

// An item whose box holds at least this many pixels is taken as runs of its triangles, up to
// so many.
constexpr std::int64_t PiecedArea = 16384;
constexpr std::size_t MaxTrianglePieces = 64;

// What of an item's change shows: nothing of it does where later drawing paints over it
// opaquely in both frames (`hidden`, each frame's for the bounds it had then).
void AddShown(DamageArea& damage, RectInt bounds, const std::vector<RectInt>& hidden, std::vector<RectInt>& pieces) {
    if (!PiecesOutside(bounds, hidden, MaxShownPieces, pieces)) {
        damage.Add(bounds);
        return;
    }
    for (const RectInt& piece : pieces) {
        damage.Add(piece);
    }
}

std::pair<std::uint64_t, std::uint64_t> StampOf(const Texture* texture) {
    return texture != nullptr ? std::pair{texture->InstanceId(), texture->Version()}
                              : std::pair<std::uint64_t, std::uint64_t>{0, 0};
}

}  // namespace

void CachedLayer::Stamps::Clear() {
    _stamps.clear();
    _ends.clear();
}

void CachedLayer::Stamps::Add(const DrawList& list, int item) {
    list.VisitItemTextures(item, [this](const Texture* texture) { _stamps.push_back(StampOf(texture)); });
    _ends.push_back(_stamps.size());
}

bool CachedLayer::Stamps::Match(std::size_t entry, const DrawList& list, int item) const {
    std::size_t at = entry > 0 ? _ends[entry - 1] : 0;
    const std::size_t end = _ends[entry];
    bool same = true;
    list.VisitItemTextures(item, [&](const Texture* texture) {
        same = same && at < end && _stamps[at] == StampOf(texture);
        ++at;
    });
    return same && at == end;
}

void CachedLayer::Stamps::Erase(std::size_t entry) {
    const std::size_t from = entry > 0 ? _ends[entry - 1] : 0;
    const std::size_t count = _ends[entry] - from;
    _stamps.erase(_stamps.begin() + static_cast<std::ptrdiff_t>(from),
                  _stamps.begin() + static_cast<std::ptrdiff_t>(from + count));
    _ends.erase(_ends.begin() + static_cast<std::ptrdiff_t>(entry));
    for (std::size_t i = entry; i < _ends.size(); ++i) {
        _ends[i] -= count;
    }
}

void CachedLayer::Held::Lift(std::size_t entry) {
    const int at = static_cast<int>(entry);
    DrawList rest;
    rest.AppendItems(items, 0, at);
    rest.AppendItems(items, at + 1, items.ItemCount());
    items = std::move(rest);
    textures.Erase(entry);
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(entry));
    matched.erase(matched.begin() + static_cast<std::ptrdiff_t>(entry));
}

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
    _covers.assign(passes.size(), std::nullopt);
    CompareWithLast(device, passes, screen);
    // The target holds while what it keeps is alike and nothing kept above an item it lifts
    // may paint where that item may. What it lifts stays lifted, unless more could be kept
    // for a while: then it is drawn afresh.
    bool held = HeldAlike(device, black, passes);
    Choice choice;
    if (held) {
        choice = Choose(device, black, passes, true, false);
        held = Reaches(choice);
    }
    if (!held) {
        _kept.clear();
        choice = Choose(device, black, passes, false, true);
    } else if (LiftsWhatMoves()) {
        // A choice made afresh would be this one.
        _settling = 0;
    } else {
        Choice fresh = Choose(device, black, passes, false, false);
        _settling = fresh.kept > choice.kept ? _settling + 1 : 0;
        if (_settling >= SettleFrames) {
            _kept.clear();
            choice = std::move(fresh);
            _settling = 0;
        }
    }
    int keptBefore = 0;
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        keptBefore += static_cast<int>(std::count_if(_kept[i].kept.begin(), _kept[i].kept.end(), [&](int item) {
            return !_bounds[i][static_cast<std::size_t>(item)].Empty();
        }));
    }
    const bool grows = choice.kept > keptBefore &&
                       (_kept.empty() || choice.pass >= _kept.size() ||
                        (choice.pass + 1 == _kept.size() && choice.items > _kept.back().covered));
    if (grows) {
        if (!_target || _target->Width() != device.Width() || _target->Height() != device.Height()) {
            _kept.clear();
            _target = device.CreateOffscreen(device.Width(), device.Height());
        }
        if (_target) {
            Keep(device, black, passes, choice, _kept.empty());
        }
    }
    _keptDrawn.assign(passes.size(), 0);
    _liftedDrawn.assign(passes.size(), 0);
    const bool partial = FindDamage(device, black, passes);
    _redrawn.clear();
    _drewWhole = true;
    FindLiveCovers(device, passes);
    const std::optional<std::uint64_t> shown = device.KeptFrame();
    const bool copied = shown ? DrawOverShown(device, black, passes, after, partial && _shown == shown)
                              : DrawThroughWhole(device, black, passes, after, partial);
    _shown = shown;
    if (copied || (!_drewWhole && !_kept.empty())) {
        for (std::size_t i = 0; i < _kept.size(); ++i) {
            _keptDrawn[i] = static_cast<int>(_kept[i].kept.size());
            _liftedDrawn[i] = _kept[i].covered - _keptDrawn[i];
        }
    }
    Remember(black, passes);
    _lastScreen = screen;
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
            if (!Intersection(_bounds[pass][static_cast<std::size_t>(item)], area).Empty()) {
                _rest.AppendItems(*passes[pass].list, item, item + 1);
            }
        }
    };
    const bool copied = !_kept.empty() && CopyTarget(into, area);
    std::size_t from = 0;
    if (copied) {
        // Over the copy: the lifted items in order, then the rest of the frame. The kept
        // passes before the last are whole, and none of them has image effects.
        const std::size_t last = _kept.size() - 1;
        for (std::size_t i = 0; i <= last; ++i) {
            const Held& pass = _kept[i];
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
        if (!within) {
            DrawPass(into, passes[i], *passes[i].list, true);
            after(i);
            continue;
        }
        _rest.Clear();
        append(i, 0, passes[i].list->ItemCount());
        DrawPass(into, passes[i], _rest, true, within);
    }
    return copied;
}

bool CachedLayer::CopyTarget(RenderDevice& into, RectInt area) {
    if (!PiecesOutside(area, _liveCovers, MaxShownPieces, _pieces)) {
        _pieces.assign(1, area);
    }
    for (const RectInt& piece : _pieces) {
        into.SetClip(piece);
        if (!into.CopyOffscreen(*_target, piece)) {
            return false;
        }
    }
    return !_pieces.empty() || into.CanCopyOffscreen();
}

void CachedLayer::FindLiveCovers(RenderDevice& device, const std::vector<Pass>& passes) {
    _liveCovers.clear();
    if (_kept.empty()) {
        return;
    }
    // The passes after the target's are drawn whole over its copy.
    const std::size_t last = _kept.size() - 1;
    _liveCovers = passes[last].hidden;
    for (std::size_t i = 0; i <= last; ++i) {
        // A pass the target holds whole draws nothing over the copy: its items are not asked.
        const Held& held = _kept[i];
        const bool lifts = static_cast<int>(held.kept.size()) < held.covered;
        if (!lifts && (i < last || held.covered >= passes[i].list->ItemCount())) {
            continue;
        }
        for (const RenderDevice::ItemCover& cover : CoversOf(device, passes, i)) {
            if (Live(i, cover.item)) {
                _liveCovers.push_back(cover.area);
            }
        }
    }
}

bool CachedLayer::Live(std::size_t pass, int item) const {
    return pass >= _kept.size() || !std::binary_search(_kept[pass].kept.begin(), _kept[pass].kept.end(), item);
}

bool CachedLayer::FindDamage(const RenderDevice& device, bool black, const std::vector<Pass>& passes) {
    const RectInt screen{0, 0, device.Width(), device.Height()};
    // Image effects read what their camera drew, whole; a reset lost the whole frame kept.
    if (!device.CanCopyOffscreen() || black != _lastBlack || passes.size() != _last.size() ||
        (_wholeHeld && device.Resets() != _wholeResets)) {
        return false;
    }
    _damage.Reset(screen);
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const Drawn& last = _last[i];
        if (!(last.pass == passes[i]) || passes[i].effects ||
            last.bounds.size() != static_cast<std::size_t>(last.items.ItemCount())) {
            return false;
        }
        const int count = passes[i].list->ItemCount();
        const std::vector<int>& match = _match[i];
        // Where an item was and where it is, unless it is as it was; where the last frame's
        // items that none stands for now were.
        _gone.assign(static_cast<std::size_t>(last.items.ItemCount()), 1);
        for (int item = 0; item < count; ++item) {
            const auto at = static_cast<std::size_t>(item);
            const int was = match[at];
            if (was >= 0) {
                _gone[static_cast<std::size_t>(was)] = 0;
                if (_same[i][at] || AddShifted(screen, passes[i], last, item, was)) {
                    continue;
                }
            }
            AddPainted(screen, *passes[i].list, item, _bounds[i][at], passes[i].hidden);
            if (was >= 0) {
                AddPainted(screen, last.items, was, last.bounds[static_cast<std::size_t>(was)], last.pass.hidden);
            }
        }
        for (std::size_t was = 0; was < _gone.size(); ++was) {
            if (_gone[was] != 0) {
                AddPainted(screen, last.items, static_cast<int>(was), last.bounds[was], last.pass.hidden);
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
    // too (later passes, later items of its own pass).
    for (bool grown = true; grown;) {
        if (tooMuch()) {
            return false;
        }
        grown = false;
        for (std::size_t i = 0; i < passes.size() && !grown; ++i) {
            const DrawList& list = *passes[i].list;
            const bool screenWide = CoversScreen(device, passes[i].area);
            for (int item = 0; item < list.ItemCount() && !grown; ++item) {
                if (!Live(i, item)) {
                    continue;
                }
                const RectInt bounds = _bounds[i][static_cast<std::size_t>(item)];
                for (const RectInt& rect : _damage.Rects()) {
                    const RectInt clip = Intersection(rect, passes[i].area);
                    if (Intersection(bounds, clip).Empty()) {
                        continue;
                    }
                    // The device answers for a pass over the whole screen; in another an item
                    // is drawn alike only where the rectangle holds it.
                    const RectInt need = screenWide ? Intersection(device.ClipMustHold(list, item, clip), bounds)
                                         : Holds(rect, bounds) ? RectInt{}
                                                               : bounds;
                    if (need.Empty() || (screenWide && PaintedOver(need, passes, i, item))) {
                        continue;
                    }
                    if (Holds(rect, need)) {
                        return false;
                    }
                    _damage.AddWhole(need);
                    grown = true;
                    break;
                }
            }
        }
    }
    return true;
}

void CachedLayer::AddPainted(RectInt screen, const DrawList& list, int item, RectInt bounds,
                             const std::vector<RectInt>& hidden) {
    if (static_cast<std::int64_t>(bounds.width) * bounds.height < PiecedArea ||
        !TrianglePieces(list, item, screen, bounds, MaxTrianglePieces, _triangles)) {
        AddShown(_damage, bounds, hidden, _pieces);
        return;
    }
    for (const RectInt& piece : _triangles) {
        AddShown(_damage, piece, hidden, _pieces);
    }
}

void CachedLayer::KnowSeams(const Texture& picture, std::weak_ptr<const PictureSeams> seams) {
    std::erase_if(_seams,
                  [&](const Known& known) { return known.texture == picture.InstanceId() || known.seams.expired(); });
    _seams.push_back({picture.InstanceId(), picture.Version(), std::move(seams)});
}

bool CachedLayer::AddShifted(RectInt screen, const Pass& pass, const Drawn& last, int item, int was) {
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
        AddShown(_damage, rect, pass.hidden, _pieces);
        if (!hiddenAlike) {
            AddShown(_damage, rect, last.pass.hidden, _pieces);
        }
    }
    return true;
}

void CachedLayer::Remember(bool black, const std::vector<Pass>& passes) {
    _last.resize(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        Drawn& drawn = _last[i];
        drawn.pass = passes[i];
        drawn.items = *passes[i].list;
        drawn.bounds = _bounds[i];
        drawn.covers = std::move(_covers[i]);
        drawn.changes = _changes[i];
        drawn.textures.Clear();
        for (int item = 0; item < drawn.items.ItemCount(); ++item) {
            drawn.textures.Add(drawn.items, item);
        }
    }
    _lastBlack = black;
}

bool CachedLayer::LiftsWhatMoves() const {
    for (std::size_t i = 0; i < _kept.size() && i < _same.size(); ++i) {
        const int covered = std::min(_kept[i].covered, static_cast<int>(_same[i].size()));
        for (int item = 0; item < covered; ++item) {
            if (Lifted(i, item) == (_same[i][static_cast<std::size_t>(item)] != 0)) {
                return false;
            }
        }
    }
    return true;
}

bool CachedLayer::Restless(std::size_t pass, int item) const {
    return std::popcount(_changes[pass][static_cast<std::size_t>(item)]) >= RestlessChanges;
}

bool CachedLayer::Covered(std::size_t pass, int item) const {
    return pass < _kept.size() && item < _kept[pass].covered;
}

bool CachedLayer::Lifted(std::size_t pass, int item) const {
    return Covered(pass, item) && !std::binary_search(_kept[pass].kept.begin(), _kept[pass].kept.end(), item);
}

bool CachedLayer::HeldAlike(RenderDevice& device, bool black, const std::vector<Pass>& passes) {
    if (_kept.empty() || !_target || _target->Width() != device.Width() ||
        _target->Height() != device.Height() || black != _black || _kept.size() > passes.size() ||
        device.Resets() != _resets) {
        return false;
    }
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        Held& held = _kept[i];
        const DrawList& list = *passes[i].list;
        const int count = list.ItemCount();
        if (!(held.pass == passes[i]) || (i + 1 < _kept.size() ? count != held.covered : count < held.covered)) {
            return false;
        }
        const RectInt screen{0, 0, device.Width(), device.Height()};
        for (std::size_t k = 0; k < held.kept.size();) {
            const int item = held.kept[k];
            const auto at = static_cast<std::size_t>(item);
            const bool asLast = held.matched[k] != 0 && _match[i][at] == item && _same[i][at] == AlikeExactly;
            held.matched[k] =
                asLast || (list.SameItem(item, held.items, static_cast<int>(k)) && held.textures.Match(k, list, item));
            if (held.matched[k] != 0) {
                ++k;
                continue;
            }
            // Nothing of the target's copy of it nor of the item now shows.
            const RectInt now = _bounds[i][static_cast<std::size_t>(item)];
            const RectInt then = PaintBounds(held.items, static_cast<int>(k), screen);
            const std::vector<RenderDevice::ItemCover>* covers =
                now.Empty() && then.Empty() ? nullptr : &CoversOf(device, passes, i);
            if (Unseen(now, covers, item) && Unseen(then, covers, item)) {
                ++k;
            } else if (then.Empty()) {
                // The target holds nothing of it (it lay off the screen): it comes to show
                // lifted, and the target stays.
                held.Lift(k);
            } else {
                return false;
            }
        }
    }
    return true;
}

bool CachedLayer::Reaches(const Choice& choice) const {
    const std::size_t last = _kept.size() - 1;
    return choice.pass > last || (choice.pass == last && choice.items >= _kept[last].covered);
}

const std::vector<RenderDevice::ItemCover>& CachedLayer::CoversOf(RenderDevice& device,
                                                                   const std::vector<Pass>& passes,
                                                                   std::size_t pass) {
    if (!_covers[pass]) {
        device.SetClip(passes[pass].area);
        _covers[pass] = device.ItemOccluders(*passes[pass].list);
        device.SetClip(std::nullopt);
    }
    return *_covers[pass];
}

bool CachedLayer::PaintedOver(RectInt area, const std::vector<Pass>& passes, std::size_t pass, int item) {
    _coverAreas.assign(passes[pass].hidden.begin(), passes[pass].hidden.end());
    if (const auto& covers = _covers[pass]) {
        for (std::size_t c = 0; c < covers->size() && (*covers)[c].item > item; ++c) {
            _coverAreas.push_back((*covers)[c].area);
        }
    }
    return !_coverAreas.empty() && PiecesOutside(area, _coverAreas, MaxShownPieces, _pieces) && _pieces.empty();
}

bool CachedLayer::Unseen(RectInt bounds, const std::vector<RenderDevice::ItemCover>* covers, int item) {
    if (bounds.Empty()) {
        return true;
    }
    if (covers == nullptr) {
        return false;
    }
    _coverAreas.clear();
    for (std::size_t c = 0; c < covers->size() && (*covers)[c].item > item; ++c) {
        _coverAreas.push_back((*covers)[c].area);
    }
    return !_coverAreas.empty() && PiecesOutside(bounds, _coverAreas, MaxShownPieces, _pieces) && _pieces.empty();
}

void CachedLayer::CompareWithLast(RenderDevice& device, const std::vector<Pass>& passes, RectInt screen) {
    _same.resize(passes.size());
    _changes.resize(passes.size());
    _bounds.resize(passes.size());
    _match.resize(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const DrawList& list = *passes[i].list;
        std::vector<char>& same = _same[i];
        same.assign(static_cast<std::size_t>(list.ItemCount()), Unlike);
        std::vector<std::uint8_t>& changes = _changes[i];
        changes.assign(static_cast<std::size_t>(list.ItemCount()), 0);
        std::vector<RectInt>& bounds = _bounds[i];
        bounds.clear();
        std::vector<int>& match = _match[i];
        if (i < _last.size() && _last[i].pass == passes[i]) {
            MatchItems(list, _last[i].items, match);
        } else {
            match.assign(static_cast<std::size_t>(list.ItemCount()), -1);
        }
        for (int item = 0; item < list.ItemCount(); ++item) {
            const auto at = static_cast<std::size_t>(item);
            const int was = match[at];
            const auto wasAt = static_cast<std::size_t>(was);
            const Drawn* last = was >= 0 ? &_last[i] : nullptr;
            // Earlier frames' changes move up a bit; one that comes has none.
            const auto before = static_cast<std::uint8_t>(
                last != nullptr && wasAt < last->changes.size() ? last->changes[wasAt] << 1 : 0);
            changes[at] = before;
            if (last != nullptr && list.SameItem(item, last->items, was) && last->textures.Match(wasAt, list, item)) {
                same[at] = AlikeExactly;
                bounds.push_back(screen == _lastScreen && wasAt < last->bounds.size()
                                     ? last->bounds[wasAt]
                                     : PaintBounds(list, item, screen));
                continue;
            }
            bounds.push_back(PaintBounds(list, item, screen));
            if (last == nullptr) {
                continue;
            }
            // Nothing of it shows in either frame. What hides it now is asked first: the next
            // frame looks back on it.
            same[at] = Unseen(bounds[at], bounds[at].Empty() ? nullptr : &CoversOf(device, passes, i), item) &&
                               Unseen(last->bounds[wasAt], last->covers ? &*last->covers : nullptr, was)
                           ? AlikeUnseen
                           : Unlike;
            if (same[at] == Unlike) {
                changes[at] = static_cast<std::uint8_t>(before | 1u);
            }
        }
    }
}

CachedLayer::Choice CachedLayer::Choose(const RenderDevice& device, bool black, const std::vector<Pass>& passes,
                                        bool sticky, bool restless) {
    Choice choice;
    // The target starts black, or with a first pass that clears the whole screen.
    if (!device.CanCopyOffscreen() || black != _lastBlack || passes.empty() ||
        !(black || (passes[0].clear && CoversScreen(device, passes[0].area)))) {
        return choice;
    }
    _moving.Reset(device.Width(), device.Height());
    for (std::size_t i = 0; i < passes.size() && i < _last.size() && _last[i].pass == passes[i]; ++i) {
        const Pass& pass = passes[i];
        if (i > 0 && pass.clear && _moving.Meets(pass.area)) {
            break;
        }
        const DrawList& list = *pass.list;
        choice.pass = i;
        choice.items = 0;
        choice.lifted.emplace_back();
        for (int item = 0; item < list.ItemCount(); ++item) {
            // What the target holds stands as it holds it.
            const bool moves = sticky && Covered(i, item)
                                   ? Lifted(i, item)
                                   : !_same[i][static_cast<std::size_t>(item)] || (restless && Restless(i, item));
            if (moves) {
                _moving.Mark(list, item);
                choice.lifted.back().push_back(item);
            } else if (_moving.Meets(list, item)) {
                return choice;
            } else if (!_bounds[i][static_cast<std::size_t>(item)].Empty()) {
                ++choice.kept;
            }
            choice.items = item + 1;
        }
        if (pass.effects) {
            break;
        }
    }
    return choice;
}

void CachedLayer::Keep(const RenderDevice& device, bool black, const std::vector<Pass>& passes,
                       const Choice& choice, bool fresh) {
    RenderDevice& target = *_target;
    if (fresh) {
        _kept.clear();
        _black = black;
        _resets = device.Resets();
        if (black) {
            target.SetClip(std::nullopt);
            target.Clear({0, 0, 0, 255}, {0, 0, target.Width(), target.Height()});
        }
    }
    const std::size_t from = _kept.empty() ? 0 : _kept.size() - 1;
    for (std::size_t i = from; i <= choice.pass; ++i) {
        const Pass& pass = passes[i];
        const bool begun = i < _kept.size();
        if (!begun) {
            _kept.push_back({pass, 0, {}, {}, {}, {}});
            _kept.back().pass.hidden.clear();
        }
        Held& held = _kept[i];
        target.SetClip(pass.area);
        if (!begun && pass.clear) {
            target.Clear(*pass.clear, pass.area);
        }
        const int to = i < choice.pass ? pass.list->ItemCount() : choice.items;
        const std::vector<int>& lifted = choice.lifted[i];
        const int before = held.items.ItemCount();
        for (int item = held.covered; item < to; ++item) {
            if (std::binary_search(lifted.begin(), lifted.end(), item)) {
                continue;
            }
            held.items.AppendItems(*pass.list, item, item + 1);
            held.kept.push_back(item);
            held.textures.Add(*pass.list, item);
            // The next frame compares its items with this one's.
            held.matched.push_back(1);
        }
        // What is new in the target is drawn from what it keeps: a second copy of a whole
        // screen's items would be held beside it.
        if (before == 0) {
            target.Draw(held.items);
        } else {
            DrawList added;
            added.AppendItems(held.items, before, held.items.ItemCount());
            target.Draw(added);
        }
        held.covered = to;
    }
    target.SetClip(std::nullopt);
}

}  // namespace platform
