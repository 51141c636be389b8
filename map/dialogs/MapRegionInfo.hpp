#pragma once

#include "platform/engine/Vector3.hpp"
#include "screens/shell/Dialog.hpp"

#include <cstdint>
#include <vector>

namespace Alpha {

class BuildingsStatus;
class KSimpleButton;
class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;
class MapController;
class MapRegion;
class Region;
class ReportTable;

// An owned region at a glance, opened from its pin on the map: name, last income, mayor or
// security, the four buildings and the six factions with their latest reputation changes.
// It grows out of the region's pin and shrinks back into it, standing in for that pin while
// open; arrows step through the owned regions, moving the map along. Answers Positive for
// Visit, Negative for Close and Cancel for its own pin and the back key.
class MapRegionInfo final : public Dialog {
public:
    static constexpr const char* ObjectName = "RegionInfo";

    // Builds the dialog for `region`; the caller shows it through the dialog pool.
    void Load(MapController& map, Alpha::Region& region);
    // Refused with a logged error: the dialog needs its map and region. Shown unbuilt, it
    // opens and closes without motion.
    void Load() override;

    // The next or previous owned region, cyclically; nothing when there is only one.
    void SwitchRegion(bool forward);
    void UpdateConsulInfo();
    void UpdateIncomeValue();
    void UpdateTable();

    void AnimateIn() override;
    void FastAnimateIn() override;
    void AnimateOut(CloseBehavior afterClose) override;
    void FastAnimateOut(CloseBehavior afterClose) override;

    // The region shown now: the one to visit when the dialog answers Positive.
    Alpha::MapRegion* MapRegion = nullptr;
    Alpha::Region* Region = nullptr;

    KText* Title() const { return _title; }
    KText* LastIncome() const { return _lastIncome; }
    KSlicedSprite* ConsulBack() const { return _consulBack; }
    KSprite* Consul() const { return _consul; }
    KText* ConsulCount() const { return _consulCount; }
    KSpriteButton* Pin() const { return _pin; }
    KSimpleButton* CloseButton() const { return _btnClose; }
    KSimpleButton* VisitButton() const { return _btnVisit; }
    KSpriteButton* RightArrow() const { return _rArrow; }
    KSpriteButton* LeftArrow() const { return _lArrow; }
    BuildingsStatus* Buildings() const { return _buildingsStatus; }
    ReportTable* Table() const { return _reportTable; }
    int ActiveId() const { return _activeId; }

private:
    KSpriteButton& CreateArrow(const char* name, const char* sprite, float x, bool forward);
    void ShowMapPin(bool show) const;

    platform::Vector2 _contentSize{500.0f, 800.0f};
    MapController* _map = nullptr;
    std::vector<Alpha::Region*> _ownedRegions;
    // -1 while the region shown is not among the owned ones: no stepping then.
    std::int32_t _activeId = -1;
    bool _closeAndVisit = false;
    // The faction table's row height, place and scale, kept for the tables of later regions.
    float _rowHeight = 0.0f;
    platform::Vector3 _tablePosition;
    float _tableScale = 1.0f;
    KSimpleButton* _btnClose = nullptr;
    KSimpleButton* _btnVisit = nullptr;
    BuildingsStatus* _buildingsStatus = nullptr;
    ReportTable* _reportTable = nullptr;
    KSpriteButton* _pin = nullptr;
    platform::Vector3 _pinEndPosition;
    KSlicedSprite* _consulBack = nullptr;
    KSprite* _consul = nullptr;
    KText* _consulCount = nullptr;
    KText* _lastIncome = nullptr;
    KSlicedSprite* _back = nullptr;
    KText* _title = nullptr;
    KSpriteButton* _rArrow = nullptr;
    KSpriteButton* _lArrow = nullptr;
};

}  // namespace Alpha
