#include "platform/render/CachedLayer.hpp"

#include "platform/render/RenderDevice.hpp"
#include "platform/render/Texture.hpp"

#include <algorithm>

namespace platform {

void CachedLayer::Draw(RenderDevice& device, std::uint64_t camera, RectInt area, Color32 background,
                       const DrawList& list) {
    const bool sameCamera = SameCamera(device, camera, area, background);
    _camera = camera;
    _area = area;
    _background = background;
    _keptDrawn = 0;
    if (!sameCamera || !KeptStillLead(list)) {
        _kept.Clear();
        _keptTextures.clear();
    }
    // Items alike in the last frame and this one are taken to stay still.
    const int still = sameCamera && device.CanCopyOffscreen() ? list.SameLeadingItems(_last) : 0;
    if (still > _kept.ItemCount()) {
        if (!_target || _target->Width() != device.Width() || _target->Height() != device.Height()) {
            _target = device.CreateOffscreen(device.Width(), device.Height());
        }
        if (_target) {
            Keep(list, still);
        }
    }
    const int kept = _kept.ItemCount();
    if (kept > 0 && device.CopyOffscreen(*_target, area)) {
        _keptDrawn = kept;
        _rest.Clear();
        _rest.AppendItems(list, kept, list.ItemCount());
        device.Draw(_rest);
    } else {
        device.Clear(background, area);
        device.Draw(list);
    }
    _last = list;
}

void CachedLayer::Reset() {
    _target.reset();
    _kept.Clear();
    _keptTextures.clear();
    _last.Clear();
    _camera = 0;
    _keptDrawn = 0;
}

bool CachedLayer::SameCamera(const RenderDevice& device, std::uint64_t camera, RectInt area,
                             Color32 background) const {
    return camera == _camera && area == _area && background == _background &&
           (!_target || (_target->Width() == device.Width() && _target->Height() == device.Height()));
}

bool CachedLayer::KeptStillLead(const DrawList& list) const {
    const int kept = _kept.ItemCount();
    return kept > 0 && list.SameLeadingItems(_kept) == kept &&
           Stamps(list, _kept.Batches().size()) == _keptTextures;
}

void CachedLayer::Keep(const DrawList& list, int items) {
    RenderDevice& target = *_target;
    target.SetClip(_area);
    if (_kept.ItemCount() == 0) {
        target.Clear(_background, _area);
    }
    DrawList added;
    added.AppendItems(list, _kept.ItemCount(), items);
    target.Draw(added);
    target.SetClip(std::nullopt);
    _kept.AppendItems(list, _kept.ItemCount(), items);
    _keptTextures = Stamps(list, _kept.Batches().size());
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
