#pragma once

#include "map/MapObject.hpp"

#include <array>
#include <cstdint>

namespace Alpha {

class IMapIcon;

enum class MapRegionIcons : std::uint8_t { None = 0, War = 1, Cataclysm = 2, Plague = 4, All = 7 };

constexpr MapRegionIcons operator|(MapRegionIcons a, MapRegionIcons b) {
    return static_cast<MapRegionIcons>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasIcon(MapRegionIcons set, MapRegionIcons icon) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(icon)) != 0;
}

// A region's event icons: each shown icon plays one cycle in turn, in slot order (war,
// cataclysm, plague), for as long as any is shown. An icon taken away while it plays
// finishes its cycle first; one added joins the rotation when the current cycle ends.
class MapIcons : public MapObject {
public:
    static constexpr int SlotCount = 3;

    MapRegionIcons Icons() const { return _icons; }
    void SetIcons(MapRegionIcons icons);

    // The icon in a slot, null when the slot is empty.
    IMapIcon* Item(int idx) const;
    int CurrentIdx() const { return _currentIdx; }
    bool InAction() const { return _inAction; }

    // A new icon from its scene asset under this holder; null for anything but one icon.
    IMapIcon* CreateFx(MapRegionIcons icon);
    // The next filled slot after the current one, wrapping; null when all are empty.
    IMapIcon* GetNextFx();
    void ShowNextFx();
    void UpdateFxItem(int idx, MapRegionIcons type);

private:
    MapRegionIcons _icons = MapRegionIcons::None;
    std::array<platform::WeakHandle<MapObject>, SlotCount> _items;
    int _currentIdx = -1;
    bool _inAction = false;
};

}  // namespace Alpha
