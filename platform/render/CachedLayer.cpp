#include "platform/render/CachedLayer.hpp"

#include "platform/render/RenderDevice.hpp"
#include "platform/render/Texture.hpp"

#include <algorithm>

namespace platform {

namespace {

bool CoversScreen(const RenderDevice& device, RectInt area) {
    return area.x <= 0 && area.y <= 0 && area.x + area.width >= device.Width() &&
           area.y + area.height >= device.Height();
}

void DrawPass(RenderDevice& device, const CachedLayer::Pass& pass, const DrawList& list, bool clear) {
    device.SetClip(pass.area);
    device.SetHidden(pass.hidden);
    if (clear && pass.clear) {
        device.Clear(*pass.clear, pass.area);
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
    if (!KeptStillLead(device, black, passes)) {
        _kept.clear();
    }
    const Mark still = StillPart(device, black, passes);
    int stillItems = still.items;
    for (std::size_t i = 0; i < still.pass; ++i) {
        stillItems += passes[i].list->ItemCount();
    }
    const bool grows =
        _kept.empty() ? stillItems > 0
                      : still.pass >= _kept.size() ||
                            (still.pass + 1 == _kept.size() && still.items > _kept.back().items.ItemCount());
    if (grows) {
        if (!_target || _target->Width() != device.Width() || _target->Height() != device.Height()) {
            _kept.clear();
            _target = device.CreateOffscreen(device.Width(), device.Height());
        }
        if (_target) {
            Keep(black, passes, still);
        }
    }
    _keptDrawn.assign(passes.size(), 0);
    bool copied = false;
    if (!_kept.empty()) {
        device.SetClip(std::nullopt);
        copied = device.CopyOffscreen(*_target, {0, 0, device.Width(), device.Height()});
    }
    if (!copied) {
        DrawInFull(device, black, passes, after);
    } else {
        // The kept passes before the last are whole, and none of them has image effects.
        const std::size_t last = _kept.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            _keptDrawn[i] = passes[i].list->ItemCount();
        }
        const int keptItems = _kept[last].items.ItemCount();
        _keptDrawn[last] = keptItems;
        _rest.Clear();
        _rest.AppendItems(*passes[last].list, keptItems, passes[last].list->ItemCount());
        DrawPass(device, passes[last], _rest, false);
        after(last);
        for (std::size_t i = last + 1; i < passes.size(); ++i) {
            DrawPass(device, passes[i], *passes[i].list, true);
            after(i);
        }
    }
    _last.resize(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        _last[i].pass = passes[i];
        _last[i].pass.hidden.clear();
        _last[i].items = *passes[i].list;
        _last[i].textures = Stamps(*passes[i].list, passes[i].list->Batches().size());
    }
    _lastBlack = black;
}

bool CachedLayer::Alike(const Held& held, const Pass& pass, bool whole) {
    const int items = held.items.ItemCount();
    return held.pass == pass && (!whole || pass.list->ItemCount() == items) &&
           pass.list->SameLeadingItems(held.items) >= items &&
           Stamps(*pass.list, held.items.Batches().size()) == held.textures;
}

bool CachedLayer::KeptStillLead(const RenderDevice& device, bool black,
                                const std::vector<Pass>& passes) const {
    if (_kept.empty() || !_target || _target->Width() != device.Width() ||
        _target->Height() != device.Height() || black != _black || _kept.size() > passes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < _kept.size(); ++i) {
        if (!Alike(_kept[i], passes[i], i + 1 < _kept.size())) {
            return false;
        }
    }
    return true;
}

CachedLayer::Mark CachedLayer::StillPart(const RenderDevice& device, bool black,
                                         const std::vector<Pass>& passes) const {
    // The target starts black, or with a first pass that clears the whole screen.
    if (!device.CanCopyOffscreen() || black != _lastBlack || passes.empty() ||
        !(black || (passes[0].clear && CoversScreen(device, passes[0].area)))) {
        return {};
    }
    Mark still;
    for (std::size_t i = 0; i < passes.size() && i < _last.size() && _last[i].pass == passes[i]; ++i) {
        const DrawList& list = *passes[i].list;
        still = {i, list.SameLeadingItems(_last[i].items)};
        const bool whole = still.items == list.ItemCount() && still.items == _last[i].items.ItemCount() &&
                           Stamps(list, list.Batches().size()) == _last[i].textures;
        const bool nextAlike =
            i + 1 < passes.size() && i + 1 < _last.size() && _last[i + 1].pass == passes[i + 1];
        if (!whole || passes[i].effects || !nextAlike) {
            break;
        }
        still = {i + 1, 0};
    }
    return still;
}

void CachedLayer::Keep(bool black, const std::vector<Pass>& passes, Mark until) {
    RenderDevice& target = *_target;
    if (_kept.empty()) {
        _black = black;
        if (black) {
            target.SetClip(std::nullopt);
            target.Clear({0, 0, 0, 255}, {0, 0, target.Width(), target.Height()});
        }
    }
    DrawList added;
    for (std::size_t i = _kept.empty() ? 0 : _kept.size() - 1; i <= until.pass; ++i) {
        const Pass& pass = passes[i];
        const bool begun = i < _kept.size();
        if (!begun) {
            _kept.push_back({pass, {}, {}});
            _kept.back().pass.hidden.clear();
        }
        Held& held = _kept[i];
        const int from = held.items.ItemCount();
        const int to = i < until.pass ? pass.list->ItemCount() : until.items;
        target.SetClip(pass.area);
        if (!begun && pass.clear) {
            target.Clear(*pass.clear, pass.area);
        }
        added.Clear();
        added.AppendItems(*pass.list, from, to);
        target.Draw(added);
        held.items.AppendItems(*pass.list, from, to);
        held.textures = Stamps(*pass.list, held.items.Batches().size());
    }
    target.SetClip(std::nullopt);
}

std::vector<CachedLayer::TextureStamp> CachedLayer::Stamps(const DrawList& list, std::size_t batches) {
    std::vector<TextureStamp> stamps;
    const std::size_t count = std::min(batches, list.Batches().size());
    stamps.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Texture* texture = list.Batches()[i].texture;
        stamps.push_back(texture != nullptr ? TextureStamp{texture->InstanceId(), texture->Version()}
                                            : TextureStamp{0, 0});
    }
    return stamps;
}

}  // namespace platform
