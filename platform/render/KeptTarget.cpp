#include "platform/render/KeptTarget.hpp"

#include "platform/render/DamageArea.hpp"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// How many frames running more could be kept than the target holds before it is drawn
// afresh: items that stop moving for a moment stay lifted.
constexpr int SettleFrames = 8;

// Items kept above those lifted lifted with them in a frame, at most; past that the target
// is drawn afresh.
constexpr int MostLiftedAbove = 8;

// Changes in place that reach more than this share of the screen draw the target afresh.
constexpr std::int64_t RepairShareDenominator = 4;

}  // namespace

void KeptTarget::Held::Lift(std::size_t entry) {
    items.DropItem(static_cast<int>(entry));
    textures.Erase(entry);
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(entry));
    matched.erase(matched.begin() + static_cast<std::ptrdiff_t>(entry));
}

void KeptTarget::Held::Settle(std::size_t entry, const DrawList& list, int item) {
    const int at = static_cast<int>(entry);
    DrawList settled;
    settled.AppendItems(items, 0, at);
    settled.AppendItems(list, item, item + 1);
    settled.AppendItems(items, at, items.ItemCount());
    items = std::move(settled);
    textures.Insert(entry, list, item);
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(entry), item);
    // The next frame compares its item with this one.
    matched.insert(matched.begin() + static_cast<std::ptrdiff_t>(entry), 1);
}

