#include "map/dialogs/MapRegionInfo.hpp"

#include "core/world/Region.hpp"
#include "map/MapController.hpp"

namespace Alpha {

void MapRegionInfo::Load(MapController& map, Alpha::Region& region) {
    _map = &map;
    Region = &region;
}

void MapRegionInfo::SwitchRegion(bool) {}
void MapRegionInfo::UpdateConsulInfo() {}
void MapRegionInfo::UpdateIncomeValue() {}
void MapRegionInfo::UpdateTable() {}
void MapRegionInfo::AnimateIn() { Dialog::AnimateIn(); }
void MapRegionInfo::FastAnimateIn() { AnimateIn(); }
void MapRegionInfo::AnimateOut(CloseBehavior afterClose) { Dialog::AnimateOut(afterClose); }
void MapRegionInfo::FastAnimateOut(CloseBehavior afterClose) { AnimateOut(afterClose); }
KSpriteButton& MapRegionInfo::CreateArrow(const char*, const char*, float, bool) { return *_rArrow; }
void MapRegionInfo::ShowMapPin(bool) const {}

}  // namespace Alpha
