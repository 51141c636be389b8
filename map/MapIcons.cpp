/*
 * Keeps at most one icon of each kind in a fixed slot and plays them one after another. Setting
 * the icons fills or empties the slots and starts the chain if it is idle; from then on each
 * icon's callback starts the next. The chain stops when no slot holds an icon, until icons are set
 * again.
 */
#include "map/MapIcons.hpp"

#include "map/IMapIcon.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {

namespace {

const char* AssetOf(MapRegionIcons icon) {
    switch (icon) {
        case MapRegionIcons::War:
            return "Prefabs/MapIconWar";
        case MapRegionIcons::Cataclysm:
            return "Prefabs/MapIconCataclysm";
        case MapRegionIcons::Plague:
            return "Prefabs/MapIconPlague";
        default:
            return nullptr;
    }
}

}  // namespace

void MapIcons::SetIcons(MapRegionIcons icons) {
    _icons = icons;
    UpdateFxItem(0, MapRegionIcons::War);
    UpdateFxItem(1, MapRegionIcons::Cataclysm);
    UpdateFxItem(2, MapRegionIcons::Plague);
    // A running icon's callback will find the new slots itself; starting here as well would play
    // two at once.
    if (!_inAction) {
        ShowNextFx();
    }
}

IMapIcon* MapIcons::Item(int idx) const {
    if (idx < 0 || idx >= SlotCount) {
        return nullptr;
    }
    // A slot whose icon is gone reads as empty, so it can be filled again.
    return dynamic_cast<IMapIcon*>(_items[static_cast<std::size_t>(idx)].Get());
}

void MapIcons::UpdateFxItem(int idx, MapRegionIcons type) {
    auto& slot = _items[static_cast<std::size_t>(idx)];
    const bool shown = HasIcon(_icons, type);
    if (shown && Item(idx) == nullptr) {
        if (IMapIcon* icon = CreateFx(type)) {
            slot = dynamic_cast<MapObject*>(icon);
        }
    } else if (!shown) {
        if (IMapIcon* icon = Item(idx)) {
            // Emptied first, so the rotation no longer finds an icon that may live on to finish
            // its cycle. That icon's callback still moves the chain along.
            slot.Reset();
            icon->Destroy();
        }
    }
}

IMapIcon* MapIcons::CreateFx(MapRegionIcons icon) {
    const char* path = AssetOf(icon);
    if (path == nullptr) {
        return nullptr;
    }
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
    if (!asset) {
        return nullptr;
    }
    platform::SceneObject& object = asset->Instantiate(&Object());
    auto* node = object.GetComponent<MapObject>();
    auto* fx = dynamic_cast<IMapIcon*>(node);
    if (fx == nullptr) {
        return nullptr;
    }
    AddChild(*node);
    node->transform().SetLocalPosition({0, 0, 0});
    node->transform().SetLocalScale({1, 1, 1});
    return fx;
}

IMapIcon* MapIcons::GetNextFx() {
    // With slots 0 and 2 filled and 0 current, this finds 2; the next call finds nothing further
    // and wraps round to 0. The second loop includes the current slot, so a lone icon repeats.
    for (int idx = _currentIdx + 1; idx < SlotCount; ++idx) {
        if (IMapIcon* icon = Item(idx)) {
            _currentIdx = idx;
            return icon;
        }
    }
    for (int idx = 0; idx < SlotCount; ++idx) {
        if (IMapIcon* icon = Item(idx)) {
            _currentIdx = idx;
            return icon;
        }
    }
    return nullptr;
}

void MapIcons::ShowNextFx() {
    IMapIcon* fx = GetNextFx();
    if (fx == nullptr) {
        _inAction = false;
        return;
    }
    // Set before Run, so that a callback arriving during Run has the last word on the flag.
    _inAction = true;
    fx->Run([self = platform::WeakHandle<MapIcons>(this)] {
        if (MapIcons* icons = self.Get()) {
            icons->ShowNextFx();
        }
    });
}

}  // namespace Alpha