void KeptTarget::Update(RenderDevice& device, bool black, const std::vector<LayerPass>& passes, LastFrame& frame) {
    // The target holds while what it keeps is alike, but for what came to move, lifted in
    // place, and nothing kept above an item it lifts may paint where that item may. What it
    // lifts stays lifted, unless more could be kept for a while: then it is kept, in place
    // where only what it lifts settles, else by drawing the target afresh.
    _repairs.clear();
    bool held = HeldAlike(device, black, passes, frame);
    Choice choice;
    if (held) {
        choice = Choose(device, black, passes, frame, true, false);
        // What the target keeps above an item it lifts, where that item may paint (a wave
        // rolling under the next one), is lifted with it.
        for (int above = 0; !Reaches(choice) && above < MostLiftedAbove && LiftInPlace(choice.pass, choice.items);
             ++above) {
            choice = Choose(device, black, passes, frame, true, false);
        }
        held = Reaches(choice);
    }
    if (held && LiftsWhatMoves(passes, frame)) {
        // A choice made afresh would be this one.
        _settling = 0;
    } else if (held) {
        Choice fresh = Choose(device, black, passes, frame, false, false);
        _settling = fresh.kept > choice.kept ? _settling + 1 : 0;
        if (_settling >= SettleFrames) {
            if (!SettleInPlace(passes, fresh, frame)) {
                _kept.clear();
            }
            choice = std::move(fresh);
            _settling = 0;
        }
    }
    held = held && (_kept.empty() || Repair(device));
    if (!held) {
        _kept.clear();
        choice = Choose(device, black, passes, frame, false, true);
    }
    int keptBefore = 0;
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        const std::vector<RectInt>& bounds = frame.Bounds(i);
        keptBefore += static_cast<int>(std::count_if(_kept[i].kept.begin(), _kept[i].kept.end(), [&](int item) {
            return !bounds[static_cast<std::size_t>(item)].Empty();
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
}

void KeptTarget::LetGo() {
    _kept.clear();
    _target.reset();
    _settling = 0;
}

bool KeptTarget::Live(std::size_t pass, int item) const {
    return pass >= _kept.size() || !std::binary_search(_kept[pass].kept.begin(), _kept[pass].kept.end(), item);
}

bool KeptTarget::LiftsWhatMoves(const std::vector<LayerPass>& passes, const LastFrame& frame) const {
    for (std::size_t i = 0; i < _kept.size() && i < passes.size(); ++i) {
        const std::vector<char>& same = frame.Same(i);
        const int covered = std::min(_kept[i].covered, static_cast<int>(same.size()));
        for (int item = 0; item < covered; ++item) {
            if (Lifted(i, item) == (same[static_cast<std::size_t>(item)] != 0)) {
                return false;
            }
        }
    }
    return true;
}

bool KeptTarget::Covered(std::size_t pass, int item) const {
    return pass < _kept.size() && item < _kept[pass].covered;
}

bool KeptTarget::Lifted(std::size_t pass, int item) const {
    return Covered(pass, item) && !std::binary_search(_kept[pass].kept.begin(), _kept[pass].kept.end(), item);
}

bool KeptTarget::HeldAlike(RenderDevice& device, bool black, const std::vector<LayerPass>& passes, LastFrame& frame) {
    if (_kept.empty() || !_target || _target->Width() != device.Width() ||
        _target->Height() != device.Height() || black != _black || _kept.size() > passes.size() ||
        device.Resets() != _resets) {
        return false;
    }
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        Held& held = _kept[i];
        const DrawList& list = *passes[i].list;
        const int count = list.ItemCount();
        const RectInt screen{0, 0, device.Width(), device.Height()};
        const bool whole = i + 1 < _kept.size();
        if (!(held.pass == passes[i]) || !Renumber(i, list, whole, frame, screen) ||
            (whole ? count != held.covered : count < held.covered)) {
            return false;
        }
        const std::vector<int>& match = frame.Matches(i);
        const std::vector<char>& same = frame.Same(i);
        for (std::size_t k = 0; k < held.kept.size();) {
            const int item = held.kept[k];
            const auto at = static_cast<std::size_t>(item);
            const bool asLast = held.matched[k] != 0 && match[at] == item && same[at] == LastFrame::AlikeExactly;
            held.matched[k] =
                asLast || (list.SameItem(item, held.items, static_cast<int>(k)) && held.textures.Match(k, list, item));
            if (held.matched[k] != 0) {
                ++k;
                continue;
            }
            // Nothing of the target's copy of it nor of the item now shows.
            const RectInt now = frame.Bounds(i)[static_cast<std::size_t>(item)];
            const RectInt then = PaintBounds(held.items, static_cast<int>(k), screen);
            const std::vector<RenderDevice::ItemCover>* covers =
                now.Empty() && then.Empty() ? nullptr : &frame.CoversOf(device, passes, i);
            if (frame.Unseen(now, covers, item) && frame.Unseen(then, covers, item)) {
                ++k;
            } else {
                // It comes to show lifted, the target drawn again where it held it, if it
                // held anything of it (it may have lain off the screen).
                LiftInPlace(i, item);
            }
        }
    }
    return true;
}

bool KeptTarget::Renumber(std::size_t pass, const DrawList& list, bool whole, const LastFrame& frame, RectInt screen) {
    Held& held = _kept[pass];
    const std::vector<int>& match = frame.Matches(pass);
    const int count = list.ItemCount();
    bool shifted = whole && count != held.covered;
    for (int item = 0; !shifted && item < std::min(count, held.covered); ++item) {
        const int was = match[static_cast<std::size_t>(item)];
        shifted = was >= 0 && was != item;
    }
    if (!shifted) {
        return true;
    }
    // Matched items keep their order: those now that stand for ones it stood for lead.
    int covered = 0;
    for (int item = 0; item < count; ++item) {
        const int was = match[static_cast<std::size_t>(item)];
        if (whole || (was >= 0 && was < held.covered)) {
            covered = item + 1;
        }
    }
    Held renumbered{held.pass, covered, {}, {}, {}, {}};
    std::vector<char> stays(held.kept.size(), 0);
    for (int item = 0; item < covered; ++item) {
        const int was = match[static_cast<std::size_t>(item)];
        if (was >= held.covered) {
            return false;
        }
        if (was < 0) {
            // One that comes in view is lifted: the target holds none of its pixels.
            if (!frame.Bounds(pass)[static_cast<std::size_t>(item)].Empty()) {
                continue;
            }
            renumbered.items.AppendItems(list, item, item + 1);
            renumbered.textures.Add(list, item);
            renumbered.matched.push_back(1);
            renumbered.kept.push_back(item);
            continue;
        }
        const auto found = std::lower_bound(held.kept.begin(), held.kept.end(), was);
        // One lifted stays lifted.
        if (found == held.kept.end() || *found != was) {
            continue;
        }
        const auto entry = static_cast<std::size_t>(found - held.kept.begin());
        stays[entry] = 1;
        renumbered.items.AppendItems(held.items, static_cast<int>(entry), static_cast<int>(entry) + 1);
        renumbered.textures.Append(held.textures, entry);
        renumbered.matched.push_back(held.matched[entry]);
        renumbered.kept.push_back(item);
    }
    // One that goes in view leaves the target to be drawn again where it held it.
    for (std::size_t entry = 0; entry < stays.size(); ++entry) {
        if (stays[entry] != 0) {
            continue;
        }
        if (const RectInt then = PaintBounds(held.items, static_cast<int>(entry), screen); !then.Empty()) {
            _repairs.push_back(then);
        }
    }
    held = std::move(renumbered);
    return true;
}

bool KeptTarget::Reaches(const Choice& choice) const {
    const std::size_t last = _kept.size() - 1;
    return choice.pass > last || (choice.pass == last && choice.items >= _kept[last].covered);
}

bool KeptTarget::LiftInPlace(std::size_t pass, int item) {
    if (!Covered(pass, item) || Lifted(pass, item)) {
        return false;
    }
    Held& held = _kept[pass];
    const auto entry = std::lower_bound(held.kept.begin(), held.kept.end(), item) - held.kept.begin();
    const RectInt then =
        PaintBounds(held.items, static_cast<int>(entry), {0, 0, _target->Width(), _target->Height()});
    held.Lift(static_cast<std::size_t>(entry));
    if (!then.Empty()) {
        _repairs.push_back(then);
    }
    return true;
}

bool KeptTarget::SettleInPlace(const std::vector<LayerPass>& passes, const Choice& fresh, const LastFrame& frame) {
    if (!Reaches(fresh)) {
        return false;
    }
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        for (const int item : fresh.lifted[i]) {
            if (Covered(i, item) && !Lifted(i, item)) {
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        Held& held = _kept[i];
        const std::vector<int>& lifted = fresh.lifted[i];
        for (int item = 0; item < held.covered; ++item) {
            if (!Lifted(i, item) || std::binary_search(lifted.begin(), lifted.end(), item)) {
                continue;
            }
            const auto entry = std::lower_bound(held.kept.begin(), held.kept.end(), item) - held.kept.begin();
            held.Settle(static_cast<std::size_t>(entry), *passes[i].list, item);
            if (const RectInt bounds = frame.Bounds(i)[static_cast<std::size_t>(item)]; !bounds.Empty()) {
                _repairs.push_back(bounds);
            }
        }
    }
    return true;
}

bool KeptTarget::Repair(const RenderDevice& device) {
    if (_repairs.empty()) {
        return true;
    }
    RenderDevice& target = *_target;
    const RectInt screen{0, 0, target.Width(), target.Height()};
    _repaired.Reset(screen);
    for (const RectInt& rect : _repairs) {
        _repaired.Add(rect);
    }
    _keptBounds.clear();
    for (const Held& held : _kept) {
        for (int entry = 0; entry < held.items.ItemCount(); ++entry) {
            _keptBounds.push_back(PaintBounds(held.items, entry, screen));
        }
    }
    // As a frame drawn in part (FrameDamage): a rectangle that cuts a kept item where the
    // device would not draw it alike so cut grows to hold it.
    for (bool grown = true; grown;) {
        if (_repaired.Pixels() * RepairShareDenominator > static_cast<std::int64_t>(screen.width) * screen.height) {
            return false;
        }
        grown = false;
        std::size_t first = 0;
        for (std::size_t i = 0; i < _kept.size() && !grown; ++i) {
            const Held& held = _kept[i];
            const bool screenWide = held.pass.CoversScreen(screen.width, screen.height);
            for (int entry = 0; entry < held.items.ItemCount() && !grown; ++entry) {
                const RectInt bounds = _keptBounds[first + static_cast<std::size_t>(entry)];
                for (const RectInt& rect : _repaired.Rects()) {
                    const RectInt clip = Intersection(rect, held.pass.area);
                    if (Intersection(clip, bounds).Empty()) {
                        continue;
                    }
                    const RectInt need = screenWide ? Intersection(device.ClipMustHold(held.items, entry, clip), bounds)
                                         : Holds(rect, bounds) ? RectInt{}
                                                               : bounds;
                    if (need.Empty()) {
                        continue;
                    }
                    if (Holds(rect, need)) {
                        return false;
                    }
                    _repaired.AddWhole(need);
                    grown = true;
                    break;
                }
            }
            first += static_cast<std::size_t>(held.items.ItemCount());
        }
    }
    // The items drawn again in a rectangle: not kept from repair to repair, as one around
    // much of the screen would hold a list of all it keeps there (0.75 MB in the whole-game
    // run) from then on, for repairs most of which draw a few items.
    DrawList part;
    for (const RectInt& rect : _repaired.Rects()) {
        if (_black) {
            target.SetClip(rect);
            target.Clear({0, 0, 0, 255}, rect);
        }
        std::size_t first = 0;
        for (const Held& held : _kept) {
            const RectInt clip = Intersection(rect, held.pass.area);
            const std::size_t bounds = std::exchange(first, first + static_cast<std::size_t>(held.items.ItemCount()));
            if (clip.Empty()) {
                continue;
            }
            // Only the items that may paint there.
            part.Clear();
            for (int entry = 0; entry < held.items.ItemCount(); ++entry) {
                if (!Intersection(clip, _keptBounds[bounds + static_cast<std::size_t>(entry)]).Empty()) {
                    part.AppendItems(held.items, entry, entry + 1);
                }
            }
            target.SetClip(clip);
            if (held.pass.clear) {
                target.Clear(*held.pass.clear, clip);
            }
            target.Draw(part);
        }
    }
    target.SetClip(std::nullopt);
    return true;
}

KeptTarget::Choice KeptTarget::Choose(const RenderDevice& device, bool black, const std::vector<LayerPass>& passes,
                                      const LastFrame& frame, bool sticky, bool restless) {
    Choice choice;
    // The target starts black, or with a first pass that clears the whole screen.
    if (!device.CanCopyOffscreen() || black != frame.Black() || passes.empty() ||
        !(black || (passes[0].clear && passes[0].CoversScreen(device.Width(), device.Height())))) {
        return choice;
    }
    const std::vector<LastFrame::Drawn>& last = frame.Passes();
    _moving.Reset(device.Width(), device.Height());
    for (std::size_t i = 0; i < passes.size() && i < last.size() && last[i].pass == passes[i]; ++i) {
        const LayerPass& pass = passes[i];
        if (i > 0 && pass.clear && _moving.Meets(pass.area)) {
            break;
        }
        const DrawList& list = *pass.list;
        const std::vector<char>& same = frame.Same(i);
        choice.pass = i;
        choice.items = 0;
        choice.lifted.emplace_back();
        for (int item = 0; item < list.ItemCount(); ++item) {
            // What the target holds stands as it holds it.
            const bool moves = sticky && Covered(i, item)
                                   ? Lifted(i, item)
                                   : !same[static_cast<std::size_t>(item)] || (restless && frame.Restless(i, item));
            if (moves) {
                _moving.Mark(list, item, frame.Boxes(i)[static_cast<std::size_t>(item)]);
                choice.lifted.back().push_back(item);
            } else if (_moving.Meets(list, item, frame.Boxes(i)[static_cast<std::size_t>(item)])) {
                return choice;
            } else if (!frame.Bounds(i)[static_cast<std::size_t>(item)].Empty()) {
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

void KeptTarget::Keep(const RenderDevice& device, bool black, const std::vector<LayerPass>& passes,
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
        const LayerPass& pass = passes[i];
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
